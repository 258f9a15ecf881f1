// Writes what Windows' own conversions make of every byte and byte pair of the ANSI code pages the kit knows,
// and which bytes it gives every character (without a best fit), for make_tables.py to turn into menudef's
// tables (its header says how to build and run this). The lines are CodePageDumpLines.h's.
#include "CodePageDumpLines.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const unsigned kCodePages[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950};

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
        quillora::codepages::writeCodePageDump(
            out, cp, [&](unsigned char b) { return info.MaxCharSize == 2 && IsDBCSLeadByteEx(cp, b); },
            [&](const std::string& bytes) -> long {
                WCHAR buffer[4];
                const int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(),
                                                  static_cast<int>(bytes.size()), buffer, 4);
                return n == 1 ? static_cast<long>(buffer[0]) : -1;
            },
            [&](unsigned c) {
                const WCHAR w = static_cast<WCHAR>(c);
                char bytes[4];
                BOOL usedDefault = FALSE;
                const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, &w, 1, bytes, 4, nullptr, &usedDefault);
                return n < 1 || n > 2 || usedDefault ? std::string() : std::string(bytes, static_cast<std::size_t>(n));
            });
    }
    std::fclose(out);
    return 0;
}
