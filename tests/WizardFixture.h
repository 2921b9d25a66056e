// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list the channel wizard's tests and benchmark work on.

#include "DbFixture.h"

#include "database/QIRAData.h"
#include "logic/AddModCanalLogic.h"

#include <memory>

namespace fixture {

// Satellite A with two antennas and two transponders, B with one of each,
// C with nothing. Channels:
//   0 "Canal Uno" TV on A, 1 "Canal Uno" radio on A, 2 "Canal Uno" TV on B,
//   3 "Dos" TV on A, 4 " dos" TV on A.
struct TWizardList {
    TQIRAData db;
    TSateliteRec *A, *B, *C;
    TAntenaRec *A1, *A2, *B1;
    TTransponderRec *A11000H, *A12000V, *B11500H;

    TWizardList()
    {
        db.SignatureFound = true;
        A = AddSat(db, 192, 'e', "Astra A");
        B = AddSat(db, 130, 'e', "Hot Bird B");
        C = AddSat(db, 300, 'w', "Hispasat C");
        A1 = AddAnt(db, A);
        A2 = AddAnt(db, A);
        B1 = AddAnt(db, B);
        A11000H = AddTp(db, A, 11000, 'h', 27500);
        A12000V = AddTp(db, A, 12000, 'v', 22000);
        B11500H = AddTp(db, B, 11500, 'h', 27500);
        AddChannel(db, A11000H, "Canal Uno", 10, A1);
        AddChannel(db, A11000H, "Canal Uno", 11, A1, true);
        AddChannel(db, B11500H, "Canal Uno", 12, B1);
        AddChannel(db, A12000V, "Dos", 13, A2);
        AddChannel(db, A12000V, " dos", 14, A1);
    }
};

// What a user types: the name and type, a transponder, and identifiers
// above 63000 (the fields hold every 16-bit value).
inline TWizardInput TypedInput(TSateliteRec *sat, const QString &name, int type = 0, quint16 frequency = 11000,
                   int polar = 1, quint16 symbol = 27500)
{
    TWizardInput in;
    in.Satelite = sat;
    in.Frequency = frequency;
    in.PolarItem = polar;
    in.Symbol = symbol;
    in.Name = name;
    in.TypeItem = type;
    in.ServiceID = 65535;
    in.VideoPid = 65534;
    in.PcrPid = 8190;
    in.AudioPid = 64001;
    in.TxtPid = 63001;
    return in;
}

// A copy for "nothing changed" checks.
inline std::unique_ptr<TQIRAData> CopyOf(const TQIRAData &db)
{
    auto c = std::make_unique<TQIRAData>();
    c->Assign(db);
    return c;
}

} // namespace fixture
