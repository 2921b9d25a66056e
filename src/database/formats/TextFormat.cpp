// SPDX-License-Identifier: GPL-3.0-or-later
// The RudUdiziz text factory-data file: writer, line parser and the
// three-pass reader.

#include "database/formats/TextFormat.h"

#include "database/NameStore.h"
#include "database/QIRAText.h"

#include "database/QIRAData.h"
#include "support/Ansi.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Tokens

namespace {

// A-Z to a-z, every other byte as it is: a table, so that folding costs no
// test per byte.
constexpr std::array<char, 256> LowerCase = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}();

// The tokens of one line (step T), their bytes back to back in one buffer
// that keeps its room from line to line: splitting allocates nothing for the
// lines a list file holds.
class TLineTokens {
public:
    qsizetype size() const { return FSpans.size(); }
    QByteArrayView operator[](qsizetype i) const
    {
        const TSpan &span = FSpans[i];
        return QByteArrayView(FBytes.constData() + span.Start, span.Length);
    }
    // Splits `line`, stopping once `max` tokens are taken.
    void split(QByteArrayView line, qsizetype max);

private:
    struct TSpan {
        qsizetype Start;
        qsizetype Length;
    };
    void appendLower(const char *from, const char *to);
    // Closes the token that began at `start`; true when `max` are taken.
    bool take(qsizetype &start, qsizetype max);

    QVarLengthArray<char, 256> FBytes;
    QVarLengthArray<TSpan, 16> FSpans;
};

void TLineTokens::appendLower(const char *from, const char *to)
{
    const qsizetype at = FBytes.size();
    FBytes.resize(at + (to - from));
    char *out = FBytes.data() + at;
    while (from != to)
        *out++ = LowerCase[uchar(*from++)];
}

bool TLineTokens::take(qsizetype &start, qsizetype max)
{
    FSpans.append(TSpan{start, FBytes.size() - start});
    start = FBytes.size();
    return FSpans.size() >= max;
}

void TLineTokens::split(QByteArrayView line, qsizetype max)
{
    FBytes.clear();
    FSpans.clear();
    const char *p = line.data();
    const char *const end = p + line.size();
    TNextByte quote('"', end), blank(' ', end);
    qsizetype start = 0; // where the current token's bytes begin
    bool quoted = false;
    while (p < end) {
        const char *q = quote.from(p);
        if (quoted) {
            FBytes.append(p, q - p);
            if (q == end)
                break;
            p = q + 1;
            quoted = false;
            if (take(start, max)) // even an empty one
                return;
            continue;
        }
        const char *stop = std::min(q, blank.from(p));
        appendLower(p, stop);
        if (stop == end)
            break;
        p = stop + 1;
        if (stop == q) {
            quoted = true; // what came before joins the quoted text
        } else {
            if (FBytes.size() > start && take(start, max))
                return;
            while (p < end && *p == ' ')
                ++p;
        }
    }
    if (FBytes.size() > start)
        take(start, max);
}

} // namespace

void TextFormat::SplitLine(QByteArrayView line, QList<QByteArray> &tokens)
{
    TLineTokens split;
    split.split(line, std::numeric_limits<qsizetype>::max());
    tokens.clear();
    tokens.reserve(split.size());
    for (qsizetype i = 0; i < split.size(); ++i)
        tokens.append(split[i].toByteArray());
}

// ---------------------------------------------------------------------------
// Writer

