// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListHistory.h"
#include "database/TableKind.h"
#include "logic/Columns.h"
#include "logic/SortLogic.h"
#include "logic/ViewLogic.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QObject>

#include <vector>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QFontMetrics;
class QMenu;
class QTreeView;
class TFTableView;
class TQIRAComm;
class TQIRAData;
struct TMoveRows;

// MIME type of rows dragged inside ListMain.
inline constexpr char RowsMimeType[] = "application/x-qira7000-rows";

// The rows of one table as ListMain shows them: row i is record i, every cell
// text is made when it is painted, nothing is copied. The row count is the one
// of the last Refresh; a cell outside the table as it is now shows nothing, so
// a view can never reach a record that is gone.
class TTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTableModel(TFTableView *view);

    // Takes the view's columns and the table's count again (model reset).
    void Refresh();
    // Bracket a change of many records: between the two calls the list shows
    // no rows at all.
    void BeginBulk();
    void EndBulk();
    // Records first..last changed in place or order (moves, edits).
    void RowsChanged(int first, int last);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Drags carry the list and the table they come from; drops are carried out
    // by the view (TFMover), never by the list itself.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // A finished move-drag asks the list to remove the dragged rows; the
    // records have already been moved, nothing may go.
    bool removeRows(int row, int count, const QModelIndex &parent) override;

    const std::vector<TColumnDef> &Columns() const { return FColumns; }
    TFTableView *View() const { return FView; }

private:
    TFTableView *FView;
    std::vector<TColumnDef> FColumns;
    int FRows = 0;
};

// The catalogue numbers of a view's popup items and questions.
struct TViewTexts {
    int Crear;
    int Borrar1, BorrarN;
    int Mover1, MoverN;
    int Agrupar;
    int Copiar;
    int OneAtATime;   // error when editing with several rows selected
    int Pregunta1, PreguntaN;
};

// What the view of one table is made of; everything else is the same for the
// four. Icon gets rows of the table (0 .. Count - 1); the columns and their
// cells are the table's (logic/Columns).
struct TTableViewDef {
    TTableKind Kind;
    const char *Name; // objectName of the view
    TViewTexts Texts;
    int (*Count)(const TQIRAData &db);
    QIcon (*Icon)(const TQIRAData &db, int row);
    // The entry editors, modal over parent; true when accepted. recIndex: the
    // row written.
    bool (*Edit)(QWidget *parent, TQIRAData &db, int index);
    bool (*Create)(QWidget *parent, TQIRAData &db, int source, int &recIndex);
    // The removal rule of the table for one record.
    void (*Delete)(TQIRAData &db, int index);
};

// One table view: drives the shared ListMain while it is active (from its
// Start until another view or the tools list takes the list over). Owns its
// popup menu and its model; the records stay in the database. The satellite,
// antenna and transponder views are this class as it stands, the channel
// view adds its numbering.
class TFTableView : public QObject {
    Q_OBJECT
public:
    TFTableView(QWidget *parent, const TTableViewDef &def);
    ~TFTableView() override;

    // Takes over the list control and shows the table. The link is not used by
    // the table views.
    void Start(QTreeView *list, TQIRAComm *link, TQIRAData *db);
    void Translate();

    TTableKind Table() const { return FDef.Kind; }
    int RecordCount() const;
    // Empty outside the table.
    virtual QString Cell(int row, int column) const;
    QIcon RowIcon(int row) const;
    virtual std::vector<TColumnDef> Columns() const;
    // Texts of the rows changed (channel numbers after a move).
    virtual void RowsMoved() {}

    bool Active() const;
    QTreeView *List() const { return FList; }
    TQIRAData *Data() const { return FData; }
    TTableModel *Model() const { return FModel; }
    QMenu *PopupMenu() const { return FPopupMenu; }

    // Selected rows, ascending.
    std::vector<int> SelectedRows() const;
    // Selects and focuses exactly one row and scrolls it fully into view.
    void SelectRow(int row);
    // The list changed under the shown view (undo, redo): its rows again,
    // the columns and their widths kept.
    void Reload();

    // Handlers, named after the form's components.
    void PopupMenuPopup();
    void ListViewDblClick();
    void BorrarCanal1Click();
    void CrearNuevoCanal1Click();
    void CopiarestecanalClick();
    void MoverCanal1Click();
    void AgruparCanales1Click();
    // "Ordenar por...": the sort dialog, then the sort; offered (here and in
    // "Edición") only when there are two records to order.
    void OrdenarPor1Click();
    bool CanSort() const { return RecordCount() > 1; }
    // A click on the header of `section`: the whole table by that column,
    // a second click on it reversing.
    void HeaderClick(int section);
    // Sorts the records (the selected rows only, in their places, when
    // `selectionOnly`) as one step named after the keys; the selection
    // follows its records.
    void SortRecords(const TSortOptions &options, bool selectionOnly);
    void CrearNuevoCanal(int source);
    // Ctrl+Up and Ctrl+Down: the selected rows one place up (-1) or down.
    void MoveSelected(int d);
    // Ctrl+F: finds rows by their first column.
    virtual void Search();
    // Drags over and drops on ListMain's rows; true when the event was dealt
    // with here (the list must not see it).
    bool ListMainDragOver(QDragMoveEvent *event);
    bool ListMainDragDrop(QDropEvent *event);

signals:
    // A command of this view is about to change the list: the step of the
    // list's history named `name` (a catalogue number) starts here and ends
    // with the DataChanged that follows.
    void StepStarting(int name, const TStepArgs &args = {});
    // Records were added, removed, changed or moved from this view (or from an
    // editor it ran). Whoever holds the list's document passes it on.
    void DataChanged();

protected:
    void BuildList();
    // After records were added, removed or changed by this view.
    virtual void AfterChange() {}
    virtual void TranslateExtra() {}
    virtual void StartExtra() {}
    // The table column a section of the list shows; -1 for none (the
    // channel numbers).
    virtual int TableColumnOf(int section) const { return section; }
    // Selects exactly `rows` (ascending), the first current.
    void selectRows(const std::vector<int> &rows);
    // After records changed in place or order: counters, rows, the document.
    void afterRecordsChanged();

    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *dialogParent() const;
    // Refresh after an editor ran: it may have added records anywhere.
    void afterEditor(int selectRow);

    QAction *CrearNuevoCanal1;
    QAction *Modificar1;
    QAction *BorrarCanal1;
    QAction *MoverCanal1;
    QAction *AgruparCanales1;
    QAction *Copiarestecanal;
    QAction *OrdenarPor1;
    QMenu *FPopupMenu;

private:
    // The rows of this view as the reordering window moves them.
    TMoveRows moveRows();
    bool dragAcceptable(const QMimeData *mime) const;
    void drop(const QPoint &pos);
    void hook();
    // Column widths: the user's from an earlier run, else fitted to the texts.
    QString layoutName() const;
    void applyWidths();
    void storeWidths();
    // No arrow in the header, and the next click on it sorts ascending.
    void forgetHeaderSort();

    TTableViewDef FDef;
    QTreeView *FList = nullptr;
    QTreeView *FHooked = nullptr;
    TQIRAData *FData = nullptr;
    TTableModel *FModel;
    bool FFitting = false;
    TSortKey FLastHeader{-1, false};
    bool FHeaderSorting = false;
};
