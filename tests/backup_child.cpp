// SPDX-License-Identifier: GPL-3.0-or-later
// Stores backups of one fixed second in a folder, as another program would:
//   backup_child FOLDER TAG COUNT
// Each image is "TAG-<n>", so the test can tell whose backup each file is.
#include "database/ReceiverBackups.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QTime>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QDateTime when(QDate(2026, 12, 20), QTime(21, 5, 33));
    TReceiverBackups store(args.at(1));
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        QString error;
        if (!store.Store((args.at(2) + u'-' + QString::number(i)).toUtf8(), TBackupDirection::Read, &error, when)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
