// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QString>

// The texts of record fields as every list, editor and comparison shows them.

// Orbital position in tenths of a degree as the editor shows it: "19.2",
// "0.0", "180.0"; values above the valid range are shown as they are.
QString AngleText(quint16 angle);
// 192 -> "19.2°", 5 -> "0.5°": tenths of a degree, never the locale's separator.
QString DegreesText(quint16 angle);
// "12663V": frequency and the polarisation letter in upper case.
QString FrequencyText(const TTransponderRec &tp);
// A one-letter field as shown (DiSEqC port, polarisation): ASCII upper case,
// empty when the field holds none.
QString UpperLetterText(char c);
// The record's satellite name, empty when there is none.
QString SateliteName(const TSateliteRec *sat);
// Display text of a voltage or tone switch field: upper case, "N" is shown as
// message 1101 ("Normal").
QString SwitchText(const QByteArray &value);
