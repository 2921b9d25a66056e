// The RudUdiziz text factory-data file: writer, line parser and the
// three-pass reader, plus the line-file helpers shared with the importers.

#include "database/QIRAText.h"

#include "database/QIRAData.h"
#include "support/Ansi.h"
#include "support/Progress.h"
#include "support/Utils.h"

#include <QHash>

#include <exception>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Line files

QList<QByteArray> SplitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QByteArray(p + start, i - start));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QByteArray(p + start, n - start));
    return lines;
}

bool SplitListFile(QByteArrayView bytes, QList<QByteArray> &lines)
{
    if (bytes.size() > MaxListFileSize)
        return false;
    // Count first: a file of nothing but line ends would otherwise cost some
    // 24 bytes of list per byte of file.
    qsizetype ends = 0;
    for (const char c : bytes)
        ends += c == '\n' || c == '\r';
    if (ends > MaxListFileLines)
        return false;
    QList<QByteArray> split = SplitLines(bytes);
    if (split.size() > MaxListFileLines)
        return false;
    lines = std::move(split);
    return true;
}

qint64 JoinedSize(const QList<QByteArray> &lines)
{
    qint64 total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    return total;
}

QByteArray JoinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    out.reserve(qsizetype(JoinedSize(lines)));
    for (const QByteArray &line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------------------
// Tokens

namespace {

// Splits like SplitTextLine but stops once `max` tokens are taken.
void splitTokens(QByteArrayView line, QList<QByteArray> &tokens, qsizetype max)
{
    tokens.clear();
    QByteArray current;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            if (quoted) {
                tokens.append(std::exchange(current, QByteArray()));
                if (tokens.size() >= max)
                    return;
            }
            quoted = !quoted;
        } else if (quoted) {
            current += c;
        } else if (c == ' ') {
            if (!current.isEmpty()) {
                tokens.append(std::exchange(current, QByteArray()));
                if (tokens.size() >= max)
                    return;
            }
        } else {
            current += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
    }
    if (!current.isEmpty())
        tokens.append(current);
}

} // namespace

