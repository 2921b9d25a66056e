// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Seeds that mutation alone would take days to grow: full lists in every
// file kind, lists at the table limits and just past them, made with the
// program's own writers where it has one. ./dev fuzz writes them out for
// libFuzzer, the replay tests feed them to the harnesses directly.

struct TSeedFile {
    QByteArray Name;
    QByteArray Bytes;
};

// The targets that have generated seeds.
QList<QByteArray> SeedTargets();
// The seeds of one target; none for a target not in SeedTargets().
QList<TSeedFile> GeneratedSeeds(QByteArrayView target);