namespace {

const char *const FileHeader[] = {
    "##########################################################################################################################",
    "#                                                                                                                        #",
    "# Factory data of the digital satellite receiver.                                                                        #",
    "# DOS text file.                                                                                                         #",
    "#                                                                                                                        #",
    "##########################################################################################################################",
    "",
};

const char *const AntennaHeader[] = {
    "",
    "REZA5000",
    "",
    "###################################################################################################################",
    "# ant_tag ant_num universal_lnb   lnb_low  lnb_high  antenna_type          DiSEqC   22KHz    0/12V     14/18V     #",
    "# (a)      xx         u/n          xxxxx      xxxxx     f/d/a            n/a/b/c/d  n/0/22   n/0/12    n/0/18     #",
    "# a        1       universal(or u) 9750       10600  Fixed/DiSEqC/Actuator                                        #",
    "###################################################################################################################",
};

const char *const SateliteHeader[] = {
    "",
    "###############################################################################################################",
    "# [satellite information]                                                                                     #",
    "# tag     sat_name        lnb_low   lnb_high  lnb_type  angle     east_west   diseqc 1.2                      #",
    "# (s)     \"ccccccccc\"     xxxxx     xxxxx     u/n       xxx.x     e/w         y/n                           #",
    "# s       \"ASTRA DEF\"     9750      10600     universal 19.2      east         y                            #",
    "#                                                                                                             #",
    "# tag     frequency       symbol    polar     22K       14/18V    0/12V     FEC                               #",
    "# (t)     xxxxx           xxxxx     h/v       0/22      14/18     0/12      x/x                               #",
    "# t       12663           22000     hor       0         14        0         3/4                               #",
    "###############################################################################################################",
};

const char *const ChannelHeaderExtended[] = {
    "",
    "######################################################################################################################################################",
    "# [program information]                                                                                                                              #",
    "# tag   prog_name         ant_index sat_index tp_index  serviceID video_pid audio_pid pcr_pid   txt_pid   scramble  favorite  lock  favorites (1-7)  #",
    "# (v/r) \"ccccccccccccc\" xx         xx        xxx       xxxxx     xxxx      xxxx      xxxx      xxxx      0/1       0/1       0/1                     #",
    "# v     \"ZDF On-line\"   1          1         2         2048      4096      4097      4096      4000      0         1         0         NNNNNNNN      #",
    "######################################################################################################################################################",
};

const char *const ChannelHeaderPlain[] = {
    "",
    "#####################################################################################################################################",
    "# [program information]                                                                                                             #",
    "# tag   prog_name         ant_index sat_index tp_index  serviceID video_pid audio_pid pcr_pid   txt_pid   scramble  favorite  lock  #",
    "# (v/r) \"ccccccccccccc\" xx         xx        xxx       xxxxx     xxxx      xxxx      xxxx      xxxx      0/1       0/1       0/1    #",
    "# v     \"ZDF On-line\"   1          1         2         2048      4096      4097      4096      4000      0         1         0      #",
    "#####################################################################################################################################",
};

// The fixed lines are not copied: the list refers to the texts above.
template <size_t N>
void appendBlock(QList<QByteArray> &lines, const char *const (&block)[N])
{
    for (const char *line : block)
        lines.append(QByteArray::fromRawData(line, qsizetype(std::strlen(line))));
}

// One value for format(): a number, written in decimal, or bytes as they are.
class TArg {
public:
    TArg(qint64 number) : FNumber(number), FIsNumber(true) {}
    TArg(QByteArrayView text) : FText(text) {}
    TArg(const char *text) : FText(text) {}
    // The bytes to write; a number is written into `buffer`.
    QByteArrayView text(char (&buffer)[24]) const
    {
        if (!FIsNumber)
            return FText;
        const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, FNumber);
        return QByteArrayView(buffer, r.ptr - buffer);
    }

private:
    QByteArrayView FText;
    qint64 FNumber = 0;
    bool FIsNumber = false;
};

