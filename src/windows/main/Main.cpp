// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/Main.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/NameStore.h"
#include "database/ReceiverBackups.h"
#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "database/formats/ImageFormat.h"
#include "database/RecoveryFile.h"
#include "database/RecoveryKeeper.h"
#include "logic/RecentFiles.h"
#include "logic/ViewLogic.h"
#include "windows/link/ConfPuerto.h"
#include "link/CommUnit.h"
#include "link/QIRAComm.h"
#include "link/ReceiverSession.h"
#include "windows/link/Traspaso.h"
#include "windows/common/About.h"
#include "support/Config.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"
#include "windows/common/FirstPaint.h"
#include "support/Lang.h"
#include "windows/common/QtTexts.h"
#include "support/Utils.h"
#include "windows/common/UiState.h"
#include "windows/common/Wait.h"
#include "windows/common/ChannelRows.h"
#include "windows/views/Channels.h"
#include "windows/main/ChooseData.h"
#include "windows/printing/MainList.h"
#include "windows/common/Icons.h"
#include "windows/views/TableViewDefs.h"
#include "windows/tools/Tools.h"
#include "windows/backups/Backups.h"
#include "windows/backups/VerifiedWrite.h"
#include "windows/compare/Compare.h"
#include "windows/settings/Preferencias.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStandardItemModel>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int OptionRole = Qt::UserRole + 1;
constexpr int ToolsOption = 5;

QIcon optionIcon(int option)
{
    static const char *const names[] = {"opt-channels", "opt-satellites", "opt-antennas", "opt-transponders",
                                        "opt-tools"};
    return ProgramIcon(names[qBound(1, option, 5) - 1]);
}


} // namespace

TFMain::TFMain(const QStringList &args, QWidget *parent)
    : TFMain(args, TConfigFolders::Default(), LanguageFolders(), parent)
{
}

TFMain::TFMain(const QStringList &args, const TConfigFolders &folders, const QStringList &languageFolders,
               QWidget *parent)
    : QMainWindow(parent)
{
    FormCreate(args, folders, languageFolders);
}

TFMain::~TFMain()
{
    // Questions asked from here on (by windows going away) answer No unseen.
    SetProgramEnding(true);
    // FormDestroy. The views and the tools list, which registered with the
    // catalogue too, are to be released here, before the catalogue goes.
    GLang().RemoveTranslator(this, &TFMain::Translate);
    // The views go before the list they show: ListMain must never paint
    // records of a freed list while the window closes.
    for (TFTableView *&view : FViews) {
        delete view;
        view = nullptr;
    }
    delete FTools;
    FTools = nullptr;
    // The link may report a last status change while it goes; nobody listens.
    TQIRAComm *comm = FComm;
    FComm = nullptr;
    comm->SetOnStatusChange({});
    delete comm;
    // A normal end: the recovery file goes, before the list it follows.
    FRecoveryKeeper.reset();
    FRecoveryStore.reset();
    FDocument.reset();
    SetUiState(nullptr);
    FUiState.reset();
    DestroyGConfig();
    DestroyGLang();
}

void TFMain::FormCreate(const QStringList &args, const TConfigFolders &folders, const QStringList &languageFolders)
{
    SetProgramEnding(false);
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("QIRA 7000 Utils"));
    setWindowIcon(ProgramIcon("app-64"));
    buildWindow();
    FUiState = std::make_unique<TUiState>();
    SetUiState(FUiState.get());
    FRecent = std::make_unique<TRecentFiles>(QFileInfo(FUiState->FileName()).absolutePath()
                                             + QStringLiteral("/qira-utils-recent.txt"));
    fillRecent();
    restoreWindow();
    // List files dropped from the file manager are opened.
    setAcceptDrops(true);

    CreateGLang(languageFolders);
    CreateGConfig(folders);
    TReceiverBackups::SetKeptCount(GConfig().BackupsKept);
    GetParams(args);
    if (GConfig().ComPort != -1)
        FStartPort = GConfig().ComPort;

    // The ports are probed and the receiver looked for once the window has
    // painted (startupSearch): the exchange runs events, which must not
    // re-enter the window's creation, and nothing should hold the first paint.
    FComm = new TQIRAComm(TQIRAComm::TScanLater{}, this);
    FComm->SetOnStatusChange([this] { CheckSts(); });

    SetOpen();
    FDocument = std::make_unique<TListDocument>();
    followDocument();
    keepRecovery();
    FFirstActivation = true;
    FCheckedLanguage = nullptr;
    languageMenu();
    GLang().AddTranslator(this, &TFMain::Translate);
    FollowCatalogueWithQtTexts(new QObject(this));
}

