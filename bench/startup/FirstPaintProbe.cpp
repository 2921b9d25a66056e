// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the start-up benchmark's programs: at the first paint of a
// top-level window it prints the monotonic clock (ns) and the peak RSS
// (KiB) so far, then ends the process at once.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class TFirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!FSeen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            FSeen = true;
            // The rest of this paint and its flush to the window run first.
            QTimer::singleShot(0, [] { report(); });
        }
        return false;
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    }
    bool FSeen = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new TFirstPaintProbe(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
