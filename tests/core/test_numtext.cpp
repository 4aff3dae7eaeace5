// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <locale>
#include <ostream>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "support/comma_locale.h"

using namespace kesp;

namespace {

// One row of the table: `name` labels the case in test names and failure output, `make` produces
// the text only when it is called, and `expected` is the exact string it must give. Because `make`
// is a function rather than a stored string, the same row can be formatted again after the global
// locale changes.
struct TextCase {
    const char* name;
    std::function<std::string()> make;
    const char* expected;
};

// Google Test finds this overload through argument lookup when it prints a parameter. Printing
// only the name keeps failure output readable, since the `std::function` member has no printable
// form.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// One table of every number form, so that it can be checked once in the classic locale and once
// again under a comma-decimal locale.
std::vector<TextCase> AllForms() {
    // Building the table runs no formatting; every lambda runs later, inside whichever test calls
    // `make`. Rows pin down rules a maintainer could easily break. Negative zero prints as "0".
    // The printed forms put a blank before non-negative numbers and drop the leading zero (" .93",
    // "-.5"), and items add a trailing blank. The engine form writes a double with 7 digits.
    // Patterns round on the decimal text, so 2.675 gives "2.68" even though its binary value lies
    // just below 2.675. "-0.001" through "##0.00" loses its minus sign, and "#" on 0.2 gives an
    // empty string.
    return {
        // General number text, 64-bit: 15 significant digits.
        {"g 1/12", [] { return GeneralNumber(1.0 / 12); }, "8.33333333333333E-02"},
        {"g 1/3", [] { return GeneralNumber(1.0 / 3); }, "0.333333333333333"},
        {"g 2/3", [] { return GeneralNumber(2.0 / 3); }, "0.666666666666667"},
        {"g 1E+15", [] { return GeneralNumber(1e15); }, "1E+15"},
        {"g 15 digits", [] { return GeneralNumber(999999999999999.0); }, "999999999999999"},
        {"g rounds to 1E+15", [] { return GeneralNumber(999999999999999.9); }, "1E+15"},
        {"g large", [] { return GeneralNumber(123456789012345678.0); }, "1.23456789012346E+17"},
        {"g 1E-05", [] { return GeneralNumber(1e-5); }, "1E-05"},
        {"g 0.0001", [] { return GeneralNumber(0.0001); }, "0.0001"},
        {"g 0.000123", [] { return GeneralNumber(0.000123); }, "0.000123"},
        {"g -1.5E-07", [] { return GeneralNumber(-1.5e-7); }, "-1.5E-07"},
        {"g 3-digit exponent", [] { return GeneralNumber(2.5e-300); }, "2.5E-300"},
        {"g 0.5", [] { return GeneralNumber(0.5); }, "0.5"},
        {"g -3", [] { return GeneralNumber(-3.0); }, "-3"},
        {"g 0", [] { return GeneralNumber(0.0); }, "0"},
        {"g -0", [] { return GeneralNumber(-0.0); }, "0"},
        {"g 0.1+0.2", [] { return GeneralNumber(0.1 + 0.2); }, "0.3"},
        {"g 1234.5", [] { return GeneralNumber(1234.5); }, "1234.5"},
        {"g -20.25", [] { return GeneralNumber(-20.25); }, "-20.25"},
        {"g metric strength", [] { return GeneralNumber(900 / 145.0377); }, "6.20528317809783"},
        {"g int", [] { return GeneralNumber(4096); }, "4096"},
        {"g int16", [] { return GeneralNumber(static_cast<std::int16_t>(-7)); }, "-7"},
        // General number text, 32-bit: 7 significant digits.
        {"g float 0.85", [] { return GeneralNumber(0.85f); }, "0.85"},
        {"g float 0.93", [] { return GeneralNumber(0.93f); }, "0.93"},
        {"g float 1/3", [] { return GeneralNumber(1.0f / 3); }, "0.3333333"},
        {"g float 1/12", [] { return GeneralNumber(1.0f / 12); }, "8.333334E-02"},
        {"g float 2^24", [] { return GeneralNumber(16777216.0f); }, "1.677722E+07"},
        {"g float 1234567", [] { return GeneralNumber(1234567.0f); }, "1234567"},
        {"g float 12.5", [] { return GeneralNumber(12.5f); }, "12.5"},
        {"g float 1E-05", [] { return GeneralNumber(1e-5f); }, "1E-05"},
        {"g float -2.5", [] { return GeneralNumber(-2.5f); }, "-2.5"},
        // Project-file real items.
        {"dot 21", [] { return FormatNumberDot(21.0); }, "21"},
        {"dot 0.5", [] { return FormatNumberDot(0.5); }, "0.5"},
        {"dot 162", [] { return FormatNumberDot(162.0); }, "162"},
        {"dot 25.45", [] { return FormatNumberDot(25.45); }, "25.45"},
        {"dot float 0.85", [] { return FormatNumberDot(0.85f); }, "0.85"},
        {"dot float 12.3", [] { return FormatNumberDot(12.3f); }, "12.3"},
        {"dot flag", [] { return FormatNumberDot(1); }, "1"},
        {"dot negative int", [] { return FormatNumberDot(-40); }, "-40"},
        {"dot 1E-05", [] { return FormatNumberDot(0.00001); }, "1E-05"},
        // Printed form and project-file integer / short-real items.
        {"str 0.93f", [] { return StrNumber(0.93f); }, " .93"},
        {"str -0.5", [] { return StrNumber(-0.5); }, "-.5"},
        {"str 2", [] { return StrNumber(2); }, " 2"},
        {"str 0", [] { return StrNumber(0); }, " 0"},
        {"str 0.0", [] { return StrNumber(0.0); }, " 0"},
        {"str 1/12", [] { return StrNumber(1.0 / 12); }, " 8.33333333333333E-02"},
        {"str 1/3", [] { return StrNumber(1.0 / 3); }, " .333333333333333"},
        {"str 1E-05f", [] { return StrNumber(1e-5f); }, " 1E-05"},
        {"item 2", [] { return PrintItem(2); }, " 2 "},
        {"item -2", [] { return PrintItem(-2); }, "-2 "},
        {"item int16", [] { return PrintItem(static_cast<std::int16_t>(104)); }, " 104 "},
        {"item .93", [] { return PrintItem(0.93f); }, " .93 "},
        {"item .85", [] { return PrintItem(0.85f); }, " .85 "},
        {"item 1", [] { return PrintItem(1.0f); }, " 1 "},
        {"item -0.7", [] { return PrintItem(-0.7f); }, "-.7 "},
        {"item 1.05", [] { return PrintItem(1.05f); }, " 1.05 "},
        // Engine input file.
        {"engine .25", [] { return EngineInputNumber(0.25); }, ".25"},
        {"engine -0.5", [] { return EngineInputNumber(-0.5); }, "-.5"},
        {"engine 450", [] { return EngineInputNumber(450); }, "450"},
        {"engine 600.0", [] { return EngineInputNumber(600.0); }, "600"},
        {"engine 7.5f", [] { return EngineInputNumber(7.5f); }, "7.5"},
        {"engine 1/3 as 32-bit", [] { return EngineInputNumber(1.0 / 3); }, ".3333333"},
        {"engine 0.1f", [] { return EngineInputNumber(0.1f); }, ".1"},
        {"engine 1E+07", [] { return EngineInputNumber(12345678.0); }, "1.234568E+07"},
        {"engine 0", [] { return EngineInputNumber(0.0); }, "0"},
        // Format patterns.
        {"p ##0.00 1.5", [] { return FormatPattern(1.5, "##0.00"); }, "1.50"},
        {"p ##0.00 0.456", [] { return FormatPattern(0.456, "##0.00"); }, "0.46"},
        {"p ##0.00 1234.5", [] { return FormatPattern(1234.5, "##0.00"); }, "1234.50"},
        {"p ##0.00 half up", [] { return FormatPattern(0.125, "##0.00"); }, "0.13"},
        {"p ##0.00 decimal half", [] { return FormatPattern(2.675, "##0.00"); }, "2.68"},
        {"p ##0.00 carry", [] { return FormatPattern(9.995, "##0.00"); }, "10.00"},
        {"p ##0.00 negative", [] { return FormatPattern(-1.005, "##0.00"); }, "-1.01"},
        {"p ##0.00 -0.001", [] { return FormatPattern(-0.001, "##0.00"); }, "0.00"},
        {"p ##0.00 zero", [] { return FormatPattern(0.0, "##0.00"); }, "0.00"},
        {"p ##0.00 raw 1.496", [] { return FormatPattern(1.496f, "##0.00"); }, "1.50"},
        {"p ##0.00 float half", [] { return FormatPattern(0.145f, "##0.00"); }, "0.15"},
        {"p 0.00", [] { return FormatPattern(1.414, "0.00"); }, "1.41"},
        {"p #0.00", [] { return FormatPattern(1.414, "#0.00"); }, "1.41"},
        {"p 0.00 suggested", [] { return FormatPattern(1.5 - (658.0 - 650) / 350 * 0.2, "0.00"); }, "1.50"},
        {"p ##0.000", [] { return FormatPattern(0.5, "##0.000"); }, "0.500"},
        {"p ##0.0", [] { return FormatPattern(420.0, "##0.0"); }, "420.0"},
        {"p ###0.0", [] { return FormatPattern(420.0, "###0.0"); }, "420.0"},
        {"p ###0.0 half", [] { return FormatPattern(12.25, "###0.0"); }, "12.3"},
        {"p ##0 0.4", [] { return FormatPattern(0.4, "##0"); }, "0"},
        {"p ##0 812.5", [] { return FormatPattern(812.5, "##0"); }, "813"},
        {"p ##0 -812.5", [] { return FormatPattern(-812.5, "##0"); }, "-813"},
        {"p 0 0.5", [] { return FormatPattern(0.5, "0"); }, "1"},
        {"p 0 2.5", [] { return FormatPattern(2.5, "0"); }, "3"},
        {"p 0 int", [] { return FormatPattern(12, "0"); }, "12"},
        {"p 0 1e20", [] { return FormatPattern(1e20, "0"); }, "100000000000000000000"},
        {"p 00", [] { return FormatPattern(7, "00"); }, "07"},
        {"p 000", [] { return FormatPattern(12.0, "000"); }, "012"},
        {"p 000 wide", [] { return FormatPattern(12345, "000"); }, "12345"},
        {"p #0", [] { return FormatPattern(79.6f, "#0"); }, "80"},
        {"p #0 zero", [] { return FormatPattern(0.2, "#0"); }, "0"},
        {"p # zero", [] { return FormatPattern(0.2, "#"); }, ""},
        {"p E 1234567", [] { return FormatPattern(1234567.0, "#.00E+00"); }, "1.23E+06"},
        {"p E 0.0123", [] { return FormatPattern(0.0123, "#.00E+00"); }, "1.23E-02"},
        {"p E carry", [] { return FormatPattern(9.996, "#.00E+00"); }, "1.00E+01"},
        {"p E half", [] { return FormatPattern(1.125, "#.00E+00"); }, "1.13E+00"},
        {"p E negative", [] { return FormatPattern(-45000.0, "#.00E+00"); }, "-4.50E+04"},
        {"p E zero", [] { return FormatPattern(0.0, "#.00E+00"); }, "0.00E+00"},
        {"p E 3 digits", [] { return FormatPattern(1.5e123, "#.00E+00"); }, "1.50E+123"},
        {"p E- sign", [] { return FormatPattern(1500.0, "0.0E-00"); }, "1.5E03"},
        {"p E- negative exp", [] { return FormatPattern(0.015, "0.0E-00"); }, "1.5E-02"},
        {"p #,000 1234567.8", [] { return FormatPattern(1234567.8, "#,000"); }, "1,234,568"},
        {"p #,000 45", [] { return FormatPattern(45.0, "#,000"); }, "045"},
        {"p #,000 812", [] { return FormatPattern(812.0, "#,000"); }, "812"},
        {"p #,000 12345", [] { return FormatPattern(12345.0, "#,000"); }, "12,345"},
        {"p #,000 999.5", [] { return FormatPattern(999.5, "#,000"); }, "1,000"},
        {"p #,000 negative", [] { return FormatPattern(-1234.0, "#,000"); }, "-1,234"},
        {"p #,##0.00", [] { return FormatPattern(1234.567, "#,##0.00"); }, "1,234.57"},
        {"p #.## 900", [] { return FormatPattern(900.0, "#.##"); }, "900."},
        {"p #.## metric", [] { return FormatPattern(900 / 145.0377, "#.##"); }, "6.21"},
        {"p #.## 0.5", [] { return FormatPattern(0.5, "#.##"); }, ".5"},
        {"p 0.0# optional", [] { return FormatPattern(2.5, "0.0#"); }, "2.5"},
        {"p 0.0# two", [] { return FormatPattern(2.456, "0.0#"); }, "2.46"},
        {"p literals", [] { return FormatPattern(3.14159, "x=0.00 ft"); }, "x=3.14 ft"},
        // Measured values in messages: two decimals as the pages round them, no binary tail, no
        // trailing zeros; beside a bound, as many more decimals as keep the two apart.
        {"m float tail", [] { return MessageNumber(21.8f - 20.0f); }, "1.8"},
        {"m whole", [] { return MessageNumber(10000.0); }, "10000"},
        {"m metres", [] { return MessageNumber(11980 * 0.3048); }, "3651.5"},
        {"m metric limit", [] { return MessageNumber(10000 / 3.280839895013123); }, "3048"},
        {"m half up", [] { return MessageNumber(0.125); }, "0.13"},
        {"m carry", [] { return MessageNumber(9.995); }, "10"},
        {"m negative", [] { return MessageNumber(-50.0); }, "-50"},
        {"m rounds to zero", [] { return MessageNumber(-0.001); }, "0"},
        {"m small", [] { return MessageNumber(0.004); }, "0"},
        {"m bound far", [] { return MessageNumber(21.8f - 20.0f, 2.0); }, "1.8"},
        {"m below a bound", [] { return MessageNumber(21.999f - 20.0f, 2.0); }, "1.999"},
        {"m above a bound", [] { return MessageNumber(10000.004, 10000.0); }, "10000.004"},
        {"m above a float bound", [] { return MessageNumber(static_cast<double>(10000.001f), 10000.0); }, "10000.001"},
        {"m below zero", [] { return MessageNumber(-0.001, 0.0); }, "-0.001"},
        {"m at the bound", [] { return MessageNumber(2.0, 2.0); }, "2"},
        {"m six decimals at most", [] { return MessageNumber(1.0000000001, 1.0); }, "1"},
    };
}

// The fixture body is empty because every input and expectation comes from the `TextCase`
// parameter.
class NumberForms : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberForms, GivesExactText) {
    const auto& c = GetParam();
    // The name is streamed as well, so a failure line identifies the row even though the generated
    // test name ends in an index.
    EXPECT_EQ(c.make(), c.expected) << c.name;
}

