// On Windows (and under wine) the code-page model against the system's own conversions, for every byte, pair and
// character: what MultiByteToWideChar reads with MB_ERR_INVALID_CHARS and WideCharToMultiByte writes with
// WC_NO_BEST_FIT_CHARS, where the tables were generated from. Windows-1258's precomposed letters, which the
// system's table lacks, are held against the system's own canonical decomposition (NormalizeString) instead.
#include "menudef/CodePage.h"
#include "menudef/Cp1252.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <optional>
#include <string>

using namespace quillora::menudef;

namespace {

std::optional<char32_t> modelReads(const CodePage& page, const std::string& bytes)
{
    if (page.firstInvalid(bytes))
        return std::nullopt;
    const std::string text = page.decode(bytes);
    std::size_t pos = 0;
    const std::optional<char32_t> c = nextCodePoint(text, pos);
    return pos == text.size() ? c : std::nullopt;
}

std::optional<char32_t> systemReads(unsigned number, const std::string& bytes)
{
    WCHAR out[4];
    const int n =
        MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), out, 4);
    return n == 1 ? std::optional<char32_t>(out[0]) : std::nullopt;
}

// The bytes Windows writes for the character, when they read back as it: for a few undefined single bytes
// (932's A0, FD..FF) it writes private-use stand-ins it then refuses to read, and so does the model.
std::optional<std::string> systemWrites(unsigned number, char32_t c)
{
    const WCHAR w = static_cast<WCHAR>(c);
    char out[4];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(number, WC_NO_BEST_FIT_CHARS, &w, 1, out, 4, nullptr, &usedDefault);
    if (n < 1 || usedDefault)
        return std::nullopt;
    std::string bytes(out, static_cast<std::size_t>(n));
    return systemReads(number, bytes) == c ? std::optional<std::string>(bytes) : std::nullopt;
}

std::wstring normalized(NORM_FORM form, const std::wstring& text)
{
    wchar_t out[16];
    const int n = NormalizeString(form, text.data(), static_cast<int>(text.size()), out, 16);
    return n > 0 ? std::wstring(out, static_cast<std::size_t>(n)) : std::wstring();
}

std::optional<std::string> systemWritesText(unsigned number, const std::wstring& text)
{
    char out[16];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(number, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out, 16,
                                      nullptr, &usedDefault);
    if (n < 1 || usedDefault)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(n));
}

std::wstring systemReadsText(unsigned number, const std::string& bytes)
{
    wchar_t out[16];
    const int n =
        MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), out, 16);
    return n > 0 ? std::wstring(out, static_cast<std::size_t>(n)) : std::wstring();
}

// What the system's conversions and normalization say a precomposed character the code page lacks is written
// as: the two bytes of a character and a combining mark that the system reads as text composing into one
// character with the same canonical decomposition. Keyed by that decomposition.
std::map<std::wstring, std::string> systemDecompositions(unsigned number)
{
    std::map<std::wstring, std::string> found;
    for (unsigned b = 1; b < 256; ++b) {
        for (unsigned m = 1; m < 256; ++m) {
            const std::string bytes{static_cast<char>(b), static_cast<char>(m)};
            const std::wstring text = systemReadsText(number, bytes);
            if (text.size() == 2 && normalized(NormalizationC, text).size() == 1)
                found.emplace(normalized(NormalizationD, text), bytes);
        }
    }
    return found;
}

} // namespace

TEST(CodePageOnWindows, EveryBytePairAndCharacterAsTheSystemHasThem)
{
    for (const unsigned number : CodePage::numbers()) {
        if (number == kUtf8CodePage)
            continue;
        SCOPED_TRACE(number);
        const CodePage& page = *CodePage::byNumber(number);
        CPINFO info;
        ASSERT_TRUE(GetCPInfo(number, &info)) << "the system lacks code page " << number;
        for (unsigned b = 0; b < 256; ++b) {
            const std::string alone(1, static_cast<char>(b));
            const bool lead = info.MaxCharSize == 2 && IsDBCSLeadByteEx(number, static_cast<BYTE>(b));
            ASSERT_EQ(page.isLeadByte(static_cast<unsigned char>(b)), lead) << "byte " << b;
            if (!lead) {
                ASSERT_EQ(modelReads(page, alone), systemReads(number, alone)) << "byte " << b;
                continue;
            }
            for (unsigned t = 0; t < 256; ++t) {
                const std::string pair = alone + static_cast<char>(t);
                ASSERT_EQ(modelReads(page, pair), systemReads(number, pair)) << "pair " << b << " " << t;
            }
        }
        const std::map<std::wstring, std::string> decompositions =
            number == 1258 ? systemDecompositions(number) : std::map<std::wstring, std::string>{};
        int decomposed = 0;
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            std::string text;
            appendUtf8(text, c);
            std::optional<std::string> expected = systemWrites(number, c);
            if (!expected && number == 1258) {
                const std::wstring form = normalized(NormalizationD, std::wstring(1, static_cast<wchar_t>(c)));
                const auto found = form.size() > 1 ? decompositions.find(form) : decompositions.end();
                if (found != decompositions.end()) {
                    expected = found->second;
                    ++decomposed;
                    // The system writes the decomposed text it reads from those bytes as the same bytes.
                    ASSERT_EQ(systemWritesText(number, systemReadsText(number, found->second)), found->second);
                }
            }
            ASSERT_EQ(page.encode(text), expected) << "U+" << std::hex << std::uint32_t(c);
        }
        // Vietnamese letters with a tone, and more: the system's normalization found them.
        if (number == 1258) {
            EXPECT_GT(decomposed, 100);
        }
    }
}
