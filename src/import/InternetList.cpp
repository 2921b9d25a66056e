// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/InternetList.h"

#include "logic/RecordLogic.h"
#include "support/Lang.h"
#include "support/Utils.h"

#include <algorithm>

// Turns satellite positions into four-digit codes and codes into the addresses of channel lists.
// TypedCode and ParsePosition read a position from text, AutoBlock gives the number of the host
// for a code, and ListAddress joins host and code into a URL; CodeDegrees goes the other way, for
// display. The parsers and ListAddress write their result only on success. The table's blocks
// agree with AutoBlock, and DefaultInternetSat is an index into it, so a row inserted near the top
// shifts the default.
const TInternetSat InternetSats[InternetSatCount] = {
    {"Telecom 2A", 30, 1},
    {"Astra 1A Sirius 2,3", 50, 1},
    {"Eutesat W3A", 70, 1},
    {"Eutelsat W1", 100, 1},
    {"HotBird 1,2,3,4,6", 130, 1},
    {"Eutelsat W2", 160, 1},
    {"Astra", 192, 2},
    {"Afristar", 210, 2},
    {"Eutelsat II-F3", 215, 2},
    {"Astra 1D", 230, 2},
    {"Astra 3A", 235, 2},
    {"Arabsat 2A 2C 2D 3A", 260, 2},
    {"Astra 2A 2B 2D", 282, 2},
    {"Eurobird 1", 285, 2},
    {"Arabsat 2B", 305, 2},
    {"Turksat 1B", 315, 2},
    {"E-Bird", 330, 2},
    {"Eutelsat Sesat,W4", 360, 2},
    {"Paksat 1", 380, 2},
    {"Hellas sat 2", 390, 2},
    {"Express Air", 400, 2},
    {"Turksat 1C", 420, 3},
    {"Eurasiasat 1", 420, 3},
    {"Europe*Star", 450, 3},
    {"TelStar 11", 3225, 9},
    {"Satcom C1", 3225, 9},
    {"Intelsat 903", 3255, 9},
    {"Intelsat 801", 3285, 9},
    {"Hispasat", 3300, 9},
    {"Intelsat 907", 3325, 9},
    {"Intelsat 905", 3355, 9},
    {"NSS 7", 3380, 9},
    {"Intelsat 901", 3420, 9},
    {"Telstar 12", 3450, 9},
    {"Gorizont", 3460, 9},
    {"Atlantic Bird", 3475, 9},
    {"Express 3A", 3490, 9},
    {"Telecom 2D", 3520, 9},
    {"Atlantic Bird 2", 3520, 9},
    {"Nilesat 101,102", 3530, 9},
    {"Atlantic Bird 3", 3550, 9},
    {"Amos 1,2", 3560, 9},
    {"Intelsat 10-02", 3590, 9},
    {"Thor 2,3", 3592, 9},
};

int AutoBlock(int code)
{
    // Lowest code of blocks 9 down to 2, so the order must stay descending. Code 420 fails the
    // first six starts, which brings block from 9 to 3, and passes 410: block 3. A code below 190
    // falls through to block 1.
    static constexpr int from[] = {3150, 2760, 2510, 2000, 1460, 1000, 410, 190};
    int block = 9;
    for (const int start : from) {
        if (code >= start)
            return block;
        --block;
    }
    return 1;
}

QString CodeText(int code)
{
    return QStringLiteral("%1").arg(qBound(0, code, 9999), 4, 10, QLatin1Char('0'));
}

QString CodeDegrees(int code, bool *west)
{
    const bool w = code > MaxAngle;
    if (west)
        *west = w;
    // Code 3592 lies west and gives 3600 - 3592 = 8 tenths, shown as ".8"; 3300 gives 300, shown
    // as "30.0".
    const int tenths = w ? MaxPositionCode - code : code;
    // "#.0": no digit before the point when the whole degrees are 0.
    const int whole = tenths / 10;
    return (whole ? QString::number(whole) : QString()) + u'.' + QString::number(tenths % 10);
}

QString InternetItemText(const TInternetSat &sat)
{
    bool west = false;
    const QString degrees = CodeDegrees(sat.Code, &west);
    return QString::fromLatin1(sat.Name) + u' ' + degrees + QStringLiteral("\u00B0 ") + LangText(west ? 1609 : 1608);
}

bool TypedCode(const QString &degrees, bool west, int &code)
{
    QString text = degrees;
    text.remove(u' ');
    quint16 tenths = 0;
    if (!text.isEmpty() && text != u"." && !ParseAngle(text, tenths))
        return false;
    // "30.0" west is 300 tenths and gives 3300. A blank field leaves tenths at 0, which is code 0
    // for east but 3600 for west.
    code = west ? MaxPositionCode - tenths : tenths;
    return true;
}

bool ParsePosition(const QString &text, int &code)
{
    const QString t = text.trimmed();
    // Four bare digits are taken as a code, never as degrees, and need no direction letter; other
    // text must end in E or W.
    if (t.size() == 4 && std::all_of(t.begin(), t.end(), [](QChar c) { return IsDigit(c); })) {
        const int value = t.toInt();
        if (value > MaxPositionCode)
            return false;
        code = value;
        return true;
    }
    if (t.size() < 2)
        return false;
    const QChar side = t.back().toUpper();
    if (side != u'E' && side != u'W')
        return false;
    const QString degrees = t.chopped(1).trimmed();
    quint16 tenths = 0;
    // The window's blank field means 0; a command line names its number.
    if (degrees.isEmpty() || !ParseAngle(degrees, tenths))
        return false;
    code = side == u'W' ? MaxPositionCode - tenths : tenths;
    return true;
}

bool ListAddress(const QString &host, int code, QUrl &url, QString &error)
{
    const QString text = host.trimmed();
    if (text.isEmpty()) {
        error = LangText(1631);
        return false;
    }
    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0) {
        const QString scheme = text.left(schemeEnd).toLower();
        if (scheme != u"http" && scheme != u"https") {
            error = LangFormat(1632, {text});
            return false;
        }
    }
    // The scheme is put in front before parsing, since in "name:port" the name would otherwise be
    // read as the scheme.
    QUrl u(schemeEnd >= 0 ? text : QStringLiteral("http://") + text, QUrl::StrictMode);
    // Nothing but scheme, host, port and a final "/" may pass: setPath below replaces the path,
    // but a query, fragment or user part would stay in the address.
    if (!u.isValid() || u.host().isEmpty() || !u.userInfo().isEmpty() || u.hasQuery() || u.hasFragment()
        || (!u.path().isEmpty() && u.path() != u"/") || u.port() == 0) {
        error = LangFormat(1633, {text});
        return false;
    }
    if (code < 0 || code > MaxPositionCode) {
        error = LangFormat(1634, {QString::number(code)});
        return false;
    }
    u.setPath(QStringLiteral("/_data/") + CodeText(code) + QStringLiteral(".sdx"));
    url = u;
    return true;
}

bool HostSettingAcceptable(const QString &host, QString &error)
{
    QUrl url;
    // Code 0 is in range, so here ListAddress can fail on the host alone; the URL it builds is
    // dropped.
    return host.trimmed().isEmpty() || ListAddress(host, 0, url, error);
}