void SplitTextLine(QByteArrayView line, QList<QByteArray> &tokens)
{
    splitTokens(line, tokens, std::numeric_limits<qsizetype>::max());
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

template <size_t N>
void appendBlock(QList<QByteArray> &lines, const char *const (&block)[N])
{
    for (const char *line : block)
        lines.append(QByteArray(line));
}

// printf's "%d", "%s", "%-Nd" and "%Ns" for texts already formatted: a width
// pads with spaces ("-" on the right) and nothing is ever cut.
QByteArray format(const char *pattern, std::initializer_list<QByteArrayView> args)
{
    QByteArray out;
    out.reserve(160);
    auto arg = args.begin();
    const char *p = pattern;
    while (*p) {
        const char *run = p;
        while (*p && *p != '%')
            ++p;
        out.append(run, p - run);
        if (!*p)
            break;
        ++p;
        const bool left = *p == '-';
        if (left)
            ++p;
        qsizetype width = 0;
        while (IsDigit(*p))
            width = width * 10 + (*p++ - '0');
        if (*p)
            ++p; // 'd' or 's'
        const QByteArrayView value = arg != args.end() ? *arg++ : QByteArrayView();
        const qsizetype fill = width > value.size() ? width - value.size() : 0;
        if (!left)
            out.append(fill, ' ');
        out.append(value);
        if (left)
            out.append(fill, ' ');
    }
    return out;
}

QByteArray number(qint64 v) { return QByteArray::number(v); }

// A quoted name: the reader ends it at the next double quote and the line at
// CR or LF, so those and every other control byte must not reach the file.
QByteArray quotedName(QByteArrayView name)
{
    QByteArray out;
    out.reserve(name.size() + 2);
    out += '"';
    for (const char c : name)
        out += c == '"' ? '\'' : uchar(c) < 0x20 ? ' ' : c;
    out += '"';
    return out;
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

// Angle in tenths as "%-5.1f" would print it, without a locale.
QByteArray angleText(quint16 angle)
{
    return number(angle / 10) + '.' + char('0' + angle % 10);
}

} // namespace

void TQIRAData::SaveToText(bool extended, QList<QByteArray> &lines) const
{
    lines.clear();
    lines.reserve(40 + Antenas.Count() + Satelites.Count() + Transponders.Count() + Channels.Count());

    appendBlock(lines, FileHeader);
    lines.append("L " + number(LNumber));
    appendBlock(lines, AntennaHeader);

    int n = 0;
    for (const TAntenaRec *a : Antenas) {
        lines.append(format(
            "a   %8d       %s %11d %10d       %-2s                 %-2s         %-2s         %-2s         %-2s        ",
            {number(++n), a->Universal == 1 ? "universal" : "normal   ", number(a->LnbLow), number(a->LnbHigh),
             safeChar(a->AntennaType, "f"), safeChar(a->Diseqc, "n"), safeValue(a->Tone22K.view(), "n"),
             safeValue(a->Volt012.view(), "n"), safeValue(a->Volt1418.view(), "n")}));
    }

    appendBlock(lines, SateliteHeader);
    // Transponders of each satellite in table order; those of a satellite
    // outside the table have no line to go under.
    std::vector<std::vector<const TTransponderRec *>> bySat(size_t(Satelites.Count()));
    for (const TTransponderRec *tp : Transponders) {
        const int s = Satelites.IndexOf(tp->Satelite);
        if (s >= 0)
            bySat[size_t(s)].push_back(tp);
    }
    int s = 0;
    for (const TSateliteRec *sat : Satelites) {
        lines.append(format("  s       %-16s%-10d%-10d%s %s     %s      %s         %-5d     ",
                            {quotedName(sat->Name.view()), number(sat->LnbLow), number(sat->LnbHigh),
                             sat->LnbType == 1 ? "universal" : "normal   ",
                             format("%-5s", {angleText(sat->Angle)}), sat->EastWest == 'w' ? "west" : "east",
                             sat->Diseqc12 ? "y" : "n", number(sat->Position)}));
        for (const TTransponderRec *tp : bySat[size_t(s)]) {
            lines.append(format("      t   %-8d        %-6d    %s       %-2s        %-2s        %-2s        %s",
                                {number(tp->Frequency), number(tp->Symbol), tp->Polar == 'v' ? "ver" : "hor",
                                 safeValue(tp->Tone22K.view(), "0"), safeValue(tp->Volt1418.view(), "14"),
                                 safeValue(tp->Volt012.view(), "0"), safeValue(tp->Fec.view(), "auto")}));
        }
        ++s;
    }

    if (extended)
        appendBlock(lines, ChannelHeaderExtended);
    else
        appendBlock(lines, ChannelHeaderPlain);

    // Numbers of the transponders within their satellite, in one pass.
    QHash<const TSateliteRec *, int> perSat;
    std::vector<int> tpNumber(size_t(Transponders.Count()));
    int t = 0;
    for (const TTransponderRec *tp : Transponders)
        tpNumber[size_t(t++)] = ++perSat[tp->Satelite];

    for (const TChannelRec *ch : Channels) {
        QByteArray favorites;
        if (extended) {
            favorites = "         ";
            for (int k = 1; k <= 7; ++k)
                favorites += ch->Favorites[k] ? 'Y' : 'N';
        }
        const int tp = Transponders.IndexOf(ch->Transponder);
        lines.append(format("  %s       %-16s%-3d       %-3d       %-3d       %-6d    %-5d     %-5d     %-5d     "
                            "%-5d     %d         %d         %d%s",
                            {ch->Radio ? "r" : "v", quotedName(ch->Name.view()),
                             number(Antenas.IndexOf(ch->Antena) + 1), number(Satelites.IndexOf(ch->Satelite) + 1),
                             number(tp >= 0 ? tpNumber[size_t(tp)] : 0), number(ch->ServiceID),
                             number(ch->VideoPid), number(ch->AudioPid), number(ch->PcrPid), number(ch->TxtPid),
                             ch->Scramble ? "1" : "0", ch->Favorite ? "1" : "0", ch->Lock ? "1" : "0", favorites}));
    }
}

// ---------------------------------------------------------------------------
// Reader

namespace {

char firstChar(const QByteArray &token) { return token.isEmpty() ? '\0' : token.at(0); }

qint64 numberOf(const QByteArray &token) { return SafeStrToInt64(token); }

// 16-bit fields keep the low 16 bits of what was read.
quint16 low16(qint64 v) { return quint16(quint64(v) & 0xFFFFu); }
qint32 low32(qint64 v) { return qint32(quint32(quint64(v) & 0xFFFFFFFFu)); }

// A record number of the file (from 1) as a table position; -1 when it cannot
// be one, which makes Get return the placeholder.
int positionOf(const QByteArray &token)
{
    const qint64 n = numberOf(token);
    return n >= 1 && n <= std::numeric_limits<int>::max() ? int(n - 1) : -1;
}

QByteArrayView oneOf(const QByteArray &token, qsizetype cut, std::initializer_list<const char *> valid,
                     const char *otherwise)
{
    const QByteArrayView v = QByteArrayView(token).first(qMin(cut, token.size()));
    for (const char *ok : valid)
        if (v == QByteArrayView(ok))
            return v;
    return QByteArrayView(otherwise);
}

// Transponders of each satellite in table order, so that channel lines find
// their transponder without a scan of the whole table.
class TTransponderIndex {
public:
    explicit TTransponderIndex(const TQIRAData &db)
    {
        for (TTransponderRec *tp : db.Transponders)
            FBySat[tp->Satelite].append(tp);
        FPlaceholder = db.Transponders.Placeholder();
    }
    TTransponderRec *Get(qint64 n, const TSateliteRec *sat) const
    {
        const auto it = FBySat.constFind(sat);
        if (it == FBySat.cend() || n < 1 || n > it->size())
            return FPlaceholder;
        return it->at(qsizetype(n - 1));
    }

private:
    QHash<const TSateliteRec *, QList<TTransponderRec *>> FBySat;
    TTransponderRec *FPlaceholder = nullptr;
};

// Why a line was refused: the fields it has against those of its kind
// (`expectedOr` a second count the kind allows, else 0), or, with no
// expected count, a polarity that is neither v nor h.
struct TLineWhy {
    int Fields = 0;
    int Expected = 0;
    int ExpectedOr = 0;
};

bool wrongFields(const QList<QByteArray> &t, TLineWhy *why, int expected, int expectedOr = 0)
{
    if (why)
        *why = TLineWhy{int(t.size()), expected, expectedOr};
    return false;
}

bool parseLine(TQIRAData &db, int pass, const QList<QByteArray> &t, const TTransponderIndex *index,
               TLineWhy *why = nullptr)
{
    if (t.isEmpty() || t[0].isEmpty() || t[0].startsWith('#'))
        return true;
    const QByteArray &tag = t[0];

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
        QByteArray angle = t[5];
        angle.replace('.', QByteArrayView()).replace(',', QByteArrayView());
        s->Angle = low16(numberOf(angle.isEmpty() ? QByteArray("0") : angle));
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
        ch->Name = t[1];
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
            const QByteArray &lists = t[13];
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

// The pass that reads a line, from its tag; 0 for lines every pass accepts
// whatever follows the tag.
int passOf(const QList<QByteArray> &first)
{
    if (first.isEmpty())
        return 0;
    const QByteArray &tag = first[0];
    if (tag == "l" || tag == "s" || tag == "t")
        return 1;
    if (tag == "a")
        return 2;
    if (tag == "v" || tag == "r")
        return 3;
    return tag == "reza5000" ? 1 : 0;
}

} // namespace

bool TQIRAData::ParseTextLine(int pass, const QList<QByteArray> &tokens)
{
    return parseLine(*this, pass, tokens, nullptr);
}

int TQIRAData::LoadFromText(const QList<QByteArray> &lines, TProgress *progress)
{
    FFault = TListFault();
    if (JoinedSize(lines) > MaxListFileSize || lines.size() > MaxListFileLines) {
        fail(TListFault{TListFault::TooLarge});
        return 1;
    }
    try {
        // Read into a scratch list: a refused or cancelled file changes nothing.
        TQIRAData scratch;
        const qint64 n = lines.size();
        // A line only matters in the pass of its tag; the others accept it
        // without looking further, so each line is split in full once.
        std::vector<quint8> passes(static_cast<size_t>(n));
        QList<QByteArray> tokens;
        std::unique_ptr<TTransponderIndex> index;
        for (int pass = 1; pass <= 3; ++pass) {
            if (pass == 3)
                index = std::make_unique<TTransponderIndex>(scratch);
            for (qsizetype i = 0; i < n; ++i) {
                if (pass == 1) {
                    splitTokens(lines[i], tokens, 1);
                    passes[size_t(i)] = quint8(passOf(tokens));
                }
                if (passes[size_t(i)] == pass) {
                    // No record has more than 14 tokens: a 15th already makes
                    // the line malformed, and one huge line of blanks and
                    // letters must not become millions of tokens.
                    splitTokens(lines[i], tokens, 15);
                    TLineWhy why;
                    if (!parseLine(scratch, pass, tokens, index.get(), &why)) {
                        fail(badLine(i, lines[i], tokens.isEmpty() ? QByteArray() : tokens.first(), why));
                        return 1;
                    }
                }
                if (progress) {
                    if (i % 50 == 0)
                        progress->step(i + n * (pass - 1), 3 * n);
                    if (progress->cancelled())
                        return 2;
                }
            }
        }
        if (!scratch.SignatureFound) {
            fail(TListFault{TListFault::NoTextSignature});
            return 1;
        }
        Assign(scratch);
        return 0;
    } catch (const std::exception &) {
        fail(TListFault{TListFault::NoMemory});
        return 1;
    }
}