void TFMain::buildWindow()
{
    buildMenus();
    buildShortcuts();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Panel1"));
    auto *mainLayout = new QHBoxLayout(central);
    mainLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->setSpacing(2);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    Conectar = new QToolButton(central);
    Conectar->setObjectName(QStringLiteral("Conectar"));
    Conectar->setFixedSize(36, 26);
    Conectar->setIcon(ProgramIcon("connect"));
    Conectar->setIconSize(QSize(22, 22));
    Conectar->setAutoRaise(false);
    connect(Conectar, &QToolButton::clicked, this, [this] { ConectarClick(); });
    LedPanel = new QFrame(central);
    LedPanel->setObjectName(QStringLiteral("Panel3"));
    LedPanel->setFrameShape(QFrame::Panel);
    LedPanel->setFrameShadow(QFrame::Sunken);
    LedPanel->setFixedSize(22, 22);
    ImageLed = new QLabel(LedPanel);
    ImageLed->setObjectName(QStringLiteral("ImageLed"));
    ImageLed->setFixedSize(16, 16);
    ImageLed->setAlignment(Qt::AlignCenter);
    auto *led = new QHBoxLayout(LedPanel);
    led->setContentsMargins(0, 0, 0, 0);
    led->addWidget(ImageLed, 0, Qt::AlignCenter);
    top->addWidget(Conectar);
    top->addWidget(LedPanel, 0, Qt::AlignVCenter);
    top->addStretch(1);
    left->addLayout(top);

    ListSel = new QListWidget(central);
    ListSel->setObjectName(QStringLiteral("ListSel"));
    ListSel->setViewMode(QListView::IconMode);
    ListSel->setIconSize(QSize(32, 32));
    ListSel->setFlow(QListView::TopToBottom);
    ListSel->setWrapping(false);
    ListSel->setMovement(QListView::Static);
    ListSel->setResizeMode(QListView::Adjust);
    ListSel->setGridSize(QSize(77, 58));
    {
        // The captions must fit the narrow column.
        QFont f = ListSel->font();
        f.setPointSizeF(f.pointSizeF() * 0.88);
        ListSel->setFont(f);
    }
    ListSel->setSpacing(0);
    ListSel->setWordWrap(true);
    ListSel->setTextElideMode(Qt::ElideNone);
    // No uniform sizes: the size would be taken from the one item present at
    // start (the tools caption), too narrow for longer captions added later.
    ListSel->setSelectionMode(QAbstractItemView::SingleSelection);
    ListSel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListSel->setFixedWidth(81);
    ListSel->setAutoFillBackground(true);
    {
        // Button-face colour, as the option column always had.
        QPalette pal = ListSel->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        ListSel->setPalette(pal);
    }
    connect(ListSel, &QListWidget::itemClicked, this, [this] { ListSelClick(ListSel); });
    connect(ListSel, &QListWidget::currentItemChanged, this, [this] { ListSelClick(ListSel); });
    left->addWidget(ListSel, 1);
    mainLayout->addLayout(left);

    ListMain = new QTreeView(central);
    ListMain->setObjectName(QStringLiteral("ListMain"));
    ListMain->setRootIsDecorated(false);
    ListMain->setUniformRowHeights(true);
    ListMain->setItemsExpandable(false);
    ListMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListMain->setAllColumnsShowFocus(true);
    ListMain->header()->setSectionsMovable(false);
    {
        // The selection stays visible while the list has no focus.
        QPalette pal = ListMain->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        ListMain->setPalette(pal);
    }
    FEmptyModel = new QStandardItemModel(0, 0, this);
    ListMain->setModel(FEmptyModel);
    mainLayout->addWidget(ListMain, 1);
    setCentralWidget(central);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The last panel runs to the window's edge.
    bar->setSizeGripEnabled(false);
    // Software and hardware versions, then the connection, which takes the rest.
    const int widths[3] = {185, 215, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(widths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }
    buildCounts(bar);
    setStatusBar(bar);

    // Never smaller than 608 by 474.
    setMinimumSize(608, 474);
}

void TFMain::restoreWindow()
{
    if (TUiState *state = UiState()) {
        const QByteArray geometry = state->WindowGeometry(objectName());
        if (!geometry.isEmpty() && restoreGeometry(geometry)) {
            restoreState(state->WindowState(objectName()));
            return;
        }
    }
    // The first time: wide enough for the status bar with its counts, never
    // past the screen; centred on it (and wider once its texts are known).
    FDefaultSize = true;
    QSize size(800, 560);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSize());
    FDefaultWidth = size.width();
    resize(size);
    if (screen) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

// Every status panel shows its whole text while the window has its first
// size: the versions, the port and a full list's counts need more than 800
// pixels in some languages and at larger fonts.
void TFMain::fitStatusBar()
{
    // Not before the last widening has reached the window: the panels still
    // have their old widths then.
    if (!FDefaultSize || !isVisible() || isMaximized() || isFullScreen() || width() != FDefaultWidth)
        return;
    // Every edit shows the counts again: the panels are weighed only when a
    // text changed since they last fitted.
    QString texts;
    for (const QLabel *label : StatusPanels)
        texts += label->text() + u'\n';
    for (const auto &count : FCountLabels)
        texts += count.Count->text() + u'\n';
    if (texts == FFittedTexts)
        return;
    // What the panels lack (the bar's own hint leaves their texts out), with
    // the bar laid out for the texts it has now.
    QCoreApplication::sendPostedEvents(statusBar(), QEvent::LayoutRequest);
    if (QWidget *counts = FCountLabels[0].Count->parentWidget())
        QCoreApplication::sendPostedEvents(counts, QEvent::LayoutRequest);
    if (QLayout *layout = statusBar()->layout())
        layout->activate();
    int lacking = 0;
    for (QWidget *panel : {static_cast<QWidget *>(StatusPanels[0]), static_cast<QWidget *>(StatusPanels[1]),
                           static_cast<QWidget *>(StatusPanels[2]), FCountLabels[0].Count->parentWidget()})
        lacking += qMax(0, panel->minimumSizeHint().width() - panel->width());
    if (lacking == 0) {
        FFittedTexts = texts;
        return;
    }
    int wide = width() + lacking;
    if (const QScreen *screen = this->screen())
        wide = qMin(wide, screen->availableGeometry().width());
    if (wide <= width())
        return;
    const int left = x() - (wide - width()) / 2;
    FDefaultWidth = wide;
    resize(wide, height());
    if (const QScreen *screen = this->screen())
        move(qMax(left, screen->availableGeometry().left()), y());
}

void TFMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Another width from the window system (the user dragging an edge) is kept.
    if (event->spontaneous() && FDefaultWidth > 0 && event->size().width() != FDefaultWidth)
        FDefaultSize = false;
}

void TFMain::saveWindow()
{
    if (TUiState *state = UiState())
        state->SetWindow(objectName(), saveGeometry(), saveState());
}

void TFMain::buildShortcuts()
{
    // Ctrl+F is the "Edición" menu's Buscar, wherever the focus is in the window.
}

