/*
 * Supplies the transponder table's side of a list view: counts, cell texts and columns read from
 * the base view's database, and editor and removal calls that change it.
 */
#include "windows/views/Transponders.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/editors/ModTransponder.h"

namespace {

const TViewTexts Texts{2310, 2311, 2316, 2312, 2317, 2313, 2330, 2315, 2319, 2320};

} // namespace

TFTransponders::TFTransponders(QWidget *parent)
    : TFTableView(parent, Texts)
{
    setObjectName(QStringLiteral("FTransponders"));
    GLang().AddTranslator(static_cast<TFTableView *>(this), &TFTableView::Translate);
}

int TFTransponders::RecordCount() const
{
    return Data() ? Data()->Transponders.Count() : 0;
}

QString TFTransponders::Cell(int row, int column) const
{
    // With 5 records, rows 0 to 4 reach Get; row 5 or a missing database gives an empty text.
    if (!Data() || row < 0 || row >= Data()->Transponders.Count())
        return QString();
    return TransponderCell(*Data()->Transponders.Get(row), column);
}

QIcon TFTransponders::RowIcon(int) const
{
    return ViewIcon(4);
}

std::vector<TColumnDef> TFTransponders::Columns() const
{
    return TransponderColumns();
}

bool TFTransponders::EditRecord(int index)
{
    TFModTransponder editor(dialogParent());
    // The final -1 means no preset satellite.
    return editor.Execute(*Data(), index, -1);
}

bool TFTransponders::CreateRecord(int source, int &recIndex)
{
    TFModTransponder editor(dialogParent());
    if (!editor.ExecuteEx(*Data(), -1, source, -1))
        return false;
    // The record may land in a reused slot, so the editor reports its row; after a cancel recIndex
    // stays untouched.
    recIndex = editor.RecIndex();
    return true;
}

void TFTransponders::DeleteRecord(int index)
{
    // The channels that use it go too.
    Data()->BorraTransponder(index);
}
