#pragma once
// The screenshot programs' one way to save a window: OUTDIR/name.png, the
// path printed, a failure remembered for the exit code.

#include <QString>
#include <QWidget>

#include <cstdio>

namespace shots {

inline QString &OutDir()
{
    static QString dir;
    return dir;
}

inline bool &AllSaved()
{
    static bool ok = true;
    return ok;
}

inline void shot(QWidget *w, const QString &name)
{
    w->repaint();
    const QString file = OutDir() + u'/' + name + QStringLiteral(".png");
    if (!w->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        AllSaved() = false;
    } else {
        std::printf("%s\n", qPrintable(file));
    }
}

} // namespace shots
