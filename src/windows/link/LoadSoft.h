// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/FirmwareFile.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQIRAComm;

// The firmware dialog: choose a firmware file, see whether it is one and what
// it holds, and send it once, as a software or a boot-loader update, through
// the transfer window. Created for one use by its caller.
class TFLoadSoft : public QDialog {
    Q_OBJECT
public:
    explicit TFLoadSoft(QWidget *parent = nullptr); // FormCreate

    // Runs the dialog on `link`. Without a connected receiver it asks first
    // (1518); No returns Rejected without showing anything.
    int Execute(TQIRAComm *link);

    // Choose a file (the file dialog), then check it.
    void BitBtn3Click();
    // Send the chosen file (at most once per dialog).
    void BitBtn1Click();
    void DetectVersion();
    void DetectSignaure();
    QString GetVersion() const;

    bool Valid() const { return FValid; }
    // A send has been made: only closing remains.
    bool Sent() const { return FSent; }

private:
    void resetLabels();
    // Widens the dialog where a label's text needs it.
    void fitTexts();

    QGroupBox *RadioGroup1;
    QRadioButton *RadioItem0, *RadioItem1;
    QGroupBox *GroupBox1;
    QLabel *Panel1;
    QPushButton *BitBtn3;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    QPointer<TQIRAComm> FComm; // not owned
    TFirmwareFile FFile;       // the chosen file as checked
    QByteArray FStream;        // its bytes, what the transfer window sends
    bool FValid = false;
    bool FSent = false;
};
