// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Config.h"

#include "support/Ansi.h"
#include "support/FileIO.h"
#include "support/ProgramFolder.h"
#include "support/TextFile.h"
#include "support/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

namespace {

// A settings file is three short lines; anything beyond this is not ours.
constexpr qint64 MaxSettingsBytes = 1 << 20;

bool TCompareData::*const Switches[TCompareData::Count] = {
    &TCompareData::TvServiceID,    &TCompareData::TvVideoPid,    &TCompareData::TvAudioPid,
    &TCompareData::TvPcrPid,       &TCompareData::TvTxtPid,      &TCompareData::RadioServiceID,
    &TCompareData::RadioVideoPid,  &TCompareData::RadioAudioPid, &TCompareData::RadioPcrPid,
    &TCompareData::RadioTxtPid,    &TCompareData::DeduceUpdates, &TCompareData::JoinRepeated,
};

bool probeWritable(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // Permission bits do not tell (root, read-only mounts, ACLs): try it.
    QTemporaryFile probe(folder + QStringLiteral("/.qira-write-test-XXXXXX"));
    return probe.open();
}

} // namespace

bool TCompareData::Switch(int n) const
{
    if (n < 1 || n > Count)
        return false;
    return this->*Switches[n - 1];
}

void TCompareData::SetSwitch(int n, bool on)
{
    if (n >= 1 && n <= Count)
        this->*Switches[n - 1] = on;
}

QString CompareDataToStr(const TCompareData &data)
{
    QString out;
    for (int n = 1; n <= TCompareData::Count; ++n)
        out += data.Switch(n) ? u'S' : u'N';
    return out;
}

TCompareData StrToCompareData(const QString &text)
{
    TCompareData data;
    for (int n = 1; n <= TCompareData::Count; ++n)
        data.SetSwitch(n, n <= text.size() && text.at(n - 1) == u'S');
    return data;
}

TConfigFolders TConfigFolders::Default()
{
    return ForProgram(QCoreApplication::applicationDirPath());
}

TConfigFolders TConfigFolders::ForProgram(const QString &programFolder)
{
    TConfigFolders f;
    f.ProgramFolder = programFolder;
    if (RunsInstalled(programFolder))
        f.IsWritable = [](const QString &) { return false; };
    f.BaseName = QCoreApplication::applicationName();
    if (f.BaseName.isEmpty())
        f.BaseName = QStringLiteral("qira-utils");
    // One folder named after the program: AppConfigLocation would add the
    // organisation's name too (qira-utils/qira-utils).
    f.UserFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + f.BaseName;
    return f;
}

TConfig::TConfig() : TConfig(TConfigFolders::Default()) {}

TConfig::TConfig(const TConfigFolders &folders) : FFolders(folders)
{
    Modified = !Load();
}

TConfig::~TConfig()
{
    if (Modified)
        Save();
}

namespace {
struct Candidates {
    QString program, user;
    bool programExists = false, userExists = false, programWritable = false;
};

Candidates candidates(const TConfigFolders &f)
{
    Candidates c;
    const QString name = f.BaseName + QStringLiteral(".Ini");
    if (!f.ProgramFolder.isEmpty()) {
        c.program = ExcludeTrailingSeparator(f.ProgramFolder) + u'/' + name;
        c.programExists = QFileInfo(c.program).isFile();
        c.programWritable = f.IsWritable ? f.IsWritable(f.ProgramFolder) : probeWritable(f.ProgramFolder);
    }
    if (!f.UserFolder.isEmpty()) {
        c.user = ExcludeTrailingSeparator(f.UserFolder) + u'/' + name;
        c.userExists = QFileInfo(c.user).isFile();
    }
    return c;
}
} // namespace

// Next to the program when that folder is writable and holds the file (or no
// file exists anywhere yet); otherwise the user's folder. A read-only program
// folder may still provide the first settings, but they are saved to the user's
// folder and read from there from then on.
QString TConfig::ReadFileName() const
{
    const Candidates c = candidates(FFolders);
    if (c.programExists && c.programWritable)
        return c.program;
    if (c.userExists)
        return c.user;
    if (c.programExists)
        return c.program;
    return QString();
}

QString TConfig::FileName() const
{
    const Candidates c = candidates(FFolders);
    if (c.programExists && c.programWritable)
        return c.program;
    if (c.userExists || !c.programWritable || c.program.isEmpty())
        return c.user;
    return c.program;
}

