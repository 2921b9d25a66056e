// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The built-in Spanish catalogue as the UTF-8 lines of a language file.
const char *const *BuiltInLangLines(int *count);
