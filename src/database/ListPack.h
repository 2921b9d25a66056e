// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TQIRAData;

// A list packed into bytes with every field the program keeps: the order of
// every table, references by position (the placeholder as -1), the
// receiver's Favorite flag apart from list 1, all eight favourite lists, texts
// as their bytes and lists past the receiver's limits. Neither list file
// keeps all of that (the image holds the receiver's fields and limits only,
// the text file regroups the transponders and drops list 8), so whatever
// must come back exactly goes through here.

// The packed form of `db`.
QByteArray PackList(const TQIRAData &db);
// Reads a packed list into `db`, through a scratch list: on failure `db` is
// untouched and `why` (when given) says what was wrong, in English.
bool UnpackList(QByteArrayView bytes, TQIRAData &db, QString *why = nullptr);
