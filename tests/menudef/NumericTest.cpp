/*
 * Runs a table of texts through the number test, the parser and the two conversions to 16 bits,
 * and expects them to agree on what counts as a number. A text can be numeric and still have no
 * 16-bit value, so the columns are checked separately.
 */
#include "menudef/Numeric.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

namespace {

struct NumericCase {
    std::string_view text;
    // Depends on the form of the text and not on its size: "1e999" is numeric although neither
    // conversion can hold it.
    bool numeric;
    // Halves go to the even neighbour, so 20.5 gives 20 and 21.5 gives 22. The range applies to
    // the rounded value: 32767.4 fits, 32767.5 does not.
    std::optional<std::int16_t> rounded;
    // Cut toward zero before the range applies, so -12.7 gives -12 and 32767.5 still fits as
    // 32767.
    std::optional<std::int16_t> whole;
};

void PrintTo(const NumericCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumericRules : public testing::TestWithParam<NumericCase> {};

TEST_P(NumericRules, TestRoundingAndWholePartAgree)
{
    const NumericCase& c = GetParam();
    EXPECT_EQ(isNumeric(c.text), c.numeric);
    EXPECT_EQ(parseNumber(c.text).has_value(), c.numeric);
    EXPECT_EQ(roundToInt16(c.text), c.rounded);
    EXPECT_EQ(wholePartToInt16(c.text), c.whole);
}

constexpr auto none = std::nullopt;

// text, numeric, rounded to 16 bits, whole part
const NumericCase kCases[] = {
    {" 12 ", true, 12, 12},
    {"\t7\t", true, 7, 7},
    {"-3", true, -3, -3},
    {"+4", true, 4, 4},
    {"1e3", true, 1000, 1000},
    {"2.5E-1", true, 0, 0},
    {"1E+2", true, 100, 100},
    {"20.5", true, 20, 20},
    {"21.5", true, 22, 21},
    {"-20.5", true, -20, -20},
    {"-21.5", true, -22, -21},
    {"0.5", true, 0, 0},
    {"12.7", true, 13, 12},
    {"-12.7", true, -13, -12},
    {".5", true, 0, 0},
    {"5.", true, 5, 5},
    {"007", true, 7, 7},
    {"32767.4", true, 32767, 32767},
    {"32767.5", true, none, 32767},
    {"32768", true, none, none},
    {"-32768.5", true, -32768, -32768},
    {"-32768.9", true, none, -32768},
    {"-32769", true, none, none},
    {"1e999", true, none, none},
    {"-1e999", true, none, none},
    {"1e-999", true, 0, 0},
    // The text is rounded to a double before the half is looked at.
    {"0.50000000000000001", true, 0, 0},
    {"21.499999999999999", true, 22, 21},
    {"20.50000001", true, 21, 20},
    {"1e-310", true, 0, 0},
    {"", false, none, none},
    {"   ", false, none, none},
    {"abc", false, none, none},
    {"1.5.2", false, none, none},
    {"1e", false, none, none},
    {"e3", false, none, none},
    {".", false, none, none},
    {"-", false, none, none},
    {"- 3", false, none, none},
    {"1 2", false, none, none},
    {"12abc", false, none, none},
    {"inf", false, none, none},
    {"nan", false, none, none},
    {"0x10", false, none, none},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumericRules, testing::ValuesIn(kCases));

} // namespace
