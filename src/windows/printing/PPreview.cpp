// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/printing/PPreview.h"

#include "printing/QrManLst.h"
#include "printing/ReportExport.h"
#include "printing/ReportFile.h"
#include "render/ReportPainter.h"
#include "support/FileIO.h"
#include "support/Lang.h"
#include "support/Utils.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Icons.h"
#include "windows/printing/PreviewView.h"
#include "windows/printing/PrintSetup.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cfenv>
#include <cmath>

namespace {

// Shows a report in a single reused window while its pages are still being made, and prints or
// saves it. ShowPreview creates the window on first use and calls ShowPrev, which borrows the
// report and waits in a nested event loop until closeEvent ends it. Meanwhile generate makes pages
// in short turns driven by zero timers. The slider T1 holds the current page and Preview follows
// it through T1Change. Whether Print is enabled doubles as the ready state that closing, printing
// and saving depend on.
QPointer<TFPPreview> GPreview;

// Zoom items 1 to 7, then "Automático" (whole page) and "Ancho" (width).
const int ZoomPercents[] = {200, 150, 100, 80, 60, 40, 20};
// These are indexes into the Zoom box. ZoomFitPage is also the number of percentages before it, 0
// to 6, and bounds the loops over ZoomPercents.
constexpr int ZoomFitPage = 7;
constexpr int ZoomFitWidth = 8;

// Save filters: description, masks, extension written when none is typed.
struct TSaveKind {
    const char *Description;
    const char *Mask;
    const char *Extension;
};
// Kept in the order of the enum below, because an index found here is passed to saveAs as the
// kind.
const TSaveKind SaveKinds[] = {
    {"QRP", "*.QRP", ".QRP"}, {"PDF", "*.pdf", ".pdf"},   {"TXT", "*.txt", ".txt"},
    {"CSV", "*.csv", ".csv"}, {"HTML", "*.html", ".html"},
};
enum { KindQrp, KindPdf, KindTxt, KindCsv, KindHtml };

// Ticks every page up to 10 pages, else every n/10 pages, halves to even.
int tickInterval(int pages)
{
    if (pages <= 10)
        return 1;
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and put
    // back after it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // 25 pages give 2.5 and so 2, 35 give 3.5 and so 4. From 11 pages up the result is at least 1.
    const int every = int(std::nearbyint(pages / 10.0));
    std::fesetround(saved);
    return every;
}

// `error` is written only on failure and keeps its old value otherwise.
bool writeBytes(const QString &fileName, const QByteArray &bytes, QString &error)
{
    TFileReason reason;
    if (WriteRegularFile(fileName, bytes, &reason) == TFileError::None)
        return true;
    error = FileReasonText(reason);
    return false;
}

} // namespace