// printf's "%d", "%s", "%-Nd" and "%Ns": a width pads with spaces ("-" on the
// right) and nothing is ever cut. The line is put together on the stack and
// numbers are written without a locale or a text of their own: one
// allocation per line.
QByteArray format(const char *pattern, std::initializer_list<TArg> args)
{
    QVarLengthArray<char, 256> out;
    const auto pad = [&out](qsizetype fill) {
        const qsizetype at = out.size();
        out.resize(at + fill);
        std::memset(out.data() + at, ' ', size_t(fill));
    };
    auto arg = args.begin();
    const char *p = pattern;
    while (const char *percent = std::strchr(p, '%')) {
        out.append(p, percent - p);
        p = percent + 1;
        const bool left = *p == '-';
        if (left)
            ++p;
        qsizetype width = 0;
        while (IsDigit(*p))
            width = width * 10 + (*p++ - '0');
        if (*p)
            ++p; // 'd' or 's'
        char buffer[24];
        const QByteArrayView value = arg != args.end() ? (arg++)->text(buffer) : QByteArrayView();
        const qsizetype fill = width > value.size() ? width - value.size() : 0;
        if (!left)
            pad(fill);
        out.append(value.data(), value.size());
        if (left)
            pad(fill);
    }
    out.append(p, qsizetype(std::strlen(p)));
    return QByteArray(out.constData(), out.size());
}

using TNameBuffer = QVarLengthArray<char, 24>;

// A quoted name: the reader ends it at the next double quote and the line at
// CR or LF, so those and every other control byte must not reach the file.
QByteArrayView quotedName(QByteArrayView name, TNameBuffer &out)
{
    out.clear();
    out.append('"');
    for (const char c : name)
        out.append(c == '"' ? '\'' : uchar(c) < 0x20 ? ' ' : c);
    out.append('"');
    return QByteArrayView(out.constData(), out.size());
}

// A value the reader would not take back as exactly one token (empty, with a
// blank, quote or control byte) is written as what the reader would put in
// its place, so that the token count of the line stays right.
bool isSafeToken(QByteArrayView v)
{
    if (v.isEmpty())
        return false;
    for (const char c : v)
        if (uchar(c) <= 0x20 || c == '"')
            return false;
    return true;
}

QByteArrayView safeValue(QByteArrayView v, const char *substitute)
{
    return isSafeToken(v) ? v : QByteArrayView(substitute);
}

QByteArrayView safeChar(const char &c, const char *substitute)
{
    return safeValue(QByteArrayView(&c, 1), substitute);
}

// Angle in tenths as "%.1f" would print it, without a locale.
QByteArrayView angleText(quint16 angle, char (&buffer)[8])
{
    char *end = std::to_chars(buffer, buffer + sizeof buffer - 2, angle / 10).ptr;
    *end++ = '.';
    *end++ = char('0' + angle % 10);
    return QByteArrayView(buffer, end - buffer);
}

} // namespace

