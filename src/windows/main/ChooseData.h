// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TQIRAComm;

// Where a get or save of the channel list goes: the receiver, a text file
// (plain or extended) or a binary image file. Created for one use.
class TFChooseData : public QDialog {
    Q_OBJECT
public:
    explicit TFChooseData(QWidget *parent = nullptr);

    // Shows the extended-text option (saving only).
    void ShowExtended(bool show);
    // The choice offered first (see Choice), the receiver only while one is
    // connected; without it, the receiver or else the binary file.
    void SetDefault(int choice, bool extended);
    // Runs the dialog; true when it closed with OK. The receiver can only be
    // chosen while the link reports a connected receiver.
    bool SetPrompt(const TQIRAComm *link, const QString &prompt);
    bool SetPrompt(bool connected, const QString &prompt);

    // The choice: 1 receiver, 2 text file, 3 binary file.
    int Choice() const;
    bool Extended() const;

    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void prepare(bool connected, const QString &prompt);
    void RadioButtonClick();
    void RadioButtonDblClick();
    void Image1DblClick();
    void Image2DblClick();
    void Image3DblClick();

    bool FShowExtended = false;
    int FDefault = 0;
    bool FDefaultExtended = false;
};
