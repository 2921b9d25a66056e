// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the generated seeds as OUTDIR/<target>/<name>, for ./dev fuzz.
#include "SeedLists.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Makes a directory for each target and rewrites its seed files there, replacing files of the same
// name and leaving others alone. A wrong argument count gives exit status 2; the first directory
// or file that fails ends the run with 1.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    const QString out = QFile::decodeName(argv[1]);
    for (const QByteArray &target : SeedTargets()) {
        const QDir dir(out + u'/' + QString::fromLatin1(target));
        if (!QDir().mkpath(dir.path())) {
            std::fprintf(stderr, "fuzz_seeds: cannot create %s\n", qPrintable(dir.path()));
            return 1;
        }
        for (const TSeedFile &seed : GeneratedSeeds(target)) {
            QFile file(dir.filePath(QString::fromLatin1(seed.Name)));
            // QFile buffers what it is given, so a full disk may show only at the flush.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(seed.Bytes) != seed.Bytes.size()
                || !file.flush()) {
                std::fprintf(stderr, "fuzz_seeds: %s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
                return 1;
            }
        }
    }
    return 0;
}
