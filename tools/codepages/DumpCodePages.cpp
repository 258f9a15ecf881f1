// Writes what Windows' own conversions make of every byte and byte pair of the ANSI code pages the kit knows,
// and which bytes it gives every character, for make_tables.py to turn into menudef's tables (its header says
// how to build and run this).
// Lines: "cp N", "b XX U" (a byte alone is U+U), "l XX" (a lead byte), "p XXXX U" (a pair), "e U XX[XX]" (the
// character's bytes, without a best fit). Bytes and characters Windows refuses are not written.
#include <windows.h>

#include <cstdio>

namespace {

const unsigned kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950};

bool decode(unsigned cp, const char* bytes, int size, WCHAR& out)
{
    WCHAR buffer[4];
    const int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes, size, buffer, 4);
    if (n != 1)
        return false;
    out = buffer[0];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    for (unsigned cp : kCodePages) {
        CPINFO info;
        if (!GetCPInfo(cp, &info)) {
            std::fprintf(stderr, "code page %u is not installed\n", cp);
            return 1;
        }
        std::fprintf(out, "cp %u\n", cp);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            if (info.MaxCharSize == 2 && IsDBCSLeadByteEx(cp, static_cast<BYTE>(b))) {
                std::fprintf(out, "l %02X\n", b);
                for (int t = 0; t < 256; ++t) {
                    const char pair[2] = {byte, static_cast<char>(t)};
                    WCHAR w;
                    if (decode(cp, pair, 2, w))
                        std::fprintf(out, "p %02X%02X %04X\n", b, t, static_cast<unsigned>(w));
                }
                continue;
            }
            WCHAR w;
            if (decode(cp, &byte, 1, w))
                std::fprintf(out, "b %02X %04X\n", b, static_cast<unsigned>(w));
        }
        for (unsigned u = 1; u < 0x10000; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const WCHAR w = static_cast<WCHAR>(u);
            char bytes[4];
            BOOL usedDefault = FALSE;
            const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, &w, 1, bytes, 4, nullptr, &usedDefault);
            if (n < 1 || n > 2 || usedDefault)
                continue;
            if (n == 1)
                std::fprintf(out, "e %04X %02X\n", u, static_cast<unsigned char>(bytes[0]));
            else
                std::fprintf(out, "e %04X %02X%02X\n", u, static_cast<unsigned char>(bytes[0]),
                             static_cast<unsigned char>(bytes[1]));
        }
    }
    std::fclose(out);
    return 0;
}
