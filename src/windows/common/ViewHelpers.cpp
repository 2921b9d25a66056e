// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/ViewHelpers.h"

#include "support/Lang.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

int NameWidth(const QFontMetrics &font, int chars)
{
    // A capital of middle width stands for the letters of a name: names on
    // the receiver are mostly capitals and blanks.
    return chars > 0 ? font.horizontalAdvance(QString(chars, u'N')) + 12 : 0;
}

void TakeOverList(QTreeView *list, QAbstractItemModel *model)
{
    if (list->model() == model)
        return;
    list->setModel(model);
    for (QItemSelectionModel *sm : list->findChildren<QItemSelectionModel *>(Qt::FindDirectChildrenOnly))
        if (sm != list->selectionModel())
            sm->deleteLater();
}

void FitColumns(QTreeView *list, const std::vector<TColumnDef> &cols)
{
    // The stated widths suit the receiver world's small system font; with a
    // larger one a column grows to show its caption and the texts of the
    // first rows whole. Columns of names always show the longest name.
    const QAbstractItemModel *model = list->model();
    QHeaderView *header = list->header();
    const QFontMetrics cellFont(list->font());
    const QFontMetrics headFont(header->font());
    const int sample = model ? qMin(model->rowCount(), 64) : 0;
    for (int i = 0; i < int(cols.size()); ++i) {
        const TColumnDef &col = cols[size_t(i)];
        int width = headFont.horizontalAdvance(LangText(col.Message)) + 16;
        for (int r = 0; r < sample; ++r)
            width = qMax(width, cellFont.horizontalAdvance(model->index(r, i).data().toString()) + 12);
        int name = NameWidth(cellFont, col.FitChars);
        if (i == 0) {
            width += list->iconSize().width() + 6;
            if (name > 0)
                name += list->iconSize().width() + 6;
        }
        const int least = qMax(col.Width, name);
        header->resizeSection(i, qBound(least, width, qMax(col.Width * 2, least)));
    }
}
