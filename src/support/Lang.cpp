// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Lang.h"

#include "support/LangTable.h"
#include "support/FileIO.h"
#include "support/ProgramFolder.h"
#include "support/TextFile.h"
#include "support/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

// ---- formatting -------------------------------------------------------------

QString FormatText(const QString &pattern, const QStringList &args)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const QChar k = pattern.at(i + 1);
            if (k == u'd' || k == u's' || k == u'u' || k == u'i' || k == u'x') {
                // A placeholder with no argument left vanishes, yet still uses up its turn;
                // surplus arguments are ignored. The letter after the percent sign does not format
                // anything, since the arguments are already text. A pair of percent signs is no
                // escape: "%%d" with "7" gives "%7".
                if (next < args.size())
                    out += args.at(next);
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString LangFormat(int number, std::initializer_list<QString> args)
{
    return FormatText(LangText(number), QStringList(args));
}

// ---- languages ----------------------------------------------------------------

QStringList TLengua::Comments() const
{
    QStringList out;
    for (const QString &line : Lines)
        if (HasKey(line, QLatin1String("COMMENT")))
            out << KeyValue(line);
    return out;
}

TLangTexts::TLangTexts()
{
    clear();
}

// Relies on Numbers listing every slot marked Present: a slot missing from it would keep its old
// text through the quick path.
void TLangTexts::clear()
{
    // Emptying the slots in use keeps the 10 000 slots themselves: a language
    // file of ten lines then costs ten slots, not a new table.
    if (Text.size() == TLang::MaxMessage + 1 && Present.size() == TLang::MaxMessage + 1) {
        for (const int n : std::as_const(Numbers)) {
            Text[n] = QString();
            Present[n] = false;
        }
        Numbers.clear();
        return;
    }
    Text = QList<QString>(TLang::MaxMessage + 1);
    Present = QList<bool>(TLang::MaxMessage + 1, false);
    Numbers.clear();
}

QStringList LanguageFolders()
{
    // The program's path is known only once the application object exists; before that there are
    // no folders to search.
    if (!QCoreApplication::instance())
        return {};
    const QString bin = QCoreApplication::applicationDirPath();
    QStringList folders{bin};
    const QString shared = InstalledLanguageFolder(bin);
    // The program's folder stays first because FindLanguages keeps the first file of a given name.
    // The shared folder is added only when it differs, so one folder is not listed twice.
    if (shared != QDir::cleanPath(bin))
        folders << shared;
    return folders;
}

QStringList TLang::LoadBuiltIn()
{
    int count = 0;
    const char *const *lines = BuiltInLangLines(&count);
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(lines[i]);
    return out;
}

// When a key is repeated, the last line wins. Name keeps the value the caller gave it when LANG=
// is absent or empty, which is how a file falls back to its file name.
void TLang::ReadKeys(TLengua &lengua)
{
    for (const QString &line : std::as_const(lengua.Lines)) {
        if (HasKey(line, QLatin1String("VER"))) {
            lengua.Version = SafeStrToInt(KeyValue(line));
        } else if (HasKey(line, QLatin1String("LANG"))) {
            // An empty name would give a menu item without a caption.
            const QString name = KeyValue(line);
            if (!name.isEmpty())
                lengua.Name = name;
        } else if (HasKey(line, QLatin1String("AUTHOR"))) {
            lengua.Author = KeyValue(line);
        }
    }
}

void TLang::ParseLanguage(const QByteArray &bytes, TLengua &lengua)
{
    lengua.Lines = SplitLines(DecodeText(bytes));
    ReadKeys(lengua);
}

namespace {
// Characters 1 to 4 as a decimal number; 0 when they are not all digits (so
// "12 x" is message 0, as the file format has it).
int messageNumber(const QString &line)
{
    // Shorter lines count with the digits they have: "12" is 12, and "0012=Text" is 12 too.
    const qsizetype n = std::min<qsizetype>(line.size(), 4);
    int value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!IsDigit(line.at(i)))
            return 0;
        value = value * 10 + (line.at(i).unicode() - u'0');
    }
    return value;
}
} // namespace

void TLang::BuildIndex(const QStringList &lines, TLangTexts &texts)
{
    texts.clear();
    for (const QString &line : lines) {
        // Without this test a key line such as "LANG=..." would come back from messageNumber as 0
        // and overwrite message 0.
        if (line.isEmpty() || !IsDigit(line.at(0)))
            continue;
        const int number = messageNumber(line);
        if (number < 0 || number > MaxMessage)
            continue;
        // The text starts after four digits and one separator, whatever that character is:
        // "0012=Abrir" stores "Abrir" under 12. A line with nothing there still marks the message
        // as present, so GetText returns an empty text instead of the built-in one. For a repeated
        // number the last text wins, while Numbers gets it once.
        texts.Text[number] = line.mid(5);
        if (!texts.Present.at(number)) {
            texts.Present[number] = true;
            texts.Numbers.append(number);
        }
    }
}

