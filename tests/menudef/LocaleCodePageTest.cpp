#include "menudef/CodePage.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

// The ANSI code page of the Windows each locale stands for: the codeset says nothing (a UTF-8 Russian locale is
// a Russian Windows), the territory or script chooses where one language has two.
TEST(LocaleCodePage, IsTheCodePageOfTheLocalesWindows)
{
    struct Case {
        const char* locale;
        unsigned codePage;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", 1251},
        {"ru_RU", 1251},
        {"uk_UA.UTF-8", 1251},
        {"bg_BG", 1251},
        {"sr_RS", 1251},
        {"sr_RS@latin", 1250},
        {"bs_BA", 1250},
        {"pl_PL", 1250},
        {"cs_CZ.ISO-8859-2", 1250},
        {"hu_HU.UTF-8", 1250},
        {"el_GR.UTF-8", 1253},
        {"tr_TR", 1254},
        {"az_AZ", 1254},
        {"uz_UZ@cyrillic", 1251},
        {"he_IL.UTF-8", 1255},
        {"ar_EG", 1256},
        {"fa_IR", 1256},
        {"pa_PK", 1256},
        {"pa_IN", 1252},
        {"lt_LT", 1257},
        {"lv_LV", 1257},
        {"et_EE", 1257},
        {"vi_VN", 1258},
        {"th_TH.UTF-8", 874},
        {"ja_JP", 932},
        {"ja_JP.eucJP", 932},
        {"zh_CN.UTF-8", 936},
        {"zh_SG", 936},
        {"zh_TW", 950},
        {"zh_HK.UTF-8", 950},
        {"ko_KR.EUC-KR", 949},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"en_US.UTF-8", 1252},
        {"en_GB", 1252},
        {"de_DE@euro", 1252},
        {"fr_FR", 1252},
        {"", 1252},
        {"hi_IN", 1252},
        {"RU_ru", 1251},
        {"x", 1252},
        {"_RU.UTF-8", 1252},
        {"ru", 1251},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codePageForLocale(c.locale), c.codePage) << '"' << c.locale << '"';
}
