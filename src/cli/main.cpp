#include "cli/Cli.h"

#include "support/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace cli {

namespace {
struct Entry {
    const char *usage;
    Handler handler;
    bool fonts;
};
std::map<std::string, Entry> &table()
{
    static std::map<std::string, Entry> t;
    return t;
}

void printUsage(FILE *to)
{
    std::fprintf(to, "usage: qira-cli COMMAND [ARGS]\n       qira-cli --version\n\ncommands:\n");
    for (const auto &[name, e] : table())
        std::fprintf(to, "  %s %s\n", name.c_str(), e.usage);
}
} // namespace

CliCommand::CliCommand(const char *name, const char *usage, Handler handler, bool fonts)
{
    table()[name] = Entry{usage, handler, fonts};
}

// Commands that lay out text need Qt Gui's fonts, never a display.
bool needsFonts(int argc, char **argv)
{
    if (argc < 2)
        return false;
    const auto it = table().find(argv[1]);
    return it != table().end() && it->second.fonts;
}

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

void out(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace cli

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (cli::needsFonts(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        cli::out(VersionText());
        return cli::Ok;
    }
    if (command == u"--help" || command == u"-h" || command == u"help") {
        cli::printUsage(stdout);
        return cli::Ok;
    }
    const auto it = cli::table().find(command.toStdString());
    if (it == cli::table().end()) {
        std::fprintf(stderr, "qira-cli: unknown command '%s'\n", command.toUtf8().constData());
        cli::printUsage(stderr);
        return cli::Usage;
    }
    return it->second.handler(args);
}
