// The ordered checks of the gate-entry dialog, and their agreement with the engine's own input
// check on the records the dialog hands to a run.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engines/test_gafe_fixture.h"
#include "forms/gafe_form.h"
#include "forms/gafe_validation.h"
#include "forms/torva_validation.h"
#include "torva_form_fixture.h"

using namespace kesp;

namespace {

// Range and BadChar name the two title kinds the expected failures carry: Range is Fail's default,
// and BadChar marks a box holding text that does not read as a number, as in "9x0" for the depth.
constexpr auto Range = TitleKind::RangeError;
constexpr auto BadChar = TitleKind::InvalidChar;

// Six entries (five pillars) with advanced geometry off and two panels.
GafeForm ValidForm() {
    // Every case below starts from a copy of this form and changes only one or two boxes. Each
    // value here must therefore pass GafeValidateInputs, GafeValidatePIMOInputs and the engine's
    // check, and the "valid" rows of every table prove that it does.
    GafeForm f;
    f.txtEntryHeight = "7";
    f.txtDepthCover = "900";
    f.txtXcutAngle = "90";
    f.txtEntryWidth = "20";
    f.txtXcutSpacing = "100";
    f.txtNumberEntries = "6";
    // Pillars run from index 1 to 5, one for each gap between the six entries, and index 0 is
    // never written. A failure's index names the pillar by this same number.
    for (int k = 1; k <= 5; ++k) {
        // 80 stays above the entry width of 20, the least an entry centre must exceed ("centre at
        // entry width" fails at exactly 20).
        f.txtEntryCenters[k] = "80";
        f.txtAdvXcutSpacing[k] = "100";
        f.txtAdvXcutAngles[k] = "90";
    }
    f.txtCoalStrength = "900";
    f.txtUnitWeight = "162";
    f.txtBreadthAMZ = "150";
    f.chkAMZ = 1;
    // The cases probe this factor on both sides: 0.27 fails, 1 passes in the dialog, and 1.5 and 0
    // fail in the engine.
    f.txtArchFactor = "0.72";
    f.txtExtentFirstGob = "1000";
    f.txtAbutmentAngleFirstGob = "21";
    f.txtExtentSecondGob = "1000";
    f.txtAbutmentAngleSecondGob = "21";
    // Both ratings are 45. The multiple-seam check refuses 20 and accepts 21 and 100, while the
    // main check lets 20 through.
    f.txtTULK1 = f.txtTULK2 = "45";
    f.txtSF = "1.28";
    // The boxes from here down are read only by the multiple-seam check. The remnant and the two
    // gob widths count only while optPrevMining is set.
    f.txtInter = "50";
    f.txtSeam = "6";
    f.txtGobWidth = "400";
    f.txtRemnant = "60";
    f.txtGobWidth1 = "300";
    f.txtGobWidth2 = "300";
    return f;
}

// Each case pairs a named edit of the valid form with the one failure expected, or with nullopt
// when the edited form must pass.
struct RuleCase {
    const char* name;
    std::function<void(GafeForm&)> edit;
    std::optional<ValidationFailure> failure;
};

// Builds an expected failure in ValidationFailure's field order: message, title, tab, control,
// index. Index 0 marks a single box rather than one pillar's box.
ValidationFailure Fail(const char* message, int tab, const char* control, int index = 0,
                       TitleKind title = Range) {
    return ValidationFailure{message, title, tab, control, index};
}

// Each case breaks one box, so the expected failure is the first rule that box breaks. Cases with
// two bad boxes show which check runs first. Tab 0 holds the geometry boxes, tab 1 the strength
// boxes and tab 2 the panel boxes, as the cases show.
TEST(GafeValidation, RulesInOrder) {
    // At a 90 degree angle a spacing of 20 fails and the message names 20.01, the least spacing
    // above the width. With chkAdvanced set, a uniform angle of 29 goes unchecked. With chkArch
    // set, a bad factor is reported at the checkbox. Zero panel extents pass. With chkMultiple
    // set, the panel boxes are skipped. Of two bad centres, the lower pillar is reported. Entries
    // beyond txtNumberEntries are not checked. An advanced angle of 30 fails where a uniform 30
    // passes. Pillar 1's angle is reported before pillar 2's centre, so pillars are walked one at
    // a time, each through all of its rules.
    const RuleCase cases[] = {
        {"valid", [](GafeForm&) {}, std::nullopt},
        {"entry height 0", [](GafeForm& f) { f.txtEntryHeight = "0"; }, Fail("Invalid entry height", 0, "txtEntryHeight")},
        {"depth empty", [](GafeForm& f) { f.txtDepthCover = ""; }, Fail("Invalid depth of cover", 0, "txtDepthCover")},
        {"crosscut angle 29", [](GafeForm& f) { f.txtXcutAngle = "29"; },
         Fail("Crosscut angle(s) should be between 30 and 90 degrees", 0, "txtXcutAngle")},
        {"crosscut angle 30", [](GafeForm& f) { f.txtXcutAngle = "30"; }, std::nullopt},
        {"crosscut angle 29 advanced", [](GafeForm& f) { f.txtXcutAngle = "29"; f.chkAdvanced = 1; }, std::nullopt},
        {"entry width -1", [](GafeForm& f) { f.txtEntryWidth = "-1"; }, Fail("Invalid entry width", 0, "txtEntryWidth")},
        {"spacing at entry width", [](GafeForm& f) { f.txtXcutSpacing = "20"; },
         Fail("Invalid crosscut spacing (20.01)", 0, "txtXcutSpacing")},
        {"coal 0", [](GafeForm& f) { f.txtCoalStrength = "0"; },
         Fail("Invalid in situ coal strength", 1, "txtCoalStrength")},
        {"unit weight 0", [](GafeForm& f) { f.txtUnitWeight = "0"; },
         Fail("Invalid overburden unit weight", 1, "txtUnitWeight")},
        {"breadth 0", [](GafeForm& f) { f.txtBreadthAMZ = "0"; },
         Fail("Invalid breadth of pillar system", 1, "txtBreadthAMZ")},
        {"arch 0.27", [](GafeForm& f) { f.txtArchFactor = "0.27"; }, Fail("Invalid Arch Factor", 1, "txtArchFactor")},
        {"arch 0 automatic", [](GafeForm& f) { f.txtArchFactor = "0"; f.chkArch = 1; },
         Fail("Invalid Arch Factor", 1, "chkArch")},
        {"arch 1", [](GafeForm& f) { f.txtArchFactor = "1"; }, std::nullopt},
        {"first panel -1", [](GafeForm& f) { f.txtExtentFirstGob = "-1"; },
         Fail("Invalid first panel width", 2, "txtExtentFirstGob")},
        {"first panel 0", [](GafeForm& f) { f.txtExtentFirstGob = "0"; f.txtExtentSecondGob = "0"; }, std::nullopt},
        {"first angle 0", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "0"; },
         Fail("Invalid abutment angle for first panel", 2, "txtAbutmentAngleFirstGob")},
        {"first angle 95", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "95"; },
         Fail("Invalid abutment angle for first panel", 2, "txtAbutmentAngleFirstGob")},
        {"first angle 90", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "90"; }, std::nullopt},
        {"second panel -5", [](GafeForm& f) { f.txtExtentSecondGob = "-5"; },
         Fail("Invalid second panel width", 2, "txtExtentSecondGob")},
        {"second angle 91", [](GafeForm& f) { f.txtAbutmentAngleSecondGob = "91"; },
         Fail("Invalid abutment angle for second panel", 2, "txtAbutmentAngleSecondGob")},
        {"panels unseen by a multiple-seam run",
         [](GafeForm& f) { f.chkMultiple = 1; f.txtExtentFirstGob = "-1"; f.txtAbutmentAngleSecondGob = "95"; },
         std::nullopt},
        {"rating 20 passes the main check", [](GafeForm& f) { f.txtTULK1 = f.txtTULK2 = "20"; }, std::nullopt},
        {"centres 0 in pillars 3 and 5",
         [](GafeForm& f) { f.txtEntryCenters[3] = "0"; f.txtEntryCenters[5] = "0"; },
         Fail("Invalid Entry Spacing", 0, "txtEntryCenters", 3)},
        {"centre at entry width", [](GafeForm& f) { f.txtEntryCenters[2] = "20"; },
         Fail("Entry spacing should be more than Entry Width", 0, "txtEntryCenters", 2)},
        {"hidden pillar ignored", [](GafeForm& f) { f.txtNumberEntries = "3"; f.txtEntryCenters[4] = "0"; },
         std::nullopt},
        {"advanced spacing 0", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutSpacing[1] = "0"; },
         Fail("Invalid Advanced Crosscut Spacing", 0, "txtAdvXcutSpacing", 1)},
        {"advanced spacing at entry width", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutSpacing[4] = "20"; },
         Fail("Advanced Crosscut Spacing should be greater than Entry Width", 0, "txtAdvXcutSpacing", 4)},
        {"advanced angle 30", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[1] = "30"; },
         Fail("Invalid Advanced Crosscut Angle(s)", 0, "txtAdvXcutAngles", 1)},
        {"advanced angle 90", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[1] = "90"; }, std::nullopt},
        {"advanced off ignores advanced boxes", [](GafeForm& f) { f.txtAdvXcutAngles[1] = "0"; }, std::nullopt},
        {"pillar 1 fails all its rules before pillar 2",
         [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[1] = "10"; f.txtEntryCenters[2] = "0"; },
         Fail("Invalid Advanced Crosscut Angle(s)", 0, "txtAdvXcutAngles", 1)},
        {"letters", [](GafeForm& f) { f.txtDepthCover = "9x0"; },
         Fail("Invalid depth of cover", 0, "txtDepthCover", 0, BadChar)},
    };
    // A fresh copy for each case keeps one row's edits from leaking into the next.
    for (const RuleCase& c : cases) {
        GafeForm f = ValidForm();
        c.edit(f);
        // The whole optional is compared, so message, title, tab, control and index must all
        // match. The case name labels any row that differs.
        EXPECT_EQ(GafeValidateInputs(f), c.failure) << c.name;
    }
}

