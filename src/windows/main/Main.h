// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ReceiverBackups.h"
#include "windows/common/ListGuards.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class TListDocument;
class TRecentFiles;
class TRecoveryKeeper;
class TRecoveryStore;
class TQIRAComm;
class TQIRAData;
class TFTableView;
class TFTools;
class TUiState;
struct TConfigFolders;
struct TListView;
enum class TListFileKind;

// The program's main window: owns the receiver link and the list document
// (the working channel list and its snapshot), hosts the table views and the
// tools list in ListMain, and carries the document commands.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // `args` as on the command line (program name first): "COMn" picks the
    // start-up port, any other parameter is a list file opened at start.
    explicit TFMain(const QStringList &args, QWidget *parent = nullptr);
    // The same with the settings and language files in the given folders.
    TFMain(const QStringList &args, const TConfigFolders &folders, const QStringList &languageFolders,
           QWidget *parent = nullptr);
    ~TFMain() override;

    TQIRAComm *Comm() const { return FComm; }
    TListDocument &Document() const { return *FDocument; }
    TQIRAData &Data() const;
    const TQIRAData &Snapshot() const;
    // Port from the command line, replaced by the stored one.
    int StartPort() const { return FStartPort; }
    // The list differs from what was last loaded or saved.
    bool Modified() const;
    // A list has been opened (the save command is enabled).
    bool ListOpen() const;
    // Option shown in ListMain: 1 channels .. 4 transponders, 5 tools, 0 none yet.
    int ShownOption() const { return FShownOption; }
    QTreeView *ListMainView() const { return ListMain; }

    // Commands.
    void Listadecanalesnueva1Click();
    void Obtenerlistadecanales1Click();
    // Ctrl+S: quietly back to the list's file when its kind can be written,
    // else as Guardarcomo1Click, which asks where (the receiver, or a file
    // chosen in a dialog that starts with the list's name).
    void Guardarlistadecanales1Click();
    void Guardarcomo1Click();
    void Imprimirdatos1Click();
    void Acercade1Click();
    // "Preferencias...": the settings window, with this window's own port
    // and language commands.
    void Preferencias1Click();
    void Salir1Click();
    void ConectarClick();
    void ConfigurarPuerto1Click();
    void MenuClick(int index);
    // Undo and redo of the list's history; refused while an editor, another
    // window or a transfer is open.
    void Deshacer1Click();
    void Rehacer1Click();
    // The table view shown in ListMain; null while the tools list is.
    TFTableView *ShownView() const;
    // The "Edición" items: their texts name the next step; off when there is
    // none, or while a transfer runs.
    void UpdateEdicion();
    // The view's commands in "Edición": on as the shown table's popup menu
    // shows them; all off while no table is shown.
    void UpdateViewCommands();

    void GetChnFromFile(bool text);
    // False when the user cancelled or the list could not be written.
    bool SaveChnToFile(bool text, bool extended);
    // Loads the file as `kind` into the list; false (with the error shown)
    // when it is refused, and the list is then as it was.
    bool SecuredLoadFile(TListFileKind kind, const QString &fileName);
    // The same for an image read from the receiver.
    bool SecuredLoadBin(const QByteArray &stream);
    void GetDataFromQira();
    void PutDataToQira();
    // The receiver backups window; the one chosen becomes the working list.
    void Copiasdelreceptor1Click();
    void Compararcon1Click();
    // What the receiver on the link holds: the newest backup of that
    // receiver, whichever program kept it; empty when none is identified or
    // none of its backups loads.
    TReceiverCopy ReceiverHolds() const;
    // For a comparison: the same, or with no receiver identified the newest
    // backup of any.
    TReceiverCopy LastReceivedList() const;
    // True when the pending command must be abandoned (unsaved changes kept).
    bool CancelarAccion();

    void SetOpen();
    void SelectOption(int n);
    void CheckSts();
    void SetLed(bool on);
    // Text of the connection panel: the port while a receiver answers on it,
    // else that the port does not answer, or that there is none.
    static QString ConnectionText(int port, bool connected);
    void Translate();
    // The four counts of the list in the status bar.
    void ShowCounts();

    // The start-up search has run (or had nothing to try).
    bool StartupSearchDone() const { return FStartupSearchDone; }
    // The work of the first activation: views, the tools option, the list file
    // given on the command line, a list left behind by a crash, then the
    // receiver identification. Runs once.
    void FormActivate();

    // Offers, one by one, the lists that programs no longer running left in
    // their recovery files; the first one taken becomes the list, modified,
    // the others wait for a later start. A declined one is removed.
    void OfferRecovery();
    TRecoveryKeeper &Recovery() const { return *FRecoveryKeeper; }
    // Where the list came from or last went to (the file's name, or the
    // receiver's port), " — QIRA 7000 Utils"; the window's title holds "[*]"
    // after the name for the modified mark, TitleText is the title as shown.
    QString TitleTemplate() const;
    QString TitleText() const;
    // The files last opened or saved, newest first, and the "Fichero" submenu
    // that offers them.
    const TRecentFiles &RecentFiles() const { return *FRecent; }
    QMenu *RecentMenu() const { return Recientes1; }
    // Opens a file of the recent list through the modified check; a missing
    // one is removed from the list with a box naming it.
    void OpenRecent(const QString &fileName);
    // Opens a file dropped on the window (.Dat or .Txt) through the modified
    // check; anything else is refused with a box.
    void OpenDropped(const QList<QUrl> &urls);

    // Name under which a list is saved: the chosen name with the extension of its kind.
    static QString SaveName(const QString &chosen, bool text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate(const QStringList &args, const TConfigFolders &folders, const QStringList &languageFolders);
    void buildWindow();
    void buildMenus();
    void buildShortcuts();
    template <class Add> void buildEdicionView(Add &&action);
    void buildCounts(QStatusBar *bar);
    // Place, size and state as the user left them, else the first-time size.
    void restoreWindow();
    void saveWindow();
    void fitStatusBar();
    void followDocument();
    // Where the list's view is and selects, kept with each step; and shown
    // again when undo or redo puts that step's list back.
    TListView listView() const;
    void showRestored(const TListView &view);
    void historyStep(bool back);
    void updateTitle();
    void fillRecent();
    // The list now comes from or went to this file.
    void noteRecent(const QString &fileName);
    // The recovery file follows the list from here on.
    void keepRecovery();
    // Opens a list file of either kind (by its extension) through the modified check.
    void openListFile(const QString &fileName);
    void GetParams(const QStringList &args);
    // Saves to `name`, asking first when another program changed the file
    // since it was loaded or saved here; false when refused or failed.
    bool writeList(const QString &name, TListFileKind kind, bool extended);
    void ListSelClick(QObject *sender);
    void StartOption(int option);
    // A list was loaded: the table options appear and the channels are shown.
    void showLoaded();
    // A box naming the tables of the loaded list over the receiver's limits.
    void warnOverLimits();
    void languageMenu();
    // Before connecting: probe the ports again and put the link on the
    // preferred port, or on the first one when it has none.
    void findPort();
    // Identify on the link's port (found first when not connected). Quiet says
    // nothing when no receiver answers; Tell says why; Search looks on every
    // other port first.
    enum class TConnect { Quiet, Tell, Search };
    void connectReceiver(TConnect how);
    // The start-up search (quiet), once the window has painted.
    void startupSearch();
    // Runs a receiver exchange with the close guard around it.
    template <class F> auto exchange(F &&f);
    // The tools list, created once with the views; its receiver exchanges run
    // under the same guard.
    void createTools();

    // Controls, named as in the form.
    QMenu *Fichero1 = nullptr;
    QAction *Listadecanalesnueva1 = nullptr;
    QAction *Obtenerlistadecanales1 = nullptr;
    QMenu *Recientes1 = nullptr;
    QAction *Guardarlistadecanales1 = nullptr;
    QAction *Guardarcomo1 = nullptr;
    QAction *Copiasdelreceptor1 = nullptr;
    QAction *Compararcon1 = nullptr;
    QAction *Imprimirdatos1 = nullptr;
    QAction *Salir1 = nullptr;
    QMenu *Edicion1 = nullptr;
    QAction *Deshacer1 = nullptr;
    QAction *Rehacer1 = nullptr;
    QAction *Nuevo1 = nullptr;
    QAction *Modificar1 = nullptr;
    QAction *Borrar1 = nullptr;
    QAction *Mover1 = nullptr;
    QAction *Buscar1 = nullptr;
    QAction *Seleccionartodo1 = nullptr;
    QAction *FEdicionViewEnd = nullptr;
    QAction *OrdenarPor2 = nullptr;  // Edición: the shown view's "Ordenar por..."
    QAction *OrdenarComo2 = nullptr; // and the channel view's "Ordenar como otra lista..."
    QAction *Preferencias1 = nullptr;
    QMenu *Conexin1 = nullptr;
    QAction *Conectar1 = nullptr;
    QAction *ConfigurarPuerto1 = nullptr;
    QMenu *Idioma = nullptr;
    QMenu *NumeradoPor = nullptr;
    QAction *Acercade1 = nullptr;
    QToolButton *Conectar = nullptr;
    QFrame *LedPanel = nullptr;
    QLabel *ImageLed = nullptr;
    QListWidget *ListSel = nullptr;
    QTreeView *ListMain = nullptr;
    QLabel *StatusPanels[3] = {nullptr, nullptr, nullptr};
    // Channels, satellites, antennas, transponders.
    struct TCountLabels {
        QLabel *Icon = nullptr;
        QLabel *Count = nullptr;
    };
    TCountLabels FCountLabels[4];
    QStandardItemModel *FEmptyModel = nullptr;
    // The channel, satellite, antenna and transponder views (options 1 to 4).
    TFTableView *FViews[4] = {nullptr, nullptr, nullptr, nullptr};
    // The tools list (option 5).
    TFTools *FTools = nullptr;

    TQIRAComm *FComm = nullptr;
    std::unique_ptr<TListDocument> FDocument;
    std::unique_ptr<TUiState> FUiState;
    std::unique_ptr<TRecentFiles> FRecent;
    std::unique_ptr<TRecoveryStore> FRecoveryStore;
    std::unique_ptr<TRecoveryKeeper> FRecoveryKeeper;
    // The receiver port the list was read from (0: a file, or none); the
    // next replacement of the list takes FPendingPort.
    int FListPort = 0;
    int FPendingPort = 0;
    int FStartPort = 0;
    QString FStartFile;
    QAction *FCheckedLanguage = nullptr;
    bool FFirstActivation = true;
    // The window has the first run's size, which grows to show the status bar
    // whole until the user sizes it.
    bool FDefaultSize = false;
    int FDefaultWidth = 0;
    QString FFittedTexts; // the status texts the panels last showed whole
    int FShownOption = 0;
    // An exchange with the receiver is running; a close waits for it.
    int FExchanges = 0;
    bool FCloseWhenIdle = false;
    // The running exchange looks for the receiver: a close cancels it.
    bool FSearching = false;
    bool FStartupSearchStarted = false;
    bool FStartupSearchDone = false;
    static constexpr int StartupSearchFallback = 1000;
    bool FClosing = false;
};
