// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QIcon;
class QModelIndex;
class QTreeView;
class QWidget;
class TListDocument;
class TQIRAComm;
class TQIRAData;
struct TListReadOptions;
class TToolsModel;
enum class TImportSource;

// The tools list: nine tools shown in the main window's ListMain while its
// tools option is chosen; a double click or Enter on a row runs the tool once
// its precondition holds. Created once by the main window and kept.
class TFTools : public QObject {
    Q_OBJECT
public:
    // Runs a receiver exchange under the main window's guard, which keeps the
    // program from closing under it; true when the exchange succeeded.
    using TExchangeGuard = std::function<bool(const std::function<bool()> &)>;

    explicit TFTools(QWidget *owner); // FormCreate
    ~TFTools() override;

    // Takes over the list control and shows the nine tools.
    void Start(QTreeView *list, TQIRAComm *link, TListDocument *document);
    void SetExchangeGuard(TExchangeGuard guard);
    void Translate();

    static constexpr int ToolCount = 9;
    // Row r (0 .. ToolCount - 1).
    static QString ToolText(int row);
    static QIcon ToolIcon(int row);
    // Greyed rows are inert: their windows are not part of the program yet.
    static bool ToolEnabled(int row);

    bool Active() const;
    QTreeView *List() const { return FList; }
    TToolsModel *Model() const { return FModel; }

    // Runs the tool of row r: nothing for a greyed row, else its precondition
    // and then the tool.
    void RunTool(int row);

    // Handlers, named after the form's components.
    void ListViewDblClick(const QModelIndex &index);
    void ListViewKeyDown();

    void Option00(); // firmware
    void Option01(); // the receiver's image saved as factory data
    void Option02(); // import
    void Option03(); // check
    void Option04(); // channel wizard
    void Option05(); // keypad helper
    void Option06(); // favourites
    void Option07(); // summary
    void Option08(); // purge

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hook();
    QWidget *dialogParent() const;
    TQIRAData &data() const;
    // The import's file dialog and reader; false when the import ends here
    // (cancelled, or the file could not be read). A refused or cancelled read
    // leaves `import` empty and unsigned, for the check to stop.
    bool readImportFile(TImportSource source, TQIRAData &import, unsigned &carries);
    bool askCodePage(const QList<QByteArray> &lines, TListReadOptions &options);

    QWidget *FOwner;
    QTreeView *FList = nullptr; // the main window's, which outlives this
    QTreeView *FHooked = nullptr;
    TQIRAComm *FLink = nullptr;
    TListDocument *FDocument = nullptr;
    TToolsModel *FModel;
    TExchangeGuard FExchange;
};
