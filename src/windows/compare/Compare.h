// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"
#include "database/ReceiverBackups.h"
#include "import/CompareLists.h"

#include <QAbstractItemModel>
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeView;
class TListDocument;

// The rows of one table of a comparison as a tree: a row per record that
// differs, its changed fields as children with the old and the new value
// side by side. Rows are looked up on demand, so a table of thousands paints
// at once.
class QFontMetrics;

class TDiffModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TFilter { fAll, fAdded, fDeleted, fChanged, fMoved };
    enum TColumn { cRecord, cChange, cBefore, cNow, ColumnCount };

    TDiffModel(const TQIRAData &a, const TQIRAData &b, QObject *parent = nullptr);

    // Shows `table` (null: nothing) through the filter, the format's rows
    // with the rest or not, and rows whose texts contain `search`.
    void SetTable(const TTableDiff *table, TFilter filter, bool losses, const QString &search);
    const TRowDiff *RowAt(const QModelIndex &index) const;
    // The width the change column needs for every row shown and its caption.
    int ChangeWidth(const QFontMetrics &fm) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString label(const TRowDiff &r) const;
    QString change(const TRowDiff &r) const;
    bool matches(const TRowDiff &r, const QString &search) const;

    const TQIRAData &FA;
    const TQIRAData &FB;
    const TTableDiff *FTable = nullptr;
    std::vector<int> FRows; // rows of FTable shown, in order
};

// "Comparar listas": what differs between an older list (a: a file, the last
// save, what the receiver sent) and a newer one (b), a summary line per table
// and the selected table's rows, with a filter by kind and a search. Created
// for one use.
class TFCompare : public QDialog {
    Q_OBJECT
public:
    explicit TFCompare(QWidget *parent = nullptr);
    ~TFCompare() override;

    // Compares copies of the two lists, named for the user, and shows the result.
    void SetLists(const TQIRAData &a, const TQIRAData &b, const TCompareOptions &options, const QString &nameA,
                  const QString &nameB);
    // The same once the window has painted: the window comes up at once and
    // fills when the comparison is done. `readA` puts the older list in
    // place first (a file read); when it fails (having said why) the window
    // closes. `b` must outlive the window's first paint.
    void SetListsWhenShown(std::function<bool(TQIRAData &a)> readA, const TQIRAData &b,
                           const TCompareOptions &options, const QString &nameA, const QString &nameB);
    // The comparison is shown (SetLists, or SetListsWhenShown's work done).
    bool Filled() const { return FFilled; }
    const TListDiff &Diff() const { return FDiff; }

    QLabel *LabelA = nullptr;
    QLabel *LabelB = nullptr;
    QLabel *LabelResult = nullptr;
    QListWidget *ListTables = nullptr;
    QComboBox *ComboFilter = nullptr;
    QCheckBox *CheckLosses = nullptr;
    QLineEdit *EditBuscar = nullptr;
    QTreeView *TreeDiff = nullptr;
    QPushButton *BitBtn1 = nullptr;
    TDiffModel *Model = nullptr;

private:
    void FormCreate();
    void ListTablesChange();
    // Compares FA with FB and shows the result.
    void fill(const TCompareOptions &options, const QString &nameA, const QString &nameB);

    TQIRAData FA;
    TQIRAData FB;
    TListDiff FDiff;
    bool FFilled = false;
};

// Where "Comparar con..." takes the other list from.
class TFCompareSource : public QDialog {
    Q_OBJECT
public:
    enum TChoice { csFile, csSnapshot, csBackup };
    // `backup`: a receiver backup can be chosen.
    explicit TFCompareSource(bool backup, QWidget *parent = nullptr);
    TChoice Choice() const;

    QRadioButton *RadioFile = nullptr;
    QRadioButton *RadioSnapshot = nullptr;
    QRadioButton *RadioBackup = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

// "Fichero" -> "Comparar con...": the other list from a file, the snapshot of
// the last save or `received` (what the receiver last sent; null: none),
// compared with the working list.
void CompareWithList(QWidget *parent, const TListDocument &document, const TQIRAData *received);

// The question before the working list replaces the receiver's, with its
// check box for a read-back (`verify`). With the copy of what the receiver
// holds (empty: none, and the question is asked as it always was), it says
// what the receiver loses and what changes there according to that copy of
// that date, offers the full comparison, and defaults to No when anything
// would be lost. True to write.
bool AskWriteToReceiver(QWidget *parent, const TReceiverCopy &held, const TQIRAData &list, bool &verify);
