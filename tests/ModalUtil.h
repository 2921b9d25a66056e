// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Acting on the next modal window from a test: a poller waits for the window to
// come up inside its exec() and runs the test's action on it.

#include "windows/main/ChooseData.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace modaltest {

// Pollers still waiting; a test's leftovers must not answer the next test's windows.
inline QList<QPointer<QTimer>> &pollers()
{
    static QList<QPointer<QTimer>> list;
    return list;
}

inline void dropPollers()
{
    for (const QPointer<QTimer> &t : pollers())
        delete t.data();
    pollers().clear();
}

// Runs `act` on the next visible modal window of type T.
template <class T> void onModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    pollers() << timer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, act, ticks] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(d);
        } else if (++*ticks > 4000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The same, and the window is closed (rejected) when `act` returns with it
// still open: a failed check returns early, and must not leave the test
// waiting in a modal loop nothing will end.
template <class T> void onModalClosing(std::function<void(T *)> act)
{
    onModal<T>([act](T *d) {
        QPointer<T> guard(d);
        act(d);
        if (guard && guard->isVisible())
            guard->reject();
    });
}

// The source/destination chooser answers with `choice` (1 receiver, 2 text, 3 binary).
inline void chooseNext(int choice, bool extended = false)
{
    onModal<TFChooseData>([choice, extended](TFChooseData *d) {
        QRadioButton *r = choice == 1 ? d->RadioButton1 : choice == 2 ? d->RadioButton2 : d->RadioButton3;
        r->setChecked(true);
        d->CheckBox1->setChecked(extended);
        d->accept();
    });
}

inline void cancelChooser()
{
    onModal<TFChooseData>([](TFChooseData *d) { d->reject(); });
}

} // namespace modaltest