// Qt::Window keeps this a window of its own even when it has a parent.
TFPPreview::TFPPreview(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
{
    FormCreate();
}

TFPPreview::~TFPPreview()
{
    // FormDestroy
    GLang().RemoveTranslator(this, &TFPPreview::Translate);
    if (FLoop)
        FLoop->quit();
}

// Builds the controls without captions, which Translate supplies in the current language.
void TFPPreview::FormCreate()
{
    InitIcons();
    setObjectName(QStringLiteral("FPPreview"));
    setMinimumSize(250, 450); // FormCanResize
    resize(600, 780);

    auto action = [this](const char *name, const char *icon, void (TFPPreview::*handler)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setIcon(ProgramIcon(icon));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Print = action("Print", "menu-print", &TFPPreview::ToolButton2Click);
    Save = action("Save", "menu-save", &TFPPreview::SaveClick);
    Cerrar = action("Cerrar", "menu-exit", &TFPPreview::CerrarExecute);
    // Ctrl+W first: the menu shows it.
    Cerrar->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)});
    Print->setShortcut(QKeySequence::Print);
    // Keys without a menu entry: pages and zoom as in other viewers.
    const auto keys = [this](const char *name, QList<QKeySequence> shortcuts, void (TFPPreview::*handler)()) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcuts(shortcuts);
        connect(a, &QAction::triggered, this, handler);
        // Adding the action to the window makes its shortcut work although no menu or toolbar
        // shows it.
        addAction(a);
    };
    // The handler names do not tell the direction: SpinButton1Up goes one page forward and
    // SpinButton2Down one back.
    keys("NextPage", {QKeySequence(Qt::Key_PageDown)}, &TFPPreview::SpinButton1UpClick);
    keys("PreviousPage", {QKeySequence(Qt::Key_PageUp)}, &TFPPreview::SpinButton2DownClick);
    // The equals key is added because on many keyboards plus is the same key with Shift.
    keys("ZoomIn", {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &TFPPreview::ZoomIn);
    keys("ZoomOut", {QKeySequence::ZoomOut}, &TFPPreview::ZoomOut);

    PrepararPagina1 = menuBar()->addMenu(QString());
    PrepararPagina1->setObjectName(QStringLiteral("PrepararPagina1"));
    PrepararPagina1->addAction(Print);
    PrepararPagina1->addSeparator();
    PrepararPagina1->addAction(Save);
    PrepararPagina1->addSeparator();
    PrepararPagina1->addAction(Cerrar);

    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->addAction(Cerrar);
    ToolBar1->addAction(Print);
    ToolBar1->addAction(Save);
    ToolBar1->addSeparator();
    Label3 = new QLabel(ToolBar1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setContentsMargins(4, 0, 4, 0);
    ToolBar1->addWidget(Label3);
    Zoom = new QComboBox(ToolBar1);
    Zoom->setObjectName(QStringLiteral("Zoom"));
    Zoom->setMinimumContentsLength(10);
    ToolBar1->addWidget(Zoom);
    // `activated` comes only from the user's choice. Setting the index in code does not call
    // ZoomChange, so ShowPrev and stepZoom apply the scale themselves.
    connect(Zoom, &QComboBox::activated, this, &TFPPreview::ZoomChange);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Preview = new TPreviewView(central);
    Preview->setObjectName(QStringLiteral("Preview"));
    // With this policy the view emits a signal for the menu instead of handling the request
    // itself.
    Preview->setContextMenuPolicy(Qt::CustomContextMenu);
    row->addWidget(Preview, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Print);
    PopupMenu1->addAction(Save);
    PopupMenu1->addAction(Cerrar);
    connect(Preview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Preview->mapToGlobal(at)); });
    connect(Preview, &TPreviewView::DoubleClicked, this, &TFPPreview::PreviewDblClick);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(26);
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 2, 1, 2);
    column->setSpacing(2);
    auto centred = [this](const char *name) {
        auto *l = new QLabel(Panel1);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        return l;
    };
    Label22 = centred("Label22");
    column->addWidget(Label22);
    QLabel *first = centred("LabelFirst");
    first->setText(QStringLiteral("1"));
    column->addWidget(first);
    T1 = new QSlider(Qt::Vertical, Panel1);
    T1->setObjectName(QStringLiteral("T1"));
    T1->setInvertedAppearance(true); // page 1 at the top
    // Goes with the inverted look, so that the page keys move the slider towards higher pages
    // downwards.
    T1->setInvertedControls(true);
    T1->setTickPosition(QSlider::TicksBothSides);
    T1->setRange(1, 1);
    column->addWidget(T1, 1, Qt::AlignHCenter);
    connect(T1, &QSlider::valueChanged, this, &TFPPreview::T1Change);
    Label1 = centred("Label1");
    Label1->installEventFilter(this);
    column->addWidget(Label1);
    auto arrow = [this, column](const char *name, Qt::ArrowType type, void (TFPPreview::*handler)()) {
        auto *b = new QToolButton(Panel1);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(type);
        b->setFixedSize(22, 14);
        connect(b, &QToolButton::clicked, this, handler);
        column->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    // From top to bottom the four arrows go to the first, the previous, the next and the last
    // page.
    SpinButton2Up = arrow("SpinButton2Up", Qt::UpArrow, &TFPPreview::SpinButton2UpClick);
    SpinButton2Down = arrow("SpinButton2Down", Qt::DownArrow, &TFPPreview::SpinButton2DownClick);
    column->addSpacing(4);
    SpinButton1Up = arrow("SpinButton1Up", Qt::UpArrow, &TFPPreview::SpinButton1UpClick);
    SpinButton1Down = arrow("SpinButton1Down", Qt::DownArrow, &TFPPreview::SpinButton1DownClick);
    row->addWidget(Panel1);
    Panel1->hide();
    setCentralWidget(central);

    StatusText = new QLabel(statusBar());
    StatusText->setObjectName(QStringLiteral("StatusText"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusText, 1);
    statusBar()->setSizeGripEnabled(true);
    ProgressBar1 = new QProgressBar(statusBar());
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    // The status bar is watched for its size as well as for double clicks, since the progress bar
    // on it is placed by hand.
    statusBar()->installEventFilter(this);
    ToolBar1->installEventFilter(this);

    FModeless = false;
    // Registered last, because Translate writes to the menu, actions and labels without testing
    // that they exist.
    GLang().AddTranslator(this, &TFPPreview::Translate);
}

void TFPPreview::Translate()
{
    setWindowTitle(LangText(2101));
    PrepararPagina1->setTitle(LangText(2107));
    Print->setText(LangText(2104));
    Print->setToolTip(LangText(2104));
    Save->setText(LangText(2105));
    Save->setToolTip(LangText(2105));
    Cerrar->setText(LangText(2106));
    Cerrar->setToolTip(LangText(2106));
    Label22->setText(LangText(2103));
    Label3->setText(LangText(2102));
    // The box stays empty until the first ShowPrev; only then are there fit entries to rename. The
    // percentages need no translation.
    if (Zoom->count() > ZoomFitWidth) {
        Zoom->setItemText(ZoomFitPage, LangText(2113));
        Zoom->setItemText(ZoomFitWidth, LangText(2112));
    }
    // While the controls are disabled the status text stays empty, so a change of language must
    // not fill it.
    if (Print->isEnabled() && FReport)
        statusPage();
}

// Returns only once the window is closed, so the caller must keep the report alive for that long.
// A call made during a running preview returns at once and shows nothing.
void TFPPreview::ShowPrev(TFQrManLst &report, QWidget *chooser)
{
    // A preview is already running: one report at a time.
    if (FLoop)
        return;
    FModeless = true;
    FReport = &report;
    FChooser = chooser;
    FPainter = std::make_unique<TReportPainter>(report);
    // The view holds a bare pointer to the painter, which is why it is detached at the end before
    // the painter is destroyed.
    Preview->SetPainter(FPainter.get());

    Zoom->clear();
    for (int percent : ZoomPercents)
        Zoom->addItem(QString::number(percent) + u'%');
    Zoom->addItem(LangText(2113));
    Zoom->addItem(LangText(2112));
    Zoom->setCurrentIndex(ZoomFitPage);
    // Setting the index above emits no `activated`, so the fit is set here to match it.
    Preview->SetFit(TPreviewView::TFit::Page);
    Preview->SetPage(1);
    SetNumPages(0);
    {
        // Blocked so that resetting the slider does not run T1Change halfway through. The call
        // after the block is needed anyway: a slider already at 1 would emit nothing.
        const QSignalBlocker block(T1);
        T1->setRange(1, 1);
        T1->setValue(1);
    }
    T1Change();

    FFirstPage = false;
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    StatusBar1Resize();
    // Must come before the window is shown: with Print disabled, closeEvent refuses to close it.
    EnableAll(false);

    if (FChooser)
        FChooser->setEnabled(false);
    // Modality takes effect when a window is shown, so it is set before showNormal.
    setWindowModality(Qt::ApplicationModal);
    showNormal();
    raise();
    activateWindow();
    // Queued now but run by the loop below, when the window is already visible, as generate
    // requires.
    QTimer::singleShot(0, this, &TFPPreview::generate);
    QEventLoop loop;
    // Points at a local object, so it is cleared as soon as exec returns. A non-null FLoop also
    // marks a preview as running.
    FLoop = &loop;
    loop.exec();
    FLoop = nullptr;
    Preview->SetPainter(nullptr);
    FPainter.reset();
    FReport = nullptr;
}

void TFPPreview::generate()
{
    // A timer may still fire after the window is hidden or the report released; such a turn does
    // nothing and starts no other.
    if (!FReport || !isVisible())
        return;
    // A few pages per turn: the window repaints and the first page shows at once.
    QElapsedTimer clock;
    clock.start();
    // Each turn asks for pages at least once and goes on until about 15 ms have passed, then gives
    // control back to the event loop.
    bool done = false;
    do
        done = FReport->GeneratePages(2);
    while (!done && clock.elapsed() < 15);
    const int rows = FReport->RowCount();
    const int pages = int(FReport->Pages().size());
    const int total = FReport->PageCount();
    // 3 pages of an expected 12 give 25. The product is taken in 64 bits so it cannot overflow,
    // and qMax avoids a division by zero. A report without rows counts as finished at once.
    PreviewProgressUpdate(done || rows == 0 ? 100 : int(qint64(pages) * 100 / qMax(1, total)));
    PreviewPageAvailable(pages);
    if (done)
        Final();
    else
        QTimer::singleShot(0, this, &TFPPreview::generate);
}

void TFPPreview::Progreso(int min, int max, int position)
{
    // Three zeros are the signal for the end: the bar goes and the controls come on.
    if (min == 0 && max == 0 && position == 0) {
        ProgressBar1->hide();
        EnableAll(true);
        return;
    }
    ProgressBar1->setRange(min, max);
    ProgressBar1->setValue(position);
}

// Repeats what reaching 100 percent already did in Progreso, so running it twice changes nothing.
void TFPPreview::Final()
{
    ProgressBar1->hide();
    EnableAll(true);
}

bool TFPPreview::Ready() const
{
    return Print->isEnabled();
}

// Counts the pages made so far, which can be fewer than the report expects in total; without a
// report it is 0.
int TFPPreview::PageCount() const
{
    return FReport ? int(FReport->Pages().size()) : 0;
}

// Cerrar is switched too, so its shortcuts do nothing while the pages are being made. The page
// text is cleared because the progress bar lies over it.
void TFPPreview::EnableAll(bool on)
{
    for (QAction *a : {Print, Cerrar, Save})
        a->setEnabled(on);
    Zoom->setEnabled(on);
    if (on)
        statusPage();
    else
        StatusText->clear();
}

void TFPPreview::statusPage()
{
    StatusText->setText(LangText(2108) + u' ' + QString::number(Preview->Page()));
}

void TFPPreview::PreviewPageAvailable(int pageNumber)
{
    if (!FFirstPage) {
        FFirstPage = true;
        // With the bar still at 0 when the first page arrives, the controls are enabled right away
        // instead of waiting for the end of the progress.
        if (ProgressBar1->value() == 0) {
            ProgressBar1->hide();
            EnableAll(true);
        }
    }
    SetNumPages(pageNumber);
}

void TFPPreview::PreviewProgressUpdate(int percent)
{
    Progreso(0, 100, percent);
    if (percent >= 100)
        Progreso(0, 0, 0);
}

// Called again as pages arrive. With one page or none there is nothing to turn, and the page strip
// stays hidden.
void TFPPreview::SetNumPages(int n)
{
    if (n > 1) {
        T1->setTickInterval(tickInterval(n));
        T1->setPageStep(tickInterval(n));
        {
            // Growing the range must not turn the page, so the slider is kept silent and set to
            // the page the view shows.
            const QSignalBlocker block(T1);
            T1->setRange(1, n);
            T1->setValue(Preview->Page());
        }
        Label1->setText(QString::number(n));
        Panel1->show();
    } else {
        Panel1->hide();
    }
}

void TFPPreview::T1Change()
{
    Preview->SetPage(T1->value());
    Panel1->setToolTip(Label22->text() + u' ' + QString::number(T1->value()));
    // Turning pages works during generation too, but the status text waits until the controls are
    // enabled.
    if (Print->isEnabled())
        statusPage();
}

// The slider emits nothing when it already stands on the page, so T1Change is called directly as
// well. The slider's range limits the page.
void TFPPreview::goToPage(int page)
{
    T1->setValue(page);
    T1Change();
}

void TFPPreview::SpinButton2UpClick()
{
    goToPage(1);
}

void TFPPreview::SpinButton2DownClick()
{
    if (T1->value() > 1)
        goToPage(T1->value() - 1);
}

void TFPPreview::SpinButton1UpClick()
{
    if (T1->value() < T1->maximum())
        goToPage(T1->value() + 1);
}

void TFPPreview::SpinButton1DownClick()
{
    // The maximum is the last page made so far, which still grows during generation.
    goToPage(T1->maximum());
}

void TFPPreview::ZoomChange()
{
    // The index is -1 when nothing is chosen; no branch takes it and the scale stays.
    const int item = Zoom->currentIndex();
    if (item == ZoomFitPage)
        Preview->SetFit(TPreviewView::TFit::Page);
    else if (item == ZoomFitWidth)
        Preview->SetFit(TPreviewView::TFit::Width);
    else if (item >= 0 && item < ZoomFitPage)
        Preview->SetZoom(ZoomPercents[item]);
}

void TFPPreview::ZoomIn()
{
    stepZoom(true);
}

void TFPPreview::ZoomOut()
{
    stepZoom(false);
}

void TFPPreview::stepZoom(bool in)
{
    // The shortcuts stay active while the Zoom box is disabled, so its state has to be tested
    // here.
    if (!Zoom->isEnabled())
        return;
    // The next percentage of the list past the scale shown now, whatever
    // fit mode gave that scale.
    const double now = Preview->Scale() * 100;
    int item = -1;
    for (int k = 0; k < ZoomFitPage; ++k) {
        const double percent = ZoomPercents[k];
        // Half a percent of tolerance keeps a scale such as 99.8 from stepping to 100 with no
        // visible change. From 73, zooming in passes 200, 150, 100 and 80 and keeps 80; zooming
        // out stops at the first smaller one, 60.
        if (in ? percent > now + 0.5 : percent < now - 0.5) {
            if (in)
                item = k; // the list goes from large to small: the last one past wins
            else if (item < 0)
                item = k;
        }
    }
    // Nothing lies past the scale, as when zooming in at 200 or out at 20.
    if (item < 0)
        return;
    Zoom->setCurrentIndex(item);
    ZoomChange();
}

void TFPPreview::ToolButton2Click()
{
    if (!FReport || !Ready())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The painter is given the whole sheet, so the printer must not add margins of its own; the
    // zero margins below serve the same end.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      FReport->Orientation() == TOrientation::Portrait ? QPageLayout::Portrait
                                                                                        : QPageLayout::Landscape,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setDocName(FReport->Title());
    // Leaving the setup dialog without accepting prints nothing and reports no error.
    if (!PrintSetup(printer, PageCount(), this))
        return;
    // printPages lets events through while it works. With the window disabled, no second print,
    // save or close can start from it.
    setEnabled(false);
    const bool ok = printPages(printer);
    setEnabled(true);
    show();
    if (!ok) {
        // A print into a file has no useful printer name, so the message names the file instead.
        const QString where = printer.outputFileName().isEmpty() ? printer.printerName()
                                                                 : QDir::toNativeSeparators(printer.outputFileName());
        ShowError(LangText(2104) + QStringLiteral(" (") + where + QStringLiteral("): ") + LangText(401), this);
    }
}

// False means a printing error. Cancelling returns true, so the caller shows no message for it.
bool TFPPreview::printPages(QPrinter &printer)
{
    const int count = PageCount();
    // Zero means no range was chosen. Of 5 pages, 4 to 9 becomes 4 to 5, and 0 to 0 becomes 1 to
    // 5; the end is never below the start.
    const int from = printer.fromPage() > 0 ? qBound(1, printer.fromPage(), count) : 1;
    const int to = printer.toPage() > 0 ? qBound(from, printer.toPage(), count) : count;
    // Printers that cannot make copies themselves get every page again.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QProgressDialog progress(LangText(2110), LangText(2111), 0, copies * (to - from + 1), this);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(LangText(2110));
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowFlag(Qt::WindowCloseButtonHint, false);
    // Shown immediately, instead of after Qt's usual delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    int done = 0;
    // Copies come out as whole sets: pages 1 to 3 twice print as 1 2 3 1 2 3.
    for (int copy = 0; copy < copies; ++copy)
        for (int page = from; page <= to; ++page) {
            // The loop holds the thread, and without this a click on Cancel would not be seen.
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                printer.abort();
                return true; // the user's choice, no error
            }
            // Beginning the painter already opened the first page; a new page before it would put
            // out an empty sheet.
            if (done > 0 && !printer.newPage())
                return false;
            // Pixels grow with the resolution, and the scale with them: at 1200 dots per inch the
            // factor is 12.5.
            FPainter->PaintPage(painter, page, paper, printer.resolution() / 96.0);
            progress.setValue(++done);
        }
    // Some errors show only when the job is closed, so the result of end() counts too.
    return painter.end();
}

