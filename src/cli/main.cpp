// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "cli/Console.h"

#include "cli/CliFiles.h"

#include "database/OldDataFolder.h"
#include "database/ReceiverBackups.h"
#include "support/Lang.h"
#include "support/RuntimeFolder.h"
#include "support/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {
// The two texts are kept as pointers, so they must outlive the table, as string literals do. With
// fonts set, main creates a QGuiApplication instead of a QCoreApplication.
struct Entry {
    const char *usage;
    const char *summary;
    std::vector<CliOption> options;
    Handler handler;
    bool fonts;
};
// Built on first use, so commands can register from any source file during static initialisation.
// The map is sorted, which puts the command listing in order of name.
std::map<std::string, Entry> &table()
{
    static std::map<std::string, Entry> t;
    return t;
}

// One line per command; each command's --help has the rest.
void printUsage(FILE *to)
{
    std::fprintf(to, "usage: qira-cli COMMAND [ARGS]   (qira-cli COMMAND --help: its arguments and options)\n"
                     "       qira-cli --version\n\ncommands:\n");
    size_t width = 0;
    for (const auto &[name, e] : table())
        width = std::max(width, name.size());
    for (const auto &[name, e] : table())
        std::fprintf(to, "  %-*s  %s\n", int(width), name.c_str(), WithKinds(e.summary).toUtf8().constData());
}

void printCommandUsage(const std::string &name, const Entry &e)
{
    std::printf("usage: qira-cli %s %s\n%s\n", name.c_str(), e.usage, WithKinds(e.summary).toUtf8().constData());
    if (e.options.empty())
        return;
    std::printf("\noptions:\n");
    const auto label = [](const CliOption &o) {
        return std::string(o.Name) + (o.Value ? std::string(" ") + o.Value : std::string());
    };
    size_t width = 0;
    for (const CliOption &o : e.options)
        width = std::max(width, label(o).size());
    for (const CliOption &o : e.options)
        std::printf("  %-*s  %s\n", int(width), label(o).c_str(), WithKinds(o.Help).toUtf8().constData());
}

bool isHelp(const QString &arg)
{
    return arg == u"--help" || arg == u"-h";
}

// Run starts the handler, Help prints the command's usage and ends with Ok, and Refused ends with
// Usage, its message already printed by checkArgs.
enum class Check { Run, Help, Refused };

// Looks at the arguments as the command's options see them; refuses an
// unknown option and an option without its value, before anything runs.
// `end`: where "--" ends the options, or -1.
Check checkArgs(const std::string &name, const Entry &e, const QStringList &args, qsizetype &end)
{
    end = -1;
    const QString hint = QStringLiteral(" (qira-cli %1 --help)").arg(QString::fromStdString(name));
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--") {
            end = i;
            break;
        }
        if (isHelp(arg))
            return Check::Help;
        if (!arg.startsWith(u'-'))
            continue;
        const auto option = std::find_if(e.options.begin(), e.options.end(),
                                         [&](const CliOption &o) { return arg == QLatin1String(o.Name); });
        if (option == e.options.end()) {
            usage(QStringLiteral("%1: unknown option '%2'").arg(QString::fromStdString(name), arg) + hint);
            return Check::Refused;
        }
        if (!option->Value)
            continue;
        if (i + 1 >= args.size() || (!option->FreeValue && args.at(i + 1).startsWith(u'-'))) {
            usage(QStringLiteral("%1 needs %2").arg(arg, QLatin1String(option->Value)) + hint);
            return Check::Refused;
        }
        ++i;
    }
    return Check::Run;
}

// "--" ends the options: what follows is names only. The commands take any
// argument that starts with '-' for an option, so such a name reaches them
// as the same file in the current folder ("./-list.Dat").
QStringList endOptions(QStringList args, qsizetype end)
{
    if (end < 0)
        return args;
    args.removeAt(end);
    for (qsizetype i = end; i < args.size(); ++i)
        if (args.at(i).startsWith(u'-'))
            args[i] = QStringLiteral("./") + args.at(i);
    return args;
}
} // namespace

CliCommand::CliCommand(const char *name, const char *usage, const char *summary,
                       std::initializer_list<CliOption> options, Handler handler, bool fonts)
{
    // Registering a name again replaces its earlier entry.
    table()[name] = Entry{usage, summary, std::vector<CliOption>(options), handler, fonts};
}

// Commands that lay out text need Qt Gui's fonts, never a display.
bool needsFonts(int argc, char **argv)
{
    if (argc < 2)
        return false;
    const auto it = table().find(argv[1]);
    if (it == table().end() || !it->second.fonts)
        return false;
    // The options as checkArgs reads them: a value is never taken for one.
    const std::vector<CliOption> &options = it->second.options;
    for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CliOption &o) { return std::strcmp(argv[i], o.Name) == 0; });
        if (option == options.end())
            continue;
        if (option->NoFonts)
            return false;
        if (option->Value)
            ++i;
    }
    return true;
}

// Returns the status, so a handler can end with "return fail(...)"; usage() works the same way for
// mistakes in the arguments.
int fail(const QString &message)
{
    std::fprintf(stderr, "qira-cli: %s\n", message.toUtf8().constData());
    return Failed;
}

int usage(const QString &message)
{
    std::fprintf(stderr, "qira-cli: %s\n", message.toUtf8().constData());
    return Usage;
}

void warn(const QString &message)
{
    std::fprintf(stderr, "qira-cli: warning: %s\n", message.toUtf8().constData());
}

void out(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace cli

int main(int argc, char **argv)
{
    cli::setupConsole();
    std::unique_ptr<QCoreApplication> app;
    if (cli::needsFonts(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ProvideRuntimeFolder();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("qira-utils"));
    // Named as the program is, so both find the same settings file.
    QCoreApplication::setOrganizationName(QStringLiteral("qira-utils"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        cli::printUsage(stderr);
        return cli::Usage;
    }
    const QString command = args.takeFirst();
    if (command == u"--version") {
        if (!args.isEmpty())
            return cli::usage(QStringLiteral("usage: qira-cli --version"));
        cli::out(VersionAndLicence());
        return cli::Ok;
    }
    // "help COMMAND" as "COMMAND --help".
    const bool help = cli::isHelp(command) || command == u"help";
    if (help && args.isEmpty()) {
        cli::printUsage(stdout);
        return cli::Ok;
    }
    const QString name = help ? args.first() : command;
    const auto it = cli::table().find(name.toStdString());
    if (it == cli::table().end()) {
        std::fprintf(stderr, "qira-cli: unknown command '%s'\n", name.toUtf8().constData());
        cli::printUsage(stderr);
        return cli::Usage;
    }
    if (help && args.size() > 1)
        return cli::usage(QStringLiteral("usage: qira-cli help COMMAND"));
    qsizetype end = -1;
    const cli::Check check = help ? cli::Check::Help : cli::checkArgs(it->first, it->second, args, end);
    if (check == cli::Check::Help) {
        cli::printCommandUsage(it->first, it->second);
        return cli::Ok;
    }
    if (check == cli::Check::Refused)
        return cli::Usage;
    // The backups a read or write stores go where the program looks for them,
    // and no more of them are let go than the program would.
    MoveOldDataFolder();
    TReceiverBackups::SetKeptCount(cli::StoredBackupsKept());
    // Catalogue texts (report titles, port messages) come in the system's
    // language when there is a language file for it, as in the program.
    CreateGLang();
    GLang().SetLanguage(GLang().StartLanguage(QLocale::system().uiLanguages()));
    const int code = it->second.handler(cli::endOptions(args, end));
    DestroyGLang();
    return code;
}
