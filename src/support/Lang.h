// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <type_traits>

// The message catalogue. Every text the user sees comes from here by number.

// The text of message `number` (0..9999) in the current language, else the
// built-in Spanish text, else empty. Works before the catalogue is created
// (built-in texts) and for any number (empty outside 0..9999).
QString LangText(int number);

// Catalogue text with its printf-style placeholders ("%d", "%s", "%u", "%i",
// "%x") replaced in order by `args`. The substitution is done here, never by a
// printf-style function, so a translated text cannot crash the program.
QString LangFormat(int number, std::initializer_list<QString> args);
QString FormatText(const QString &pattern, const QStringList &args);

// One language: the built-in one (FileName "*") or a ".LNG" file.
struct TLengua {
    QString Name;     // LANG value, else the file name without extension
    int Version = 0;  // VER value (version times 100)
    bool Loaded = false;
    QString FileName; // full path, "*" for the built-in table
    QStringList Lines; // every line as read
    QString Author;

    // Values of the COMMENT lines, in file order.
    QStringList Comments() const;
};

// Texts of one language, one slot per message number.
struct TLangTexts {
    QList<QString> Text;
    QList<bool> Present;
    // The numbers whose slot is Present, so that clearing touches only those.
    QList<int> Numbers;
    TLangTexts();
    void clear();
};

// A registered translate callback.
struct TTask {
    QObject *Owner = nullptr;
    QByteArray Method; // identity of the method; empty for a plain callable
    std::function<void()> Call;
    QMetaObject::Connection OwnerGone;
};

// Folders searched for ".LNG" files: the program's folder, then the
// installed one (InstalledLanguageFolder).
QStringList LanguageFolders();

class TLang {
public:
    static constexpr int MaxMessage = 9999;
    // Larger language files are read up to here (whole lines only).
    static constexpr qint64 MaxFileBytes = 1 << 20;

    // Lists and loads the languages of `folders`, then selects the built-in one.
    explicit TLang(const QStringList &folders = LanguageFolders());
    ~TLang();
    TLang(const TLang &) = delete;
    TLang &operator=(const TLang &) = delete;

    // Known languages; item 0 is the built-in one. Only Loaded ones are offered.
    const QList<TLengua> &FLenguas() const { return Lenguas; }
    // Index of the current language, -1 before the first selection.
    int FCurrent() const { return Current; }

    // Makes a language current and runs every callback; true when it changed.
    // An unknown or unloaded language is refused (false).
    bool SetLanguage(int index);
    QString GetText(int number) const;

    // The language to start in when the settings name none. `uiLanguages` are
    // the system's preferred languages, best first (BCP 47 tags as
    // QLocale::uiLanguages gives them: "en-GB", "de"). The first of them that
    // is Spanish gives the built-in language; the first that a loaded file's
    // Name matches, in any letter case, as the language's English name
    // ("English"), its own name ("Deutsch") or its ISO 639 code ("en") gives
    // that file. 0 when none does.
    int StartLanguage(const QStringList &uiLanguages) const;

    // Registers a translate callback and calls it once at once. A second
    // registration of the same window method (or, for a plain callable, of the
    // same owner) is ignored. The callback goes away with its owner.
    template <class T> void AddTranslator(T *window, void (T::*method)())
    {
        static_assert(std::is_base_of_v<QObject, T>, "translators are windows");
        addTask(window, methodKey(method), [window, method] { (window->*method)(); });
    }
    void AddTranslator(QObject *owner, std::function<void()> callback);
    template <class T> void RemoveTranslator(T *window, void (T::*method)())
    {
        removeTask(window, methodKey(method));
    }
    // Removes every callback of `owner`.
    void RemoveTranslator(QObject *owner);
    int TranslatorCount() const { return int(FTasks.size()); }
    // Calls every registered callback in registration order.
    void TranslateAll();

    // The built-in table as language-file lines.
    static QStringList LoadBuiltIn();
    // Reads one language from file bytes: Lines and the VER, LANG, AUTHOR keys.
    static void ParseLanguage(const QByteArray &bytes, TLengua &lengua);
    // Scans lines for the VER, LANG and AUTHOR keys.
    static void ReadKeys(TLengua &lengua);
    // The message texts of a language's lines.
    static void BuildIndex(const QStringList &lines, TLangTexts &texts);

private:
    void FindLanguages(const QStringList &folders);
    bool LoadLanguage(int index);
    void addTask(QObject *owner, const QByteArray &method, std::function<void()> call);
    void removeTask(QObject *owner, const QByteArray &method);
    // Index of the callback registered for owner and method, -1 when none.
    qsizetype findTask(QObject *owner, const QByteArray &method) const;
    template <class M> static QByteArray methodKey(M method)
    {
        return QByteArray(reinterpret_cast<const char *>(&method), sizeof(method));
    }

    QList<TLengua> Lenguas;
    TLangTexts FTexts;
    TLangTexts FDefaultTexts;
    QList<TTask> FTasks;
    int Current = -1;
};

// The global catalogue. GLang() creates it on first use from LanguageFolders();
// the main window calls CreateGLang at start and DestroyGLang at the end.
// LangText never creates it: before creation it gives the built-in texts.
TLang &GLang();
void CreateGLang(const QStringList &folders = LanguageFolders());
void DestroyGLang();