void TFPPreview::SaveClick()
{
    if (!FReport || !Ready())
        return;
    // The list alternates between a description and its mask.
    QStringList filters;
    for (const TSaveKind &k : SaveKinds)
        filters << QLatin1String(k.Description) << QLatin1String(k.Mask);
    QString chosen;
    QString name = SaveFileName(this, LangText(2109), filters, QString(), &chosen);
    if (name.isEmpty())
        return;
    // Stays QRP when the chosen filter matches none. The filter alone decides the format, not an
    // extension the user typed.
    int kind = KindQrp;
    for (int k = 0; k < int(std::size(SaveKinds)); ++k)
        if (chosen == QLatin1String(SaveKinds[k].Description))
            kind = k;
    // The chosen filter gives the extension when none is typed.
    if (ExtractFileExt(QFileInfo(name).fileName()).isEmpty())
        name += QLatin1String(SaveKinds[kind].Extension);
    // Asked after the extension was added, so the question concerns the name really written.
    if (!ConfirmOverwrite(name, this))
        return;
    QString error;
    if (!saveAs(name, kind, error))
        ShowError(LangText(140) + u' ' + QDir::toNativeSeparators(name) + u'\n' + error, this);
}

// Builds the complete contents first and writes them in one step, so a report that fails to
// convert leaves an existing file untouched.
bool TFPPreview::saveAs(const QString &fileName, int kind, QString &error)
{
    switch (kind) {
    case KindPdf: {
        // Made in memory, then written as every other file is.
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        if (!WriteReportPdf(*FReport, &buffer, error))
            return false;
        buffer.close();
        return writeBytes(fileName, pdf, error);
    }
    case KindTxt: return writeBytes(fileName, ReportText(*FReport), error);
    case KindCsv: return writeBytes(fileName, ReportCsv(*FReport), error);
    case KindHtml: return writeBytes(fileName, ReportHtml(*FReport), error);
    default: return writeBytes(fileName, SaveReportFile(*FReport), error);
    }
}

