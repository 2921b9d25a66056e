// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "cli/CliFiles.h"

#include "support/Ansi.h"
#include "support/Lang.h"

namespace {

// The built-in catalogue as a language file, the starting point of a translation.
QByteArray languageTemplate(bool *ok)
{
    QString text;
    // Each entry gets a CR LF, the last one included. The list returned by LoadBuiltIn() is a
    // temporary that the loop keeps alive until it ends.
    for (const QString &line : TLang::LoadBuiltIn())
        text += line + QStringLiteral("\r\n");
    return StringToAnsi(text, ok);
}

int langTemplate(const QStringList &args)
{
    // An empty OUT is treated like a missing one.
    if (args.size() != 1 || args.first().isEmpty())
        return cli::usage(QStringLiteral("usage: qira-cli lang-template OUT"));
    bool ok = true;
    // The conversion is done in memory before OUT is touched, so a text without a Windows-1252
    // form leaves an existing file as it was.
    const QByteArray bytes = languageTemplate(&ok);
    if (!ok)
        return cli::fail(QStringLiteral("the built-in catalogue has a text without a Windows-1252 form"));
    QString error;
    if (!cli::WriteBytes(args.first(), bytes, error))
        return cli::fail(error);
    return cli::Ok;
}

const cli::CliCommand reg("lang-template", "OUT",
                          "write the built-in catalogue as a language file (.LNG), to start a translation", {},
                          &langTemplate);

} // namespace
