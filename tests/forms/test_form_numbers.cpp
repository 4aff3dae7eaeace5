// Reading dialog text boxes and storing them at their field widths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "forms/form_numbers.h"

using namespace kesp;

namespace {

struct NumberTextCase {
    const char* text;
    bool number;
};

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {};

// Per the table, empty and blank text counts as a number. Spaces are allowed around and between
// digits, D works as an exponent letter and &H starts hex. A comma, a lone sign or point, a bare
// exponent, and a trailing CR LF are rejected.
TEST_P(NumberTextTest, OnlyPlainNumbersPass) {
    EXPECT_EQ(IsNumberText(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTextTest,
    ::testing::Values(NumberTextCase{"", true}, NumberTextCase{"   ", true}, NumberTextCase{"12", true},
                      NumberTextCase{" 12\t", true}, NumberTextCase{"-.5", true}, NumberTextCase{"+3", true},
                      NumberTextCase{"5.", true}, NumberTextCase{"1E+05", true}, NumberTextCase{"1d3", true},
                      NumberTextCase{"1,5", false}, NumberTextCase{"12abc", false}, NumberTextCase{"1 000", true},
                      NumberTextCase{".", false}, NumberTextCase{"-", false}, NumberTextCase{"1e", false},
                      NumberTextCase{"e5", false}, NumberTextCase{"&H1f", true}, NumberTextCase{"&O78", false},
                      NumberTextCase{"&H", false}, NumberTextCase{"1.2.3", false}, NumberTextCase{"12\r\n", false}));

// ToI2 rounds halves to even (2.5 → 2, 3.5 → 4, -2.5 → -2) and clamps to the 16-bit range. ToR4
// clamps to ±float max. BoxValue reads the leading number, skipping inner spaces (" 1 234\t" →
// 1234), stops at the first other character ("1,5" → 1) and reads &H hex ("&H1f" → 31).
TEST(FormNumbers, FieldWidthsRoundAndStayInRange) {
    EXPECT_EQ(ToI2(2.5), 2);
    EXPECT_EQ(ToI2(3.5), 4);
    EXPECT_EQ(ToI2(-2.5), -2);
    EXPECT_EQ(ToI2(1e9), 32767);
    EXPECT_EQ(ToI2(-1e9), -32768);
    EXPECT_EQ(ToR4(0.72), 0.72f);
    EXPECT_EQ(ToR4(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(ToR4(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(BoxValue("12abc"), 12);
    EXPECT_EQ(BoxValue("1,5"), 1);
    EXPECT_EQ(BoxValue(""), 0);
    EXPECT_EQ(BoxValue(" 1 234\t"), 1234);
    EXPECT_EQ(BoxValue("&H1f"), 31);
}

// Two-decimal text drops the leading zero (".5") and keeps the point on whole numbers ("900.").
// 900 / 145.0377 is about 6.2053, shown as "6.21".
TEST(FormNumbers, ShownForms) {
    EXPECT_EQ(ShowTwoDecimals(900), "900.");
    EXPECT_EQ(ShowTwoDecimals(900 / 145.0377), "6.21");
    EXPECT_EQ(ShowTwoDecimals(0.5), ".5");
    EXPECT_EQ(ShowR8(0), "0");
    EXPECT_EQ(ShowR8(6.5), "6.5");
    EXPECT_EQ(ShowR4(0.72f), "0.72");
    EXPECT_EQ(ShowI2(-3), "-3");
}

// Up to the next figure of the decimals asked for; a figure already there stays, also when the
// arithmetic that made it left it a hair above (0.1 * 3 is 0.30000000000000004).
TEST(FormNumbers, RoundUpGoesToTheNextFigureButKeepsAFigureReachedByArithmetic) {
    // Each case gives a value, the decimals asked for, and the expected result. 20 / sin 60° ≈
    // 23.094 goes up to 23.1, and -1.234 goes toward zero to -1.23. 18.4752 at zero decimals
    // becomes 19.
    const struct {
        double v;
        int decimals;
        double up;
    } cases[] = {
        {20 / std::sin(60 * 3.14159265358979323846 / 180), 2, 23.1},  // 23.094
        {23.1, 2, 23.1},
        {23.1 + 1e-9, 2, 23.11},
        {0.1 * 3, 1, 0.3},
        {0.1 * 3, 2, 0.3},
        {231.0 / 10, 2, 23.1},
        {18.4752, 2, 18.48},
        {18.4752, 0, 19},
        {-1.234, 2, -1.23},
        {0, 2, 0},
        {123456.789, 2, 123456.79},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundUp(c.v, c.decimals), c.up) << c.v << " at " << c.decimals;
    // NaN passes through unchanged.
    EXPECT_TRUE(std::isnan(RoundUp(std::nan(""), 2)));
}

}  // namespace
