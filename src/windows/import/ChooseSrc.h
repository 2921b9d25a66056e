// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQIRAComm;

// Where an import reads from: a file kind's place in the list (its
// ImportSource in database/ListFiles; the first four are named here), or
// the download.
enum class TImportSource { None = 0, Text = 1, Binary = 2, Max = 3, Sdx = 4, Internet = 5 };

// The import source window: one radio button per source with its picture to
// the right; Aceptar only once a source is chosen, a double click on a button
// or its picture accepts at once. Created for one use.
class TFChooseSrc : public QDialog {
    Q_OBJECT
public:
    explicit TFChooseSrc(QWidget *parent = nullptr);

    // Runs the window with the prompt as the group's caption; true when it
    // closed with OK. The link is not used.
    bool SetPrompt(const TQIRAComm *link, const QString &prompt);
    // The chosen source; None while no button is checked.
    TImportSource Source() const;

    // The button and the picture of a source, in the order shown.
    QRadioButton *Button(TImportSource source) const;
    QLabel *Picture(TImportSource source) const;

    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Image5 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void RadioButtonClick();
    // A double click on a source's button or picture.
    void SourceDblClick(int row);

    // The rows in the order shown.
    QList<TImportSource> FSources;
    QList<int> FMessages;
    QList<QRadioButton *> FButtons;
    QList<QLabel *> FPictures;
};
