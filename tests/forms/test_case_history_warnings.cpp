// Advice when a loading parameter differs from the case-history data base.
#include <gtest/gtest.h>

#include "forms/case_history_warnings.h"

using namespace kesp;

namespace {

// Checks when CaseHistoryWarning gives advice for a typed loading parameter. Each WarningCase
// pairs a box, its text as typed and a units code with whether a warning is expected, and the
// parameterised test compares only has_value() with that flag. The cases read the text as a
// number, so "900.0" and " 900" match 900, while an empty box warns. The reference value follows
// the units: coal strength is 900 under units 0 and 6.21 under units 1, and under units 2 even 901
// gives no warning.
struct WarningCase {
    WarnedBox box;
    const char* text;
    std::int16_t units;
    bool warns;
};

class CaseHistoryWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CaseHistoryWarningTest, WarnsOnlyAwayFromTheDataBaseValue) {
    const auto& c = GetParam();
    EXPECT_EQ(CaseHistoryWarning(c.box, c.text, c.units).has_value(), c.warns) << c.text;
}

// Under units 1 the English 900 warns, and 6.2 warns though 6.21 and 6.210 do not. Unit weight
// pairs 162 with 25.45, and the abutment angle's 21 holds in both unit systems.
INSTANTIATE_TEST_SUITE_P(
    Values, CaseHistoryWarningTest,
    ::testing::Values(
        WarningCase{WarnedBox::CoalStrength, "900", 0, false}, WarningCase{WarnedBox::CoalStrength, "900.0", 0, false},
        WarningCase{WarnedBox::CoalStrength, " 900", 0, false}, WarningCase{WarnedBox::CoalStrength, "901", 0, true},
        WarningCase{WarnedBox::CoalStrength, "", 0, true}, WarningCase{WarnedBox::CoalStrength, "6.21", 1, false},
        WarningCase{WarnedBox::CoalStrength, "6.210", 1, false}, WarningCase{WarnedBox::CoalStrength, "6.2", 1, true},
        WarningCase{WarnedBox::CoalStrength, "900", 1, true}, WarningCase{WarnedBox::CoalStrength, "901", 2, false},
        WarningCase{WarnedBox::UnitWeight, "162", 0, false}, WarningCase{WarnedBox::UnitWeight, "160", 0, true},
        WarningCase{WarnedBox::UnitWeight, "25.45", 1, false}, WarningCase{WarnedBox::UnitWeight, "25.4", 1, true},
        WarningCase{WarnedBox::AbutmentAngle, "21", 0, false}, WarningCase{WarnedBox::AbutmentAngle, "21.0", 1, false},
        WarningCase{WarnedBox::AbutmentAngle, "20", 0, true}, WarningCase{WarnedBox::AbutmentAngle, "22.5", 1, true}));

TEST(CaseHistoryWarning, TextsNameTheEnglishValuesWithTwoBlanksBetweenSentences) {
    const auto coal = CaseHistoryWarning(WarnedBox::CoalStrength, "6", 1);
    ASSERT_TRUE(coal);
    // rfind from position 0 tests a prefix, so the text must begin with the English 900 psi even
    // for a metric entry of 6.
    EXPECT_EQ(coal->rfind("Warning: The KESP case history data base was analyzed with an in situ coal strength of "
                          "900 psi.  Stability Factors (SF)",
                          0),
              0u);
    EXPECT_NE(coal->find("For more information, see Help/Resources/In situ strength of coal."), std::string::npos);
    const auto weight = CaseHistoryWarning(WarnedBox::UnitWeight, "20", 1);
    ASSERT_TRUE(weight);
    EXPECT_NE(weight->find("unit weight of 162 pcf.  Stability"), std::string::npos);
    const auto angle = CaseHistoryWarning(WarnedBox::AbutmentAngle, "0", 0);
    ASSERT_TRUE(angle);
    // Only the ending of the angle advice is pinned, including the two blanks before "For more
    // information".
    const std::string tail = "data base.  For more information, see Help/Project Input Parameters.";
    EXPECT_EQ(angle->substr(angle->size() - tail.size()), tail);
}

}  // namespace
