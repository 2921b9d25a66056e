// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding and typing into widgets from a test.

#include <QApplication>
#include <QKeyEvent>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QWidget>

// Types any text, also characters outside Latin-1 (QTest::keyClicks sends
// Latin-1 only), one key press and release a character.
inline void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// The child of that designer name; the test cannot go on without it.
template <class W>
W *child(QObject *parent, const char *name)
{
    W *w = parent->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}
