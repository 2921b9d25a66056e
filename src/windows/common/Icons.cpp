/*
 * Registers the compiled-in pictures once and hands them out as icons or as ready-made labels.
 */
#include "windows/common/Icons.h"

#include <QLabel>
#include <QString>

static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

void InitIcons()
{
    // A static initialiser runs only once, so repeated calls cost nothing.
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
    // Leaves two pixels around the 32-pixel picture on each side.
    l->setFixedSize(36, 36);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
