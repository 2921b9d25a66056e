// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/ListDownload.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TFWait;

// "Actualizar desde Internet": the user picks a satellite of the built-in list
// or types a position, and "Importar" downloads that position's SDX list from
// the service's host for its block (settings Host1..Host9). Created for one use.
class TFInternet : public QDialog {
    Q_OBJECT
public:
    explicit TFInternet(QWidget *parent = nullptr);
    ~TFInternet() override;

    // Prepares and shows the window. True only when a list was downloaded;
    // Lines() holds it then, for the SDX reader. A failed download has been told
    // in an error box (1611 and the reason); closing the window or cancelling
    // the download shows nothing. Either way false and no lines.
    bool Execute();
    const QList<QByteArray> &Lines() const { return FLines; }

    // The position code and block the window's fields stand for; false with
    // the reason when the typed degrees are no position.
    bool Chosen(int &code, int &block, QString &error) const;

    // The transfer's size cap and time-outs (tests shorten them).
    TDownloadLimits Limits;

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Grados = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Orientacion = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Image5 = nullptr;
    // Created by Execute; shown while a download runs.
    TFWait *Wait() const { return FWait; }

    void CheckBox1Click();
    void BitBtn1Click();

private:
    void FormCreate();

    QList<QByteArray> FLines;
    TFWait *FWait = nullptr;
    bool FBusy = false;
};