void TextFormat::Write(const TQIRAData &db, bool extended, QList<QByteArray> &lines)
{
    lines.clear();
    lines.reserve(40 + db.Antenas.Count() + db.Satelites.Count() + db.Transponders.Count() + db.Channels.Count());

    appendBlock(lines, FileHeader);
    lines.append("L " + QByteArray::number(db.LNumber));
    appendBlock(lines, AntennaHeader);

    int n = 0;
    for (const TAntenaRec *a : db.Antenas) {
        lines.append(format(
            "a   %8d       %s %11d %10d       %-2s                 %-2s         %-2s         %-2s         %-2s        ",
            {++n, a->Universal == 1 ? "universal" : "normal   ", a->LnbLow, a->LnbHigh,
             safeChar(a->AntennaType, "f"), safeChar(a->Diseqc, "n"), safeValue(a->Tone22K.view(), "n"),
             safeValue(a->Volt012.view(), "n"), safeValue(a->Volt1418.view(), "n")}));
    }

    appendBlock(lines, SateliteHeader);
    // db.Transponders grouped under their satellite in table order, by counting;
    // the position in its group is the number a channel line gives. Those of
    // a satellite outside the table have no line to go under.
    const int satCount = db.Satelites.Count();
    std::vector<int> groupStart(size_t(satCount) + 1, 0);
    for (const TTransponderRec *tp : db.Transponders) {
        const int sat = db.Satelites.IndexOf(tp->Satelite);
        if (sat >= 0)
            ++groupStart[size_t(sat) + 1];
    }
    for (int sat = 0; sat < satCount; ++sat)
        groupStart[size_t(sat) + 1] += groupStart[size_t(sat)];
    std::vector<const TTransponderRec *> grouped(static_cast<size_t>(groupStart.back()));
    std::vector<int> groupEnd(groupStart.begin(), groupStart.end() - 1);
    std::vector<int> tpNumber(size_t(db.Transponders.Count()));
    // Numbers within a satellite that is no element (the placeholder).
    QHash<const TSateliteRec *, int> outside;
    int t = 0;
    for (const TTransponderRec *tp : db.Transponders) {
        const int sat = db.Satelites.IndexOf(tp->Satelite);
        if (sat >= 0) {
            const int at = groupEnd[size_t(sat)]++;
            grouped[size_t(at)] = tp;
            tpNumber[size_t(t++)] = at - groupStart[size_t(sat)] + 1;
        } else {
            tpNumber[size_t(t++)] = ++outside[tp->Satelite];
        }
    }
    TNameBuffer name;
    int s = 0;
    for (const TSateliteRec *sat : db.Satelites) {
        char angle[8];
        lines.append(format("  s       %-16s%-10d%-10d%s %-5s     %s      %s         %-5d     ",
                            {quotedName(sat->Name.view(), name), sat->LnbLow, sat->LnbHigh,
                             sat->LnbType == 1 ? "universal" : "normal   ", angleText(sat->Angle, angle),
                             sat->EastWest == 'w' ? "west" : "east", sat->Diseqc12 ? "y" : "n", sat->Position}));
        for (int i = groupStart[size_t(s)]; i < groupStart[size_t(s) + 1]; ++i) {
            const TTransponderRec *tp = grouped[size_t(i)];
            lines.append(format("      t   %-8d        %-6d    %s       %-2s        %-2s        %-2s        %s",
                                {tp->Frequency, tp->Symbol, tp->Polar == 'v' ? "ver" : "hor",
                                 safeValue(tp->Tone22K.view(), "0"), safeValue(tp->Volt1418.view(), "14"),
                                 safeValue(tp->Volt012.view(), "0"), safeValue(tp->Fec.view(), "auto")}));
        }
        ++s;
    }

    if (extended)
        appendBlock(lines, ChannelHeaderExtended);
    else
        appendBlock(lines, ChannelHeaderPlain);

    // The favourite column is list 1, as in the image: Favorite itself is
    // not kept in step with the lists. The extended column: nine blanks, then
    // lists 1 to 7.
    char favorites[16] = "         ";
    const QByteArrayView favoritesColumn(favorites, extended ? 16 : 0);
    for (const TChannelRec *ch : db.Channels) {
        for (int k = 1; k <= 7; ++k)
            favorites[8 + k] = ch->Favorites[k] ? 'Y' : 'N';
        const int tp = db.Transponders.IndexOf(ch->Transponder);
        lines.append(format("  %s       %-16s%-3d       %-3d       %-3d       %-6d    %-5d     %-5d     %-5d     "
                            "%-5d     %d         %d         %d%s",
                            {ch->Radio ? "r" : "v", quotedName(ch->Name.view(), name),
                             db.Antenas.IndexOf(ch->Antena) + 1, db.Satelites.IndexOf(ch->Satelite) + 1, tp >= 0 ? tpNumber[size_t(tp)] : 0, ch->ServiceID,
                             ch->VideoPid, ch->AudioPid, ch->PcrPid, ch->TxtPid, ch->Scramble ? "1" : "0",
                             ch->Favorites[1] ? "1" : "0", ch->Lock ? "1" : "0", favoritesColumn}));
    }
}

// ---------------------------------------------------------------------------
// Reader