// The name generator turns each row name into a legal test name. For example, "g 1/12" at index 0
// becomes "g_1_12_0".
INSTANTIATE_TEST_SUITE_P(Table, NumberForms, ::testing::ValuesIn(AllForms()),
                         [](const auto& info) {
                             // This is a copy, because the loop below rewrites it in place.
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. The cast to unsigned char keeps
                             // `std::isalnum` defined for characters with the high bit set.
                             for (auto& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // Appending the index keeps names unique when two rows differ only in
                             // characters that map to '_', such as "g 1/3" and "g 1.3".
                             return n + "_" + std::to_string(info.index);
                         });

using test::CommaLocale;

// This test checks that the number forms do not depend on the process locale. It records every
// text first and only then switches to a comma-decimal locale.
TEST(NumberFormsUnderCommaLocale, EveryFormIsUnchanged) {
    const auto forms = AllForms();
    std::vector<std::string> classic;
    // The texts are taken before `comma` exists, so `classic[i]` is the text of `forms[i]` in the
    // locale the test started with.
    for (const auto& c : forms) classic.push_back(c.make());

    CommaLocale comma;
    // The C-level `localeconv` check runs only when `HasCommaCLocale` reports a comma locale. When
    // `Expected` is true, a missing one counts as a failure instead of being skipped.
    if (comma.Expected()) {
        EXPECT_TRUE(comma.HasCommaCLocale());
    }
    if (comma.HasCommaCLocale()) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // This assertion is unconditional, so the comparison loop never runs while the C++ global
    // locale still uses a dot.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    // Each form is compared twice: with its classic-locale text, and with the table's expected
    // string. This catches a change of text under the comma locale and a wrong text that both
    // locales share.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_EQ(forms[i].make(), classic[i]) << forms[i].name;
        EXPECT_EQ(forms[i].make(), forms[i].expected) << forms[i].name;
    }
    // The reader takes only '.' as the decimal point, even under the comma locale: "1,5" stops at
    // the comma and gives 1.0.
    EXPECT_DOUBLE_EQ(LeadingNumber("0.93"), 0.93);
    EXPECT_DOUBLE_EQ(LeadingNumber("1,5"), 1.0);
}

