// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Channel names as the matching compares them.

// Blanks removed, a-z upper case, the accented vowels of Windows-1252 to their
// plain upper-case vowel. Everything else (Ã Å Õ Ñ ñ Ç ç, other white space)
// stays as it is.
QByteArray NormalizeName(QByteArrayView name);
// The two names normalise to the same bytes.
bool SameName(QByteArrayView a, QByteArrayView b);
// NormalizeName into `out` (room for `room` bytes); returns the length, which
// never exceeds the input's.
int NormalizeNameInto(QByteArrayView name, char *out, qsizetype room);
