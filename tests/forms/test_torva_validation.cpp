// The ordered checks of the room-and-pillar dialog's first three tabs.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "forms/torva_validation.h"
#include "torva_form_fixture.h"

using namespace kesp;
using kesp::test::ValidForm;

namespace {

// Short names for the three message titles that the expected failures use.
constexpr auto Range = TitleKind::RangeError;
constexpr auto Logic = TitleKind::LogicError;
constexpr auto BadChar = TitleKind::InvalidChar;

// One edit of the fixture's valid form, with the failure it must produce, or nullopt when the
// edited form must still pass.
struct RuleCase {
    const char* name;
    void (*edit)(TorvaForm&);
    std::optional<ValidationFailure> failure;
};

// Builds an expected failure from the message, its title, the tab counted from 0, the control to
// focus and, for list boxes, the 1-based item. Single boxes use item 0.
ValidationFailure Fail(const char* message, TitleKind title, int tab, const char* control, int index = 0) {
    return ValidationFailure{message, title, tab, control, index};
}

class TorvaRuleTest : public ::testing::TestWithParam<RuleCase> {};

// TorvaValidateInputs stops at the first failing rule. Each case therefore changes one box, or two
// when it checks which rule runs first, and compares the whole failure.
TEST_P(TorvaRuleTest, FirstFailingRuleIsReported) {
    TorvaForm f = ValidForm();
    GetParam().edit(f);
    EXPECT_EQ(TorvaValidateInputs(f), GetParam().failure);
}

// A blank box is a range error, while a number followed by letters or a comma is an invalid
// character; blanks around a number pass. Uniform angles take 30 to 90, both ends included.
// Ticking pillar 1 or pillar 6 blocks the slab cut of the barrier beside it. An active-gob extent
// of -1 is refused, as are abutment angles of 0, since the abutment load divides by their tangent.
// A second-gob extent is the one extent refused under the logic title. Slab cuts may equal the
// barrier's 40 but not exceed it.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, TorvaRuleTest,
    ::testing::Values(
        RuleCase{"valid", [](TorvaForm&) {}, std::nullopt},
        RuleCase{"blankHeight", [](TorvaForm& f) { f.txtEntryHeight = ""; },
                 Fail("Invalid entry height", Range, 0, "txtEntryHeight")},
        RuleCase{"heightWithLetters", [](TorvaForm& f) { f.txtEntryHeight = "12abc"; },
                 Fail("Invalid entry height", BadChar, 0, "txtEntryHeight")},
        RuleCase{"depthWithComma", [](TorvaForm& f) { f.txtDepthCover = "1,5"; },
                 Fail("Invalid depth of cover", BadChar, 0, "txtDepthCover")},
        RuleCase{"depthZero", [](TorvaForm& f) { f.txtDepthCover = "0"; },
                 Fail("Invalid depth of cover", Range, 0, "txtDepthCover")},
        RuleCase{"depthWithBlanksAround", [](TorvaForm& f) { f.txtDepthCover = " 500 "; }, std::nullopt},
        RuleCase{"angle30", [](TorvaForm& f) { f.txtXcutAngle = "30"; }, std::nullopt},
        RuleCase{"angle29.9", [](TorvaForm& f) { f.txtXcutAngle = "29.9"; },
                 Fail("Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle")},
        RuleCase{"angle90.1", [](TorvaForm& f) { f.txtXcutAngle = "90.1"; },
                 Fail("Crosscut angle(s) should be between 30 and 90 degrees", Range, 0, "txtXcutAngle")},
        RuleCase{"widthZero", [](TorvaForm& f) { f.txtEntryWidth = "0"; },
                 Fail("Invalid entry width", Range, 0, "txtEntryWidth")},
        // A refused spacing names the least one that passes: at 90 degrees the hundredth above the
        // entry width, which itself is refused.
        RuleCase{"spacingEqualsWidth", [](TorvaForm& f) { f.txtXcutSpacing = "20"; },
                 Fail("Invalid crosscut spacing (20.01)", Range, 0, "txtXcutSpacing")},
        RuleCase{"spacingWithLetters", [](TorvaForm& f) { f.txtXcutSpacing = "8o"; },
                 Fail("Invalid crosscut spacing", BadChar, 0, "txtXcutSpacing")},
        // 20 wide entries crossed at 30 degrees take 40 along the crosscut spacing: no pillar is left,
        // and 40.00 being refused as well, the least spacing named is 40.01.
        RuleCase{"spacingTooShortForItsAngle",
                 [](TorvaForm& f) {
                     f.txtXcutAngle = "30";
                     f.txtXcutSpacing = "40";
                 },
                 Fail("Invalid crosscut spacing (40.01)", Range, 0, "txtXcutSpacing")},
        RuleCase{"spacingOfTheLeastNamedForItsAngle",
                 [](TorvaForm& f) {
                     // The named figure itself passes; the sweep at the end checks this for every
                     // angle.
                     f.txtXcutAngle = "30";
                     f.txtXcutSpacing = "40.01";
                 },
                 std::nullopt},
        RuleCase{"advancedSkipsUniformBoxes",
                 [](TorvaForm& f) {
                     // With advanced geometry the uniform angle and spacing are not checked, so
                     // even 5 degrees and a spacing of 0 pass.
                     f.chkAdvanced = 1;
                     f.txtXcutAngle = "5";
                     f.txtXcutSpacing = "0";
                 },
                 std::nullopt},
        RuleCase{"coalStrength", [](TorvaForm& f) { f.txtCoalStrength = "-1"; },
                 Fail("Invalid in situ coal strength", Range, 1, "txtCoalStrength")},
        RuleCase{"unitWeight", [](TorvaForm& f) { f.txtUnitWeight = "0"; },
                 Fail("Invalid overburden unit weight", Range, 1, "txtUnitWeight")},
        RuleCase{"breadth", [](TorvaForm& f) { f.txtBreadthAMZ = "0"; },
                 Fail("Invalid breadth of pillar system", Range, 1, "txtBreadthAMZ")},
        RuleCase{"automaticBreadthFocusesItsCheckBox",
                 [](TorvaForm& f) {
                     // With chkAMZ ticked the breadth is computed, so the failure focuses the
                     // check box instead of the breadth box.
                     f.txtBreadthAMZ = "0";
                     f.chkAMZ = 1;
                 },
                 Fail("Invalid breadth of pillar system", Range, 1, "chkAMZ")},
        RuleCase{"arch0.28", [](TorvaForm& f) { f.txtArchFactor = "0.28"; }, std::nullopt},
        RuleCase{"arch1", [](TorvaForm& f) { f.txtArchFactor = "1"; }, std::nullopt},
        RuleCase{"arch0.27", [](TorvaForm& f) { f.txtArchFactor = "0.27"; },
                 Fail("Invalid Arch Factor", Range, 1, "txtArchFactor")},
        RuleCase{"arch1.01", [](TorvaForm& f) { f.txtArchFactor = "1.01"; },
                 Fail("Invalid Arch Factor", Range, 1, "txtArchFactor")},
        RuleCase{"rowAWidth", [](TorvaForm& f) { f.chkRowA = 1; },
                 Fail("Invalid Pillar Width for Row A", Range, 2, "txtWidthA")},
        RuleCase{"rowAWidthLostInTheStoredReal",
                 [](TorvaForm& f) {
                     // 1e-46 is smaller than the least positive float and becomes 0 when stored as
                     // one, so it is refused even though its text reads above zero.
                     f.chkRowA = 1;
                     f.txtWidthA = "1e-46";
                 },
                 Fail("Invalid Pillar Width for Row A", Range, 2, "txtWidthA")},
        RuleCase{"rowBWidth", [](TorvaForm& f) { f.chkRowB = 1; },
                 Fail("Invalid Pillar Width for Row B", Range, 2, "txtWidthB")},
        RuleCase{"slabCutBesidePillarLeftAtFirstBarrier", [](TorvaForm& f) { f.chkPillarLeft[1] = 1; },
                 Fail("Cannot take slab cut from first side barrier when pillars are left inside the first side "
                      "barrier",
                      Logic, 2, "txtSlabcutFirstGob")},
        RuleCase{"slabCutBesidePillarLeftAtSecondBarrier", [](TorvaForm& f) { f.chkPillarLeft[6] = 1; },
                 Fail("Cannot take slab cut from second side barrier when pillars are left inside the second "
                      "side barrier",
                      Logic, 2, "txtSlabcutSecondGob")},
        RuleCase{"activeExtent", [](TorvaForm& f) { f.txtExtentActiveGob = "-1"; },
                 Fail("Invalid extent of active gob", Range, 2, "txtExtentActiveGob")},
        RuleCase{"activeAngle", [](TorvaForm& f) { f.txtAbutmentAngleActiveGob = "90.5"; },
                 Fail("Invalid abutment angle of active gob", Range, 2, "txtAbutmentAngleActiveGob")},
        // A loaded gob's abutment load divides by the tangent of its angle.
        RuleCase{"activeAngleZero", [](TorvaForm& f) { f.txtAbutmentAngleActiveGob = "0"; },
                 Fail("Invalid abutment angle of active gob", Range, 2, "txtAbutmentAngleActiveGob")},
        RuleCase{"firstAngleZero", [](TorvaForm& f) { f.txtAbutmentAngleFirstGob = "0"; },
                 Fail("Invalid abutment angle of first gob", Range, 2, "txtAbutmentAngleFirstGob")},
        RuleCase{"secondAngleZero", [](TorvaForm& f) { f.txtAbutmentAngleSecondGob = "0"; },
                 Fail("Invalid abutment angle of second gob", Range, 2, "txtAbutmentAngleSecondGob")},
        RuleCase{"firstExtent", [](TorvaForm& f) { f.txtExtentFirstGob = "-1"; },
                 Fail("Invalid extent of first gob", Range, 2, "txtExtentFirstGob")},
        RuleCase{"firstAngle", [](TorvaForm& f) { f.txtAbutmentAngleFirstGob = "-0.1"; },
                 Fail("Invalid abutment angle of first gob", Range, 2, "txtAbutmentAngleFirstGob")},
        RuleCase{"firstBarrier", [](TorvaForm& f) { f.txtBarrierFirstGob = "-1"; },
                 Fail("Invalid extent of barrier of first gob", Range, 2, "txtBarrierFirstGob")},
        RuleCase{"firstSlabCutEqualsBarrier", [](TorvaForm& f) { f.txtSlabcutFirstGob = "40"; }, std::nullopt},
        RuleCase{"firstSlabCutAboveBarrier", [](TorvaForm& f) { f.txtSlabcutFirstGob = "41"; },
                 Fail("Invalid extent of slab cut in barrier of first gob", Range, 2, "txtSlabcutFirstGob")},
        RuleCase{"secondExtentIsALogicError", [](TorvaForm& f) { f.txtExtentSecondGob = "-1"; },
                 Fail("Invalid extent of second gob", Logic, 2, "txtExtentSecondGob")},
        RuleCase{"secondAngle", [](TorvaForm& f) { f.txtAbutmentAngleSecondGob = "91"; },
                 Fail("Invalid abutment angle of second gob", Range, 2, "txtAbutmentAngleSecondGob")},
        RuleCase{"secondBarrier", [](TorvaForm& f) { f.txtBarrierSecondGob = "-1"; },
                 Fail("Invalid extent of barrier of second gob", Range, 2, "txtBarrierSecondGob")},
        RuleCase{"secondSlabCut", [](TorvaForm& f) { f.txtSlabcutSecondGob = "40.5"; },
                 Fail("Invalid extent of slab cut in barrier of second gob", Range, 2, "txtSlabcutSecondGob")},
        RuleCase{"centreZeroAtPillar3", [](TorvaForm& f) { f.txtEntryCenters[3] = "0"; },
                 Fail("Invalid entry spacing", Range, 0, "txtEntryCenters", 3)},
        RuleCase{"centreEqualsWidth", [](TorvaForm& f) { f.txtEntryCenters[2] = "20"; },
                 Fail("Entry spacing should be more than Entry Width", Range, 0, "txtEntryCenters", 2)},
        RuleCase{"hiddenCentreNotChecked", [](TorvaForm& f) { f.txtEntryCenters[7] = "0"; }, std::nullopt},
        RuleCase{"advancedSpacingZero",
                 [](TorvaForm& f) {
                     // A blank advanced spacing is a range error focused on pillar 4's box.
                     f.chkAdvanced = 1;
                     f.txtAdvXcutSpacing[4] = "";
                 },
                 Fail("Invalid advanced crosscut spacing", Range, 0, "txtAdvXcutSpacing", 4)},
        RuleCase{"advancedSpacingEqualsWidth",
                 [](TorvaForm& f) {
                     f.chkAdvanced = 1;
                     // A spacing equal to the width gets its own message, which names no least
                     // figure.
                     f.txtAdvXcutSpacing[1] = "20";
                 },
                 Fail("Advanced crosscut spacing should be greater than entry width", Range, 0,
                      "txtAdvXcutSpacing", 1)},
        RuleCase{"advancedAngle30Refused",
                 [](TorvaForm& f) {
                     f.chkAdvanced = 1;
                     // Unlike the uniform angle, an advanced angle of exactly 30 is refused. Box 6
                     // is still checked, while centre 7 in the case above is not, so the fixture's
                     // panel has six pillars.
                     f.txtAdvXcutAngles[6] = "30";
                 },
                 Fail("Invalid advanced crosscut angle(s)", Range, 0, "txtAdvXcutAngles", 6)},
        RuleCase{"advancedSpacingTooShortForItsAngle",
                 [](TorvaForm& f) {
                     f.chkAdvanced = 1;
                     f.txtAdvXcutAngles[2] = "45";
                     // 20 / sin 45° is 28.284…, which rounds up to the hundredth as 28.29. So 28
                     // is refused, and that figure is named.
                     f.txtAdvXcutSpacing[2] = "28";
                 },
                 Fail("Advanced crosscut spacing should be greater than entry width divided by the sine of the "
                      "crosscut angle (28.29)",
                      Range, 0, "txtAdvXcutSpacing", 2)},
        RuleCase{"advancedBoxesIgnoredWhenUniform", [](TorvaForm& f) { f.txtAdvXcutAngles[6] = "30"; },
                 std::nullopt},
        RuleCase{"pillarRulesInPillarOrder",
                 [](TorvaForm& f) {
                     f.chkAdvanced = 1;
                     // Pillar 1's angle is reported before pillar 2's centre, so the per-pillar
                     // rules run pillar by pillar rather than list by list.
                     f.txtAdvXcutAngles[1] = "10";
                     f.txtEntryCenters[2] = "0";
                 },
                 Fail("Invalid advanced crosscut angle(s)", Range, 0, "txtAdvXcutAngles", 1)},
        RuleCase{"earlierTabWinsOverLaterField",
                 [](TorvaForm& f) {
                     // The tab-1 unit weight is reported even though the tab-2 barrier is also
                     // bad.
                     f.txtBarrierFirstGob = "-1";
                     f.txtUnitWeight = "0";
                 },
                 Fail("Invalid overburden unit weight", Range, 1, "txtUnitWeight")}),
    [](const auto& info) {
        // GoogleTest names may hold only letters, digits and underscores, so the dots in names
        // such as angle29.9 become underscores.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == '.') c = '_';
        return n;
    });