// Each value is written with `GeneralNumber` (and floats also with `PrintItem`), then read back
// with `LeadingNumber`.
TEST(GeneralNumber, RoundTripsEveryValueItWrites) {
    // The project file keeps 15 significant digits of a double and 7 of a float; reading the text
    // back gives a float that was written with at most 7 digits exactly, and a double to within its
    // 15th digit.
    const std::vector<float> floats = {0.85f, 0.93f, 0.3333333f, 1e-5f, 123456.7f, 3.4e38f, -0.001f, 7.0f};
    for (float f : floats) {
        // `LeadingNumber` returns a double, so the result is narrowed before the exact comparison.
        // For example, 0.85f is written "0.85", read as the double 0.85, and narrows back to
        // 0.85f. The leading and trailing blanks of `PrintItem` text are skipped by the reader.
        EXPECT_EQ(static_cast<float>(LeadingNumber(GeneralNumber(f))), f) << GeneralNumber(f);
        EXPECT_EQ(static_cast<float>(LeadingNumber(PrintItem(f))), f) << PrintItem(f);
    }
    const std::vector<double> doubles = {1.0 / 12, 900 / 145.0377, 1e15, 1e-5, 6.3663022639200495, -2.5e-300};
    for (double d : doubles) {
        const double back = LeadingNumber(GeneralNumber(d));
        // The tolerance is relative to the value: 1e15 may come back within 10, and 1e-5 within
        // 1e-19. This matches the 15 significant digits the writer keeps.
        EXPECT_NEAR(back, d, std::fabs(d) * 1e-14) << GeneralNumber(d);
    }
}

