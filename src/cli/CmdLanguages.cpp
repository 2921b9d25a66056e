// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include "support/Lang.h"

#include <QDir>

#include <algorithm>

namespace {

// The languages the program offers and the files they come from, so that a
// translator (or an installation) can see which files are found and read.
int languages(const QStringList &args)
{
    if (!args.isEmpty())
        return cli::usage(QStringLiteral("usage: qira-cli languages"));
    const TLang lang;
    for (const TLengua &l : lang.FLenguas()) {
        if (!l.Loaded) {
            cli::warn(QDir::toNativeSeparators(l.FileName) + QStringLiteral(": cannot be read"));
            continue;
        }
        const int v = std::max(l.Version, 0);
        const QString version = QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
        cli::out(l.Name + u'\t' + version + u'\t'
                 + (l.FileName == u"*" ? QStringLiteral("built-in") : QDir::toNativeSeparators(l.FileName)));
    }
    return cli::Ok;
}

const cli::CliCommand reg("languages", "",
                          "list the languages offered (name, version, file): the built-in one and the .LNG files "
                          "next to the program and in share/qira-utils/lang",
                          {}, &languages);

} // namespace