namespace {

char firstChar(QByteArrayView token) { return token.isEmpty() ? '\0' : token.front(); }

// No copy: the number parse only reads the bytes.
qint64 numberOf(QByteArrayView token) { return SafeStrToInt64(QByteArray::fromRawData(token.data(), token.size())); }

// 16-bit fields keep the low 16 bits of what was read.
quint16 low16(qint64 v) { return quint16(quint64(v) & 0xFFFFu); }
qint32 low32(qint64 v) { return qint32(quint32(quint64(v) & 0xFFFFFFFFu)); }

// A record number of the file (from 1) as a table position; -1 when it cannot
// be one, which makes Get return the placeholder.
int positionOf(QByteArrayView token)
{
    const qint64 n = numberOf(token);
    return n >= 1 && n <= std::numeric_limits<int>::max() ? int(n - 1) : -1;
}

QByteArrayView oneOf(QByteArrayView token, qsizetype cut, std::initializer_list<const char *> valid,
                     const char *otherwise)
{
    const QByteArrayView v = token.first(qMin(cut, token.size()));
    for (const char *ok : valid)
        if (v == QByteArrayView(ok))
            return v;
    return QByteArrayView(otherwise);
}

// Transponders of each satellite in table order, so that channel lines find
// their transponder without a scan of the whole table: grouped by counting,
// group 0 for the placeholder satellite, group i + 1 for satellite i.
class TTransponderIndex {
public:
    explicit TTransponderIndex(const TQIRAData &db) : FDb(db)
    {
        FStart.assign(size_t(db.Satelites.Count()) + 2, 0);
        for (const TTransponderRec *tp : db.Transponders)
            if (const qsizetype g = group(tp->Satelite); g >= 0)
                ++FStart[size_t(g) + 1];
        for (size_t g = 1; g < FStart.size(); ++g)
            FStart[g] += FStart[g - 1];
        FGrouped.resize(size_t(FStart.back()));
        std::vector<qsizetype> end(FStart.begin(), FStart.end() - 1);
        for (TTransponderRec *tp : db.Transponders)
            if (const qsizetype g = group(tp->Satelite); g >= 0)
                FGrouped[size_t(end[size_t(g)]++)] = tp;
    }
    TTransponderRec *Get(qint64 n, const TSateliteRec *sat) const
    {
        const qsizetype g = group(sat);
        if (g < 0 || n < 1 || n > FStart[size_t(g) + 1] - FStart[size_t(g)])
            return FDb.Transponders.Placeholder();
        return FGrouped[size_t(FStart[size_t(g)] + n - 1)];
    }

private:
    qsizetype group(const TSateliteRec *sat) const
    {
        if (sat == FDb.Satelites.Placeholder())
            return 0;
        const int i = FDb.Satelites.IndexOf(sat);
        return i >= 0 ? i + 1 : -1;
    }

