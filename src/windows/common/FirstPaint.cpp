// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the widget until its native window exists (it comes with the
// first show), then that window until it is exposed.
class TFirstPaintWatch : public QObject {
public:
    TFirstPaintWatch(QWidget *window, std::function<void()> action)
        : QObject(window), FWindow(window), FAction(std::move(action))
    {
        if (!watchHandle())
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWindow && event->type() == QEvent::Show) {
            if (watchHandle())
                FWindow->removeEventFilter(this);
        } else if (watched != FWindow && event->type() == QEvent::Expose && FHandle && FHandle->isExposed()) {
            FHandle->removeEventFilter(this);
            QTimer::singleShot(0, FWindow, std::move(FAction));
            deleteLater();
        }
        return false;
    }

private:
    bool watchHandle()
    {
        FHandle = FWindow->windowHandle();
        if (!FHandle)
            return false;
        // Already on screen: the next turn of the loop is after its paint.
        if (FHandle->isExposed()) {
            QTimer::singleShot(0, FWindow, std::move(FAction));
            deleteLater();
            return true;
        }
        FHandle->installEventFilter(this);
        return true;
    }

    QWidget *FWindow;
    QPointer<QWindow> FHandle;
    std::function<void()> FAction;
};

} // namespace

void RunAfterFirstPaint(QWidget *window, std::function<void()> action)
{
    new TFirstPaintWatch(window, std::move(action));
}