void TFMain::buildCounts(QStatusBar *bar)
{
    // The four counts of the list, each behind its table's picture; the
    // tooltip names the table.
    auto *panel = new QFrame(bar);
    panel->setObjectName(QStringLiteral("StatusCounts"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    for (int option = 1; option <= 4; ++option) {
        auto *icon = new QLabel(panel);
        icon->setPixmap(optionIcon(option).pixmap(16, 16));
        auto *count = new QLabel(panel);
        count->setObjectName(QStringLiteral("StatusCount%1").arg(option));
        row->addWidget(icon);
        row->addWidget(count);
        if (option < 4)
            row->addSpacing(6);
        FCountLabels[option - 1] = {icon, count};
    }
    bar->addPermanentWidget(panel);
}

void TFMain::ShowCounts()
{
    const TQIRAData *data = FDocument ? &FDocument->Data() : nullptr;
    const int counts[4] = {data ? data->Channels.Count() : 0, data ? data->Satelites.Count() : 0,
                           data ? data->Antenas.Count() : 0, data ? data->Transponders.Count() : 0};
    for (int i = 0; i < 4; ++i) {
        const QString number = QString::number(counts[i]);
        const QString tip = LangText(112 + i) + QStringLiteral(": ") + number;
        FCountLabels[i].Count->setText(number);
        FCountLabels[i].Count->setToolTip(tip);
        FCountLabels[i].Icon->setToolTip(tip);
    }
    fitStatusBar();
}

void TFMain::followDocument()
{
    // Whatever changes the list, the counts follow.
    connect(FDocument.get(), &TListDocument::Replaced, this, &TFMain::ShowCounts);
    connect(FDocument.get(), &TListDocument::Changed, this, &TFMain::ShowCounts);
    // The title names where the list came from, marked while modified.
    connect(FDocument.get(), &TListDocument::Replaced, this, [this] {
        FListPort = FPendingPort;
        updateTitle();
    });
    connect(FDocument.get(), &TListDocument::Changed, this, &TFMain::updateTitle);
    connect(FDocument.get(), &TListDocument::HistoryChanged, this, &TFMain::UpdateEdicion);
    connect(FDocument.get(), &TListDocument::Restored, this, &TFMain::showRestored);
    FDocument->SetViewSource([this] { return listView(); });
    ShowCounts();
    updateTitle();
}

TListView TFMain::listView() const
{
    TListView view;
    view.Option = FShownOption;
    if (!TableKindOf(FShownOption) || !ListMain->selectionModel())
        return view;
    view.Rows = SelectedRows(ListMain);
    view.Current = ListMain->currentIndex().row();
    view.Top = ListMain->indexAt(QPoint(1, 1)).row();
    return view;
}

void TFMain::showRestored(const TListView &view)
{
    // The table the step was made in, which shows what came back.
    const int option = view.Option >= 1 && view.Option <= ToolsOption && ListSel->count() > 1 ? view.Option
                                                                                              : FShownOption;
    // The table shown takes its rows again; another one is started on the
    // list as it is now.
    TFTableView *shown = nullptr;
    for (TFTableView *candidate : FViews)
        if (candidate && candidate->Active() && TableKindOf(option) == candidate->Table())
            shown = candidate;
    if (shown)
        shown->Reload();
    else if (option != FShownOption)
        SelectOption(option);
    QAbstractItemModel *model = ListMain->model();
    if (TableKindOf(option) && model && model != FEmptyModel) {
        const int rows = model->rowCount();
        std::vector<int> selected;
        for (int r : view.Rows)
            if (r < rows)
                selected.push_back(r);
        const int current = view.Current < rows ? view.Current : -1;
        SelectRows(ListMain, selected, current);
        if (view.Top >= 0 && view.Top < rows)
            ListMain->scrollTo(model->index(view.Top, 0), QAbstractItemView::PositionAtTop);
        const int near = current >= 0 ? current : selected.empty() ? -1 : selected.front();
        if (near >= 0)
            ListMain->scrollTo(model->index(near, 0), QAbstractItemView::EnsureVisible);
    }
    ListMain->setFocus();
}

void TFMain::historyStep(bool back)
{
    // An editor, a tool's window or a transfer holds records of the list:
    // the list never changes under them.
    if (FExchanges > 0 || QApplication::activeModalWidget())
        return;
    if (back)
        FDocument->Undo();
    else
        FDocument->Redo();
}

void TFMain::Deshacer1Click()
{
    historyStep(true);
}

void TFMain::Rehacer1Click()
{
    historyStep(false);
}

TFTableView *TFMain::ShownView() const
{
    for (TFTableView *view : FViews)
        if (view && view->Active())
            return view;
    return nullptr;
}

void TFMain::UpdateEdicion()
{
    if (!Deshacer1 || !FDocument)
        return;
    const bool idle = FExchanges == 0;
    const int undo = FDocument->UndoName();
    const int redo = FDocument->RedoName();
    Deshacer1->setText(undo ? LangFormat(5003, {FDocument->UndoText()}) : LangText(5001));
    Rehacer1->setText(redo ? LangFormat(5004, {FDocument->RedoText()}) : LangText(5002));
    Deshacer1->setEnabled(idle && FDocument->CanUndo());
    Rehacer1->setEnabled(idle && FDocument->CanRedo());
    UpdateViewCommands();
}

namespace {

QAction *firstMenu(QMenuBar *bar)
{
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->isEnabled())
            return a;
    return nullptr;
}

} // namespace

void TFMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    Fichero1 = bar->addMenu(QString());
    Fichero1->setObjectName(QStringLiteral("Fichero1"));
    // Alt+letter comes from the texts at run time (MnemonicKeys); F10 opens the
    // first menu too, and the arrow keys go on from there.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("MenuKey"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, bar, [bar] { bar->setActiveAction(firstMenu(bar)); });
    auto action = [this](QMenu *menu, const char *name, const char *iconName, auto handler) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        if (iconName)
            a->setIcon(ProgramIcon(iconName));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Listadecanalesnueva1 = action(Fichero1, "Listadecanalesnueva1", "menu-new", [this] { Listadecanalesnueva1Click(); });
    Listadecanalesnueva1->setShortcut(QKeySequence::New);
    Obtenerlistadecanales1 =
        action(Fichero1, "Obtenerlistadecanales1", "menu-get", [this] { Obtenerlistadecanales1Click(); });
    Obtenerlistadecanales1->setShortcut(QKeySequence::Open);
    Recientes1 = Fichero1->addMenu(QString());
    Recientes1->setObjectName(QStringLiteral("Recientes1"));
    Fichero1->addSeparator();
    Guardarlistadecanales1 =
        action(Fichero1, "Guardarlistadecanales1", "menu-save", [this] { Guardarlistadecanales1Click(); });
    Guardarlistadecanales1->setShortcut(QKeySequence::Save);
    Guardarlistadecanales1->setEnabled(false);
    Guardarcomo1 = action(Fichero1, "Guardarcomo1", nullptr, [this] { Guardarcomo1Click(); });
    Guardarcomo1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Guardarcomo1->setEnabled(false);
    Copiasdelreceptor1 = action(Fichero1, "Copiasdelreceptor1", nullptr, [this] { Copiasdelreceptor1Click(); });
    Compararcon1 = action(Fichero1, "Compararcon1", nullptr, [this] { Compararcon1Click(); });
    Compararcon1->setEnabled(false);
    Fichero1->addSeparator();
    Imprimirdatos1 = action(Fichero1, "Imprimirdatos1", "menu-print", [this] { Imprimirdatos1Click(); });
    Imprimirdatos1->setShortcut(QKeySequence::Print);
    Imprimirdatos1->setEnabled(false);
    Fichero1->addSeparator();
    Salir1 = action(Fichero1, "Salir1", "menu-exit", [this] { Salir1Click(); });
    // Ctrl+Q on every system (QKeySequence::Quit is empty on some).
    Salir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Edicion1 = bar->addMenu(QString());
    Edicion1->setObjectName(QStringLiteral("Edicion1"));
    Deshacer1 = action(Edicion1, "Deshacer1", nullptr, [this] { Deshacer1Click(); });
    Deshacer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Deshacer1->setEnabled(false);
    Rehacer1 = action(Edicion1, "Rehacer1", nullptr, [this] { Rehacer1Click(); });
    Rehacer1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Rehacer1->setEnabled(false);
    buildEdicionView(action);
    Edicion1->addSeparator();
    OrdenarPor2 = action(Edicion1, "OrdenarPor2", nullptr, [this] {
        if (TFTableView *view = ShownView())
            view->OrdenarPor1Click();
    });
    OrdenarComo2 = action(Edicion1, "OrdenarComo2", nullptr, [this] {
        if (auto *channels = qobject_cast<TFChannels *>(ShownView()))
            channels->OrdenarComo1Click();
    });
    Edicion1->addSeparator();
    Preferencias1 = action(Edicion1, "Preferencias1", nullptr, [this] { Preferencias1Click(); });
    // The platform's key where it has one (Ctrl+Shift+, on KDE), else Ctrl+,.
    const QList<QKeySequence> preferences = QKeySequence::keyBindings(QKeySequence::Preferences);
    Preferencias1->setShortcuts(preferences.isEmpty() ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Comma)}
                                                      : preferences);
    connect(Edicion1, &QMenu::aboutToShow, this, [this] {
        TFTableView *view = ShownView();
        const bool idle = FExchanges == 0;
        auto *channels = qobject_cast<TFChannels *>(view);
        OrdenarPor2->setEnabled(idle && view && view->CanSort());
        OrdenarComo2->setEnabled(idle && channels && channels->CanOrderLike());
    });

    Conexin1 = bar->addMenu(QString());
    Conexin1->setObjectName(QStringLiteral("Conexin1"));
    Conectar1 = action(Conexin1, "Conectar1", "menu-connect", [this] { ConectarClick(); });
    ConfigurarPuerto1 = action(Conexin1, "ConfigurarPuerto1", "menu-port", [this] { ConfigurarPuerto1Click(); });

    Idioma = bar->addMenu(QString());
    Idioma->setObjectName(QStringLiteral("Idioma"));
    NumeradoPor = bar->addMenu(QString());
    NumeradoPor->setObjectName(QStringLiteral("NumeradoPor"));
    NumeradoPor->menuAction()->setVisible(false);
    Acercade1 = bar->addAction(QString());
    Acercade1->setObjectName(QStringLiteral("Acercade1"));
    connect(Acercade1, &QAction::triggered, this, [this] { Acercade1Click(); });
}

