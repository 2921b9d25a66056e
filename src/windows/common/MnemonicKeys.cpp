// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/MnemonicKeys.h"

#include "logic/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <vector>

namespace {

// Gives menus and window controls their Alt keys by rewriting their texts. The ApplyMnemonics
// overloads collect the eligible items as get and set pairs, and assign passes all their texts to
// AssignMnemonics together, so that keys are shared out within one set. TMnemonicWatch, installed
// on the application, starts this when a menu or window is shown and when a menu bar's actions
// change.
struct TKeyed {
    std::function<QString()> get;
    std::function<void(const QString &)> set;
};

// Results are matched to items by position. Writing back only changed texts matters, because
// setting the text of a menu bar's action raises ActionChanged and queues another pass. The passes
// end once AssignMnemonics returns the texts as they are.
void assign(const std::vector<TKeyed> &items)
{
    QStringList texts;
    for (const TKeyed &item : items)
        texts << item.get();
    const QStringList keyed = AssignMnemonics(texts);
    for (size_t i = 0; i < items.size(); ++i)
        if (keyed.at(qsizetype(i)) != texts.at(qsizetype(i)))
            items[i].set(keyed.at(qsizetype(i)));
}

void applyToActions(const QList<QAction *> &actions)
{
    // The functions stored here hold bare pointers, so the vector must not outlive this call.
    std::vector<TKeyed> items;
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
            continue;
        items.push_back({[a] { return a->text(); }, [a](const QString &t) { a->setText(t); }});
    }
    assign(items);
}

// A label names a control when it has a buddy; others are plain text.
bool keyedLabel(const QLabel *label)
{
    // Qt may treat a text containing "<" as rich text, where an ampersand belongs to the markup
    // and is not a key marker.
    return label->buddy() && label->textFormat() != Qt::RichText && !label->text().contains(u'<');
}

class TMnemonicWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A menu bar whose titles changed (another language) gets its keys
        // again once the change is over.
        if (event->type() == QEvent::ActionChanged || event->type() == QEvent::ActionAdded) {
            // FPending allows one queued pass per bar, so changing six titles in a row raises six
            // events but leads to one pass.
            if (auto *bar = qobject_cast<QMenuBar *>(watched); bar && !FPending.contains(bar)) {
                FPending << bar;
                QMetaObject::invokeMethod(
                    this,
                    [this, guard = QPointer<QMenuBar>(bar)] {
                        // The entry is removed before the keys are applied, so that changes made
                        // by that pass can queue another.
                        FPending.removeAll(guard.data());
                        ApplyMnemonics(guard.data());
                    },
                    Qt::QueuedConnection);
            }
        }
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A QMenu is also a window, so it must be tested first to reach the overload that
            // works on actions.
            if (auto *menu = qobject_cast<QMenu *>(widget))
                ApplyMnemonics(menu);
            else if (widget->isWindow())
                ApplyMnemonics(widget);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QMenuBar *> FPending;
};

} // namespace

void ApplyMnemonics(QMenuBar *bar)
{
    if (bar)
        applyToActions(bar->actions());
}

void ApplyMnemonics(QMenu *menu)
{
    if (menu)
        applyToActions(menu->actions());
}

void ApplyMnemonics(QWidget *window)
{
    if (!window)
        return;
    // The bar's titles form a set of their own, assigned separately from the controls below.
    if (auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
        ApplyMnemonics(bar);
    // One set per window: every control it shows, its own and its children's.
    std::vector<TKeyed> items;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The search also finds the controls of child dialogs, which belong to another window and
        // get their own set. isHidden is not the opposite of isVisible: a control that is not
        // hidden itself still counts when its parent is not visible.
        if (w->window() != window || w->isHidden())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Tool buttons show pictures; their text is a tooltip's.
            if (button->text().isEmpty() || button->inherits("QToolButton"))
                continue;
            items.push_back({[button] { return button->text(); }, [button](const QString &t) { button->setText(t); }});
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (keyedLabel(label))
                items.push_back({[label] { return label->text(); }, [label](const QString &t) { label->setText(t); }});
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->isCheckable() && !group->title().isEmpty())
                items.push_back({[group] { return group->title(); }, [group](const QString &t) { group->setTitle(t); }});
        }
    }
    assign(items);
}

void WatchMnemonics(QObject *owner)
{
    // The watch is a child of owner, so it is deleted with it, and Qt then drops the filter. The
    // application object must already exist.
    qApp->installEventFilter(new TMnemonicWatch(owner));
}