    const TQIRAData &FDb;
    std::vector<qsizetype> FStart;
    std::vector<TTransponderRec *> FGrouped;
};

// Why a line was refused: the fields it has against those of its kind
// (`expectedOr` a second count the kind allows, else 0), or, with no
// expected count, a polarity that is neither v nor h.
struct TLineWhy {
    int Fields = 0;
    int Expected = 0;
    int ExpectedOr = 0;
};

template <class Tokens>
bool wrongFields(const Tokens &t, TLineWhy *why, int expected, int expectedOr = 0)
{
    if (why)
        *why = TLineWhy{int(t.size()), expected, expectedOr};
    return false;
}

// `t`: the tokens of the line, QList<QByteArray> or TLineTokens.
template <class Tokens>
bool parseLine(TQIRAData &db, int pass, const Tokens &t, const TTransponderIndex *index, TNameStore &names,
               TLineWhy *why = nullptr)
{
    if (t.size() == 0)
        return true;
    const QByteArrayView tag = t[0];
    if (tag.isEmpty() || tag.startsWith('#'))
        return true;

    if (tag == "reza5000") {
        if (pass == 1)
            db.SignatureFound = true;
        return true;
    }

    if (tag == "l") {
        if (pass != 1)
            return true;
        if (t.size() != 2)
            return wrongFields(t, why, 2);
        db.LNumber = low16(numberOf(t[1]));
        return true;
    }

    if (tag == "a") {
        if (pass != 2)
            return true;
        if (t.size() != 10)
            return wrongFields(t, why, 10);
        TAntenaRec *a = db.Antenas.Add();
        a->Satelite = db.Satelites.Get(positionOf(t[1]));
        a->Universal = firstChar(t[2]) == 'u' ? 1 : 0;
        a->LnbLow = low16(numberOf(t[3]));
        a->LnbHigh = low16(numberOf(t[4]));
        const char type = firstChar(t[5]);
        a->AntennaType = type == 'd' || type == 'a' ? type : 'f';
        const char port = firstChar(t[6]);
        a->Diseqc = port >= 'a' && port <= 'd' ? port : 'n';
        a->Tone22K = oneOf(t[7], 2, {"0", "22"}, "n");
        a->Volt012 = oneOf(t[8], 2, {"0", "12"}, "n");
        a->Volt1418 = oneOf(t[9], 2, {"14", "18"}, "n");
        return true;
    }

    if (tag == "s") {
        if (pass != 1)
            return true;
        if (t.size() != 9)
            return wrongFields(t, why, 9);
        TSateliteRec *s = db.Satelites.Add();
        s->Name = t[1];
        s->LnbLow = low16(numberOf(t[2]));
        s->LnbHigh = low16(numberOf(t[3]));
        s->LnbType = firstChar(t[4]) == 'u' ? 1 : 0;
        // Points and commas left out ("19.2" is 192); nothing left reads as 0.
        QVarLengthArray<char, 16> angle;
        for (const char c : QByteArrayView(t[5]))
            if (c != '.' && c != ',')
                angle.append(c);
        s->Angle = low16(numberOf(QByteArrayView(angle.constData(), angle.size())));
        s->EastWest = firstChar(t[6]);
        s->Diseqc12 = firstChar(t[7]) == 'y';
        s->Position = low32(numberOf(t[8]));
        return true;
    }

    if (tag == "t") {
        if (pass != 1)
            return true;
        if (t.size() != 8)
            return wrongFields(t, why, 8);
        TTransponderRec *tp = db.Transponders.Add();
        tp->Frequency = low16(numberOf(t[1]));
        tp->Symbol = low16(numberOf(t[2]));
        tp->Polar = firstChar(t[3]);
        tp->Satelite = db.Satelites.Last();
        if (tp->Polar != 'v' && tp->Polar != 'h')
            return wrongFields(t, why, 0);
        tp->Tone22K = oneOf(t[4], 2, {"0", "22"}, "0");
        tp->Volt1418 = oneOf(t[5], 2, {"14", "18"}, "14");
        tp->Volt012 = oneOf(t[6], 2, {"0", "12"}, "0");
        tp->Fec = oneOf(t[7], 4, {"1/2", "2/3", "3/4", "5/6", "7/8"}, "auto");
        return true;
    }

    if (tag == "v" || tag == "r") {
        if (pass != 3)
            return true;
        if (t.size() != 13 && t.size() != 14)
            return wrongFields(t, why, 13, 14);
        TChannelRec *ch = db.Channels.Add();
        ch->Radio = tag == "r";
        names.Channel(*ch, t[1]);
        ch->Antena = db.Antenas.Get(positionOf(t[2]));
        ch->Satelite = db.Satelites.Get(positionOf(t[3]));
        const qint64 n = numberOf(t[4]);
        if (index)
            ch->Transponder = index->Get(n, ch->Satelite);
        else
            ch->Transponder = n >= 1 && n <= std::numeric_limits<int>::max()
                                  ? db.TransponderOfSatelite(int(n), ch->Satelite)
                                  : db.Transponders.Placeholder();
        ch->ServiceID = low16(numberOf(t[5]));
        ch->VideoPid = low16(numberOf(t[6]));
        ch->AudioPid = low16(numberOf(t[7]));
        ch->PcrPid = low16(numberOf(t[8]));
        ch->TxtPid = low16(numberOf(t[9]));
        ch->Scramble = firstChar(t[10]) == '1';
        ch->Favorite = firstChar(t[11]) == '1';
        ch->Lock = firstChar(t[12]) == '1';
        ch->Favorites.Clear();
        ch->Favorites.Set(1, ch->Favorite);
        if (t.size() == 14) {
            db.TextExtended = true;
            const QByteArrayView lists = t[13];
            for (int k = 1; k <= 7; ++k)
                ch->Favorites.Set(k, k <= lists.size() && (lists[k - 1] == 'y' || lists[k - 1] == 'Y'));
        }
        return true;
    }

    return true;
}

// The reader's reason for refusing a line: its number (from 1), its tag and
// why, and its start, control bytes shown as blanks.
TListFault badLine(qsizetype index, const QByteArray &line, const QByteArray &tag, const TLineWhy &why)
{
    constexpr qsizetype Shown = 60;
    QByteArray start = line.left(Shown);
    for (char &c : start)
        if (uchar(c) < 0x20)
            c = ' ';
    QString text = AnsiToString(start);
    if (line.size() > Shown)
        text += QStringLiteral("...");
    TListFault fault{TListFault::TextLine, int(qMin<qsizetype>(index + 1, std::numeric_limits<int>::max())), text};
    // As the file writes it: "L" in capitals, the others in small letters.
    fault.Tag = tag == "l" ? QStringLiteral("L") : QString::fromLatin1(tag);
    fault.Fields = why.Fields;
    fault.Expected = why.Expected;
    fault.ExpectedOr = why.ExpectedOr;
    return fault;
}

// The pass that reads a line, from its tag (its first token, step T); 0 for
// lines every pass accepts whatever follows the tag. No tag is longer than
// eight bytes, so a long first token (a comment rule of '#') is not read to
// its end.
int passOf(QByteArrayView line)
{
    char tag[8];
    qsizetype length = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            if (quoted)
                break; // the quote closes the token
            quoted = true;
        } else if (!quoted && c == ' ') {
            if (length)
                break;
        } else {
            if (length == qsizetype(sizeof tag))
                return 0;
            tag[length++] = quoted ? c : LowerCase[uchar(c)];
        }
    }
    const QByteArrayView t(tag, length);
    if (t == "l" || t == "s" || t == "t" || t == "reza5000")
        return 1;
    if (t == "a")
        return 2;
    if (t == "v" || t == "r")
        return 3;
    return 0;
}

} // namespace