template <class Add> void TFMain::buildEdicionView(Add &&action)
{
    // The commands of the table shown, as its popup menu has them. Commands
    // of the view added later go at the end of this block, before its
    // closing separator (FEdicionViewEnd).
    Edicion1->addSeparator();
    auto view = [this](void (TFTableView::*handler)()) {
        return [this, handler] {
            if (TFTableView *v = ShownView(); v && FExchanges == 0 && !QApplication::activeModalWidget())
                (v->*handler)();
        };
    };
    Nuevo1 = action(Edicion1, "EdicionNuevo", nullptr, view(&TFTableView::CrearNuevoCanal1Click));
    Modificar1 = action(Edicion1, "EdicionModificar", nullptr, view(&TFTableView::ListViewDblClick));
    Borrar1 = action(Edicion1, "EdicionBorrar", nullptr, view(&TFTableView::BorrarCanal1Click));
    Mover1 = action(Edicion1, "EdicionMover", nullptr, view(&TFTableView::MoverCanal1Click));
    Buscar1 = action(Edicion1, "EdicionBuscar", nullptr, view(&TFTableView::Search));
    Buscar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Seleccionartodo1 = action(Edicion1, "EdicionSeleccionar", nullptr, [this] {
        if (ShownView())
            ListMain->selectAll();
    });
    Seleccionartodo1->setShortcut(QKeySequence::SelectAll);
    FEdicionViewEnd = Edicion1->addSeparator();
    FEdicionViewEnd->setVisible(false);
    connect(Edicion1, &QMenu::aboutToShow, this, &TFMain::UpdateViewCommands);
    UpdateViewCommands();
}

