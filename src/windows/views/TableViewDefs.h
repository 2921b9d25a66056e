// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/TableKind.h"

struct TTableViewDef;

// What the view of each table shows and which editors and removal rules it
// calls.
const TTableViewDef &TableViewDef(TTableKind kind);
