// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace cli {

// Standard output and error as bytes, the same on every system: on Windows
// no CR is put before LF (a redirected list or report is the file Linux
// writes) and the console is told the texts are UTF-8.
void setupConsole();

} // namespace cli
