#pragma once

#include <QString>
#include <QStringList>

// Command table of qira-cli. Each Cmd*.cpp registers its commands with a static
// CliCommand; main() looks the first argument up here.
//
// Exit status: 0 success, 1 failure (one line on stderr), 2 usage error.
namespace cli {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

using Handler = int (*)(const QStringList &args);

struct CliCommand {
    // `fonts`: the command measures or draws text and runs on Qt's offscreen
    // platform (no display needed).
    CliCommand(const char *name, const char *usage, Handler handler, bool fonts = false);
};

// One line on stderr, then the exit status.
int fail(const QString &message);
int usage(const QString &message);
// Plain text on stdout (UTF-8).
void out(const QString &line);

} // namespace cli