void TFMain::UpdateViewCommands()
{
    if (!Nuevo1)
        return;
    TFTableView *view = FExchanges == 0 ? ShownView() : nullptr;
    // Off where the popup menu hides them.
    const TPopupState st = view ? PopupState(view->SelectedRows()) : TPopupState();
    Nuevo1->setEnabled(view != nullptr);
    Modificar1->setEnabled(view && st.Copiar);
    Borrar1->setEnabled(view && st.Borrar);
    Mover1->setEnabled(view && st.Borrar);
    Buscar1->setEnabled(view != nullptr);
    Seleccionartodo1->setEnabled(view != nullptr);
}

void TFMain::GetParams(const QStringList &args)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &p = args.at(i);
        // "COMn" picks the port; a parameter that names an existing file is the
        // list to open, even when its name happens to start with "com".
        if (p.left(3).toUpper() == u"COM" && !QFileInfo(p).isFile())
            FStartPort = SafeStrToInt(p.mid(3));
        else if (!p.isEmpty())
            FStartFile = p;
    }
}

void TFMain::languageMenu()
{
    const QList<TLengua> &lenguas = GLang().FLenguas();
    // Settings that name no language: the system's, used but not stored, so
    // the program follows the system when that changes later.
    const QString start = GConfig().LanguageStored
        ? GConfig().Language
        : lenguas.at(GLang().StartLanguage(QLocale::system().uiLanguages())).Name;
    for (int i = 0; i < lenguas.size(); ++i) {
        const TLengua &l = lenguas.at(i);
        if (!l.Loaded)
            continue;
        QAction *a = Idioma->addAction(l.Name);
        a->setObjectName(QStringLiteral("Lengua%1").arg(i));
        a->setCheckable(true);
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] { MenuClick(i); });
        if (i == 0) {
            a->setChecked(true);
            FCheckedLanguage = a;
        }
        if (l.Name.compare(start, Qt::CaseInsensitive) == 0) {
            if (FCheckedLanguage)
                FCheckedLanguage->setChecked(false);
            a->setChecked(true);
            FCheckedLanguage = a;
            GLang().SetLanguage(i);
        }
    }
}

void TFMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FFirstActivation)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFMain::FormActivate()
{
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    // The table views and the tools list are created here, once, and then
    // draw into ListMain until the program ends.
    FViews[0] = new TFChannels(this, NumeradoPor);
    FViews[2] = new TFTableView(this, TableViewDef(TTableKind::Antenas));
    FViews[1] = new TFTableView(this, TableViewDef(TTableKind::Satelites));
    FViews[3] = new TFTableView(this, TableViewDef(TTableKind::Transponders));
    for (TFTableView *view : FViews) {
        connect(view, &TFTableView::StepStarting, FDocument.get(), &TListDocument::BeginStep);
        connect(view, &TFTableView::DataChanged, FDocument.get(), &TListDocument::NotifyChanged);
    }
    createTools();
    SelectOption(ToolsOption);
    if (!FStartFile.isEmpty()) {
        const QString name = FStartFile;
        FStartFile.clear();
        if (SecuredLoadFile(DocumentKindOf(name), name))
            showLoaded();
    }
    OfferRecovery();
    // A turn after the first paint: what that paint queued runs before the
    // ports are opened.
    RunAfterFirstPaint(this, [this] { QTimer::singleShot(0, this, [this] { startupSearch(); }); });
    // A window never exposed (started minimized) searches all the same.
    QTimer::singleShot(StartupSearchFallback, this, [this] { startupSearch(); });
}

void TFMain::startupSearch()
{
    if (FStartupSearchStarted)
        return;
    FStartupSearchStarted = true;
    // The start-up look says nothing: no receiver may be plugged in yet.
    if (!FClosing && isVisible())
        connectReceiver(TConnect::Quiet);
    FStartupSearchDone = true;
}

void TFMain::closeEvent(QCloseEvent *event)
{
    if (FExchanges > 0) {
        // The exchange runs events; the link cannot go away under it. Close
        // once it has ended; a search for the receiver is given up at once.
        FCloseWhenIdle = true;
        if (FSearching)
            FComm->RequestCancel();
        event->ignore();
        return;
    }
    if (CancelarAccion()) {
        event->ignore();
        return;
    }
    saveWindow();
    event->accept();
}

template <class F> auto TFMain::exchange(F &&f)
{
    ++FExchanges;
    UpdateEdicion();
    struct Leave {
        TFMain *w;
        ~Leave()
        {
            --w->FExchanges;
            w->UpdateEdicion();
            if (w->FExchanges == 0 && w->FCloseWhenIdle) {
                w->FCloseWhenIdle = false;
                QTimer::singleShot(0, w, [m = w] { m->close(); });
            }
        }
    } leave{this};
    return f();
}

void TFMain::createTools()
{
    FTools = new TFTools(this);
    FTools->SetExchangeGuard([this](const std::function<bool()> &f) { return exchange(f); });
}

TQIRAData &TFMain::Data() const
{
    return FDocument->Data();
}

const TQIRAData &TFMain::Snapshot() const
{
    return FDocument->Snapshot();
}

bool TFMain::Modified() const
{
    return FDocument->Modified();
}

bool TFMain::ListOpen() const
{
    return FDocument->IsOpen();
}

