/*
 * Checks the code-page record in both directions. Each known page is written by codePageRecord as
 * its decimal number and CR LF, and readCodePageRecord must lead back to the same page. Malformed,
 * unknown and oversized bytes go to the reader alone, which must yield a false reading whose
 * reason matches word for word.
 */
#include "menudef/CodePageRecord.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

TEST(CodePageRecord, WritesTheNumberAndCrLfAndReadsItBack)
{
    EXPECT_EQ(codePageRecord(CodePage::windows1252()), "1252\r\n");
    EXPECT_EQ(codePageRecord(CodePage::utf8()), "65001\r\n");
    for (const unsigned number : CodePage::numbers()) {
        const CodePage& page = *CodePage::byNumber(number);
        const auto reading = readCodePageRecord(codePageRecord(page));
        EXPECT_EQ(reading, &page) << number;
    }
}

TEST(CodePageRecord, AnythingButANumberTheKitKnowsAndCrLfIsNoRecord)
{
    struct Case {
        std::string bytes;
        std::string problem;
    };
    const std::string malformed = "holds something other than a code page's number and CR LF";
    // Size is judged before form: the last two rows are 17 bytes each, 15 + 2 and 6 + 11, and get
    // the size message although one of them begins with a good record.
    const Case cases[] = {
        {"", malformed},
        {"\r\n", malformed},
        {"1252", malformed},
        {"1252\n", malformed},
        {"1252\r", malformed},
        {"1252\r\n\r\n", malformed},
        {" 1252\r\n", malformed},
        {"1252 \r\n", malformed},
        {"+1252\r\n", malformed},
        {"01252\r\n", malformed},
        {"0\r\n", malformed},
        {"12a2\r\n", malformed},
        {"4294968548\r\n", malformed}, // 1252 more than 2^32: no wrapping round to a known number
        {"652\r\n", "names code page 652, which this kit does not know"},
        {"1200\r\n", "names code page 1200, which this kit does not know"},
        {"99999\r\n", "names code page 99999, which this kit does not know"},
        {std::string(15, '1') + "\r\n", "is larger than 16 bytes"},
        {std::string("1252\r\n") + std::string(11, ' '), "is larger than 16 bytes"},
    };
    for (const Case& c : cases) {
        const auto reading = readCodePageRecord(c.bytes);
        EXPECT_FALSE(reading) << c.bytes;
        EXPECT_EQ(reading.reason(), c.problem) << c.bytes;
    }
}
