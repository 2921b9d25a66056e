// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/editors/Fillers.h"

#include "support/Ansi.h"
#include "logic/RecordLogic.h"

#include <QLineEdit>

namespace {

// Fills drop-down lists with records and finds the record behind an item again. Each item carries
// the address of its record as an integer, which ListRecord turns back into a pointer and
// SelectRecord searches for. This property marks a list as sorted, and addItems looks it up on
// each fill. The name validator and SetNameText work together on stored names that hold refused
// characters.
const char *const sortedProperty = "QiraSorted";

void addItems(QComboBox *list, const QList<TListItem> &items, const void *selected)
{
    const bool sorted = list->property(sortedProperty).toBool();
    const QSignalBlocker block(list); // filling is not a choice of the user
    for (const TListItem &item : items) {
        int at = list->count();
        if (sorted) {
            at = 0;
            // Walks past equal texts as well, so items that differ only in letter case stay in the
            // order they came.
            while (at < list->count() && QString::compare(list->itemText(at), item.Text, Qt::CaseInsensitive) <= 0)
                ++at;
        }
        list->insertItem(at, item.Text, QVariant::fromValue(reinterpret_cast<quintptr>(item.Record)));
    }
    SelectRecord(list, selected);
}

} // namespace

void SetSortedList(QComboBox *list, bool sorted)
{
    list->setProperty(sortedProperty, sorted);
}

void *ListRecord(const QComboBox *list)
{
    if (list->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<void *>(list->currentData().value<quintptr>());
}

void SelectRecord(QComboBox *list, const void *rec)
{
    int found = -1;
    if (rec) {
        // The key must be built with the same type as in addItems for findData to match it.
        const QVariant key = QVariant::fromValue(reinterpret_cast<quintptr>(rec));
        found = list->findData(key);
    }
    list->setCurrentIndex(found);
}

void FillSatelites(QComboBox *list, const TQIRAData &db, const TSateliteRec *selected)
{
    addItems(list, SateliteItems(db), selected);
}

void FillAntenas(QComboBox *list, const TQIRAData &db, const TAntenaRec *selected)
{
    addItems(list, AntenaItems(db), selected);
}

void FillTransponders(QComboBox *list, const TQIRAData &db, const TTransponderRec *selected,
                      const TSateliteRec *sat)
{
    addItems(list, TransponderItems(db, sat), selected);
}

TNameValidator::TNameValidator(int allowedRefused, QObject *parent)
    : QValidator(parent)
    , FAllowed(allowedRefused)
{
}

QValidator::State TNameValidator::validate(QString &input, int &) const
{
    // Compares counts, not positions: with 2 allowed, a third refused character is rejected, but
    // one that was deleted can be typed again.
    return RefusedNameChars(input) <= FAllowed ? Acceptable : Invalid;
}

void SetNameText(QLineEdit *edit, const QByteArray &name, int maxLength)
{
    const QString text = AnsiToString(name.left(maxLength));
    // The limit goes first, as setText cuts the text to the limit in force.
    edit->setMaxLength(maxLength);
    // The edit hands out its validator as const, yet the tolerance has to follow the name being
    // shown.
    if (auto *v = const_cast<TNameValidator *>(dynamic_cast<const TNameValidator *>(edit->validator())))
        v->setAllowedRefused(RefusedNameChars(text));
    edit->setText(text);
}
