#include "windows/common/Icons.h"

#include <QString>

static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

void InitIcons()
{
    static const bool done = (initIconResource(), true);
    Q_UNUSED(done);
}

QIcon ProgramIcon(const char *name)
{
    InitIcons();
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".png"));
}
