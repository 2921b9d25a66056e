// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/RecordText.h"

#include "support/Ansi.h"
#include "support/Lang.h"
#include "support/Utils.h"

// Builds display text from record fields with plain digits and ASCII upper-casing, so the locale
// has no say. DegreesText extends AngleText, and FrequencyText appends the letter from
// UpperLetterText.
QString AngleText(quint16 angle)
{
    return QString::number(angle / 10) + u'.' + QString::number(angle % 10);
}

QString UpperLetterText(char c)
{
    if (!c)
        return QString();
    return AnsiToString(AsciiUpper(QByteArray(1, c)));
}

QString SateliteName(const TSateliteRec *sat)
{
    return sat ? AnsiToString(sat->Name) : QString();
}

QString DegreesText(quint16 angle)
{
    // The degree sign, not the ordinal indicator that looks like it.
    return AngleText(angle) + u'\u00B0';
}

QString FrequencyText(const TTransponderRec &tp)
{
    return QString::number(tp.Frequency) + UpperLetterText(tp.Polar);
}

QString SwitchText(const QByteArray &value)
{
    const QByteArray up = AsciiUpper(value);
    // Upper-casing comes first, so a stored "n" matches too; other values bypass the catalogue.
    if (up == "N")
        return LangText(1101);
    return QString::fromLatin1(up);
}
