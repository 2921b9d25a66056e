// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Utils.h"

#include <QDir>
#include <QRegularExpression>

#include <limits>

namespace {

// Parses numbers, trims text, takes file names apart and lists folders, without keeping any state.
// Both SafeStrToInt versions end in SafeStrToInt64, so the number syntax is decided in one place,
// and the extension functions all rest on extensionStart.
bool isBlank(char c) { return c == ' '; }
bool isLeadingJunk(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

qint64 SafeStrToInt64(const QByteArray &text, qint64 def)
{
    const QByteArray t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < t.size() && t[i] == '$') {
        hex = true;
        ++i;
    }
    // A lone sign or "$" has no digits and counts as malformed.
    if (i >= t.size())
        return def;
    // Accumulate as unsigned so that no step can overflow a signed value.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    const unsigned base = hex ? 16 : 10;
    quint64 value = 0;
    for (; i < t.size(); ++i) {
        const int d = hex ? hexValue(t[i]) : (IsDigit(t[i]) ? t[i] - '0' : -1);
        if (d < 0)
            return def;
        // Tests before multiplying, so value * base + d cannot pass the limit. With the positive
        // limit 9223372036854775807 and value 922337203685477580, a last digit 7 is accepted,
        // while 8 lowers the quotient to 922337203685477579 and gives `def`.
        if (value > (limit - unsigned(d)) / base)
            return def;
        value = value * base + unsigned(d);
    }
    // The magnitude of the smallest qint64 does not fit a positive qint64, so that value is
    // returned directly instead of being negated.
    if (negative)
        return value == quint64(std::numeric_limits<qint64>::max()) + 1
                   ? std::numeric_limits<qint64>::min()
                   : -qint64(value);
    return qint64(value);
}

int SafeStrToInt(const QByteArray &text, int def)
{
    // The smallest qint64 marks a failed parse. It lies outside the range of int, so no valid
    // result is lost: "$FFFFFFFF" parses as 4294967295 and is refused by the upper bound.
    const qint64 v = SafeStrToInt64(text, qint64(std::numeric_limits<qint64>::min()));
    if (v == std::numeric_limits<qint64>::min() || v < std::numeric_limits<int>::min()
        || v > std::numeric_limits<int>::max())
        return def;
    return int(v);
}

int SafeStrToInt(const QString &text, int def)
{
    // Only ASCII can form a number; anything else makes the text malformed.
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return def;
    return SafeStrToInt(text.toLatin1(), def);
}

QByteArray TrimRight(const QByteArray &text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text[n - 1]))
        --n;
    return text.left(n);
}

QString TrimRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

QByteArray TrimLeft(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && isLeadingJunk(text[i]))
        ++i;
    return text.mid(i);
}

QString TrimLeft(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\n'))
        ++i;
    return text.mid(i);
}

namespace {
// Index of the dot that starts the extension, or -1. A dot before the last separator belongs to a
// folder: "a.b/c" has its dot at 1 and its slash at 3, so there is no extension. With no separator
// the slash index is -1, so ".dat" counts as all extension.
qsizetype extensionStart(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > slash ? dot : -1;
}
} // namespace

QString ChangeFileExt(const QString &fileName, const QString &ext)
{
    const qsizetype dot = extensionStart(fileName);
    return (dot < 0 ? fileName : fileName.left(dot)) + ext;
}

QString ExtractFileExt(const QString &fileName)
{
    const qsizetype dot = extensionStart(fileName);
    return dot < 0 ? QString() : fileName.mid(dot);
}

// Compares the last extension only: "a.tar.gz" matches ".gz" but not ".tar.gz". An empty `ext`
// matches a name without a dot.
bool HasExt(const QString &fileName, const QString &ext)
{
    return ExtractFileExt(fileName).compare(ext, Qt::CaseInsensitive) == 0;
}

QString ExcludeTrailingSeparator(const QString &folder)
{
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        return folder.left(folder.size() - 1);
    return folder;
}

QString TempFolder()
{
    return ExcludeTrailingSeparator(QDir::tempPath());
}

QStringList FilesMatching(const QString &folder, const QString &mask)
{
    // Match ourselves: the mask must ignore letter case on every file system.
    QStringList out;
    // The converted wildcard is anchored, so the mask must cover the whole name: "*.LNG" takes
    // "es.lng" but not "es.lng.bak".
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                                QRegularExpression::CaseInsensitiveOption);
    // A folder that does not exist gives an empty list, and so an empty result.
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase);
    for (const QString &name : all)
        if (re.match(name).hasMatch())
            out << name;
    return out;
}

QByteArray AsciiUpper(const QByteArray &text)
{
    // Bytes outside a to z stay as they are, so multi-byte UTF-8 characters survive.
    QByteArray out = text;
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}