void TFMain::Translate()
{
    Fichero1->setTitle(LangText(101));
    Edicion1->setTitle(LangText(5000));
    OrdenarPor2->setText(LangText(5720));
    OrdenarComo2->setText(LangText(5721));
    Preferencias1->setText(LangText(6000));
    UpdateEdicion();
    Nuevo1->setText(LangText(5600));
    Modificar1->setText(LangText(5601));
    Borrar1->setText(LangText(5602));
    Mover1->setText(LangText(5603));
    Buscar1->setText(LangText(5604));
    Seleccionartodo1->setText(LangText(5605));
    Salir1->setText(LangText(102));
    Conexin1->setTitle(LangText(103));
    Conectar1->setText(LangText(104));
    ConfigurarPuerto1->setText(LangText(105));
    Obtenerlistadecanales1->setText(LangText(106));
    Recientes1->setTitle(LangText(5200));
    Guardarlistadecanales1->setText(LangText(107));
    Guardarcomo1->setText(LangText(5607));
    Copiasdelreceptor1->setText(LangText(5100));
    Compararcon1->setText(LangText(5301));
    Listadecanalesnueva1->setText(LangText(108));
    Acercade1->setText(LangText(109));
    Imprimirdatos1->setText(LangText(110));
    Idioma->setTitle(LangText(111));
    NumeradoPor->setTitle(LangText(137));
    if (ListSel->count() == 1)
        ListSel->item(0)->setText(LangText(116));
    else
        for (int i = 0; i < ListSel->count(); ++i)
            ListSel->item(i)->setText(LangText(112 + i));
    CheckSts();
    ShowCounts();
    ListSelClick(nullptr);
}

void TFMain::MenuClick(int index)
{
    QAction *chosen = nullptr;
    for (QAction *a : Idioma->actions())
        if (a->data().toInt() == index)
            chosen = a;
    if ((index == GLang().FCurrent() && index >= 0) || GLang().SetLanguage(index)) {
        if (FCheckedLanguage)
            FCheckedLanguage->setChecked(false);
        FCheckedLanguage = chosen;
        // Picked, even the one shown: the settings name it from now on.
        GConfig().ChooseLanguage(GLang().FLenguas().at(index).Name);
        StoreSettings(this);
    }
    // A click toggles the item by itself; only the current language is checked.
    for (QAction *a : Idioma->actions())
        a->setChecked(a == FCheckedLanguage);
}

void TFMain::CheckSts()
{
    if (!FComm)
        return;
    StatusPanels[0]->setText(QStringLiteral("  ") + LangText(120) + QStringLiteral(": ") + FComm->GetSoftwareVersion());
    StatusPanels[1]->setText(QStringLiteral("  ") + LangText(121) + QStringLiteral(": ") + FComm->GetHardwareVersion());
    StatusPanels[2]->setText(QStringLiteral("  ") + ConnectionText(FComm->PortNum(), FComm->Connected()));
    fitStatusBar();
    const QString hint = LangText(FComm->Connected() ? 124 : 125);
    Conectar->setToolTip(hint);
    Conectar1->setText(hint);
    SetLed(FComm->Connected());
    // Always offered: a receiver plugged in later is found by them.
    Conectar->setEnabled(true);
    Conectar1->setEnabled(true);
    ConfigurarPuerto1->setEnabled(true);
}

QString TFMain::ConnectionText(int port, bool connected)
{
    // The port is named as the connection only while a receiver answers there.
    if (port == 0)
        return LangText(122);
    if (connected)
        return LangText(123) + QStringLiteral(": COM ") + QString::number(port);
    return LangFormat(167, {QString::number(port)});
}

void TFMain::SetLed(bool on)
{
    ImageLed->setPixmap(ProgramIcon(on ? "led-on" : "led-off").pixmap(14, 14));
    ImageLed->setProperty("lit", on);
}

void TFMain::ConectarClick()
{
    connectReceiver(TConnect::Search);
}

void TFMain::connectReceiver(TConnect how)
{
    if (!FComm || FComm->Busy())
        return;
    if (!FComm->Connected())
        findPort();
    if (FComm->PortNum() != 0) {
        FSearching = true;
        const bool found = exchange([this] { return TReceiverSession(*FComm).Identify().Ok(); });
        FSearching = false;
        if (found)
            return;
    }
    if (how == TConnect::Quiet)
        return;
    // A command the user gave always answers: "Conectar" looks on the other
    // ports too, as the port window's search does, and tells the same.
    if (how == TConnect::Search) {
        FSearching = true;
        const bool found = exchange([this] { return FComm->FindReceiver() != 0; });
        FSearching = false;
        if (found) {
            CheckSts();
            return;
        }
    }
    ShowError(TFConfPuerto::NoReceiverText(*FComm), this);
}

void TFMain::findPort()
{
    // The ports are looked at again: an adapter plugged in since the start is
    // taken, the stored port first when it has come back.
    FComm->RescanPorts();
    const int preferred = GConfig().ComPort != -1 ? GConfig().ComPort : FStartPort;
    if (preferred != FComm->PortNum() && FComm->Comm().Ports().contains(QString::number(preferred)))
        FComm->SetPort(preferred);
    if (FComm->PortNum() == 0)
        FComm->SetPort(FComm->Comm().FirstPort());
    CheckSts();
}

void TFMain::ConfigurarPuerto1Click()
{
    if (!FComm || FComm->Busy())
        return;
    const int before = FComm->PortNum();
    TFConfPuerto dialog(this);
    if (!exchange([&] { return dialog.ChangePort(FComm) == QDialog::Accepted; }))
        return;
    // The next start uses the port settled on, found or not.
    GConfig().ComPort = dialog.Puerto;
    StoreSettings(this);
    if (dialog.Puerto != before && !dialog.AutomaticoChecked()) {
        FComm->SetPort(dialog.Puerto);
        // The port the user picked, and no other.
        connectReceiver(TConnect::Tell);
    }
}

void TFMain::SetOpen()
{
    if (ListSel->count() > 1)
        return;
    const int count = ListSel->count();
    {
        const QSignalBlocker block(ListSel);
        ListSel->clear();
    }
    auto add = [this](int message, int option) {
        auto *item = new QListWidgetItem(optionIcon(option), LangText(message));
        item->setData(OptionRole, option);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const QSignalBlocker block(ListSel);
        ListSel->addItem(item);
    };
    if (count > 0) {
        for (int i = 1; i <= 4; ++i)
            add(111 + i, i);
        Guardarlistadecanales1->setEnabled(true);
        Guardarcomo1->setEnabled(true);
        Compararcon1->setEnabled(true);
        Imprimirdatos1->setEnabled(FShownOption != ToolsOption);
    }
    add(116, ToolsOption);
}