// Crosscuts at an angle take We / sin(angle) of their spacing across the entries, so both dialogs
// refuse a spacing up to that, at its own box: the uniform one and each pillar's. 20 wide entries
// at 60 degrees need more than 23.094; at 90 more than the entry width; at 45 more than 28.284.
// A pillar's spacing above the entry width that only its angle refuses is told so, with the least
// spacing rounded up at the two decimals shown, so that the figure itself passes (23.094 shows
// 23.10, never 23.09, which a user would type and see refused again); one not above the entry
// width keeps the plain message. The one spacing's message names that least whatever refused it.
TEST(GafeValidation, CrosscutSpacingFollowsTheRoomAndPillarRule) {
    // Passes means no failure. Zero is a spacing of 0. NotAboveWidth is a spacing not above the
    // entry width. NotAboveSlant is a spacing above the width but not above width / sin(angle).
    enum class Row { Passes, Zero, NotAboveWidth, NotAboveSlant };
    struct Case {
        const char* width;
        const char* angle;
        const char* spacing;
        Row row;
        // Traced for 20 wide entries: at 60 degrees, 20 / 0.8660 = 23.094, which shows as 23.10.
        // At 45 degrees, 28.284 shows as 28.29. At 31 degrees, 20 / 0.5150 = 38.83, which shows as
        // 38.84. At 90 degrees, 20 itself must be exceeded, which gives 20.01. For 16 wide entries
        // at 60 degrees, 18.475 shows as 18.48.
        const char* least;  // the least spacing the messages name
    };
    // The rows at 15 and at 0 fall below the entry width, yet the uniform message still names the
    // slant least, 38.84 and 23.10. Only the per-pillar message changes with the row kind.
    const Case cases[] = {
        {"20", "60", "23",     Row::NotAboveSlant, "23.10"},
        {"20", "60", "23.09",  Row::NotAboveSlant, "23.10"},
        {"20", "60", "23.093", Row::NotAboveSlant, "23.10"},
        {"20", "60", "23.10",  Row::Passes,        ""},
        {"20", "60", "23.1",   Row::Passes,        ""},
        {"20", "60", "20",     Row::NotAboveWidth, "23.10"},
        {"20", "90", "20",     Row::NotAboveWidth, "20.01"},
        {"20", "90", "20.01",  Row::Passes,        ""},
        {"20", "45", "28.28",  Row::NotAboveSlant, "28.29"},
        {"20", "45", "28.29",  Row::Passes,        ""},
        {"20", "31", "30",     Row::NotAboveSlant, "38.84"},
        {"20", "31", "38.83",  Row::NotAboveSlant, "38.84"},
        {"20", "31", "38.84",  Row::Passes,        ""},
        {"20", "31", "15",     Row::NotAboveWidth, "38.84"},
        {"16", "60", "18.47",  Row::NotAboveSlant, "18.48"},
        {"16", "60", "18.48",  Row::Passes,        ""},
        {"20", "60", "0",      Row::Zero,          "23.10"},
    };
    // Pillar 3 is a middle pillar, so a failure must carry its index and cannot pass by pointing
    // at the first or last pillar.
    constexpr int pillar = 3;
    for (const Case& c : cases) {
        const std::string name = std::string(c.width) + " wide at " + c.angle + " deg, spacing " + c.spacing;
        const bool passes = c.row == Row::Passes;

        // Both dialogs get the same uniform width, angle and spacing on their own valid forms.
        // Each must return the identical failure, wording and figure included.
        GafeForm uniform = ValidForm();
        uniform.txtEntryWidth = c.width;
        uniform.txtXcutAngle = c.angle;
        uniform.txtXcutSpacing = c.spacing;
        TorvaForm torvaUniform = test::ValidForm();
        torvaUniform.txtEntryWidth = c.width;
        torvaUniform.txtXcutAngle = c.angle;
        torvaUniform.txtXcutSpacing = c.spacing;
        // One message serves every failing kind of row on the uniform box, and only the least
        // figure changes.
        const std::string uniformMessage = "Invalid crosscut spacing (" + std::string(c.least) + ")";
        const auto uniformFailure =
            passes ? std::nullopt : std::optional(Fail(uniformMessage.c_str(), 0, "txtXcutSpacing"));
        EXPECT_EQ(GafeValidateInputs(uniform), uniformFailure) << "uniform, " << name;
        EXPECT_EQ(TorvaValidateInputs(torvaUniform), uniformFailure) << "room and pillar, uniform, " << name;

        // Advanced geometry is on, and only pillar 3's angle and spacing change. The other pillars
        // keep a spacing of 100 at 90 degrees, which passes for every width in the table.
        GafeForm row = ValidForm();
        row.chkAdvanced = 1;
        row.txtEntryWidth = c.width;
        row.txtAdvXcutAngles[pillar] = c.angle;
        row.txtAdvXcutSpacing[pillar] = c.spacing;
        TorvaForm torvaRow = test::ValidForm();
        torvaRow.chkAdvanced = 1;
        torvaRow.txtEntryWidth = c.width;
        torvaRow.txtAdvXcutAngles[pillar] = c.angle;
        torvaRow.txtAdvXcutSpacing[pillar] = c.spacing;
        // The two dialogs capitalise their per-pillar messages differently, so each wording is
        // spelled out for each kind of row.
        std::string gateMessage, roomMessage;
        switch (c.row) {
            case Row::Passes: break;
            case Row::Zero:
                gateMessage = "Invalid Advanced Crosscut Spacing";
                roomMessage = "Invalid advanced crosscut spacing";
                break;
            case Row::NotAboveWidth:
                gateMessage = "Advanced Crosscut Spacing should be greater than Entry Width";
                roomMessage = "Advanced crosscut spacing should be greater than entry width";
                break;
            case Row::NotAboveSlant:
                gateMessage = "Advanced Crosscut Spacing should be greater than Entry Width divided by the sine of "
                              "the Crosscut Angle (" + std::string(c.least) + ")";
                roomMessage = "Advanced crosscut spacing should be greater than entry width divided by the sine of "
                              "the crosscut angle (" + std::string(c.least) + ")";
                break;
        }
        // The gate-entry failure is compared whole, with tab 0 and the default title included.
        const auto rowFailure = passes ? std::nullopt
                                       : std::optional(Fail(gateMessage.c_str(), 0, "txtAdvXcutSpacing", pillar));
        EXPECT_EQ(GafeValidateInputs(row), rowFailure) << "per pillar, " << name;
        // The room-and-pillar failure is checked only by its message, control and index. Its tab
        // and title are not compared here.
        const auto roomFailure = TorvaValidateInputs(torvaRow);
        EXPECT_EQ(roomFailure.has_value(), !passes) << "room and pillar, per pillar, " << name;
        if (roomFailure) {
            EXPECT_EQ(roomFailure->message, roomMessage) << name;
            EXPECT_EQ(roomFailure->control, "txtAdvXcutSpacing") << name;
            EXPECT_EQ(roomFailure->index, pillar) << name;
        }
    }
}

