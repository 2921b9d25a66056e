// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
struct TAlternatives;
struct TMergeRow;

// The difference viewer: one row of the update window in detail, the existing
// channel beside the imported one that would overwrite it (or the imported one
// alone for an Add row), with the other imported channels that could serve the
// row to choose from. Created for one row.
class TFShowDiff : public QDialog {
    Q_OBJECT
public:
    explicit TFShowDiff(QWidget *parent = nullptr);

    // Shows one row of the update window, whose channels come from `import`.
    // The imported channel chosen to become the row's source on "Aceptar"
    // with alternatives shown; null when the row stays as it is.
    TChannelRec *Execute(const TMergeRow &row, const TQIRAData &import);

    // The channel shown on the right.
    const TChannelRec *Shown() const { return FShown; }

    QFrame *Panel1 = nullptr;
    QLabel *Label20 = nullptr;  // "Canal Original"
    QLabel *Label10 = nullptr;  // "Canal Actualizado"
    QLabel *Image1 = nullptr;   // television
    QLabel *Image2 = nullptr;   // radio
    QComboBox *ComboBox1 = nullptr;
    // Value lines in the order Nombre, Satélite, Frecuencia, Symbol, Service
    // ID, Video, Audio, Txt, Pcr: Label3, Label1, Label2, Label4..Label9 on
    // the left, Label13, Label11, Label12, Label14..Label19 on the right.
    QLabel *Left[9] = {};
    QLabel *Right[9] = {};
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void FormCreate();
    void BuildAllChannels();
    void BuildRepeatChannels();
    void GetChannelShow();
    void ComboBox1Change();
    void BitBtn1Click();
    void fillAlternatives(const TAlternatives &alt);
    void showPicture(bool radio);

    const TQIRAData *FImport = nullptr;
    TChannelRec *FChosen = nullptr;
    const TChannelRec *Target = nullptr;
    const TChannelRec *Source = nullptr;
    const TChannelRec *FShown = nullptr;
    bool FAddRow = false;
};