TEST(GeneralNumber, NonFiniteValuesGiveAWordNotACrash) {
    // For a NaN or an infinity, the writers return a word instead of digits.
    EXPECT_EQ(GeneralNumber(std::nan("")), "NaN");
    EXPECT_EQ(GeneralNumber(HUGE_VAL), "Inf");
    // The pattern formatter gives the signed word and ignores the pattern entirely.
    EXPECT_EQ(FormatPattern(-HUGE_VAL, "##0.00"), "-Inf");
}

// One reader case: the input text and the double expected from it.
struct LeadCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    // Leading blanks and tabs are skipped, and reading stops at the first character that cannot
    // continue a number. 'D' works as an exponent marker like 'E'. An exponent marker without
    // digits is ignored, so "2e" gives 2 and "3E+" gives 3. Text with no digits gives 0, and an
    // exponent too large for a double gives the largest finite double.
    const LeadCase cases[] = {
        {"12abc", 12},      {".93", 0.93},         {" .93 ", 0.93},    {"  -2.5x", -2.5},
        {"1E+15", 1e15},    {"8.33333333333333E-02", 8.33333333333333E-02},
        {"1D3", 1000},      {"2e", 2},             {"3E+", 3},         {"", 0},
        {"abc", 0},         {"-", 0},              {".", 0},           {"+7", 7},
        {"\t42", 42},       {"1.5.6", 1.5},        {"1e999", 1.7976931348623157e308},
    };
    // `EXPECT_DOUBLE_EQ` allows a few units in the last place. The input is quoted in the message
    // so that blanks and tabs show.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValNumber, SkipsBlanksAnywhereAndReadsHexAndOctal) {
    // Unlike `LeadingNumber`, this reader removes blanks, tabs and newlines wherever they occur
    // ("\t1\n2" gives 12) and stops at a comma. It accepts &H hex and &O octal in either case.
    // Octal stops at the first non-octal digit, so "&O19" gives 1, and a prefix without valid
    // digits gives 0.
    const LeadCase cases[] = {
        {"1 234", 1234},    {" - 5 . 5", -5.5},  {"\t1\n2", 12},     {"12,5", 12},
        {"&H10", 16},       {"&hff", 255},       {"&O17", 15},       {"&H", 0},
        {"&O19", 1},        {"&Hzz", 0},         {".93", 0.93},      {"", 0},
        {"abc", 0},         {"1 E 3", 1000},     {"2D-2", 0.02},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ValNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, WholeNumbers) {
    // Exact halves go to the even neighbour, on both sides of zero: 2.5 gives 2, 3.5 gives 4, -3.5
    // gives -4, and 0.5 gives 0.
    const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}};
    for (auto [v, r] : cases) EXPECT_EQ(RoundHalfEven(v), r) << v;
    // The 16-bit form clamps to the int16 range (40000 gives 32767, -40000 gives -32768) and maps
    // NaN to 0. It still rounds ties to even: 62.5 gives 62 and 72.5 gives 72.
    EXPECT_EQ(RoundHalfEven16(40000.0), 32767);
    EXPECT_EQ(RoundHalfEven16(-40000.0), -32768);
    EXPECT_EQ(RoundHalfEven16(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven16(62.5), 62);
    EXPECT_EQ(RoundHalfEven16(72.5), 72);
}

TEST(RoundHalfEven, DecimalsJudgedOnTheBinaryValue) {
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even last digit:
    // 0.12 and 0.38.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(RoundHalfEven(-0.125, 2), -0.12);
    // 1.235f is held slightly above 1.235, so it goes up whatever the tie rule says.
    EXPECT_EQ(static_cast<float>(RoundHalfEven(1.235f, 2)), 1.24f);
    // With 0 decimals the result matches whole-number rounding; 2.5 goes to 2.0.
    EXPECT_EQ(RoundHalfEven(1.23456, 0), 1.0);
    EXPECT_EQ(RoundHalfEven(2.5, 0), 2.0);
    // 0.03125 is 2^-5, exact in binary, so at four decimals it is a tie between 0.0312 and 0.0313
    // and takes the even 0.0312.
    EXPECT_EQ(RoundHalfEven(0.03125, 4), 0.0312);
    // A NaN input passes through as NaN instead of being rounded to a number.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 2)));
}

}  // namespace
