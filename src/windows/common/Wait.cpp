// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Wait.h"

#include "support/Lang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <QtMath>

#include <limits>

// Shows a small window while long work runs on the UI thread, and lets that work report progress
// and learn of a cancel. Start disables the other visible windows and remembers them; Fin,
// FinSinDestruir or the destructor enables them again. The work calls step(), which moves the bar
// and runs pending events; during those events a click, Esc or a close request sets Cancelado,
// which cancelled() reads back. TWaitOnStep and RunWithWait open and finish the window around one
// operation. The animation has its own timer, so it too moves only when events are let run.
TFWait::TFWait(QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , FOwner(owner)
{
    setObjectName(QStringLiteral("FWait"));
    setFixedSize(253, 157);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setGeometry(0, 0, 253, 157);

    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(10, 9, 232, 109);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setGeometry(7, 7, 219, 18);

    Animate = new TAnimate(Panel1);
    Animate->setObjectName(QStringLiteral("Animate"));
    Animate->setGeometry(76, 28, 80, 50);

    Progress = new QProgressBar(Panel1);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(7, 89, 218, 8);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);

    Cancelar = new QPushButton(Panel2);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Cancelar->setGeometry(87, 125, 80, 25);
    Cancelar->setAutoDefault(false);
    connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });

    // Our owner goes first when it is destroyed under us: it must not be
    // touched from our own destructor then.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this](QObject *gone) {
            FDisabledWnds.removeIf([gone](const QPointer<QWidget> &w) { return w.data() == gone; });
        });

    FormCreate();
}

TFWait::~TFWait()
{
    // Never leave the program disabled behind a window that goes away early.
    enableRemembered();
}

void TFWait::FormCreate()
{
    Label1->hide();
    Animate->setActive(true);
    Cancelar->setEnabled(true);
    // Start does not clear this again, so a window shown anew after FinSinDestruir still carries
    // an earlier cancel.
    Cancelado = false;
    Cancelar->setText(LangText(3));
}

void TFWait::ShowLabel(const QString &text)
{
    Label1->setText(text);
    Label1->setVisible(!text.isEmpty());
}

void TFWait::Start()
{
    if (isVisible())
        return; // already started: the windows are disabled already
    // Read before anything is disabled or shown, since both can move the activation away from the
    // window that FinSinDestruir gives it back to.
    FActiveWnd = QApplication::activeWindow();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // Windows that are hidden or already disabled are passed over, so enableRemembered does
        // not enable one that something else had disabled.
        if (w == this || !w->isVisible() || !w->isEnabled())
            continue;
        w->setEnabled(false);
        FDisabledWnds.append(w);
    }
    // Disabling our owner's window also disabled us; only this window stays usable.
    setEnabled(true);
    centreOnOwner();
    show();
    activateWindow();
}

void TFWait::CancelarClick()
{
    Cancelado = true;
}

// The list is emptied before the first window is enabled, so the destructor's call after Fin finds
// nothing left to do. A window destroyed meanwhile has become a null QPointer and is skipped.
void TFWait::enableRemembered()
{
    const QList<QPointer<QWidget>> windows = FDisabledWnds;
    FDisabledWnds.clear();
    for (const QPointer<QWidget> &w : windows) {
        if (w)
            w->setEnabled(true);
    }
}

// The order matters: the windows are enabled first so that FActiveWnd can take the activation, and
// it takes it before this window hides.
void TFWait::FinSinDestruir()
{
    enableRemembered();
    // The user went to another program meanwhile: do not pull ours to the front.
    if (!isActiveWindow())
        FActiveWnd = nullptr;
    if (FActiveWnd)
        FActiveWnd->activateWindow();
    FFinishing = true;
    hide();
    FFinishing = false;
}

void TFWait::Fin()
{
    FinSinDestruir();
    // Deletion waits for the event loop, so a QPointer to this window is not yet null right after
    // Fin.
    deleteLater();
}