// A pillar's angle that its own rule refuses is reported as the angle, not as its spacing.
TEST(GafeValidation, AWrongPillarAngleIsReportedAtTheAngle) {
    // With advanced geometry on, an angle of 30 breaks the pillar angle rule, as "advanced angle
    // 30" shows.
    GafeForm f = ValidForm();
    f.chkAdvanced = 1;
    f.txtAdvXcutAngles[2] = "30";
    f.txtAdvXcutSpacing[2] = "30";  // 20 wide entries at 30 degrees take 40
    // The spacing of 30 is also too small for that angle, yet the failure names the angle box. The
    // angle's own rule is checked before the spacing's slant rule.
    EXPECT_EQ(GafeValidateInputs(f), Fail("Invalid Advanced Crosscut Angle(s)", 0, "txtAdvXcutAngles", 2));
}

// The same cases-on-a-valid-form scheme, run through GafeValidatePIMOInputs with 0 as its second
// argument. Every failure of the seam boxes lands on tab 3.
TEST(GafeValidation, MultipleSeamRules) {
    // A rating of 20 fails and 21 passes, so the lower bound is excluded here. A zero remnant
    // passes until optPrevMining is set. With both gob widths at zero, Gob 1 is reported first.
    // With optVertical set, an interburden equal to the depth fails as a LogicError, while without
    // it a thicker interburden passes. The 10000 ft limits report the typed figure at tab 0, and
    // they apply only to the pillars the gate road has.
    const RuleCase cases[] = {
        {"valid", [](GafeForm&) {}, std::nullopt},
        {"interburden 0", [](GafeForm& f) { f.txtInter = "0"; }, Fail("Invalid interburden thickness", 3, "txtInter")},
        {"seam 0", [](GafeForm& f) { f.txtSeam = ""; }, Fail("Invalid seam thickness", 3, "txtSeam")},
        {"rating 20", [](GafeForm& f) { f.txtTULK2 = "20"; },
         Fail("Invalid TULK. TULK should be between 20 and 100", 3, "txtTULK2")},
        {"rating 21", [](GafeForm& f) { f.txtTULK2 = "21"; }, std::nullopt},
        {"rating 100", [](GafeForm& f) { f.txtTULK2 = "100"; }, std::nullopt},
        {"gob 0", [](GafeForm& f) { f.txtGobWidth = "0"; }, Fail("Invalid gob width", 3, "txtGobWidth")},
        {"remnant widths unread on a gob-solid layout", [](GafeForm& f) { f.txtRemnant = "0"; }, std::nullopt},
        {"remnant 0", [](GafeForm& f) { f.optPrevMining = 1; f.txtRemnant = "0"; },
         Fail("Invalid remnant width", 3, "txtRemnant")},
        {"gob 1 and gob 2 zero",
         [](GafeForm& f) { f.optPrevMining = 1; f.txtGobWidth1 = "0"; f.txtGobWidth2 = "0"; },
         Fail("Invalid width of Gob 1", 3, "txtGobWidth1")},
        {"gob 2 zero", [](GafeForm& f) { f.optPrevMining = 1; f.txtGobWidth2 = "0"; },
         Fail("Invalid width of Gob 2", 3, "txtGobWidth2")},
        {"undermining through the depth of cover",
         [](GafeForm& f) { f.optVertical = 1; f.txtInter = f.txtDepthCover; },
         Fail("The interburden thickness should be less than the depth of cover when the active seam lies under "
              "the previous one",
              3, "txtInter", 0, TitleKind::LogicError)},
        {"overmining by more than the depth", [](GafeForm& f) { f.txtInter = f.txtDepthCover + "0"; }, std::nullopt},
        {"letters in the interburden", [](GafeForm& f) { f.txtInter = "1o0"; },
         Fail("Invalid interburden thickness", 3, "txtInter", 0, TitleKind::InvalidChar)},
        // The stress engine's limits reach the gate road's own pillars, no more than it has.
        {"depth beyond the stress engine", [](GafeForm& f) { f.txtDepthCover = "12000"; },
         Fail("Invalid depth of cover. The depth of cover, 12000 ft, should be at most 10000 ft for a multiple seam "
              "analysis",
              0,
              "txtDepthCover")},
        {"last pillar's spacing beyond the stress engine", [](GafeForm& f) { f.txtEntryCenters[5] = "12000"; },
         Fail("Invalid entry spacing. The entry spacing, 12000 ft, should be at most 10000 ft for a multiple seam "
              "analysis",
              0,
              "txtEntryCenters", 5)},
        {"a pillar the gate road has not", [](GafeForm& f) { f.txtNumberEntries = "3"; f.txtEntryCenters[3] = "12000"; },
         std::nullopt},
    };
    // Each case again starts from a fresh valid form.
    for (const RuleCase& c : cases) {
        GafeForm f = ValidForm();
        c.edit(f);
        EXPECT_EQ(GafeValidatePIMOInputs(f, 0), c.failure) << c.name;
    }
}

