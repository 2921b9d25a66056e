// Language files: decoding, line splitting, keys and the message index.
#include "support/Lang.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TLengua lengua;
    TLang::ParseLanguage(bytes, lengua);
    TLangTexts texts;
    TLang::BuildIndex(lengua.Lines, texts);
    if (texts.Text.size() != TLang::MaxMessage + 1 || texts.Present.size() != TLang::MaxMessage + 1)
        __builtin_trap();
    qsizetype total = lengua.Comments().size();
    for (int n = 0; n <= TLang::MaxMessage; ++n)
        total += texts.Present.at(n) ? texts.Text.at(n).size() : 0;
    return total < 0;
}