TLang::TLang(const QStringList &folders)
{
    // The search must come first: it loads entry 0 and fills FDefaultTexts, which SetLanguage(0)
    // then copies.
    FindLanguages(folders);
    SetLanguage(0);
}

// Owners may outlive the catalogue. Their destroyed signals would otherwise call RemoveTranslator
// on an object that is gone.
TLang::~TLang()
{
    for (const TTask &task : std::as_const(FTasks))
        QObject::disconnect(task.OwnerGone);
}

void TLang::FindLanguages(const QStringList &folders)
{
    Lenguas.clear();
    TLengua builtIn;
    // The asterisk marks the built-in language for LoadLanguage. It has to be entry 0, as index 0
    // means the built-in texts throughout this class.
    builtIn.FileName = QStringLiteral("*");
    Lenguas << builtIn;

    QStringList seenNames;
    QStringList seenPaths;
    for (const QString &f : folders) {
        if (f.isEmpty())
            continue;
        const QString folder = ExcludeTrailingSeparator(f);
        for (const QString &name : FilesMatching(folder, QStringLiteral("*.LNG"))) {
            const QString path = folder + u'/' + name;
            // The canonical path resolves links, so one file reached under two names is offered
            // once.
            const QString canonical = QFileInfo(path).canonicalFilePath();
            // The same language in both folders: the program's folder wins.
            if (seenNames.contains(name, Qt::CaseInsensitive) || seenPaths.contains(canonical))
                continue;
            seenNames << name;
            seenPaths << canonical;
            TLengua lengua;
            lengua.FileName = path;
            lengua.Name = ChangeFileExt(name, QString());
            Lenguas << lengua;
        }
    }
    for (int i = 0; i < Lenguas.size(); ++i)
        LoadLanguage(i);
    // A file whose LANG= repeats a name already offered (the built-in
    // language's, or another file's; a translation begun from the template
    // still says Castellano) is offered under its file name as well, so that
    // the menu and the stored setting can tell the two apart.
    QStringList names;
    // The index moves on only when an entry stays, because a removal slides the next one into its
    // place. For example, fr.LNG with LANG=Castellano becomes "Castellano (fr)", and is dropped if
    // that name is taken as well. Files that failed to load stay in the list unnamed here, and
    // SetLanguage refuses them.
    for (qsizetype i = 0; i < Lenguas.size();) {
        TLengua &l = Lenguas[i];
        if (l.Loaded && names.contains(l.Name, Qt::CaseInsensitive)) {
            l.Name += QStringLiteral(" (") + ChangeFileExt(QFileInfo(l.FileName).fileName(), QString()) + u')';
            if (names.contains(l.Name, Qt::CaseInsensitive)) {
                Lenguas.removeAt(i);
                continue;
            }
        }
        if (l.Loaded)
            names << l.Name;
        ++i;
    }
}

bool TLang::LoadLanguage(int index)
{
    TLengua &lengua = Lenguas[index];
    if (lengua.FileName == u"*") {
        lengua.Name = QStringLiteral("Castellano");
        lengua.Lines = LoadBuiltIn();
        ReadKeys(lengua);
    } else {
        QByteArray bytes;
        // The extra byte tells a file that is too long from one of exactly MaxFileBytes.
        if (ReadRegularFile(lengua.FileName, MaxFileBytes + 1, TFileLimit::Head, bytes) != TFileError::None)
            return false;
        if (bytes.size() > MaxFileBytes) {
            // Keep whole lines only.
            bytes.truncate(MaxFileBytes);
            const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
            bytes.truncate(end < 0 ? 0 : end);
        }
        ParseLanguage(bytes, lengua);
    }
    lengua.Loaded = true;
    // Other languages are indexed only when SetLanguage picks them; the built-in index must always
    // be there as the fallback of GetText.
    if (index == 0)
        BuildIndex(lengua.Lines, FDefaultTexts);
    return true;
}

// False means that nothing changed: the language is already current, out of range or not loaded.
bool TLang::SetLanguage(int index)
{
    if (index == Current)
        return false;
    if (index < 0 || index >= Lenguas.size() || !Lenguas.at(index).Loaded)
        return false;
    Current = index;
    if (index == 0)
        FTexts = FDefaultTexts;
    else
        BuildIndex(Lenguas.at(index).Lines, FTexts);
    // Comes last, since the callbacks fetch their texts again and must find the new table in
    // place.
    TranslateAll();
    return true;
}