// The dialog's check and the engine's check on the record the dialog's copy makes of the same
// form: a form the dialog passes must pass the engine, and the engine refuses nothing the
// dialog lets through. Each row names whether both pass.
TEST(GafeValidation, DialogAndEngineAgreeOnTheRecordsOfARun) {
    // A row names an edit and whether both the dialog and the engine must accept the result.
    struct Row {
        const char* name;
        std::function<void(GafeForm&)> edit;
        bool passes;
    };
    // "advanced geometry" passes with a uniform angle of 10 because advanced geometry leaves that
    // box unchecked. 23 at 60 degrees fails in both places, and 23.1 passes, since it lies above
    // 23.094.
    const Row rows[] = {
        {"valid", [](GafeForm&) {}, true},
        {"one panel", [](GafeForm& f) { f.txtExtentSecondGob = "0"; }, true},
        {"no panel at all", [](GafeForm& f) { f.txtExtentFirstGob = "0"; f.txtExtentSecondGob = "0"; }, true},
        {"two entries", [](GafeForm& f) { f.txtNumberEntries = "2"; }, true},
        {"advanced geometry", [](GafeForm& f) { f.chkAdvanced = 1; f.txtXcutAngle = "10"; }, true},
        {"entry height 0", [](GafeForm& f) { f.txtEntryHeight = "0"; }, false},
        {"depth -1", [](GafeForm& f) { f.txtDepthCover = "-1"; }, false},
        {"crosscut angle 95", [](GafeForm& f) { f.txtXcutAngle = "95"; }, false},
        {"entry width 0", [](GafeForm& f) { f.txtEntryWidth = "0"; }, false},
        {"crosscut spacing 0", [](GafeForm& f) { f.txtXcutSpacing = "0"; }, false},
        {"coal 0", [](GafeForm& f) { f.txtCoalStrength = "0"; }, false},
        {"unit weight -1", [](GafeForm& f) { f.txtUnitWeight = "-1"; }, false},
        {"breadth 0", [](GafeForm& f) { f.txtBreadthAMZ = "0"; }, false},
        {"arch 0 by hand", [](GafeForm& f) { f.txtArchFactor = "0"; }, false},
        {"arch 1.5", [](GafeForm& f) { f.txtArchFactor = "1.5"; }, false},
        {"first panel -1", [](GafeForm& f) { f.txtExtentFirstGob = "-1"; }, false},
        {"first angle 0", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "0"; }, false},
        {"first angle 91", [](GafeForm& f) { f.txtAbutmentAngleFirstGob = "91"; }, false},
        {"second panel -1", [](GafeForm& f) { f.txtExtentSecondGob = "-1"; }, false},
        {"second angle 0", [](GafeForm& f) { f.txtAbutmentAngleSecondGob = "0"; }, false},
        {"second angle 100", [](GafeForm& f) { f.txtAbutmentAngleSecondGob = "100"; }, false},
        {"centre 0", [](GafeForm& f) { f.txtEntryCenters[4] = "0"; }, false},
        {"centre at entry width", [](GafeForm& f) { f.txtEntryCenters[1] = "20"; }, false},
        {"advanced spacing 0", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutSpacing[2] = "0"; }, false},
        {"advanced spacing below entry width",
         [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutSpacing[2] = "15"; }, false},
        {"crosscuts 23 apart at 60 degrees",
         [](GafeForm& f) { f.txtXcutAngle = "60"; f.txtXcutSpacing = "23"; }, false},
        {"crosscuts 23.1 apart at 60 degrees",
         [](GafeForm& f) { f.txtXcutAngle = "60"; f.txtXcutSpacing = "23.1"; }, true},
        {"pillar crosscuts 23 apart at 60 degrees",
         [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[2] = "60"; f.txtAdvXcutSpacing[2] = "23"; }, false},
        {"pillar crosscuts 23.1 apart at 60 degrees",
         [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[2] = "60"; f.txtAdvXcutSpacing[2] = "23.1"; }, true},
        {"advanced angle 95", [](GafeForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[5] = "95"; }, false},
    };
    for (const Row& row : rows) {
        GafeForm f = ValidForm();
        row.edit(f);
        // The dialog passes when it returns no failure at all.
        const bool dialog = !GafeValidateInputs(f).has_value();

        // Each row gets its own harness built from an empty GAFE_Input. GafeCopyToWorking writes
        // the form into the harness's project, and GAFE_SetInputs returns whether the engine
        // accepts that record.
        test::GafeHarness h(GAFE_Input{});
        GafeCopyToWorking(f, h.project);
        const bool engine = h.engine->GAFE_SetInputs();

        EXPECT_EQ(dialog, row.passes) << row.name << ": dialog";
        EXPECT_EQ(engine, row.passes) << row.name << ": engine";
        // An engine that accepts must also have shown no message box. Otherwise the first prompt
        // shown is reported under the row's name.
        if (engine && !h.box.shown.empty()) ADD_FAILURE() << row.name << ": " << h.box.shown.front().prompt;
    }
}

}  // namespace
