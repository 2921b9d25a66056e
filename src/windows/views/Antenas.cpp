/*
 * Ties the common table view to the antenna records: it counts them, turns them into cells and
 * opens the antenna editor to change or create one. Without data the count is 0 and the cells are
 * empty; editing, creating and deleting need the data to be set.
 */
#include "windows/views/Antenas.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/editors/ModAntena.h"

namespace {

const TViewTexts Texts{1810, 1811, 1816, 1812, 1817, 1813, 1830, 1815, 1819, 1820};

} // namespace

TFAntenas::TFAntenas(QWidget *parent)
    : TFTableView(parent, Texts)
{
    setObjectName(QStringLiteral("FAntenas"));
    GLang().AddTranslator(static_cast<TFTableView *>(this), &TFTableView::Translate);
}

int TFAntenas::RecordCount() const
{
    return Data() ? Data()->Antenas.Count() : 0;
}

QString TFAntenas::Cell(int row, int column) const
{
    // Checked against the live count, because the record is dereferenced right after.
    if (!Data() || row < 0 || row >= Data()->Antenas.Count())
        return QString();
    return AntenaCell(*Data()->Antenas.Get(row), column);
}

QIcon TFAntenas::RowIcon(int) const
{
    return ViewIcon(3);
}

std::vector<TColumnDef> TFAntenas::Columns() const
{
    return AntenaColumns();
}

bool TFAntenas::EditRecord(int index)
{
    TFModAntena editor(dialogParent());
    return editor.Execute(*Data(), index, -1);
}

bool TFAntenas::CreateRecord(int source, int &recIndex)
{
    TFModAntena editor(dialogParent());
    if (!editor.ExecuteEx(*Data(), -1, source, -1))
        return false;
    // Written only once the editor has accepted; after a cancel the caller's value stays as it
    // was.
    recIndex = editor.RecIndex();
    return true;
}

void TFAntenas::DeleteRecord(int index)
{
    // The channels that use it go too.
    Data()->BorraAntena(index);
}