void TFMain::showLoaded()
{
    SetOpen();
    SelectOption(1);
}

void TFMain::SelectOption(int n)
{
    for (int i = 0; i < ListSel->count(); ++i) {
        QListWidgetItem *item = ListSel->item(i);
        if (item->data(OptionRole).toInt() != n)
            continue;
        {
            const QSignalBlocker block(ListSel);
            ListSel->setCurrentItem(item);
            item->setSelected(true);
        }
        ListSel->setFocus();
        ListSelClick(nullptr);
        return;
    }
}

void TFMain::ListSelClick(QObject *sender)
{
    QListWidgetItem *item = ListSel->currentItem();
    if (!item || !item->isSelected())
        return;
    const int option = item->data(OptionRole).toInt();
    if (option == FShownOption && sender)
        return;
    FShownOption = option;
    ListMain->clearSelection();
    ListMain->setModel(FEmptyModel);
    ListMain->setProperty("option", option);
    Imprimirdatos1->setEnabled(option != ToolsOption);
    NumeradoPor->menuAction()->setVisible(false);
    // Rows of the tables can be dragged to a new place; the tools cannot. The
    // reordering window moves the records, so a drop is never a model move
    // (which would make the view remove the dragged rows itself).
    const bool drag = option != ToolsOption;
    ListMain->setDragEnabled(drag);
    ListMain->setAcceptDrops(drag);
    ListMain->setDropIndicatorShown(drag);
    ListMain->setDragDropMode(drag ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    ListMain->setDefaultDropAction(Qt::CopyAction);
    StartOption(option);
}

void TFMain::StartOption(int option)
{
    // The channel, satellite, antenna and transponder views (options 1 to 4,
    // their table numbers) and the tools list (5) take over ListMain here with
    // their Start. Until one exists its option shows the empty list.
    const std::optional<TTableKind> table = TableKindOf(option);
    for (TFTableView *view : FViews)
        if (view && table == view->Table())
            view->Start(ListMain, FComm, &FDocument->Data());
    if (option == ToolsOption && FTools)
        FTools->Start(ListMain, FComm, FDocument.get());
    UpdateViewCommands();
}

bool TFMain::CancelarAccion()
{
    if (!Modified())
        return false;
    switch (AskYesNoCancel(LangText(135), 136, this)) {
    case QMessageBox::Yes:
        Guardarlistadecanales1Click();
        return Modified();
    case QMessageBox::No:
        return false;
    default:
        return true;
    }
}

void TFMain::Listadecanalesnueva1Click()
{
    if (CancelarAccion())
        return;
    SetOpen();
    FDocument->New();
    SelectOption(1);
}

void TFMain::Obtenerlistadecanales1Click()
{
    if (CancelarAccion())
        return;
    int choice = 0;
    {
        TFChooseData dialog(this);
        if (!dialog.SetPrompt(FComm, LangText(126)))
            return;
        choice = dialog.Choice();
    }
    if (choice == 1)
        GetDataFromQira();
    else
        GetChnFromFile(choice == 2);
}

void TFMain::GetChnFromFile(bool text)
{
    const TListFileKind kind = text ? TListFileKind::Text : TListFileKind::Image;
    const QString name = OpenFileName(this, LangText(106), DocumentFilters(kind));
    if (name.isEmpty())
        return;
    if (SecuredLoadFile(kind, name))
        showLoaded();
}

void TFMain::Guardarlistadecanales1Click()
{
    // Back to the file the list came from, when its kind can be written
    // without losing anything; else as "Guardar como...".
    const QString file = FDocument->FileName();
    const TListFileKind kind = FDocument->FileKind();
    if (!file.isEmpty() && ListFileTypeFor(kind).CanWrite()
        && (kind == TListFileKind::Image || kind == TListFileKind::Text)
        && FavoriteListsLost(FDocument->Data(), kind, FDocument->FileExtended()).isEmpty()) {
        writeList(file, kind, FDocument->FileExtended());
        return;
    }
    Guardarcomo1Click();
}

void TFMain::Guardarcomo1Click()
{
    int choice = 0;
    bool extended = false;
    {
        TFChooseData dialog(this);
        dialog.ShowExtended(true);
        // Where the list came from: a file's kind, or the receiver.
        if (!FDocument->FileName().isEmpty())
            dialog.SetDefault(FDocument->FileKind() == TListFileKind::Text ? 2 : 3, FDocument->FileExtended());
        else if (FListPort > 0)
            dialog.SetDefault(1, false);
        if (!dialog.SetPrompt(FComm, LangText(127)))
            return;
        choice = dialog.Choice();
        extended = dialog.Extended();
    }
    if (choice == 1)
        PutDataToQira();
    else
        SaveChnToFile(choice == 2, extended);
}

bool TFMain::writeList(const QString &name, TListFileKind kind, bool extended)
{
    // Another program wrote the file since this one read or wrote it: its
    // work is not replaced unasked.
    if (FDocument->ChangedOnDisk(name)
        && !AskQuestion(LangFormat(5606, {QDir::toNativeSeparators(name)}), this))
        return false;
    TListFileError error;
    if (!FDocument->Save(name, kind, extended, error)) {
        ShowListFileError(error, this);
        return false;
    }
    noteRecent(name);
    return true;
}

QString TFMain::SaveName(const QString &chosen, bool text)
{
    return ListSaveName(chosen, text);
}

bool TFMain::SaveChnToFile(bool text, bool extended)
{
    const TListFileKind kind = text ? TListFileKind::Text : TListFileKind::Image;
    // Favourite lists the chosen kind cannot hold are lost only when the
    // user says so.
    const QList<int> lost = FavoriteListsLost(FDocument->Data(), kind, extended);
    if (!lost.isEmpty()) {
        QStringList names;
        for (int k : lost)
            names << LangText(50 + k);
        if (!AskQuestion(LangFormat(161, {names.join(QStringLiteral(", "))}), this))
            return false;
    }
    // The dialog starts with the list's own name, in its folder.
    const QString current = FDocument->FileName();
    const QString chosen = SaveFileName(this, LangText(5607), DocumentFilters(kind),
                                        current.isEmpty() ? QString() : SaveName(current, text));
    if (chosen.isEmpty())
        return false;
    // The name is final before anyone is asked about overwriting it.
    const QString name = SaveName(chosen, text);
    if (!ConfirmOverwrite(name, this))
        return false;
    return writeList(name, kind, extended);
}

bool TFMain::SecuredLoadFile(TListFileKind kind, const QString &fileName)
{
    TListFileError error;
    const bool loaded = RunWithWait(this, ListFileTypeFor(kind).Wait, [&](TProgress *progress) {
        return FDocument->Load(fileName, kind, error, progress);
    });
    if (!loaded) {
        ShowListFileError(error, this);
        return false;
    }
    noteRecent(fileName);
    warnOverLimits();
    // Names the file held longer than the receiver keeps, or in letters it
    // has not, were changed on the way in: say so.
    const QString notes = NameNotesText(FDocument->Data().NameNotes);
    if (!notes.isEmpty())
        ShowInfo(notes, this);
    return true;
}

bool TFMain::SecuredLoadBin(const QByteArray &stream)
{
    TQIRAData scratch;
    const TListFault fault = ImageFormat::Read(QByteArrayView(stream), scratch);
    if (fault.Failed()) {
        ShowError(LangText(ListFileTypeFor(TListFileKind::Image).FormatError) + u'\n' + FaultText(fault), this);
        return false;
    }
    FDocument->Adopt(scratch);
    warnOverLimits();
    return true;
}

void TFMain::warnOverLimits()
{
    const QList<TTableCount> over = FDocument->Data().TablesOverLimits();
    if (over.isEmpty())
        return;
    QStringList lines{LangText(159)};
    lines += LimitLines(over);
    lines << LangText(160);
    ShowInfo(lines.join(u'\n'), this);
}

void TFMain::GetDataFromQira()
{
    QByteArray stream;
    bool ok;
    {
        TFTraspaso window(this);
        ok = exchange([&] { return window.TrespassData(FComm, TFTraspaso::tmReadImage, stream); });
    }
    // The title shows the port the list came from.
    FPendingPort = FComm->PortNum();
    const bool loaded = ok && SecuredLoadBin(stream);
    FPendingPort = 0;
    if (loaded)
        showLoaded();
}

TReceiverCopy TFMain::ReceiverHolds() const
{
    // Another receiver's copy says nothing of this one, and a copy kept
    // before backups named their receiver is no one's.
    const TReceiverVersions receiver = FComm ? IdentifiedReceiver(*FComm) : TReceiverVersions{};
    const std::optional<TBackupEntry> latest = TReceiverBackups().LatestOf(receiver);
    return latest ? TReceiverBackups::Load(*latest) : TReceiverCopy{};
}

TReceiverCopy TFMain::LastReceivedList() const
{
    if (FComm && FComm->Connected())
        return ReceiverHolds();
    const QList<TBackupEntry> kept = TReceiverBackups().List();
    return kept.isEmpty() ? TReceiverCopy{} : TReceiverBackups::Load(kept.first());
}

void TFMain::Compararcon1Click()
{
    if (!CheckListLoaded(*FDocument, this))
        return;
    const TReceiverCopy received = LastReceivedList();
    CompareWithList(this, *FDocument, received.List.get());
}

void TFMain::PutDataToQira()
{
    // A list that does not fit the receiver is never sent.
    const QList<TTableCount> over = FDocument->Data().TablesOverLimits();
    if (!over.isEmpty()) {
        ShowError(LangText(163) + u'\n' + OverLimitsText(over), this);
        return;
    }
    // The receiver's own list is replaced; against what it holds, the
    // question says what it loses, and the user may have the written one
    // read back and compared.
    bool verify = false;
    if (!AskWriteToReceiver(this, ReceiverHolds(), FDocument->Data(), verify))
        return;
    QByteArray stream;
    const TListFault fault = ImageFormat::Write(FDocument->Data(), stream);
    if (fault.Failed()) {
        ShowError(LangText(163) + u'\n' + FaultText(fault), this);
        return;
    }
    // Its backup is what the receiver holds now, for the next write's question.
    if (exchange([&] { return SendImageToReceiver(this, FComm, stream, verify); }))
        FDocument->MarkSaved();
}

void TFMain::Copiasdelreceptor1Click()
{
    QString chosen;
    {
        TFBackups dialog(this);
        chosen = dialog.Execute();
    }
    // Opened as a file is: unsaved changes are asked about first.
    if (chosen.isEmpty() || CancelarAccion())
        return;
    if (SecuredLoadFile(TListFileKind::Image, chosen))
        showLoaded();
}

void TFMain::Imprimirdatos1Click()
{
    if (FShownOption < 1 || FShownOption > ListSel->count())
        return;
    const QString title = LangText(134) + u' ' + ListSel->item(FShownOption - 1)->text();
    TFMainList chooser(this);
    chooser.ListPrint(ListMain, title, QString());
}

void TFMain::Acercade1Click()
{
    TFAbout about(this);
    about.exec();
}

void TFMain::Preferencias1Click()
{
    if (FExchanges > 0 || QApplication::activeModalWidget())
        return;
    TPreferenciasActions actions;
    actions.ChangePort = [this] { ConfigurarPuerto1Click(); };
    actions.CanChangePort = [this] { return ConfigurarPuerto1->isEnabled(); };
    actions.PortText = [this] {
        return FComm && FComm->PortNum() ? TFConfPuerto::PortEntryText(FComm->PortNum()) : LangText(122);
    };
    actions.ChooseLanguage = [this](int index) { MenuClick(index); };
    TFPreferencias window(this, actions);
    window.exec();
}

void TFMain::Salir1Click()
{
    // Through the same check as closing the window: unsaved changes are never
    // dropped without a word.
    close();
}

