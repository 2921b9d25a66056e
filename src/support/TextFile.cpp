// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextFile.h"

#include "support/Ansi.h"
#include "support/Utils.h"

#include <QStringDecoder>

// Turns the raw bytes of a text file into lines and reads keys and values from them. DecodeText
// gives the string, SplitLines cuts it, and HasKey and KeyValue each look at a single line.
QString DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return text; // declared UTF-8: keep it, with replacement characters
    return AnsiToString(bytes);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one terminator: "a\r\nb" gives "a" and "b" with no empty line between.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString KeyValue(const QString &line)
{
    // Only the first "=" splits, so "A=b=c" gives "b=c".
    const qsizetype eq = line.indexOf(u'=');
    const QString value = eq < 0 ? line : line.mid(eq + 1);
    return TrimLeft(TrimRight(value));
}

bool HasKey(const QString &line, QLatin1String key)
{
    if (line.size() < key.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        char16_t c = line.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        // Only the line is folded, so `key` must be given in upper case.
        if (c != char16_t(uchar(key.at(i).toLatin1())))
            return false;
    }
    return true;
}
