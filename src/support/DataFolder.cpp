// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DataFolder.h"

#include <QStandardPaths>

namespace {
const QLatin1String Program("qira-utils");
}

QString DataFolder()
{
    // Not AppDataLocation: it adds the organisation's name, which is ours too.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + Program;
}

QString DataFolder(TDataKind kind)
{
    return DataFolder() + (kind == TDataKind::Backups ? QLatin1String("/backups") : QLatin1String("/recovery"));
}

QString OldDataFolder()
{
    return DataFolder() + u'/' + Program;
}
