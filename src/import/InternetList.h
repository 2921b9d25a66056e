// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// The channel-list service: one SDX list per orbital position, fetched from
// "<host of block b>/_data/<code>.sdx". A position code is four digits of
// tenths of a degree: east as it is (0000 to 1800), west as 3600 minus the
// tenths (30.0 W is 3300). The block (1 to 9) picks one of nine hosts, which
// the settings hold (Host1 to Host9).

struct TInternetSat {
    const char *Name;
    int Code;
    int Block;
};

// The built-in satellites, in the order the download window lists them
// (duplicated positions included: two names for one place in the sky).
inline constexpr int InternetSatCount = 44;
extern const TInternetSat InternetSats[InternetSatCount];
// The row the window selects first (Astra, 19.2 E).
inline constexpr int DefaultInternetSat = 6;

inline constexpr int MaxPositionCode = 3600;

// The block whose host serves a position code.
int AutoBlock(int code);
// Four digits with leading zeros: 192 -> "0192".
QString CodeText(int code);
// The list item of a row: name, degrees with one decimal and the direction
// (messages 1608 "Este", 1609 "Oeste"): "Astra 19.2° Este", "Thor 2,3 .8° Oeste".
QString InternetItemText(const TInternetSat &sat);
// Degrees of a code as the list shows them ("19.2", ".8", "180.0"), and
// whether the code lies west.
QString CodeDegrees(int code, bool *west = nullptr);

// The code of a typed position: degrees 0.0 to 180.0 with one decimal at most
// ("19.2", "5", " 5.0"); a field of blanks (and its point) counts as 0. False
// when the text is no such position.
bool TypedCode(const QString &degrees, bool west, int &code);
// A position as qira-cli takes it: degrees and a direction letter ("19.2E",
// "30w", "0.8 W"), or four digits of a code ("0192", up to 3600).
bool ParsePosition(const QString &text, int &code);

// The address of a code's list on a host: "name", "name:port",
// "http://name[:port]" or "https://name[:port]" (a bare name is http), a
// final "/" allowed. False with a one-line reason for anything else.
bool ListAddress(const QString &host, int code, QUrl &url, QString &error);
// A host as the settings take it: empty (the block has none) or one that
// ListAddress accepts. False with ListAddress's reason otherwise.
bool HostSettingAcceptable(const QString &host, QString &error);
