// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/QtTexts.h"

#include "support/Lang.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// One translator for the whole run, owned by the application; null when Qt's
// Spanish texts are not installed.
QTranslator *spanishQtTexts()
{
    static QPointer<QTranslator> translator;
    static bool tried = false;
    if (!tried && QCoreApplication::instance()) {
        tried = true;
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            translator = t;
        else
            delete t;
    }
    return translator;
}

} // namespace

void FollowCatalogueWithQtTexts(QObject *owner)
{
    if (!spanishQtTexts())
        return;
    GLang().AddTranslator(owner, [] {
        if (QTranslator *t = spanishQtTexts()) {
            if (GLang().FCurrent() == 0)
                QCoreApplication::installTranslator(t);
            else
                QCoreApplication::removeTranslator(t);
        }
    });
    // Qt's texts go back to English with the window that asked for Spanish.
    QObject::connect(owner, &QObject::destroyed, [] {
        if (QTranslator *t = spanishQtTexts())
            QCoreApplication::removeTranslator(t);
    });
}
