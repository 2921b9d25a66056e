/*
 * Ties the common table view to the satellite records: it supplies their count, cells, icon and
 * columns, and opens the satellite editor to change or create one. With no data the table reads as
 * empty; the methods that edit, create or delete rely on the data being there.
 */
#include "windows/views/Satelites.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/editors/ModSatelite.h"

namespace {

const TViewTexts Texts{2410, 2411, 2416, 2412, 2417, 2413, 2430, 2415, 2419, 2420};

} // namespace

TFSatelites::TFSatelites(QWidget *parent)
    : TFTableView(parent, Texts)
{
    setObjectName(QStringLiteral("FSatelites"));
    GLang().AddTranslator(static_cast<TFTableView *>(this), &TFTableView::Translate);
}

int TFSatelites::RecordCount() const
{
    return Data() ? Data()->Satelites.Count() : 0;
}

QString TFSatelites::Cell(int row, int column) const
{
    // The live count guards the dereference below, also when records have gone since the list was
    // last refreshed.
    if (!Data() || row < 0 || row >= Data()->Satelites.Count())
        return QString();
    return SateliteCell(*Data()->Satelites.Get(row), column);
}

QIcon TFSatelites::RowIcon(int) const
{
    return ViewIcon(2);
}

std::vector<TColumnDef> TFSatelites::Columns() const
{
    return SateliteColumns();
}

bool TFSatelites::EditRecord(int index)
{
    TFModSatelite editor(dialogParent());
    return editor.Execute(*Data(), index);
}

bool TFSatelites::CreateRecord(int source, int &recIndex)
{
    TFModSatelite editor(dialogParent());
    if (!editor.ExecuteEx(*Data(), -1, source))
        return false;
    // Only an accepted editor yields an index; on false the caller must not use recIndex as a new
    // row.
    recIndex = editor.RecIndex();
    return true;
}

void TFSatelites::DeleteRecord(int index)
{
    // Its antennas and transponders go too, and every channel that used any of them.
    Data()->BorraSatelite(index);
}
