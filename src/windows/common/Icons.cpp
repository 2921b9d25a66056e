// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/Icons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QString>

// Supplies the program's pictures, some loaded from the built-in resource and some painted here.
// ProgramIcon calls InitIcons before it uses a resource path, while ChannelPicture draws with
// QPainter and needs no resource. ViewIcon draws on both sources and keeps its results in a static
// array, so a row picture is normally made once. The pixmaps need a running QGuiApplication.
static void initIconResource()
{
    // Q_INIT_RESOURCE declares an outside function and must not be used inside a namespace, hence
    // this separate function at file level.
    Q_INIT_RESOURCE(icons);
}

void InitIcons()
{
    // The initializer of a local static runs once, so repeated calls cost almost nothing.
    static const bool done = (initIconResource(), true);
    Q_UNUSED(done);
}

QIcon ProgramIcon(const char *name)
{
    InitIcons();
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".png"));
}

QLabel *MakePicture(const QString &name, const char *icon, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(ProgramIcon(icon).pixmap(32, 32));
    // The 32-pixel picture is centred in 36 pixels, which leaves 2 on each side.
    l->setFixedSize(36, 36);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPixmap ChannelPicture(bool radio, int size)
{
    QPixmap pm(size, size);
    // A new QPixmap holds undefined pixels, so it must be filled before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 32 by 32 grid. With size 16 the scale is 0.5, so the 28 by 20
    // cabinet is drawn 14 by 10.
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
        // Angles are in sixteenths of a degree, counted from three o'clock. Each arc starts at -60
        // and spans 120 degrees, so it bulges to the right.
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

QIcon ViewIcon(TTableKind kind, bool radio)
{
    enum { Tv, Radio, Satelite, Antena, Transponder, Count };
    static QIcon icons[Count];
    int k = Tv;
    switch (kind) {
    case TTableKind::Channels: k = radio ? Radio : Tv; break;
    case TTableKind::Satelites: k = Satelite; break;
    case TTableKind::Antenas: k = Antena; break;
    case TTableKind::Transponders: k = Transponder; break;
    }
    if (icons[k].isNull()) {
        // Channel rows show the same television and loudspeaker as the
        // channel editor and the channel list window.
        if (k <= Radio) {
            icons[k] = ChannelIcon(k == Radio);
        } else {
            // The array is indexed by k and must follow the order of the enum. The first two
            // entries are not read, because Tv and Radio take the other branch.
            static const char *const names[] = {"", "", "opt-satellites", "opt-antennas", "opt-transponders"};
            icons[k] = ProgramIcon(names[k]);
        }
    }
    return icons[k];
}