void TFPPreview::CerrarExecute()
{
    // Enabled before the window goes, so that the chooser can become active again when it does.
    if (FChooser)
        FChooser->setEnabled(true);
    close();
}

void TFPPreview::closeEvent(QCloseEvent *event)
{
    // FormClose: only once every page is there. The chooser stays disabled
    // while the close is refused.
    if (!Ready() && FLoop) {
        event->ignore();
        return;
    }
    {
        // Back to the first page silently: T1Change would redraw a view that is about to be
        // hidden.
        const QSignalBlocker block(T1);
        T1->setValue(T1->minimum());
    }
    if (FChooser)
        FChooser->setEnabled(true);
    // The modality stays as it is: a window still visible that turns
    // non-modal is never taken off the modal stack when it hides, and every
    // other window would stay blocked behind it.
    event->accept();
    // Lets ShowPrev go on after its loop, where it releases the painter and the report.
    if (FLoop)
        FLoop->quit();
}

void TFPPreview::PreviewDblClick()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void TFPPreview::StatusBar1Resize()
{
    // The progress bar lies over the status text, 5 pixels in.
    const QRect bar = statusBar()->rect();
    // The bar is in no layout, so this runs on each resize. A status bar of 600 by 24 gives 570 by
    // 17; the minimums keep it from vanishing in a tiny window.
    ProgressBar1->setGeometry(5, 5, qMax(10, bar.width() - 30), qMax(4, bar.height() - 7));
}

bool TFPPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The double click is swallowed here, and it toggles full size as a double click on the page
    // does.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == statusBar() || watched == ToolBar1 || watched == Label1)) {
        PreviewDblClick();
        return true;
    }
    if (watched == statusBar() && event->type() == QEvent::Resize)
        StatusBar1Resize();
    return QMainWindow::eventFilter(watched, event);
}

void ShowPreview(TFQrManLst &report, QWidget *chooser)
{
    if (!GPreview) {
        // Kept for the program's life, with the main window as its owner.
        QWidget *owner = chooser ? chooser->parentWidget() : nullptr;
        GPreview = new TFPPreview(owner ? owner->window() : nullptr);
    }
    // Blocks until the user closes the preview. The window is then only hidden and serves the next
    // report.
    GPreview->ShowPrev(report, chooser);
}

TFPPreview *PreviewWindow()
{
    // Null before the first preview and again after DestroyPreviewWindow, so callers must test it.
    return GPreview;
}

void DestroyPreviewWindow()
{
    // Deleting null is allowed, and the guarded pointer clears itself, so a later ShowPreview
    // would create a new window.
    delete GPreview.data();
}