TListFault TextFormat::Read(const QList<QByteArray> &lines, TQIRAData &db, TProgress *progress)
{
    if (JoinedSize(lines) > MaxListFileSize || lines.size() > MaxListFileLines)
        return TListFault{TListFault::TooLarge};
    try {
        // Read into a scratch list: a refused or cancelled file changes nothing.
        TQIRAData scratch;
        TNameStore names;
        const qint64 n = lines.size();
        // A line only matters in the pass of its tag; the others accept it
        // without looking further, so each line is split in full once.
        std::vector<quint8> passes(static_cast<size_t>(n));
        TLineTokens tokens;
        std::unique_ptr<TTransponderIndex> index;
        for (int pass = 1; pass <= 3; ++pass) {
            if (pass == 3)
                index = std::make_unique<TTransponderIndex>(scratch);
            for (qsizetype i = 0; i < n; ++i) {
                if (pass == 1)
                    passes[size_t(i)] = quint8(passOf(lines[i]));
                if (passes[size_t(i)] == pass) {
                    // No record has more than 14 tokens: a 15th already makes
                    // the line malformed, and one huge line of blanks and
                    // letters must not become millions of tokens.
                    tokens.split(lines[i], 15);
                    TLineWhy why;
                    if (!parseLine(scratch, pass, tokens, index.get(), names, &why))
                        return badLine(i, lines[i], tokens.size() == 0 ? QByteArray() : tokens[0].toByteArray(), why);
                }
                if (progress) {
                    if (i % 50 == 0)
                        progress->step(i + n * (pass - 1), 3 * n);
                    if (progress->cancelled())
                        return TListFault{TListFault::Cancelled};
                }
            }
        }
        if (!scratch.SignatureFound)
            return TListFault{TListFault::NoTextSignature};
        names.HandOver(scratch, db);
        return TListFault();
    } catch (const std::exception &) {
        return TListFault{TListFault::NoMemory};
    }
}
