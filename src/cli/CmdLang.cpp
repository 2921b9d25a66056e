#include "cli/Cli.h"

#include "support/Ansi.h"
#include "support/Lang.h"

#include <QSaveFile>

namespace {

// The built-in catalogue as a language file, the starting point of a translation.
QByteArray languageTemplate(bool *ok)
{
    QString text;
    for (const QString &line : TLang::LoadBuiltIn())
        text += line + QStringLiteral("\r\n");
    return StringToAnsi(text, ok);
}

int langTemplate(const QStringList &args)
{
    if (args.size() != 1 || args.first().isEmpty())
        return cli::usage(QStringLiteral("usage: qira-cli lang-template OUT"));
    bool ok = true;
    const QByteArray bytes = languageTemplate(&ok);
    if (!ok)
        return cli::fail(QStringLiteral("the built-in catalogue has a text without a Windows-1252 form"));
    QSaveFile file(args.first());
    if (!file.open(QIODevice::WriteOnly))
        return cli::fail(QStringLiteral("cannot write %1: %2").arg(args.first(), file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return cli::fail(QStringLiteral("cannot write %1: %2").arg(args.first(), why));
    }
    if (!file.commit())
        return cli::fail(QStringLiteral("cannot write %1: %2").arg(args.first(), file.errorString()));
    return cli::Ok;
}

const cli::CliCommand reg("lang-template", "OUT", &langTemplate);

} // namespace