// Rules whose boxes the chosen options hide are not tried.
INSTANTIATE_TEST_SUITE_P(
    HiddenBoxes, TorvaRuleTest,
    ::testing::Values(
        RuleCase{"noRetreat",
                 [](TorvaForm& f) {
                     // With chkPillarRec clear, no retreat-tab rule is tried: the negative extent,
                     // the ticked row A and six pillars left all pass.
                     f.chkPillarRec = 0;
                     f.txtExtentActiveGob = "-1";
                     f.chkRowA = 1;
                     for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1;
                 },
                 std::nullopt},
        RuleCase{"noRetreatHidesLoadedAngles",
                 [](TorvaForm& f) {
                     // The zero abutment angles that would otherwise be refused pass as well.
                     f.chkPillarRec = 0;
                     f.txtAbutmentAngleActiveGob = "0";
                     f.txtAbutmentAngleFirstGob = "0";
                 },
                 std::nullopt},
        RuleCase{"oneActiveSectionHidesRowA",
                 [](TorvaForm& f) {
                     // At loading 1 row A is hidden, so its zero width is not checked.
                     f.chkRowA = 1;
                     f.txtWidthA = "0";
                     f.optAnal = 1;
                 },
                 std::nullopt},
        RuleCase{"developmentLoadHidesActiveGob",
                 [](TorvaForm& f) {
                     // At loading 0 the active gob is hidden, so its negative extent passes.
                     f.optAnal = 0;
                     f.txtExtentActiveGob = "-1";
                 },
                 std::nullopt},
        RuleCase{"oneActiveSectionChecksActiveGob",
                 [](TorvaForm& f) {
                     // At loading 1 the active gob's bad angle is reported, even though the first
                     // gob's extent is bad too.
                     f.optAnal = 1;
                     f.txtAbutmentAngleActiveGob = "100";
                     f.txtExtentFirstGob = "-1";
                 },
                 Fail("Invalid abutment angle of active gob", Range, 2, "txtAbutmentAngleActiveGob")},
        RuleCase{"oneSideGobHidesSecondSlabCut",
                 [](TorvaForm& f) {
                     // At loading 2 the second slab cut, the second gob and row B are hidden. A
                     // pillar left at the second barrier, a negative second extent and a ticked
                     // row B therefore pass.
                     f.optAnal = 2;
                     f.chkPillarLeft[6] = 1;
                     f.txtExtentSecondGob = "-1";
                     f.chkRowB = 1;
                 },
                 std::nullopt},
        RuleCase{"noActiveExtentHidesSlabCutsAndLeavePillars",
                 [](TorvaForm& f) {
                     // An active extent of 0 hides the slab cuts and leave boxes, so an oversized
                     // slab cut and all six pillars left pass.
                     f.txtExtentActiveGob = "0";
                     f.txtSlabcutFirstGob = "99";
                     for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1;
                 },
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One leave pattern for a given entry count, with its expected message and the pillar box that
// message focuses.
struct LeaveCase {
    int entries;
    std::vector<int> left;
    const char* message;  // nullptr: accepted
    int focus;
};

class LeavePillarTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavePillarTest, PillarsLeftMustTouchTheirBarrier) {
    // Slab cuts are zeroed so that the slab-cut-beside-pillar rules cannot fail first. The flags
    // are written through the pointer. The end flags must match the first and last pillar boxes,
    // except when the refusal is for leaving every pillar.
    TorvaForm f = ValidForm();
    f.txtNumberEntries = std::to_string(GetParam().entries);
    f.txtSlabcutFirstGob = "0";
    f.txtSlabcutSecondGob = "0";
    for (int k : GetParam().left) f.chkPillarLeft[k] = 1;
    LeaveBarrierFlags flags;
    const auto failure = TorvaValidateInputs(f, &flags);
    if (!GetParam().message) {
        EXPECT_EQ(failure, std::nullopt);
    } else {
        EXPECT_EQ(failure, Fail(GetParam().message, Range, 2, "chkPillarLeft", GetParam().focus));
    }
    const bool allLeft = GetParam().message && std::string(GetParam().message).find("ALL") != std::string::npos;
    if (!allLeft) {
        const int pillars = GetParam().entries - 1;
        EXPECT_EQ(flags.LeaveAtLeftBarrier, f.chkPillarLeft[1] == 1);
        EXPECT_EQ(flags.LeaveAtRightBarrier, f.chkPillarLeft[pillars] == 1);
    }
}

// With six pillars, the first stray box is the focus: 1, 2 and 4 focus box 4, and 3, 5 and 6 focus
// box 3. Leaving every pillar, whether six of six or the single pillar of two entries, is refused
// at box 1. A form with no ticks passes.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LeavePillarTest,
    ::testing::Values(LeaveCase{7, {1, 2, 4}, "Panel Leave pillar should be next to Left Barrier", 4},
                      LeaveCase{7, {3, 5, 6}, "Panel Leave pillar should be next to Right Barrier", 3},
                      LeaveCase{7, {1, 3, 6}, "Panel Leave pillar should be contiguous to other Leave Pillars", 3},
                      LeaveCase{7, {1, 3, 4, 6}, nullptr, 0}, LeaveCase{7, {1, 2, 5, 6}, nullptr, 0},
                      LeaveCase{7, {1, 2, 3, 4, 5, 6}, "You can not Leave ALL the panel Pillars", 1},
                      LeaveCase{2, {1}, "You can not Leave ALL the panel Pillars", 1},
                      LeaveCase{7, {}, nullptr, 0}));

// The least spacing a refusal names is one the user can type: over a sweep of entry widths and
// crosscut angles the figure shown is never below We / sin(angle), the figure itself passes and the
// figure 0.01 below it does not, so it is the true least at two decimals. A pillar's slant message
// names it for its angles above 30 degrees, the uniform message for every angle its box takes, 30
// and 90 degrees included, and for a spacing refused as not above the entry width too.
TEST(CrosscutSpacing, TheFigureShownIsTheLeastSpacingTheRuleAccepts) {
    // Two placeholder messages for the pillar rule; the prefix searched for is the slant message
    // followed by " (".
    const RowSpacingMessages messages{"not above width", "not above slant"};
    struct Rule {
        const char* name;
        std::function<std::optional<ValidationFailure>(const std::string&, double, const std::string&)> check;
        std::string prefix;
        std::vector<double> angles;
        // The refused spacings tried, from the entry width and the least spacing We / sin(angle).
        std::vector<std::function<double(double, double)>> refused;
    };
    // The spacings tried as refused, built from the entry width and the least spacing: halfway
    // between the two, the width itself, and 1000 below the width.
    const auto halfway = [](double we, double least) { return (we + least) / 2; };
    const auto atWidth = [](double we, double) { return we; };
    const auto negative = [](double we, double) { return we - 1000; };
    // Pillar angles run from 31 to 88.75 in steps of 0.75, 78 in all. Uniform angles run from 30
    // to 90, 81 in all, both ends included.
    std::vector<double> rowAngles, uniformAngles;
    for (double angle = 31; angle < 89; angle += 0.75) rowAngles.push_back(angle);
    for (int k = 0; k <= 80; ++k) uniformAngles.push_back(30 + 0.75 * k);
    const Rule rules[] = {
        {"pillar",
         [&](const std::string& spacing, double we, const std::string& angle) {
             return CheckRowCrosscutSpacing(spacing, we, angle, messages, 0, 1);
         },
         std::string(messages.notAboveSlant) + " (", rowAngles, {halfway}},
        {"uniform",
         [](const std::string& spacing, double we, const std::string& angle) {
             return CheckUniformCrosscutSpacing(spacing, we, angle, 0);
         },
         "Invalid crosscut spacing (", uniformAngles, {negative, atWidth, halfway}},
    };
    for (const Rule& rule : rules) {
        int checked = 0;
        for (const char* width : {"5", "12.5", "16", "20", "24.37", "30"}) {
            for (double angle : rule.angles) {
                const std::string angleText = GeneralNumber(angle);
                const std::string name = std::string(rule.name) + ", " + width + " wide at " + angleText + " deg";
                const double we = ValNumber(width);
                std::string figure;
                // The least spacing that must be accepted, We / sin(angle), computed in double
                // with the angle converted from degrees.
                const double least = we / std::sin(angle * 3.14159265358979323846 / 180);
                for (const auto& spacing : rule.refused) {
                    // Each refused spacing is passed as text, the same way a box would hand it
                    // over.
                    const auto failure = rule.check(GeneralNumber(spacing(we, least)), we, angleText);
                    ASSERT_TRUE(failure) << name;
                    ASSERT_EQ(failure->message.rfind(rule.prefix, 0), 0u) << failure->message;
                    ASSERT_EQ(failure->message.back(), ')') << failure->message;
                    // The figure is the text between the prefix and the closing parenthesis. The
                    // first refusal sets it, and every later one must match it.
                    const std::string shown =
                        failure->message.substr(rule.prefix.size(), failure->message.size() - rule.prefix.size() - 1);
                    if (figure.empty()) figure = shown;
                    EXPECT_EQ(shown, figure) << name << ": the same least whatever the spacing refused";
                }
                const double shown = ValNumber(figure);
                // The figure must print back unchanged at two decimals, so a figure with any other
                // number of decimals fails here.
                EXPECT_EQ(FormatPattern(shown, "0.00"), figure) << name;
                EXPECT_GE(shown, least) << name;
                EXPECT_FALSE(rule.check(figure, we, angleText)) << name << ": " << figure;
                EXPECT_TRUE(rule.check(FormatPattern(shown - 0.01, "0.00"), we, angleText)) << name << ": " << figure;
                ++checked;
            }
        }
        // checked counts the width and angle pairs tried: six widths times the rule's angles.
        EXPECT_EQ(checked, 6 * static_cast<int>(rule.angles.size())) << rule.name;
    }
    // Confirms the step arithmetic of the pillar angle list.
    EXPECT_EQ(rowAngles.size(), 78u);
}

}  // namespace
