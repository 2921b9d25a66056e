// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// Command table of qira-cli. Each Cmd*.cpp registers its commands with a static
// CliCommand; main() looks the first argument up here, answers --help from
// the table and refuses, before the command runs, every argument that starts
// with '-' and is not one of its options: such an argument is never taken as
// a file name.
//
// Exit status: 0 success, 1 failure (one line on stderr; a serial port the
// system refuses adds the lines that tell how to get access), 2 usage error.
namespace cli {

enum Exit { Ok = 0, Failed = 1, Usage = 2 };

using Handler = int (*)(const QStringList &args);

struct CliOption {
    const char *Name;  // "--extended"
    const char *Value; // what follows it ("PATH"), null for a flag
    const char *Help;  // one line
    // The value is free text that may start with '-' (a title); any other
    // value that does is refused as a missing value.
    bool FreeValue = false;
    // With this option a command that has `fonts` lays out no text (a CSV),
    // so it runs without Qt Gui and the memory its fonts take.
    bool NoFonts = false;
};

struct CliCommand {
    // `usage`: the arguments after the command's name; `summary`: one line.
    // `fonts`: the command measures or draws text and runs on Qt's offscreen
    // platform (no display needed).
    CliCommand(const char *name, const char *usage, const char *summary, std::initializer_list<CliOption> options,
               Handler handler, bool fonts = false);
};

// One line on stderr (or the lines of `message`), then the exit status.
int fail(const QString &message);
int usage(const QString &message);
// "qira-cli: warning: ..." on stderr; the command goes on.
void warn(const QString &message);
// Plain text on stdout (UTF-8).
void out(const QString &line);

} // namespace cli
