// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tools/Tools.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/QIRACheck.h"
#include "database/QIRAData.h"
#include "database/formats/SdxFormat.h"
#include "support/FileIO.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/Errors.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Icons.h"
#include "windows/common/ListGuards.h"
#include "windows/common/ViewHelpers.h"
#include "windows/common/Wait.h"
#include "windows/favourites/Favoritos.h"
#include "windows/import/ChooseSrc.h"
#include "windows/import/ChooseUpd.h"
#include "windows/import/CodePage.h"
#include "windows/import/Internet.h"
#include "windows/link/LoadSoft.h"
#include "windows/link/Traspaso.h"
#include "windows/wizard/AddModCanal.h"
#include "windows/wizard/IntKeys.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

namespace {

enum class TNeed { Nothing, Receiver, List };

struct TToolDef {
    int Message;
    const char *Icon;
    bool Enabled;
    TNeed Need;
    void (TFTools::*Handler)();
};

// The rows in their places. A row whose window is not part of the program yet
// stays greyed and does nothing; enabling it is enabling it here.
constexpr TToolDef Tools[TFTools::ToolCount] = {
    {1951, "tool-firmware", true, TNeed::Nothing, &TFTools::Option00},
    {1952, "tool-factory", true, TNeed::Receiver, &TFTools::Option01},
    {1953, "tool-import", true, TNeed::List, &TFTools::Option02},
    {1954, "tool-check", true, TNeed::List, &TFTools::Option03},
    {1955, "tool-wizard", true, TNeed::List, &TFTools::Option04},
    {1956, "tool-keypad", true, TNeed::Nothing, &TFTools::Option05},
    {1957, "tool-favourites", true, TNeed::List, &TFTools::Option06},
    {1958, "tool-summary", true, TNeed::List, &TFTools::Option07},
    {1959, "tool-purge", true, TNeed::List, &TFTools::Option08},
};

// The kind of list file an import source reads; null for the download.
const TListFileType *importFileOf(TImportSource source)
{
    for (const TListFileType &type : ListFileTypes())
        if (type.ImportSource != 0 && type.ImportSource == int(source))
            return &type;
    return nullptr;
}

} // namespace

// One column, nine rows: the tool's text and picture; greyed rows can be
// neither selected nor run.
class TToolsModel : public QAbstractTableModel {
public:
    explicit TToolsModel(QObject *parent)
        : QAbstractTableModel(parent)
    {
    }

    void Retranslate()
    {
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        emit dataChanged(index(0, 0), index(TFTools::ToolCount - 1, 0), {Qt::DisplayRole, Qt::ToolTipRole});
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : TFTools::ToolCount; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= TFTools::ToolCount)
            return {};
        // The whole text also as a tip: a long one is cut at a narrow window's edge.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return TFTools::ToolText(index.row());
        if (role == Qt::DecorationRole)
            return TFTools::ToolIcon(index.row());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
            return LangText(1901);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || !TFTools::ToolEnabled(index.row()))
            return Qt::ItemNeverHasChildren;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }
};

TFTools::TFTools(QWidget *owner)
    : QObject(owner)
    , FOwner(owner)
    , FModel(new TToolsModel(this))
    , FExchange([](const std::function<bool()> &exchange) { return exchange(); })
{
    setObjectName(QStringLiteral("FTools"));
    InitIcons();
    GLang().AddTranslator(this, &TFTools::Translate);
}

// The catalogue drops the callback by itself when this goes.
TFTools::~TFTools() = default;

QString TFTools::ToolText(int row)
{
    return row >= 0 && row < ToolCount ? LangText(Tools[row].Message) : QString();
}

QIcon TFTools::ToolIcon(int row)
{
    return row >= 0 && row < ToolCount ? ProgramIcon(Tools[row].Icon) : QIcon();
}

bool TFTools::ToolEnabled(int row)
{
    return row >= 0 && row < ToolCount && Tools[row].Enabled;
}

void TFTools::SetExchangeGuard(TExchangeGuard guard)
{
    if (guard)
        FExchange = std::move(guard);
}

void TFTools::Translate()
{
    FModel->Retranslate();
}

bool TFTools::Active() const
{
    return FList && FList->model() == FModel;
}

QWidget *TFTools::dialogParent() const
{
    return FList ? FList->window() : FOwner;
}

TQIRAData &TFTools::data() const
{
    return FDocument->Data();
}

void TFTools::Start(QTreeView *list, TQIRAComm *link, TListDocument *document)
{
    FList = list;
    FLink = link;
    FDocument = document;
    if (!list)
        return;
    hook();
    list->setUpdatesEnabled(false);
    TakeOverList(list, FModel);
    list->setIconSize(QSize(32, 32));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *header = list->header();
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->resizeSection(0, qMax(0, list->width() - 4));
    // The one column follows the list's width.
    header->setStretchLastSection(true);
    list->setUpdatesEnabled(true);
}

void TFTools::hook()
{
    if (FHooked == FList)
        return;
    FHooked = FList;
    // The views hook the same list; each acts only while it is the one shown.
    connect(FList, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (Active())
            ListViewDblClick(index);
    });
    FList->installEventFilter(this);
}

bool TFTools::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FList && event->type() == QEvent::KeyPress && Active()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            ListViewKeyDown();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TFTools::ListViewDblClick(const QModelIndex &index)
{
    if (index.isValid())
        RunTool(index.row());
}

void TFTools::ListViewKeyDown()
{
    // Enter acts as a double click on the current row, when it is selected.
    const QModelIndex current = FList->currentIndex();
    if (current.isValid() && FList->selectionModel()->isSelected(current))
        ListViewDblClick(current);
}

