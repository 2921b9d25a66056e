// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Settings in a folder of the test's own, so that no test reads or writes the
// user's settings file.

#include "support/Config.h"

#include <QString>
#include <QTemporaryDir>

namespace configfixture {

// The settings folders: the program's folder `program`, taken as writable
// without a probe file, and the user's folder `user` (empty: none).
inline TConfigFolders scratchFolders(const QString &program, const QString &user = QString(),
                                     const QString &baseName = QStringLiteral("qira-utils"))
{
    TConfigFolders f;
    f.ProgramFolder = program;
    f.UserFolder = user;
    f.BaseName = baseName;
    f.IsWritable = [](const QString &) { return true; };
    return f;
}

// The global settings in a temporary folder while this lives, left unmodified
// at the start.
class TScratchSettings {
public:
    TScratchSettings()
    {
        CreateGConfig(scratchFolders(FDir.path()));
        GConfig().Modified = false;
    }
    ~TScratchSettings() { DestroyGConfig(); }
    TScratchSettings(const TScratchSettings &) = delete;
    TScratchSettings &operator=(const TScratchSettings &) = delete;

private:
    QTemporaryDir FDir;
};

} // namespace configfixture
