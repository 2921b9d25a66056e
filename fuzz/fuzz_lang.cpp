// SPDX-License-Identifier: GPL-3.0-or-later
// Language files: decoding, line splitting, keys and the message index.
#include "support/Lang.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TLengua lengua;
    TLang::ParseLanguage(bytes, lengua);
    // One index for every input, as the catalogue keeps its own for the whole
    // run: a fresh table of 10 000 slots per input would cost more than the
    // file. tst_lang checks that nothing of one file shows through the next.
    static TLangTexts texts;
    TLang::BuildIndex(lengua.Lines, texts);
    if (texts.Text.size() != TLang::MaxMessage + 1 || texts.Present.size() != TLang::MaxMessage + 1)
        __builtin_trap();
    qsizetype total = lengua.Comments().size();
    for (const int n : std::as_const(texts.Numbers)) {
        if (n < 0 || n > TLang::MaxMessage || !texts.Present.at(n))
            __builtin_trap();
        total += texts.Text.at(n).size();
    }
    return total < 0;
}
