// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/Traspaso.h"

#include "windows/link/L7Segment.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"
#include "windows/link/dbm.h"
#include "windows/common/Dialogs.h"
#include "support/Lang.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Read once by each window's constructor, so a change affects only windows created afterwards.
bool gManualTimers = false;
// Set when the backup failure box is shown, cleared by ResetBackupWarning.
bool gBackupWarned = false;

// A picture drawn in code, so it stays sharp at any pixel density.
class TPicture : public QWidget {
public:
    using TDraw = std::function<void(QPainter &, QSize)>;
    TPicture(QWidget *parent, TDraw draw)
        : QWidget(parent)
        , FDraw(std::move(draw))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        FDraw(p, size());
    }

private:
    TDraw FDraw;
};

void drawComputer(QPainter &p, QSize s)
{
    const qreal w = s.width(), h = s.height();
    // Monitor.
    const QRectF monitor(1, 1, w - 2, h * 0.62);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor(0xd8, 0xd4, 0xc8));
    p.drawRoundedRect(monitor, 2, 2);
    const QRectF screen = monitor.adjusted(3, 3, -3, -4);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(0x40, 0x70, 0xc0));
    glass.setColorAt(1, QColor(0x10, 0x28, 0x60));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(glass);
    p.drawRect(screen);
    // A few lines of "text" on the screen.
    p.setPen(QPen(QColor(0xc0, 0xd8, 0xff), 1));
    // Lines stand 3.5 pixels apart and stop 2 pixels short of the screen's bottom, so a small
    // picture simply gets fewer. The middle one is 5 pixels shorter than the others.
    for (int i = 0; i < 3; ++i) {
        const qreal y = screen.top() + 3 + i * 3.5;
        if (y > screen.bottom() - 2)
            break;
        p.drawLine(QPointF(screen.left() + 2.5, y), QPointF(screen.right() - 2.5 - (i % 2) * 5, y));
    }
    // Stand.
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(QColor(0xb8, 0xb4, 0xa8));
    const qreal standTop = monitor.bottom();
    p.drawRect(QRectF(w / 2 - 3, standTop, 6, h * 0.08));
    p.drawRoundedRect(QRectF(w * 0.25, standTop + h * 0.08, w * 0.5, 3), 1, 1);
    // Keyboard.
    const QRectF kb(1, h * 0.84, w - 2, h * 0.15 - 1);
    p.setBrush(QColor(0xd8, 0xd4, 0xc8));
    p.drawRoundedRect(kb, 1.5, 1.5);
    p.setPen(QPen(QColor(0x90, 0x8c, 0x80), 0.8));
    for (qreal x = kb.left() + 3; x < kb.right() - 2; x += 3)
        p.drawLine(QPointF(x, kb.top() + 2), QPointF(x, kb.bottom() - 2));
}

void drawReceiver(QPainter &p, QSize s)
{
    const qreal w = s.width(), h = s.height();
    // Front of the box, leaving room at the left for the end of the running light.
    const QRectF body(6, 4, w - 8, h - 10);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(0x5a, 0x5e, 0x66));
    metal.setColorAt(0.5, QColor(0x3a, 0x3d, 0x44));
    metal.setColorAt(1, QColor(0x22, 0x24, 0x28));
    p.setPen(QPen(QColor(0x18, 0x18, 0x18), 1));
    p.setBrush(metal);
    p.drawRoundedRect(body, 3, 3);
    // Feet.
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(QRectF(body.left() + 8, body.bottom(), 10, 3));
    p.drawRect(QRectF(body.right() - 18, body.bottom(), 10, 3));
    // Power button with its lamp.
    p.setBrush(QColor(0x80, 0x84, 0x8c));
    p.drawEllipse(QPointF(body.left() + 10, body.center().y()), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0xe0, 0x30));
    p.drawEllipse(QPointF(body.left() + 20, body.center().y()), 1.5, 1.5);
    // Name plate.
    QFont f = p.font();
    f.setPixelSize(6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xd0, 0xd0, 0xd0));
    p.drawText(QRectF(body.left() + 25, body.top() + 2, 40, body.height() - 4),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QIRA 7000"));
    // Buttons at the right.
    p.setPen(QPen(QColor(0x18, 0x18, 0x18), 0.8));
    p.setBrush(QColor(0x70, 0x74, 0x7c));
    // Four buttons 8 wide at a pitch of 11; the last ends 52 - 33 - 8 = 11 pixels before the right
    // edge of the body.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(body.right() - 52 + i * 11, body.center().y() - 2.5, 8, 5), 1, 1);
}

