#pragma once
// Shared by the screenshot programs: a window saved as OUTDIR/NAME.png.

#include <QString>
#include <QWidget>

#include <cstdio>

namespace shotutil {

// Repaints w and saves it; prints the file written, or why not. False when
// the file could not be written.
inline bool save(QWidget *w, const QString &outDir, const QString &name)
{
    w->repaint();
    const QString file = outDir + u'/' + name + QStringLiteral(".png");
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace shotutil
