// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TQIRAComm;

// Port dialog: pick the receiver's port from the ports found, or let the link
// look for the receiver on every port ("Automático"). The ports are probed
// again at every opening and on BuscarPuertos, so a cable plugged in after the
// start can be chosen. The caller stores the port it settles on in the settings.
class TFConfPuerto : public QDialog {
    Q_OBJECT
public:
    explicit TFConfPuerto(QWidget *parent = nullptr); // FormCreate

    // Runs the dialog on `link`; QDialog::Accepted or QDialog::Rejected.
    int ChangePort(TQIRAComm *link);

    // The port the dialog settled on; read by the caller afterwards.
    int Puerto = 0;
    bool AutomaticoChecked() const;

    void AutomaticoClick();
    void BitBtn1Click();
    // Probes the ports again and refills the list, keeping the chosen entry.
    void BuscarPuertosClick();
    // The receiver search, unless the link is connected already.
    void Averigualo();

    // True while Averigualo runs the search.
    bool Searching() const { return FSearching; }

    // Why no receiver could be reached through `link`: message 904, and the
    // port that was refused or in use, or that there is no serial port at
    // all. The search here and "Conectar" of the main window tell the same.
    static QString NoReceiverText(const TQIRAComm &link);

    // "COM 3" followed by the device the number maps to, when that says more.
    static QString PortEntryText(int number);

    // Esc and BitBtn2; nothing while a search runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setSearching(bool on);
    // Fills ComboBox from the link's port list and selects `selected` when
    // listed; sizes the dialog to its entries.
    void fillPorts(int selected);

    QWidget *Image1;
    QLabel *Label1;
    QComboBox *ComboBox;
    QToolButton *BuscarPuertos;
    QCheckBox *Automatico;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    TQIRAComm *FComm = nullptr;
    QStringList FEntries; // port numbers behind the list entries, in order
    bool FSearching = false;
};
