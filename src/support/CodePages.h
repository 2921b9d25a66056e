// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// The 8-bit code pages that lists from other products are written in, and
// how a text of theirs becomes the receiver's Windows-1252.

enum class TCodePage {
    Windows1252,
    Windows1250,
    Windows1251,
    Windows1253,
    Windows1254,
    Iso885915,
    Utf8,
};

constexpr int CodePageCount = 7;

// "windows-1252", "iso-8859-15", "utf-8": the names qira-cli takes.
QString CodePageName(TCodePage page);
// A name above in any letter case; false for anything else.
bool CodePageFromName(const QString &name, TCodePage &page);

// The bytes as characters of the code page. The bytes a code page leaves
// undefined read as the C1 control of the same value; invalid UTF-8 as U+FFFD.
QString DecodeText(QByteArrayView bytes, TCodePage page);
bool IsValidUtf8(QByteArrayView bytes);

// The text in Windows-1252 for a record. A character without a 1252 byte
// becomes its nearest plain letter (ł → l, ő → o, Ş → S) where it has one and
// '?' otherwise; each such character adds one to `replaced`.
QByteArray StoreAnsi(const QString &text, int *replaced = nullptr);