void TFWait::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through click() makes Esc obey the button: while Cancelar is disabled, nothing
        // happens.
        Cancelar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFWait::closeEvent(QCloseEvent *event)
{
    // A close from the window manager counts as Cancel; the caller ends the work
    // and calls Fin, which re-enables the other windows.
    if (!FFinishing) {
        CancelarClick();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFWait::centreOnOwner()
{
    QRect area;
    if (FOwner && FOwner->window()->isVisible())
        area = FOwner->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Without a visible owner or a screen the rectangle stays invalid and the window is not moved.
    // An owner frame at 100,100 of 800 by 600 has its centre at 499,399; less 126,78 this window
    // goes to 373,321.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

// ---------------------------------------------------------------------------

TWaitProgress::TWaitProgress(TFWait *wait)
    : FWait(wait)
{
}

void TWaitProgress::step(qint64 pos, qint64 max)
{
    if (!FWait)
        return;
    // The bar takes int; scale large totals down rather than overflow.
    qint64 hi = qMax<qint64>(max, 0);
    qint64 at = qBound<qint64>(0, pos, hi);
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    // The divisor is one more than the whole quotient, so the result fits an int: a total of
    // 5000000000 is divided by 3 and gives 1666666666. `at` is scaled first because the divisor
    // comes from the unscaled `hi`.
    if (hi > intMax) {
        at = at / (hi / intMax + 1);
        hi = hi / (hi / intMax + 1);
    }
    if (max < 0) {
        FWait->Progress->setRange(0, 0); // a busy bar: the size is not known
    } else if (hi > 0) {
        // The maximum goes before the value, as QProgressBar ignores a value outside its range. A
        // `max` of 0 leaves the bar as it was.
        FWait->Progress->setMaximum(int(hi));
        FWait->Progress->setValue(int(at));
    }
    // The clock restarts after the events, so 20 ms pass between two runs however long the events
    // took. They may destroy the wait window, so FWait is not touched after them.
    if (!FLastEvents.isValid() || FLastEvents.elapsed() >= 20) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        FLastEvents.start();
    }
}

bool TWaitProgress::cancelled() const
{
    // A window destroyed under the operation (its owner closed) also stops it.
    return !FWait || FWait->Cancelado;
}

// ---------------------------------------------------------------------------

TWaitOnStep::TWaitOnStep(QWidget *owner, int message)
    : FOwner(owner)
    , FMessage(message)
{
}

TWaitOnStep::~TWaitOnStep()
{
    if (FWait)
        FWait->Fin();
}

void TWaitOnStep::Open()
{
    // FProgress, not FWait, tells that the window was opened: if the owner's end took the window
    // away, FWait is null, and a later step must not build a new one on that owner.
    if (FProgress)
        return;
    FWait = new TFWait(FOwner);
    FWait->ShowLabel(LangText(FMessage));
    FWait->Start();
    FProgress.emplace(FWait);
}

void TWaitOnStep::step(qint64 pos, qint64 max)
{
    Open();
    FProgress->step(pos, max);
}

bool TWaitOnStep::cancelled() const
{
    return FProgress && FProgress->cancelled();
}

bool RunWithWait(QWidget *owner, int message, const std::function<bool(TProgress *)> &work)
{
    if (message == 0)
        return work(nullptr);
    TWaitOnStep wait(owner, message);
    wait.Open();
    return work(&wait);
}

// ---------------------------------------------------------------------------

TAnimate::TAnimate(QWidget *parent)
    : QWidget(parent)
{
}

void TAnimate::setActive(bool active)
{
    FActive = active;
    updateTimer();
}

void TAnimate::updateTimer()
{
    // The one place that starts or stops the timer; an id of 0 means none runs, so repeated calls
    // do not start a second. Show and hide events call it because isVisible has changed by then.
    const bool run = FActive && isVisible();
    if (run && FTimerId == 0)
        FTimerId = startTimer(70);
    else if (!run && FTimerId != 0) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
}

void TAnimate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void TAnimate::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void TAnimate::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != FTimerId)
        return QWidget::timerEvent(event);
    FFrame = FFrame >= StopFrame ? StartFrame : FFrame + 1;
    update();
}

void TAnimate::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);

    // Folder: tab and body.
    const QRectF body(r.left() + 14, r.top() + 14, 44, 30);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(body.left(), body.top() - 6, 18, 8), 2, 2);
    p.setPen(QPen(QColor(120, 90, 20), 1));
    p.setBrush(QColor(230, 190, 80));
    p.drawPath(tab);
    p.drawRoundedRect(body, 2, 2);

    // Magnifying glass circling over the folder, one turn per loop.
    const int frames = StopFrame - StartFrame + 1;
    // The 28 frames divide the turn evenly: frame 2 is at angle 0, frame 9 a quarter turn on, and
    // frame 29 one step short of the start, so the loop closes without a doubled position.
    const qreal angle = 2 * M_PI * (FFrame - StartFrame) / frames;
    const QPointF centre(body.center().x() + 14 * qCos(angle), body.center().y() - 6 + 8 * qSin(angle));
    p.setBrush(QColor(200, 230, 255, 170));
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawEllipse(centre, 8, 8);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(6, 6), centre + QPointF(13, 13));
}
