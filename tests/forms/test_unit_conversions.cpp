// The unit calculator's conversions: the worked examples of every quantity as one table, the
// reading of the input text and the display of results out of range.
#include <gtest/gtest.h>

#include "forms/unit_conversions.h"

using namespace kesp;

namespace {

using Q = UnitQuantity;

struct Case {
    Q quantity;
    int from;
    const char* input;
    std::vector<std::string> results;
};

TEST(UnitConversions, WorkedExamples) {
    const Case cases[] = {
        {Q::Length, 0, "1", {"1", "8.33333333333333E-02", "2.54", "0.0254"}},
        {Q::Length, 1, "1", {"12", "1", "30.48", "0.3048"}},
        {Q::Load, 2, "1", {"224.809", "0.1124045", "1", "0.001", "0.224809"}},
        {Q::Load, 4, "1", {"1000", "0.5", "4.44822048939322", "4.44822048939322E-03", "1"}},
        {Q::Stress, 0, "1", {"1", "0.001", "144", "6894.757293", "0.006894757293"}},
        {Q::Stress, 2, "144", {"1", "0.001", "144", "6894.757293", "0.006894757293"}},
        {Q::StressGradient, 3, "1", {"3.68395853843727", "44.2075024612473", "1000000", "1"}},
        {Q::StressGradient, 0, "1", {"1", "12", "271447.137519685", "0.271447137519685"}},
        // The leading-number rule: a comma ends the number, blanks are skipped, no number reads 0.
        {Q::Length, 1, "1,5", {"12", "1", "30.48", "0.3048"}},
        {Q::Length, 1, "2 5", {"300", "25", "762", "7.62"}},
        {Q::Stress, 4, "abc", {"0", "0", "0", "0", "0"}},
        {Q::LoadGradient, 1, "", {"0", "0", "0", "0"}},
        // Beyond the range of the number type: the input reads as the largest number, and a result
        // that overflows shows as such.
        {Q::Stress, 1, "1E400", {"Overflow", "1.79769313486232E+308", "Overflow", "Overflow", "Overflow"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertUnitText(c.quantity, c.from, c.input), c.results)
            << UnitTabs()[static_cast<std::size_t>(c.quantity)].caption << " from unit " << c.from << ": " << c.input;
    }
}

TEST(UnitConversions, EveryUnitConvertsToItselfAndBack) {
    for (const UnitTab& tab : UnitTabs()) {
        const int n = static_cast<int>(tab.units.size());
        ASSERT_EQ(tab.resultBoxes.size(), tab.units.size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                const double there = ConvertUnit(tab.quantity, from, to, 37.5);
                EXPECT_NEAR(ConvertUnit(tab.quantity, to, from, there), 37.5, 1e-9)
                    << tab.caption << " " << tab.units[from] << " -> " << tab.units[to];
                if (from == to) {
                    EXPECT_EQ(there, 37.5);
                }
            }
    }
}

}  // namespace
