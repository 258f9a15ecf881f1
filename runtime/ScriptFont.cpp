#include "runtime/ScriptFont.h"

namespace quillora::runtime {

ScriptFont scriptFont(unsigned codePage)
{
    constexpr const wchar_t* kSansSerif = L"Microsoft Sans Serif";
    switch (codePage) {
    case 874:
        return {L"Tahoma", THAI_CHARSET};
    case 932:
        return {L"MS UI Gothic", SHIFTJIS_CHARSET};
    case 936:
        return {L"SimSun", GB2312_CHARSET};
    case 949:
        return {L"Gulim", HANGUL_CHARSET};
    case 950:
        return {L"PMingLiU", CHINESEBIG5_CHARSET};
    case 1250:
        return {kSansSerif, EASTEUROPE_CHARSET};
    case 1251:
        return {kSansSerif, RUSSIAN_CHARSET};
    case 1253:
        return {kSansSerif, GREEK_CHARSET};
    case 1254:
        return {kSansSerif, TURKISH_CHARSET};
    case 1255:
        return {kSansSerif, HEBREW_CHARSET};
    case 1256:
        return {kSansSerif, ARABIC_CHARSET};
    case 1257:
        return {kSansSerif, BALTIC_CHARSET};
    case 1258:
        return {kSansSerif, VIETNAMESE_CHARSET};
    case 65001:
        return {kSansSerif, DEFAULT_CHARSET};
    default:
        return {L"MS Sans Serif", ANSI_CHARSET};
    }
}

bool readsRightToLeft(std::wstring_view text)
{
    for (const wchar_t c : text) {
        // Digits, punctuation, "&", spaces and vowel points are neutral and decide nothing.
        if (!IsCharAlphaW(c))
            continue;
        // The letters of Hebrew, Arabic, Syriac, Thaana, NKo and their presentation forms read right to left;
        // Latin, Greek, Cyrillic and every other script left to right.
        return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
    }
    return false;
}

} // namespace quillora::runtime
