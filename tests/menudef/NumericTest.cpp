#include "menudef/Numeric.h"

#include <gtest/gtest.h>

using namespace quillora::menudef;

namespace {

struct NumericCase {
    std::string_view text;
    bool numeric;
    std::optional<std::int16_t> rounded;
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

INSTANTIATE_TEST_SUITE_P(
    Cases, NumericRules,
    testing::Values(NumericCase{" 12 ", true, 12, 12},    //
                    NumericCase{"\t7\t", true, 7, 7},     //
                    NumericCase{"-3", true, -3, -3},      //
                    NumericCase{"+4", true, 4, 4},        //
                    NumericCase{"1e3", true, 1000, 1000}, //
                    NumericCase{"2.5E-1", true, 0, 0},    //
                    NumericCase{"1E+2", true, 100, 100},  //
                    NumericCase{"20.5", true, 20, 20},    //
                    NumericCase{"21.5", true, 22, 21},    //
                    NumericCase{"-20.5", true, -20, -20}, //
                    NumericCase{"-21.5", true, -22, -21}, //
                    NumericCase{"0.5", true, 0, 0},       //
                    NumericCase{"12.7", true, 13, 12},    //
                    NumericCase{"-12.7", true, -13, -12}, //
                    NumericCase{".5", true, 0, 0},        //
                    NumericCase{"5.", true, 5, 5},        //
                    NumericCase{"007", true, 7, 7},       //
                    NumericCase{"32767.4", true, 32767, 32767}, NumericCase{"32767.5", true, none, 32767},
                    NumericCase{"32768", true, none, none}, NumericCase{"-32768.5", true, -32768, -32768},
                    NumericCase{"-32768.9", true, none, -32768}, NumericCase{"-32769", true, none, none},
                    NumericCase{"1e999", true, none, none}, NumericCase{"-1e999", true, none, none},
                    NumericCase{"1e-999", true, 0, 0}, NumericCase{"", false, none, none},
                    NumericCase{"   ", false, none, none}, NumericCase{"abc", false, none, none},
                    NumericCase{"1.5.2", false, none, none}, NumericCase{"1e", false, none, none},
                    NumericCase{"e3", false, none, none}, NumericCase{".", false, none, none},
                    NumericCase{"-", false, none, none}, NumericCase{"- 3", false, none, none},
                    NumericCase{"1 2", false, none, none}, NumericCase{"12abc", false, none, none},
                    NumericCase{"inf", false, none, none}, NumericCase{"nan", false, none, none},
                    NumericCase{"0x10", false, none, none}));

} // namespace