// The user's order of preference decides: the first tag with a matching language wins, and the
// built-in one is the answer when none matches.
int TLang::StartLanguage(const QStringList &uiLanguages) const
{
    for (const QString &tag : uiLanguages) {
        const QLocale locale(tag);
        const QLocale::Language language = locale.language();
        // "C" and tags Qt does not know name no language.
        if (language == QLocale::C || language == QLocale::AnyLanguage)
            continue;
        if (language == QLocale::Spanish)
            return 0;
        // A file may name itself in several ways: for the tag "fr-FR", "French", "fr" and
        // "français" all match, in any case.
        const QStringList names{QLocale::languageToString(language), QLocale::languageToCode(language),
                                locale.nativeLanguageName(), QLocale(language).nativeLanguageName()};
        for (int i = 1; i < Lenguas.size(); ++i) {
            const TLengua &l = Lenguas.at(i);
            if (l.Loaded && names.contains(l.Name, Qt::CaseInsensitive))
                return i;
        }
    }
    return 0;
}

// A message the current language lacks comes from the built-in one; a number unknown to both, or
// out of range, gives an empty text.
QString TLang::GetText(int number) const
{
    if (number < 0 || number > MaxMessage)
        return QString();
    if (FTexts.Present.at(number))
        return FTexts.Text.at(number);
    return FDefaultTexts.Text.at(number);
}

// ---- translate callbacks ------------------------------------------------------

qsizetype TLang::findTask(QObject *owner, const QByteArray &method) const
{
    for (qsizetype i = 0; i < FTasks.size(); ++i)
        if (FTasks.at(i).Owner == owner && FTasks.at(i).Method == method)
            return i;
    return -1;
}

void TLang::addTask(QObject *owner, const QByteArray &method, std::function<void()> call)
{
    // Owner and method together identify a callback, and a second registration of the same pair is
    // ignored. AddTranslator passes an empty method, so it holds one callback per owner.
    if (findTask(owner, method) >= 0)
        return;
    TTask task;
    task.Owner = owner;
    task.Method = method;
    task.Call = call;
    if (owner) {
        // A window that forgets to unregister must not leave a dangling callback.
        task.OwnerGone = QObject::connect(owner, &QObject::destroyed, [this, owner] {
            RemoveTranslator(owner);
        });
    }
    // Stored before the first call, so a callback that registers itself again is found and
    // ignored. The call below uses the local copy, which survives even if the callback removes its
    // own task.
    FTasks << task;
    if (call)
        call();
}

void TLang::AddTranslator(QObject *owner, std::function<void()> callback)
{
    addTask(owner, QByteArray(), std::move(callback));
}

void TLang::removeTask(QObject *owner, const QByteArray &method)
{
    const qsizetype i = findTask(owner, method);
    if (i < 0)
        return;
    QObject::disconnect(FTasks.at(i).OwnerGone);
    FTasks.removeAt(i);
}

void TLang::RemoveTranslator(QObject *owner)
{
    // Backwards, so that a removal does not shift the entries still to be looked at.
    for (qsizetype i = FTasks.size() - 1; i >= 0; --i) {
        if (FTasks.at(i).Owner == owner) {
            QObject::disconnect(FTasks.at(i).OwnerGone);
            FTasks.removeAt(i);
        }
    }
}

void TLang::TranslateAll()
{
    // A callback may register or remove callbacks: work from a snapshot and
    // skip the ones removed meanwhile.
    const QList<TTask> snapshot = FTasks;
    // A callback added during this loop is not in the snapshot, but addTask has already called it
    // once with the new texts.
    for (const TTask &task : snapshot)
        if (task.Call && findTask(task.Owner, task.Method) >= 0)
            task.Call();
}

// ---- the global catalogue -------------------------------------------------------

namespace {
TLang *gLang = nullptr;

// Built on first use without searching any folder, and kept until the program ends.
const TLang &builtInOnly()
{
    static const TLang lang{QStringList()};
    return lang;
}
} // namespace

TLang &GLang()
{
    if (!gLang)
        gLang = new TLang();
    return *gLang;
}

void CreateGLang(const QStringList &folders)
{
    // Callbacks registered with the old catalogue go with it; their owners must register again
    // with the new one.
    DestroyGLang();
    gLang = new TLang(folders);
}

void DestroyGLang()
{
    TLang *old = gLang;
    // Cleared before the delete, so a LangText call made meanwhile gets the built-in texts and not
    // a half-destroyed catalogue.
    gLang = nullptr;
    delete old;
}

QString LangText(int number)
{
    // Unlike GLang(), a lookup never creates the global catalogue, so texts are available before
    // CreateGLang and after DestroyGLang.
    return gLang ? gLang->GetText(number) : builtInOnly().GetText(number);
}