void TFTools::RunTool(int row)
{
    if (!ToolEnabled(row))
        return;
    const TToolDef &tool = Tools[row];
    switch (tool.Need) {
    case TNeed::Receiver:
        if (!CheckReceiver(FLink, dialogParent()))
            return;
        break;
    case TNeed::List:
        if (!FDocument) {
            ShowError(LangText(1103), dialogParent());
            return;
        }
        if (!CheckListLoaded(*FDocument, dialogParent()))
            return;
        break;
    case TNeed::Nothing:
        break;
    }
    (this->*tool.Handler)();
}

void TFTools::Option00()
{
    // The main window's link, inside its exchange guard: closing the program
    // waits for a send that is running.
    TFLoadSoft dialog(dialogParent());
    FExchange([&] { return dialog.Execute(FLink) == QDialog::Accepted; });
}

void TFTools::Option01()
{
    QWidget *parent = dialogParent();
    // The receiver's image is kept as .Dat whatever filter was chosen: the
    // question, if any, is about the name that is written.
    const QString chosen = SaveFileName(parent, LangText(1952), BinaryListFilters());
    if (chosen.isEmpty())
        return;
    const QString name = ListSaveName(chosen, false);
    if (!ConfirmOverwrite(name, parent))
        return;

    QByteArray stream;
    bool received;
    {
        TFTraspaso window(parent);
        received = FExchange([&] { return window.TrespassData(FLink, TFTraspaso::tmReadImage, stream); });
    }
    // A failed transfer has been reported by its window; nothing is written.
    if (!received)
        return;
    // Saved as received, not rebuilt from a list.
    TListFileError error;
    error.Kind = WriteRegularFile(name, stream, &error.File);
    if (error.Failed()) {
        error.ListKind = TListFileKind::Image;
        error.FileName = name;
        error.Detail = error.File.Text;
        error.Writing = true;
        ShowListFileError(error, parent);
    }
}

// An SDX file whose records leave their code page open asks for it.
bool TFTools::askCodePage(const QList<QByteArray> &lines, TListReadOptions &options)
{
    if (!AsksCodePage(lines))
        return true;
    TFCodePage ask(lines, dialogParent());
    if (!ask.Execute())
        return false;
    options.Sdx.CodePage = ask.CodePage();
    return true;
}

bool TFTools::readImportFile(TImportSource source, TQIRAData &import, unsigned &carries)
{
    QWidget *parent = dialogParent();
    if (source == TImportSource::Internet) {
        // The download window has told any failure; a list it brings goes
        // through the same reader, check and merge as an SDX file.
        TFInternet download(parent);
        if (!download.Execute())
            return false;
        TListFileError error;
        error.Fault = SdxFormat::Read(download.Lines(), import);
        if (error.Fault.Failed()) {
            // A list the reader refuses is told as an SDX file's would be,
            // without a file name.
            error.Kind = TFileError::Malformed;
            error.ListKind = TListFileKind::Sdx;
            ShowListFileError(error, parent);
            return false;
        }
        carries = ListFileTypeFor(TListFileKind::Sdx).Carries;
        return true;
    }
    const TListFileType *file = importFileOf(source);
    if (!file)
        return false;
    carries = file->Carries;
    const QString name =
        OpenFileName(parent, LangText(file->ImportCaption), {LangText(file->Filter), ListFileMask(*file)});
    if (name.isEmpty())
        return false;

    // Read once: the code page question looks at the lines the reader takes.
    TListFileContents contents;
    TListFileError error;
    TListReadOptions options;
    bool read = ReadListFileContents(name, file->Kind, contents, error);
    if (read && file->Kind == TListFileKind::Sdx && !askCodePage(contents.Lines, options))
        return false;
    if (read)
        read = RunWithWait(parent, file->Wait, [&](TProgress *progress) {
            return LoadListContents(contents, import, error, progress, options);
        });
    // The readers are all or nothing: a refused file left the import empty,
    // and the user is told why it was refused, not that the empty import
    // has errors. What the user stopped needs no telling.
    if (read)
        return true;
    if (error.Kind == TFileError::Malformed)
        ShowListFileError(error, parent);
    else if (error.Kind != TFileError::Cancelled)
        ShowFileOpenError(error, parent);
    return false;
}

void TFTools::Option02()
{
    TImportSource source = TImportSource::None;
    {
        TFChooseSrc chooser(dialogParent());
        if (!chooser.SetPrompt(FLink, LangText(1917)))
            return;
        source = chooser.Source();
    }
    TQIRAData import;
    unsigned carries = IdAll;
    if (!readImportFile(source, import, carries))
        return;
    // An import with any problem is discarded, never repaired.
    if (ImportCheckDialog(import, dialogParent()))
        return;
    TFChooseUpd merge(dialogParent());
    const TListStep step(*FDocument, StepName::Merge);
    merge.Execute(data(), import, carries);
    if (merge.result() == QDialog::Accepted)
        FDocument->NotifyChanged();
}

void TFTools::Option03()
{
    const TListStep step(*FDocument, StepName::Repair);
    if (CheckDataDialog(data(), dialogParent()))
        FDocument->NotifyChanged();
}

void TFTools::Option04()
{
    // The wizard makes its steps itself: the creation, then the editor's.
    RunAddModCanal(*FDocument, dialogParent());
}

void TFTools::Option05()
{
    RunIntKeys(dialogParent());
}

void TFTools::Option06()
{
    TFFavoritos organiser(dialogParent());
    const TListStep step(*FDocument, StepName::Favourites);
    if (organiser.Execute(data()))
        FDocument->NotifyChanged();
}

void TFTools::Option07()
{
    ShowInfo(SummaryText(data()), dialogParent());
}

void TFTools::Option08()
{
    const TListStep step(*FDocument, StepName::Purge);
    if (PurgeDialog(data(), dialogParent()))
        FDocument->NotifyChanged();
}
