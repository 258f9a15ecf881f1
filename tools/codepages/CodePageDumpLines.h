#pragma once
// The lines of a code page's dump, written alike from Windows' own conversions (DumpCodePages.cpp, for
// make_tables.py) and from menudef's model (the tests' CodePageDump.cpp, for compare_code_pages.py):
// "cp N", "b XX U" (a byte alone reads as U+U), "l XX" (a lead byte), "p XXXX U" (a pair), "e U XX[XX]" (the
// character's bytes). Bytes, pairs and characters the code page refuses are not written.
// Plain C++17 and the C library alone: the Windows side is built by itself with MinGW (make_tables.py).

#include <cstdio>
#include <string>

namespace quillora::codepages {

// isLead(byte): the byte leads a pair. character(bytes): the one character the bytes read as, or a negative
// number when they are not exactly one. bytesOf(c): the bytes character c is written as, empty when refused.
template <typename IsLead, typename Character, typename BytesOf>
void writeCodePageDump(std::FILE* out, unsigned number, IsLead isLead, Character character, BytesOf bytesOf)
{
    std::fprintf(out, "cp %u\n", number);
    for (unsigned b = 0; b < 256; ++b) {
        const std::string alone(1, static_cast<char>(b));
        if (isLead(static_cast<unsigned char>(b))) {
            std::fprintf(out, "l %02X\n", b);
            for (unsigned t = 0; t < 256; ++t) {
                if (const long c = character(alone + static_cast<char>(t)); c >= 0)
                    std::fprintf(out, "p %02X%02X %04lX\n", b, t, static_cast<unsigned long>(c));
            }
        } else if (const long c = character(alone); c >= 0) {
            std::fprintf(out, "b %02X %04lX\n", b, static_cast<unsigned long>(c));
        }
    }
    for (unsigned c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string bytes = bytesOf(c);
        if (bytes.empty())
            continue;
        std::fprintf(out, "e %04X ", c);
        for (const char byte : bytes)
            std::fprintf(out, "%02X", static_cast<unsigned char>(byte));
        std::fprintf(out, "\n");
    }
}

} // namespace quillora::codepages
