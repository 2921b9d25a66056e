// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/QIRAData.h"

#include <QList>
#include <QString>

// What the record editors do with the database, apart from their widgets:
// where a new record goes, the defaults, the conversions between fields and
// the editors' choices, and what an accepted dialog writes.

// ---- Free slots -------------------------------------------------------------

// Where a creation goes: append (Index -1) or reuse the record at Index.
struct TSlot {
    bool Found = false;
    int Index = -1;
};

TSlot SateliteSlot(const TQIRAData &db);
TSlot AntenaSlot(const TQIRAData &db);
TSlot TransponderSlot(const TQIRAData &db);
// Channels are only ever appended.
TSlot ChannelSlot(const TQIRAData &db);

// ---- Defaults -----------------------------------------------------------------

// The editors' new records (TNewRecord::Editor), not yet in any table.
TSateliteRec NewSatelite();
TAntenaRec NewAntena();
TTransponderRec NewTransponder();
TChannelRec NewChannel();

// ---- Editing sessions ---------------------------------------------------------

// The state an editor works on: the record shown (a private copy) and the
// table index it is written to (-1: appended on accept).
template <class Rec>
struct TEditState {
    Rec Work;
    int RecIndex = -1;
    bool Creating = false;
};

enum class TBegin { Ok, NoSlot, BadIndex };

// index -1 creates (from defaults, or as a copy of the record at source);
// otherwise the record at index is edited. A creation that finds a reusable
// record shows and overwrites that one. preset: the satellite a new antenna or
// transponder must belong to (-1 none).
TBegin BeginSatelite(const TQIRAData &db, int index, int source, TEditState<TSateliteRec> &st);
TBegin BeginAntena(const TQIRAData &db, int index, int source, int preset, TEditState<TAntenaRec> &st);
TBegin BeginTransponder(const TQIRAData &db, int index, int source, int preset,
                        TEditState<TTransponderRec> &st);
TBegin BeginChannel(const TQIRAData &db, int index, int source, TEditState<TChannelRec> &st);

// Writes the working record: appends when RecIndex is -1 and sets RecIndex to
// the new record's index. Antennas and transponders need a satellite of the
// table, channels all three references; false (nothing written) otherwise.
bool AcceptSatelite(TQIRAData &db, TEditState<TSateliteRec> &st);
bool AcceptAntena(TQIRAData &db, TEditState<TAntenaRec> &st);
bool AcceptTransponder(TQIRAData &db, TEditState<TTransponderRec> &st);
bool AcceptChannel(TQIRAData &db, TEditState<TChannelRec> &st);

// The satellite a preset index names, or null when it names none.
TSateliteRec *PresetSatelite(const TQIRAData &db, int preset);

// ---- Field conversions --------------------------------------------------------

// Parses "19.2", "19", "180.0", " 5.0" into tenths; false for anything that is
// not such a number or lies above 180.0 degrees.
bool ParseAngle(const QString &text, quint16 &angle);
// True while the text can still become a valid position (typing in progress).
bool AngleTextAcceptable(const QString &text);
inline constexpr int MaxAngle = 1800;
// The value written on accept: an untouched field keeps the stored value, an
// unreadable one gives 0.
quint16 AngleFromField(const QString &text, bool touched, quint16 stored);

// The DiSEqC 1.2 displacement arrows: within -90..90 only.
int PositionUp(int v);
int PositionDown(int v);

int EastWestItem(char eastWest);
char EastWestOfItem(int item);
int LnbTypeItem(quint8 lnbType);

int AntennaTypeItem(char type);
char AntennaTypeOfItem(int item);
int DiseqcItem(char port);
char DiseqcOfItem(int item);

// The three switch lists: item 0 "normal" ("n"), then two values.
enum class TSwitch { Volt012, Tone22K, Volt1418 };
int SwitchItem(TSwitch kind, QByteArrayView stored);
QByteArray SwitchOfItem(TSwitch kind, int item);
// What a switch list writes: the stored text while the list still shows it
// (so a value the list has no item for survives), else the chosen value.
QByteArray SwitchFromItem(TSwitch kind, int item, QByteArrayView stored);

int PolarItem(char polar);
char PolarOfItem(int item);

// FEC: item 0 is "auto" whatever the language shows, then "1/2" .. "7/8".
int FecItem(QByteArrayView stored);
QByteArray FecOfItem(int item);
QStringList FecItems(); // display texts, item 0 from the catalogue

// A 16-bit field shown in a numeric field: a value the field could not hold
// keeps the stored one.
quint16 Field16(int shown, quint16 stored);

// Favourites: Favorite follows the eight lists.
void SetFavorite(TChannelRec &ch);

// ---- Names --------------------------------------------------------------------

// A character a record name may take: it has a Windows-1252 byte, it is not a
// control character, and it is not '"', which the text file uses as quote.
bool NameCharAllowed(QChar c);
int RefusedNameChars(const QString &text);
// The name as stored: Windows-1252 bytes, cut to N.
QByteArray NameBytes(const QString &text, int maxLength);

// ---- Drop-down items ----------------------------------------------------------

struct TListItem {
    QString Text;
    void *Record = nullptr;
};

QList<TListItem> SateliteItems(const TQIRAData &db);
QList<TListItem> AntenaItems(const TQIRAData &db);
QList<TListItem> TransponderItems(const TQIRAData &db, const TSateliteRec *sat);
QString AntenaItemText(const TQIRAData &db, int index);
QString TransponderItemText(const TTransponderRec &tp);

// The last antenna (table order) of a satellite, null when it has none.
TAntenaRec *LastAntenaOf(const TQIRAData &db, const TSateliteRec *sat);
