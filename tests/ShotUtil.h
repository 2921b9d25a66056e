// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screenshot tools share (shot_*: run by hand under Xvfb, not tests):
// the output folder and one PNG per grabbed window, its path printed, a
// failure remembered for the exit code.

#include "ScratchConfig.h"

#include <QDir>
#include <QString>
#include <QWidget>

#include <cstdio>

namespace shots {

inline QString &outDir()
{
    static QString dir;
    return dir;
}

// The folder from argv[1] (else the current one), made if need be.
inline void useOutDir(int argc, char **argv)
{
    outDir() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(outDir());
}

inline bool &AllSaved()
{
    static bool ok = true;
    return ok;
}

// OUTDIR/name.png of the window as it is now; its path on stdout.
inline void shot(QWidget &w, const QString &name)
{
    w.repaint();
    const QString file = outDir() + u'/' + name + QStringLiteral(".png");
    if (!w.grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        AllSaved() = false;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

inline void shot(QWidget *w, const QString &name)
{
    shot(*w, name);
}

// Settings in a folder of our own while this lives: the shots never touch
// the user's.
using configfixture::TScratchSettings;

} // namespace shots
