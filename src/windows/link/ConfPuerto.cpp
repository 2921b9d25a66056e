// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/ConfPuerto.h"

#include "link/CommUnit.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"
#include "windows/common/Dialogs.h"
#include "support/Config.h"
#include "support/Lang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// A serial plug, drawn so that it stays sharp at any pixel density.
class TPlugPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // All coordinates are fractions of the widget's size. At 32 by 32 the shell runs from y = 3.84
    // down to 19.84, and the cable from there to 30.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = width(), h = height();
        // Cable.
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.5, h * 0.62), QPointF(w * 0.5, h - 2));
        // D-shaped shell with its pins.
        QPolygonF shell;
        shell << QPointF(2, h * 0.12) << QPointF(w - 2, h * 0.12) << QPointF(w * 0.8, h * 0.62)
              << QPointF(w * 0.2, h * 0.62);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(QColor(0xa8, 0xb0, 0xb8));
        p.drawPolygon(shell);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x30, 0x30));
        // Five pins at 0.22 to 0.78 of the width, and below them four at 0.29 to 0.71, each
        // halfway between two of the upper ones.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(w * (0.22 + i * 0.14), h * 0.27), 1.4, 1.4);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(w * (0.29 + i * 0.14), h * 0.45), 1.4, 1.4);
    }
};

} // namespace

