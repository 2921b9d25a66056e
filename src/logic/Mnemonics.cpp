// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/Mnemonics.h"

#include <QSet>

namespace {

// Letters a keyboard gives without a dead key.
bool usable(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QChar folded(QChar c)
{
    return c.toLower();
}

// The part of the text a mnemonic may mark: what comes before a tab.
qsizetype labelEnd(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? text.size() : tab;
}

// Position of the letter the text's "&" marks, -1 when none.
qsizetype markedAt(const QString &text)
{
    const qsizetype end = labelEnd(text);
    for (qsizetype i = 0; i + 1 < end; ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// Where to put the "&" for a free letter: a word's first letter, else any.
qsizetype pick(const QString &text, const QSet<QChar> &taken)
{
    const qsizetype end = labelEnd(text);
    auto free = [&](qsizetype i) { return usable(text.at(i)) && !taken.contains(folded(text.at(i))); };
    for (qsizetype i = 0; i < end; ++i) {
        const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
        if (wordStart && text.at(i) != u'&' && free(i))
            return i;
    }
    for (qsizetype i = 0; i < end; ++i)
        if (free(i))
            return i;
    return -1;
}

} // namespace

QChar MnemonicOf(const QString &text)
{
    const qsizetype at = markedAt(text);
    return at < 0 ? QChar() : folded(text.at(at));
}

QStringList AssignMnemonics(const QStringList &texts)
{
    QStringList out = texts;
    QSet<QChar> taken;
    // The texts' own marks first, in order: a clash leaves the later one unmarked.
    std::vector<bool> done(size_t(texts.size()), false);
    for (qsizetype n = 0; n < out.size(); ++n) {
        const qsizetype at = markedAt(out.at(n));
        if (at < 0)
            continue;
        const QChar letter = folded(out.at(n).at(at));
        if (taken.contains(letter)) {
            out[n].remove(at - 1, 1);
            continue;
        }
        taken.insert(letter);
        done[size_t(n)] = true;
    }
    for (qsizetype n = 0; n < out.size(); ++n) {
        if (done[size_t(n)])
            continue;
        const qsizetype at = pick(out.at(n), taken);
        if (at < 0)
            continue;
        taken.insert(folded(out.at(n).at(at)));
        out[n].insert(at, u'&');
    }
    return out;
}