bool TConfig::Load()
{
    const QString name = ReadFileName();
    QByteArray bytes;
    if (name.isEmpty() || ReadRegularFile(name, MaxSettingsBytes, TFileLimit::Head, bytes) != TFileError::None)
        return false;
    FromBytes(bytes);
    return true;
}

QString TConfig::Host(int block) const
{
    return block >= 1 && block <= HostCount ? Hosts[size_t(block - 1)] : QString();
}

QString TConfig::HostKey(int block)
{
    return QStringLiteral("Host") + QString::number(block);
}

namespace {
// "HOST1=" .. "HOST9=" at the start of a line (blanks before the '='
// allowed): the block, else 0. "Host10=" names no block, not block 1.
int hostLine(const QString &line)
{
    if (!HasKey(line, QLatin1String("HOST")) || line.size() < 5)
        return 0;
    const QChar digit = line.at(4);
    if (digit < u'1' || digit > u'9')
        return 0;
    const qsizetype equals = line.indexOf(u'=', 5);
    if (equals < 0 || !line.mid(5, equals - 5).trimmed().isEmpty())
        return 0;
    return digit.unicode() - '0';
}
} // namespace

void TConfig::FromBytes(const QByteArray &bytes)
{
    const QStringList lines = SplitLines(DecodeText(bytes));
    for (const QString &line : lines) {
        if (HasKey(line, QLatin1String("LANGUAGE"))) {
            Language = KeyValue(line);
            LanguageStored = !Language.isEmpty();
        }
        else if (HasKey(line, QLatin1String("COMPORT")))
            ComPort = SafeStrToInt(KeyValue(line));
        else if (HasKey(line, QLatin1String("COMPAREDATA")))
            CompareData = StrToCompareData(KeyValue(line));
        else if (const int block = hostLine(line))
            Hosts[size_t(block - 1)] = KeyValue(line);
        else if (HasKey(line, QLatin1String("BACKUPS"))) {
            // A count the window would refuse leaves the one in force.
            int count = 0;
            if (ParseBackupsKept(KeyValue(line), count))
                BackupsKept = count;
        }
        else if (HasKey(line, QLatin1String("VERIFY")))
            VerifyWrites = KeyValue(line) == u"S";
    }
}

bool TConfig::ParseBackupsKept(const QString &text, int &count)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](QChar c) { return IsDigit(c); }))
        return false;
    const int n = t.toInt();
    if (n < MinBackupsKept || n > MaxBackupsKept)
        return false;
    count = n;
    return true;
}

void TConfig::ChooseLanguage(const QString &name)
{
    Language = name;
    LanguageStored = !name.isEmpty();
    Modified = true;
}

QByteArray TConfig::ToBytes() const
{
    QString text = QStringLiteral("Language=") + (LanguageStored ? Language : QString()) + QStringLiteral("\r\nComport=")
        + QString::number(ComPort) + QStringLiteral("\r\nCompareData=")
        + CompareDataToStr(CompareData) + QStringLiteral("\r\n");
    // Only the hosts that are set: a file without them stays as it always was.
    for (int block = 1; block <= HostCount; ++block)
        if (!Host(block).isEmpty())
            text += HostKey(block) + u'=' + Host(block) + QStringLiteral("\r\n");
    if (BackupsKept != DefaultBackupsKept)
        text += QStringLiteral("Backups=") + QString::number(BackupsKept) + QStringLiteral("\r\n");
    if (VerifyWrites)
        text += QStringLiteral("Verify=S\r\n");
    bool ok = true;
    const QByteArray ansi = StringToAnsi(text, &ok);
    // A language name from a UTF-8 language file may have no Windows-1252 form,
    // and rare 1252 bytes ("Ã±") read as UTF-8: write UTF-8 then, which the
    // reader recognises.
    if (ok && (DecodeText(ansi) == text))
        return ansi;
    return text.toUtf8();
}

bool TConfig::Save()
{
    const QString name = FileName();
    if (name.isEmpty())
        return false;
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (WriteRegularFile(name, ToBytes()) != TFileError::None)
        return false;
    Modified = false;
    return true;
}

namespace {
TConfig *gConfig = nullptr;
}

TConfig &GConfig()
{
    if (!gConfig)
        gConfig = new TConfig();
    return *gConfig;
}

void CreateGConfig(const TConfigFolders &folders)
{
    DestroyGConfig();
    gConfig = new TConfig(folders);
}

void DestroyGConfig()
{
    delete gConfig;
    gConfig = nullptr;
}
