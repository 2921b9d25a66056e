/*
 * Fills combo boxes with database records and finds them again by address: the pointer is stored
 * as an integer in the item data, so two items with the same text stay distinct. The three Fill
 * functions pass their items to addItems, which inserts and then selects. A list must not be used
 * after its records are freed. The rest checks record names as they are typed and draws the
 * television and radio pictures.
 */
#include "windows/editors/Fillers.h"

#include "support/Ansi.h"
#include "logic/RecordLogic.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

const char *const sortedProperty = "QiraSorted";

void addItems(QComboBox *list, const QList<TListItem> &items, const void *selected)
{
    const bool sorted = list->property(sortedProperty).toBool();
    const QSignalBlocker block(list); // filling is not a choice of the user
    for (const TListItem &item : items) {
        int at = list->count();
        if (sorted) {
            at = 0;
            // Walks past texts that are less or equal, so an equal one goes after those already
            // there: with "alfa" and "beta" in the list, "Alfa" is inserted at 1. This relies on
            // the existing items being in order.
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
    // The type is lost here; ChosenRecord casts back unchecked, so its Rec must be the type the
    // list was filled with.
    return reinterpret_cast<void *>(list->currentData().value<quintptr>());
}

void SelectRecord(QComboBox *list, const void *rec)
{
    // Stays -1 for a null record or one the list does not carry, which leaves nothing chosen.
    int found = -1;
    if (rec) {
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
    // Only the number of refused characters counts, not which ones: with a tolerance of 2, a third
    // is rejected, but one of the two may be swapped for another.
    return RefusedNameChars(input) <= FAllowed ? Acceptable : Invalid;
}

void SetNameText(QLineEdit *edit, const QByteArray &name, int maxLength)
{
    const QString text = AnsiToString(name.left(maxLength));
    edit->setMaxLength(maxLength);
    // Raised before setText, so the edit already finds the stored name acceptable. Qt returns the
    // validator as const, hence the cast; an edit with another validator or none just gets the
    // text.
    if (auto *v = const_cast<TNameValidator *>(dynamic_cast<const TNameValidator *>(edit->validator())))
        v->setAllowedRefused(RefusedNameChars(text));
    edit->setText(text);
}

QPixmap ChannelPicture(bool radio, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are on a 32 by 32 grid; a size of 16 draws them at half scale.
    p.scale(size / 32.0, size / 32.0);
    const QColor ink(40, 40, 60);
    if (!radio) {
        // A television: screen in a cabinet on a small stand.
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(90, 90, 110));
        p.drawRoundedRect(QRectF(2, 5, 28, 20), 3, 3);
        p.setBrush(QColor(120, 190, 240));
        p.drawRoundedRect(QRectF(5, 8, 22, 14), 2, 2);
        p.setBrush(ink);
        p.drawRect(QRectF(13, 25, 6, 2));
        p.drawRect(QRectF(9, 27, 14, 2));
    } else {
        // A loudspeaker with two sound waves.
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(230, 170, 60));
        QPainterPath cone;
        cone.moveTo(3, 12);
        cone.lineTo(9, 12);
        cone.lineTo(17, 5);
        cone.lineTo(17, 27);
        cone.lineTo(9, 20);
        cone.lineTo(3, 20);
        cone.closeSubpath();
        p.drawPath(cone);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2));
        // Qt counts arc angles in sixteenths of a degree: from -60 over 120 degrees, a curve that
        // bulges to the right, away from the cone.
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 5, 16, 22), -60 * 16, 120 * 16);
    }
    return pm;
}

QIcon ChannelIcon(bool radio)
{
    QIcon icon;
    icon.addPixmap(ChannelPicture(radio, 16));
    icon.addPixmap(ChannelPicture(radio, 32));
    return icon;
}