TFConfPuerto::TFConfPuerto(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FConfPuerto"));
    SetFixedDialogFrame(this);
    setModal(true);

    Image1 = new TPlugPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(26, 22, 32, 32);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(74, 30);
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setGeometry(115, 25, 88, ComboBox->sizeHint().height());
    BuscarPuertos = new QToolButton(this);
    BuscarPuertos->setObjectName(QStringLiteral("BuscarPuertos"));
    BuscarPuertos->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BuscarPuertos->setIconSize(QSize(16, 16));
    BuscarPuertos->setGeometry(205, 25, ComboBox->height(), ComboBox->height());
    Automatico = new QCheckBox(this);
    Automatico->setObjectName(QStringLiteral("Automatico"));
    Automatico->move(67, 72);
    // setChecked does not emit `clicked`, so this leaves the port list enabled; ChangePort calls
    // AutomaticoClick to bring it into line.
    Automatico->setChecked(true);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(24, 103, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(129, 103, 75, 25);
    // Keeps this button from becoming the default when it has the focus, so Enter still goes to
    // BitBtn1.
    BitBtn2->setAutoDefault(false);

    connect(Automatico, &QCheckBox::clicked, this, &TFConfPuerto::AutomaticoClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFConfPuerto::BitBtn1Click);
    // Goes to the overridden reject, which does nothing while a search runs.
    connect(BitBtn2, &QPushButton::clicked, this, &TFConfPuerto::reject);
    connect(BuscarPuertos, &QToolButton::clicked, this, &TFConfPuerto::BuscarPuertosClick);

    // FormCreate
    setWindowTitle(LangText(901));
    Label1->setText(LangText(902));
    Label1->adjustSize();
    Automatico->setText(LangText(903));
    Automatico->adjustSize();
    BitBtn1->setText(LangText(2));
    BitBtn2->setText(LangText(3));
    BuscarPuertos->setToolTip(LangText(905));
    setFixedSize(227, 145);
}

// The device is added only when it says more than the port name. Port 3 on /dev/ttyUSB0 reads "COM
// 3  (/dev/ttyUSB0)"; with no device, or one equal to the port name, it reads "COM 3".
QString TFConfPuerto::PortEntryText(int number)
{
    const QString text = QStringLiteral("COM ") + QString::number(number);
    const QString device = TCommUnit::PortDevice(number);
    if (device.isEmpty() || device == TCommUnit::PortName(number))
        return text;
    return text + QStringLiteral("  (") + device + u')';
}

bool TFConfPuerto::AutomaticoChecked() const
{
    return Automatico->isChecked();
}

void TFConfPuerto::AutomaticoClick()
{
    const bool manual = !Automatico->isChecked();
    ComboBox->setEnabled(manual);
    Label1->setEnabled(manual);
}

// Returns the dialog's result and leaves the port in Puerto, which starts as the port in force and
// so keeps that value when nothing else is chosen. A null link gives Rejected without showing the
// window.
int TFConfPuerto::ChangePort(TQIRAComm *link)
{
    if (!link)
        return QDialog::Rejected;
    AutomaticoClick();
    // Must be set before fillPorts, which reads the ports through it.
    FComm = link;
    // A receiver plugged in since the last look is listed too.
    link->RescanPorts();
    fillPorts(link->PortNum());
    Puerto = link->PortNum();
    return exec();
}

// Rebuilds FEntries and the combo box together, one entry for each port in the same order, so an
// index in one is valid in the other. The other methods turn the selected index into a port number
// through FEntries.
void TFConfPuerto::fillPorts(int selected)
{
    FEntries = FComm->Comm().Ports();
    ComboBox->clear();
    int current = -1;
    for (const QString &entry : std::as_const(FEntries)) {
        ComboBox->addItem(PortEntryText(entry.toInt()));
        if (entry.toInt() == selected)
            current = ComboBox->count() - 1;
    }
    // No entry for the port in force: nothing is selected (the combo box
    // would otherwise pick its first entry by itself).
    ComboBox->setCurrentIndex(current);
    // The device names make the entries wider than the original list: the
    // dialog grows to show them whole, the rest keeps its place in the middle.
    ComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Example: with the combo box 150 wide at x = 115 the button moves to 267. If the button is 25
    // wide, its right edge is 291 and the dialog becomes 303 wide. Half of the extra 76 is 38, so
    // the lower controls move to x = 105, 62 and 167. The minimums 115, 88 and 227 keep the basic
    // layout when the entries are short.
    const int comboX = std::max(115, Label1->geometry().right() + 8);
    const int comboWidth = std::max(88, ComboBox->sizeHint().width());
    ComboBox->setGeometry(comboX, 25, comboWidth, ComboBox->height());
    BuscarPuertos->move(comboX + comboWidth + 2, 25);
    const int width = std::max(227, BuscarPuertos->geometry().right() + 12);
    const int dx = (width - 227) / 2;
    Automatico->move(67 + dx, 72);
    BitBtn1->move(24 + dx, 103);
    BitBtn2->move(129 + dx, 103);
    setFixedSize(width, 145);
}

void TFConfPuerto::BuscarPuertosClick()
{
    // The ports are not scanned again while the link is busy with an exchange.
    if (FSearching || !FComm || FComm->Busy())
        return;
    const int i = ComboBox->currentIndex();
    // Read before fillPorts, which replaces FEntries and clears the selection. With nothing
    // selected the link's own port is looked for instead; if the port is gone from the new list,
    // nothing ends up selected.
    const int chosen = i >= 0 && i < FEntries.size() ? FEntries.at(i).toInt() : FComm->PortNum();
    FComm->RescanPorts();
    fillPorts(chosen);
}

// Both ways end in accept. In automatic mode that holds even when no receiver was found, and in
// manual mode when nothing is selected; Puerto then keeps the value it had.
void TFConfPuerto::BitBtn1Click()
{
    if (FSearching || !FComm)
        return;
    if (Automatico->isChecked()) {
        Averigualo();
    } else {
        const int i = ComboBox->currentIndex();
        if (i >= 0 && i < FEntries.size())
            Puerto = FEntries.at(i).toInt();
    }
    accept();
}

void TFConfPuerto::setSearching(bool on)
{
    FSearching = on;
    // One exchange at a time: nothing in the dialog can start or end another.
    BitBtn1->setEnabled(!on);
    BitBtn2->setEnabled(!on);
    Automatico->setEnabled(!on);
    BuscarPuertos->setEnabled(!on);
    if (on) {
        ComboBox->setEnabled(false);
        Label1->setEnabled(false);
    } else {
        // The port list is not simply enabled again: whether it may be used depends on the check
        // box.
        AutomaticoClick();
    }
}

// Leaves the port of the receiver in Puerto, or leaves Puerto alone and tells the reason.
void TFConfPuerto::Averigualo()
{
    if (FSearching || !FComm || FComm->Busy())
        return;
    // An open connection already tells the port, so no search is made.
    if (FComm->Connected()) {
        Puerto = FComm->PortNum();
        return;
    }
    setSearching(true);
    const int found = FComm->FindReceiver();
    // Ended before the result is looked at, so the controls work again on both paths, also behind
    // the error box.
    setSearching(false);
    if (found) {
        Puerto = found;
        return;
    }
    ShowError(NoReceiverText(*FComm), this);
}

// The text begins with the general message. A port problem is added first if there is one, else
// the note for an empty port list; with ports present and no problem the message stands alone.
QString TFConfPuerto::NoReceiverText(const TQIRAComm &link)
{
    // A port the system refuses or another program holds is not listed: its
    // problem is the answer even when the list is empty.
    const TPortProblem problem = NoReceiverProblem(link, GConfig().ComPort);
    if (problem.IsProblem())
        return LangText(904) + QStringLiteral("\n\n") + PortProblemText(problem);
    if (link.Comm().Ports().isEmpty())
        return LangText(904) + QStringLiteral("\n\n") + LangText(5406);
    return LangText(904);
}

// Keeps the window open while Averigualo is still waiting for FindReceiver, since it goes on to
// use the dialog's controls afterwards.
void TFConfPuerto::closeEvent(QCloseEvent *event)
{
    if (FSearching)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape comes here without passing through closeEvent, so the search has to be checked in both
// places.
void TFConfPuerto::reject()
{
    if (!FSearching)
        QDialog::reject();
}
