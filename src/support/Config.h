// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <functional>

// Channel equality rules and the two merge options, in the fixed order of the
// settings letters and of the rules window's check boxes (1..12).
struct TCompareData {
    bool TvServiceID = true;
    bool TvVideoPid = true;
    bool TvAudioPid = false;
    bool TvPcrPid = false;
    bool TvTxtPid = false;
    bool RadioServiceID = true;
    bool RadioVideoPid = true;
    bool RadioAudioPid = true;
    bool RadioPcrPid = false;
    bool RadioTxtPid = false;
    bool DeduceUpdates = true;
    bool JoinRepeated = true;

    static constexpr int Count = 12;
    // Switch `n` (1..12); out-of-range numbers read as off and are not stored.
    bool Switch(int n) const;
    void SetSwitch(int n, bool on);

    friend bool operator==(const TCompareData &, const TCompareData &) = default;
};

// Twelve letters, "S" for on and "N" for off.
QString CompareDataToStr(const TCompareData &data);
// Switch i is on exactly when letter i is an upper-case "S"; missing letters are off.
TCompareData StrToCompareData(const QString &text);

// Where the settings file lives. The program's folder is used when it is
// writable (portable use); otherwise the user's configuration folder.
struct TConfigFolders {
    QString ProgramFolder;
    QString UserFolder;
    QString BaseName; // file name without ".Ini"
    // Whether a folder accepts new files; empty = try to create one there.
    std::function<bool(const QString &folder)> IsWritable;

    // The program's folder, QStandardPaths::AppConfigLocation, the application name.
    static TConfigFolders Default();
    // The same for a program in `programFolder`. Installed in a prefix
    // (<prefix>/share/qira-utils beside its folder) the program's folder is
    // read but never written, even where it could be (root, a prefix in the
    // user's home): settings belong in the user's folder there.
    static TConfigFolders ForProgram(const QString &programFolder);
};

// The program's persistent settings: language, port, matching rules, the
// hosts of the channel-list service's nine blocks, how many receiver backups
// to keep and whether a write to the receiver is read back by default.
class TConfig {
public:
    TConfig();
    explicit TConfig(const TConfigFolders &folders);
    ~TConfig(); // saves when Modified
    TConfig(const TConfig &) = delete;
    TConfig &operator=(const TConfig &) = delete;

    QString Language = QStringLiteral("Castellano");
    // The file named a language (an empty name names none): otherwise the
    // program starts in the system's language, and the file keeps naming
    // none, so a later change of the system's language is followed.
    bool LanguageStored = false;
    // The user picked a language: from now on the file names it.
    void ChooseLanguage(const QString &name);
    int ComPort = -1; // -1: none stored
    TCompareData CompareData;
    // Host1 .. Host9: where the list service's block n lives ("name",
    // "name:port", "http://..." or "https://..."); empty until the user sets it.
    static constexpr int HostCount = 9;
    std::array<QString, HostCount> Hosts;
    // The newest so many images that crossed the cable are kept ("Backups=").
    static constexpr int DefaultBackupsKept = 100;
    static constexpr int MinBackupsKept = 1;
    static constexpr int MaxBackupsKept = 1000;
    int BackupsKept = DefaultBackupsKept;
    // "Comprobar después de escribir" ticked at first ("Verify=S").
    bool VerifyWrites = false;
    bool Modified = false; // write the file when destroyed

    // The host of block 1..9; empty for other blocks.
    QString Host(int block) const;
    // "Host2" for block 2: the key as the file names it.
    static QString HostKey(int block);

    // Reads the settings file; false (and nothing changed) when there is none
    // or it cannot be read.
    bool Load();
    // Writes the three lines, then the hosts that are set and the backup count
    // and verify choice when they are not the defaults; false when the file
    // cannot be written.
    bool Save();

    // The file Load reads (empty when neither folder has one) and the one Save writes.
    QString ReadFileName() const;
    QString FileName() const;

    // A backup count as typed: digits only, MinBackupsKept..MaxBackupsKept.
    static bool ParseBackupsKept(const QString &text, int &count);

    // The exact bytes Save writes.
    QByteArray ToBytes() const;
    // Applies the key lines of a settings file to this object.
    void FromBytes(const QByteArray &bytes);

private:
    TConfigFolders FFolders;
};

// The global settings. GConfig() creates them on first use from the default
// folders; the main window calls CreateGConfig at start and DestroyGConfig at
// the end (which saves them when they must be).
TConfig &GConfig();
void CreateGConfig(const TConfigFolders &folders = TConfigFolders::Default());
void DestroyGConfig();
