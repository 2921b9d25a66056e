// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Progress.h"

TProgress::~TProgress() = default;