// The receiver's own little display, the one the big display above enlarges.
void drawSmallDisplay(QPainter &p, QSize s)
{
    // The half-pixel inset puts the 1-pixel outline on whole pixels, so antialiasing does not
    // smear it.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(Qt::black);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0x10, 0x10));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(r.left() + 2 + i * (r.width() - 4) / 4, r.center().y() - 1, (r.width() - 4) / 4 - 1.5, 2));
}

// Once per run: a full disk would otherwise add a box to every transfer.
void tellBackupFailure(const TSessionResult &result, QWidget *parent)
{
    // Run asks only after a successful exchange: a backup that could not be written does not turn
    // the transfer into a failure.
    const TBackupNote *failed = result.BackupFailure();
    if (!failed || gBackupWarned)
        return;
    gBackupWarned = true;
    ShowError(LangFormat(5112, {QDir::toNativeSeparators(failed->Folder), failed->Error}) + u'\n' + LangText(5113),
              parent);
}

TSessionResult exchangeOf(TFTraspaso::TMode mode, const QByteArray &stream, TReceiverSession &session,
                          TProgress &progress)
{
    // Only the read ignores `stream`; the other modes send it.
    switch (mode) {
    case TFTraspaso::tmReadImage: return session.Read(&progress);
    case TFTraspaso::tmWriteImage: return session.Write(stream, &progress);
    case TFTraspaso::tmSoftware: return session.Firmware(fkSoftware, stream, &progress);
    case TFTraspaso::tmBootLoader: return session.Firmware(fkBootLoader, stream, &progress);
    }
    // Reached only for a value outside the enum, which Run turns away before an exchange can
    // start.
    return {};
}

QString joinMessages(std::initializer_list<int> messages)
{
    QStringList lines;
    for (int m : messages)
        lines << LangText(m);
    return lines.join(u'\n');
}

} // namespace

void ResetBackupWarning()
{
    gBackupWarned = false;
}

void TFTraspaso::SetManualTimers(bool manual)
{
    gManualTimers = manual;
}

// Builds the window but starts nothing: the timers stay idle until Run enables them. FManual is
// fixed here for the window's whole life.
TFTraspaso::TFTraspaso(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , FManual(gManualTimers)
{
    setObjectName(QStringLiteral("FTraspaso"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // The window is laid out for a label 111 pixels wide; when the system font
    // needs more for the longest line of the script, everything right of the
    // label moves over by the difference.
    int labelWidth = 111;
    {
        const QFontMetrics fm(Label1->font());
        for (int m : {2203, 2204, 2205, 2206, 2207, 2208, 2209, 2210, 2211, 2213, 2214})
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(LangText(m)) + 6);
    }
    // Example: a longest line of 130 pixels gives labelWidth 136 and dx 25, so the window becomes
    // 321 wide. Items right of the label move by the whole dx, the progress bar and the button by
    // half of it to stay centred.
    const int dx = labelWidth - 111;
    setFixedSize(296 + dx, 176);
    Label1->setGeometry(3, 6, labelWidth, 46);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(116 + dx, 11, 173, 39);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setAutoFillBackground(true);
    {
        QPalette pal = Panel1->palette();
        pal.setColor(QPalette::Window, Qt::black);
        Panel1->setPalette(pal);
    }
    // Left to right inside the bevel: indicator dot, two digits, colon, two digits.
    auto element = [this](const char *name, TL7Segment::TTipoSegmento tipo, int x, int w, bool punto) {
        auto *e = new TL7Segment(Panel1);
        e->setObjectName(QLatin1String(name));
        e->SetTipoDeSegmento(tipo);
        e->SetPunto(punto);
        e->setGeometry(x, 1, w, 37);
        return e;
    };
    // Each element begins where the one before it ends: 1 + 50 = 51, then 80, 109, 114 and 143.
    // The last ends at 172, leaving the 1-pixel bevel of the 173-pixel panel free. A changed width
    // means moving everything after it.
    L7Segment6 = element("L7Segment6", TL7Segment::ts1Punto, 1, 50, true);
    L7Segment1 = element("L7Segment1", TL7Segment::ts7Segment, 51, 29, false);
    L7Segment2 = element("L7Segment2", TL7Segment::ts7Segment, 80, 29, false);
    L7Segment3 = element("L7Segment3", TL7Segment::ts2Puntos, 109, 5, true);
    L7Segment4 = element("L7Segment4", TL7Segment::ts7Segment, 114, 29, false);
    L7Segment5 = element("L7Segment5", TL7Segment::ts7Segment, 143, 29, false);

    Image2 = new TPicture(this, drawComputer);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(10, 65, 34, 44);
    Image1 = new TPicture(this, drawReceiver);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(144 + dx, 70, 139, 34);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(207 + dx, 49, 8, 24);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAutoFillBackground(true);
    {
        QPalette pal = Panel2->palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        Panel2->setPalette(pal);
    }
    Image3 = new TPicture(this, drawSmallDisplay);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(203 + dx, 73, 16, 9);

    dbmeter = new Tdbmeter(this);
    dbmeter->setObjectName(QStringLiteral("dbmeter"));
    {
        // Whole cells only, still ending where the receiver begins.
        const int cell = (102 + dx) / 17;
        // With dx 0 a cell is 6 pixels and the meter spans 46 to 148. With dx 25 a cell is 127 /
        // 17 = 7, so it spans 54 to 173, again ending at 148 + dx.
        dbmeter->setGeometry(148 + dx - 17 * cell, 86, 17 * cell, 4);
    }
    dbmeter->SetGreens(0);
    dbmeter->SetYellows(0);
    // All 17 cells belong to the red zone, so Reds() serves elsewhere as the length of the running
    // light.
    dbmeter->SetReds(17);
    dbmeter->SetGreenMax(0);
    dbmeter->SetYellowMax(0);
    dbmeter->SetRedMax(17);
    dbmeter->SetRedColor(Qt::red);
    dbmeter->SetRedBack(QColor(0xc0, 0xc0, 0xc0));
    dbmeter->SetSepColor(QColor(0xc0, 0xc0, 0xc0));
    dbmeter->SetSepWidth(1);
    dbmeter->SetShowJustOne(true);
    dbmeter->SetStyle(Tdbmeter::dsHorizontal);
    dbmeter->SetDirection(Tdbmeter::ddRightDown);
    dbmeter->SetBevelStyle(Tdbmeter::bvNone);
    dbmeter->SetPosition(0);
    // The last 4 pixels of the meter lie over Image1, which starts at 144 + dx, so the meter has
    // to stay on top.
    dbmeter->raise();

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(32 + dx / 2, 121, 232, 8);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);

    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(106 + dx / 2, 140, 83, 25);
    // Otherwise the dialog could make this its default button, and Enter would cancel the
    // transfer.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &TFTraspaso::CancelBtnClick);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(100);
    Delayer = new QTimer(this);
    Delayer->setObjectName(QStringLiteral("Delayer"));
    // Delayer holds the exchange back for 800 ms after Run enables it, which lets the window
    // appear first. DelayerTimer stops it at its first tick, so it works as a single shot.
    Delayer->setInterval(800);
    Reloj = new QTimer(this);
    Reloj->setObjectName(QStringLiteral("Reloj"));
    Reloj->setInterval(500);
    connect(Timer, &QTimer::timeout, this, &TFTraspaso::TimerTimer);
    connect(Delayer, &QTimer::timeout, this, &TFTraspaso::DelayerTimer);
    connect(Reloj, &QTimer::timeout, this, &TFTraspaso::RelojTimer);

    // FormCreate
    FMeterPos = 0;
    FCancelled = false;
    setLabel({2213, 2214});
    CancelBtn->setText(LangText(3));
    setWindowTitle(LangText(2215));
}

QTimer *TFTraspaso::timerOf(TTimerId id) const
{
    switch (id) {
    case tiTimer: return Timer;
    case tiDelayer: return Delayer;
    case tiReloj: return Reloj;
    }
    return nullptr;
}

void TFTraspaso::setTimer(TTimerId id, bool on)
{
    // Recorded in manual mode too, where no QTimer runs: FireTimer and closeEvent go by this flag
    // and not by the QTimer.
    FEnabled[id] = on;
    if (FManual)
        return;
    QTimer *t = timerOf(id);
    if (on)
        t->start();
    else
        t->stop();
}

bool TFTraspaso::TimerEnabled(TTimerId id) const
{
    return FEnabled[id];
}

// Runs one tick of the timer directly, in the caller's thread of control, and reports false when
// the timer is disabled. The handler may itself disable timers or close the window, just as on a
// real tick.
bool TFTraspaso::FireTimer(TTimerId id)
{
    if (!FEnabled[id])
        return false;
    switch (id) {
    case tiTimer: TimerTimer(); break;
    case tiDelayer: DelayerTimer(); break;
    case tiReloj: RelojTimer(); break;
    }
    return true;
}

void TFTraspaso::setLabel(std::initializer_list<int> messages)
{
    Label1->setText(joinMessages(messages));
}

void TFTraspaso::setLabelRed(bool red)
{
    FLabelRed = red;
    QPalette pal = Label1->palette();
    // The normal colour is taken from the dialog's palette, because the label's own may still hold
    // the red of the previous blink.
    pal.setColor(QPalette::WindowText, red ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    Label1->setPalette(pal);
}

bool TFTraspaso::TrespassData(TQIRAComm *link, TMode mode, QByteArray &stream)
{
    // The exchange works on its own copy and the caller's buffer is replaced only after a
    // successful read. After a failure, a cancel or any kind of write it is unchanged.
    const QByteArray sent = stream;
    if (!Run(link, mode, [mode, sent](TReceiverSession &session, TProgress &progress) {
            return exchangeOf(mode, sent, session, progress);
        }))
        return false;
    if (mode == tmReadImage)
        stream = FOutcome.Image;
    return true;
}

// Blocks until the transfer window closes. Run only prepares the state and enables the timers;
// inside exec the Delayer tick makes DelayerTimer perform the exchange, Timer moves the running
// light and Reloj drives the display. Whatever path ends the window goes through finish(), and the
// outcome is then read from FOutcome, not from exec's result.
bool TFTraspaso::Run(TQIRAComm *link, TMode mode, const TExchange &exchange)
{
    // One transfer per window, a known mode, and never a second exchange on a
    // link that is already in one.
    if (FStarted || !FComm.isNull() || !link || !exchange || mode < tmReadImage || mode > tmBootLoader)
        return false;
    // Checked before FComm is set, so the same window can be run again after a busy link was
    // reported.
    if (link->Busy()) {
        ShowError(LangText(2202), parentWidget());
        return false;
    }

    // The window this one covers gets the keyboard back where it had it.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    // Guarded because the widget may be destroyed while exec runs its event loop.
    const QPointer<QWidget> focus = owner ? owner->focusWidget() : nullptr;

    FPhase = 1;
    FMode = mode;
    FComm = link;
    FExchange = exchange;
    // A read starts the light at the far end and counts down, so it travels opposite to a send,
    // which counts up from 0.
    if (FMode == tmReadImage)
        FMeterPos = dbmeter->Reds();
    setTimer(tiTimer, true);
    FCounter = 0;
    setTimer(tiReloj, true);
    setTimer(tiDelayer, true);
    // Fills the display at once; the first Reloj tick would come only after 500 ms.
    RelojTimer();

    exec();

    // A successful exchange is reported as the success it is, even when Cancel
    // came too late to stop it.
    if (!FOutcome.Ok()) {
        // A cancel gets its own message and leaves the link alone; only a real failure resets the
        // link, and a known port problem is named in preference to the general text 2202.
        if (FCancelled) {
            ShowError(LangText(2201), parentWidget());
        } else {
            if (FComm)
                FComm->Reset();
            ShowError(FOutcome.Port.IsProblem() ? PortProblemText(FOutcome.Port) : LangText(2202), parentWidget());
        }
    } else {
        tellBackupFailure(FOutcome, parentWidget());
    }
    if (owner) {
        owner->activateWindow();
        // The old widget may have been hidden or moved to another window meanwhile; then the owner
        // itself takes the focus.
        if (focus && focus->window() == owner && focus->isVisible())
            focus->setFocus(Qt::ActiveWindowFocusReason);
        else
            owner->setFocus(Qt::ActiveWindowFocusReason);
    }
    return FOutcome.Ok();
}

void TFTraspaso::DelayerTimer()
{
    // Stopped before the exchange, which can outlast the interval: a repeating timer could
    // otherwise come round again. FStarted guards the same thing and also makes a later Run
    // refuse.
    setTimer(tiDelayer, false);
    if (FStarted || !FComm)
        return;
    FStarted = true;

    // Cancel pressed before the exchange began: the receiver is not bothered.
    if (!FCancelled) {
        FRunning = true;
        TReceiverSession session(*FComm);
        // The call returns only when the exchange has ended, so everything below works with its
        // final result.
        FOutcome = FExchange(session, FProgress);
        FRunning = false;
    }

    if (!FOutcome.Ok() || FMode == tmReadImage) {
        // A read is done once it returns; a failed or cancelled transfer stops
        // the display where it is and is reported by Run.
        setTimer(tiTimer, false);
        setTimer(tiReloj, false);
        CancelBtn->setEnabled(false);
        finish();
        return;
    }

    // The receiver now stores what it got: show what its display goes through.
    FPhase = 2;
    CancelBtn->setEnabled(false);
    ProgressBar->hide();
    dbmeter->SetPosition(0);
    setTimer(tiTimer, false);
    // Until now this held the percentage shown; the later phases count their ticks in it and rely
    // on starting from 0.
    FCounter = 0;
    if (FMode == tmWriteImage) {
        FPhase = 4;
        setLabel({2203, 2204, 2205});
    } else {
        setLabel({2206, 2207, 2208});
    }
}

// Connects the exchange to the window: steps reach Progreso, and the session learns of a cancel by
// asking through cancelled().
void TFTraspaso::TBarProgress::step(qint64 pos, qint64 max)
{
    FWindow->Progreso(pos, max);
}

bool TFTraspaso::TBarProgress::cancelled() const
{
    return FWindow->CancelRequested();
}

void TFTraspaso::Progreso(qint64 pos, qint64 max)
{
    // A max of 0 or less keeps the previous maximum, which is 100 at first. Larger totals than an
    // int holds are capped, as QProgressBar counts in int.
    if (max > 0)
        ProgressBar->setMaximum(int(std::min<qint64>(max, std::numeric_limits<int>::max())));
    const qint64 top = ProgressBar->maximum();
    // A position beyond the end counts as the end.
    const qint64 at = std::min(pos, top);
    if (pos <= 0)
        ProgressBar->reset(); // the start shows an empty bar
    else
        ProgressBar->setValue(int(at));

    if (top <= 0 || pos <= 0) {
        FCounter = 0;
    } else {
        // pos * 100 / max rounded half to even, minus 1: 0 to 99 while it runs.
        const qint64 num = at * 100;
        qint64 q = num / top;
        const qint64 twice = (num % top) * 2;
        if (twice > top || (twice == top && (q & 1)))
            ++q;
        FCounter = int(std::clamp<qint64>(q - 1, 0, 99));
    }
}

void TFTraspaso::TimerTimer()
{
    const int segments = dbmeter->Reds();
    if (FMode == tmReadImage)
        --FMeterPos;
    else
        ++FMeterPos;
    // Position 0 takes part in the cycle: 18 positions for 17 cells, so a round takes 18 ticks or
    // 1.8 seconds. Going up 17 is followed by 0, going down 0 is followed by 17.
    if (FMeterPos > segments)
        FMeterPos = 0;
    else if (FMeterPos < 0)
        FMeterPos = segments;
    dbmeter->SetPosition(FMeterPos);
}

void TFTraspaso::showNumber(int value)
{
    // Always three characters, so the digits.at() calls below stay in range: 7 becomes "007".
    // L7Segment1 is left out because it carries the letter of the phase, and L7Segment3 is the
    // colon.
    const QString digits = QStringLiteral("%1").arg(std::clamp(value, 0, 999), 3, 10, QLatin1Char('0'));
    L7Segment2->SetDigitValue(digits.at(0));
    L7Segment4->SetDigitValue(digits.at(1));
    L7Segment5->SetDigitValue(digits.at(2));
}

// One display step every 500 ms. A read shows the clock for its whole duration; other modes follow
// FPhase. DelayerTimer moves phase 1 to 2 or 4 when the exchange succeeds, and the remaining
// changes happen here on counted ticks, not on anything the receiver reports.
void TFTraspaso::RelojTimer()
{
    if (FMode == tmReadImage) {
        // Toggled at each tick, so the colon completes one blink per second.
        L7Segment3->SetPunto(!L7Segment3->Punto());
        const QTime now = QTime::currentTime();
        const QString hhmm = QStringLiteral("%1%2")
                                 .arg(now.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(now.minute(), 2, 10, QLatin1Char('0'));
        L7Segment1->SetDigitValue(hhmm.at(0));
        L7Segment2->SetDigitValue(hhmm.at(1));
        L7Segment4->SetDigitValue(hhmm.at(2));
        L7Segment5->SetDigitValue(hhmm.at(3));
        return;
    }

    switch (FPhase) {
    case 1:
        L7Segment3->SetPunto(false);
        L7Segment1->SetDigitValue(u'd');
        L7Segment1->SetPunto(true);
        // Shows the percentage that Progreso last left in FCounter.
        showNumber(FCounter);
        break;
    case 2:
        setLabelRed(!FLabelRed);
        ++FCounter;
        L7Segment1->SetPunto(false);
        L7Segment3->SetPunto(false);
        for (TL7Segment *e : {L7Segment1, L7Segment2, L7Segment4, L7Segment5})
            e->SetDigitValue(u'-');
        // True at the 35th tick, after about 17.5 seconds. The label has blinked until then and
        // may be red at this moment, so the normal colour is set explicitly.
        if (FCounter > 34) {
            setLabelRed(false);
            setLabel({2209, 2210, 2211});
            FCounter = 0;
            FPhase = 3;
        }
        break;
    case 3:
        L7Segment3->SetPunto(false);
        L7Segment1->SetDigitValue(u'F');
        L7Segment1->SetPunto(true);
        // Counts 2, 4 up to 100 in 50 ticks; the 51st reaches 102 and ends the phase, after about
        // 25.5 seconds.
        FCounter += 2;
        if (FCounter > 100) {
            // The display keeps showing 100 for this tick.
            FPhase = 4;
            FCounter = 0;
            break;
        }
        showNumber(FCounter);
        break;
    case 4:
        ++FCounter;
        L7Segment1->SetPunto(false);
        L7Segment1->SetDigitValue(u'G');
        L7Segment2->SetDigitValue(u'o');
        L7Segment4->SetDigitValue(u'o');
        L7Segment5->SetDigitValue(u'd');
        // Both ways into this phase start it with FCounter 0, so the seventh tick ends it after
        // about 3.5 seconds.
        if (FCounter > 6) {
            // Must come before the message: while that is up another tick would open it again, and
            // closeEvent takes the disabled Reloj as the sign that it is already showing.
            setTimer(tiReloj, false);
            if (FPowerAdvice)
                ShowInfo(LangText(2216), this);
            finish();
        }
        break;
    default:
        break;
    }
}

void TFTraspaso::CancelBtnClick()
{
    // closeEvent and reject call this directly, so the disabled button has to be respected here as
    // well.
    if (!CancelBtn->isEnabled())
        return;
    // Only a request. The window stays open until DelayerTimer sees the flag before starting or
    // the exchange returns.
    FCancelled = true;
    CancelBtn->setEnabled(false);
}

void TFTraspaso::finish()
{
    // Set before done(), so that closeEvent and reject let the closing through instead of treating
    // it as a cancel. The code is Accepted even after a failure, since Run judges by FOutcome.
    FClosing = true;
    done(QDialog::Accepted);
}

void TFTraspaso::closeEvent(QCloseEvent *event)
{
    if (FClosing) {
        QDialog::closeEvent(event);
        return;
    }
    // The window has no close button, yet some window managers draw one: it
    // does what it can do. While the exchange may still run it asks for the
    // cancel (the window closes once the exchange has stopped); afterwards the
    // display script has nothing left to wait for, so it ends at once.
    event->ignore();
    // A read never leaves phase 1, so closing its window always means a cancel request.
    if (FPhase >= 2) {
        if (!TimerEnabled(tiReloj))
            return; // its last message is already up
        setTimer(tiReloj, false);
        if (FPowerAdvice)
            ShowInfo(LangText(2216), this);
        finish();
    } else {
        CancelBtnClick();
    }
}

// Esc comes here and acts as Cancel. Once the exchange has succeeded the button is disabled, so
// Esc does nothing and the display script runs to its end, unlike a close event, which cuts it
// short.
void TFTraspaso::reject()
{
    if (FClosing)
        QDialog::reject();
    else
        CancelBtnClick();
}
