// The ordered checks of the Multiple Seam tab of both parameter dialogs.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include "forms/pimo_validation.h"

using namespace kesp;

namespace {

// Range is the title kind most failures carry, and it is the default of Fail.
constexpr auto Range = TitleKind::RangeError;

// Gob-solid layout, active seam over the previous one, every box valid.
PimoTabValues Valid(const char* tulkControl = TorvaTulkBox) {
    // Each case edits a copy of these values; the depth of 500 is what the undermining cases
    // compare the interburden against.
    PimoTabValues v;
    v.txtInter = "100";
    v.txtSeam = "6";
    v.txtGobWidth = "600";
    v.txtRemnant = "0";
    v.txtGobWidth1 = "0";
    v.txtGobWidth2 = "0";
    v.tulk = "50";
    v.tulkControl = tulkControl;
    v.txtDepthCover = "500";
    v.txtEntryHeight = "7";
    v.txtEntryCenters = {"80", "80", "80"};
    return v;
}

// Switches to the remnant layout with widths that pass, so a case can break one width and see only
// that rule fail.
void Remnant(PimoTabValues& v) {
    v.optPrevMining = 1;
    v.txtRemnant = "80";
    v.txtGobWidth1 = "400";
    v.txtGobWidth2 = "400";
}

// Every failure of the tab's own rules lands on the Multiple Seam tab with index 0; only the
// message, the box and the title vary.
ValidationFailure Fail(const char* message, const char* control, TitleKind title = Range) {
    return ValidationFailure{message, title, MultipleSeamTab, control, 0};
}

TEST(PimoValidation, RulesInOrderWithTheirBoundaries) {
    struct Case {
        const char* name;
        void (*edit)(PimoTabValues&);
        std::optional<ValidationFailure> failure;
    };
    // Zero and blank interburden give the same range failure; letters give the same message under
    // the invalid-character title.
    const auto badInter = Fail("Invalid interburden thickness", "txtInter");
    const auto badTulk = Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK");
    const auto deeper = Fail(
        "The interburden thickness should be less than the depth of cover when the active seam lies under the "
        "previous one",
        "txtInter", TitleKind::LogicError);
    // Rows follow the rule order M1 to M7. The TULK bounds are exclusive at 20 and inclusive at
    // 100: 20 and 101 fail, while 21 and 100 pass. The gob width counts only in the gob-solid
    // layout and the remnant widths only in the remnant one, with Gob 1 reported before Gob 2.
    // Only the first failure is returned. With the active seam under, the interburden must stay
    // below the depth of 500: 499 passes, 500 and 650 fail as logic errors, and 0 fails first as a
    // range error.
    const Case cases[] = {
        {"all valid", [](PimoTabValues&) {}, std::nullopt},
        {"M1 zero interburden", [](PimoTabValues& v) { v.txtInter = "0"; }, badInter},
        {"M1 blank interburden", [](PimoTabValues& v) { v.txtInter = ""; }, badInter},
        {"M1 letters", [](PimoTabValues& v) { v.txtInter = "12ft"; },
         Fail("Invalid interburden thickness", "txtInter", TitleKind::InvalidChar)},
        {"M2 seam", [](PimoTabValues& v) { v.txtSeam = "-1"; }, Fail("Invalid seam thickness", "txtSeam")},
        {"M3 TULK 20", [](PimoTabValues& v) { v.tulk = "20"; }, badTulk},
        {"M3 TULK 21", [](PimoTabValues& v) { v.tulk = "21"; }, std::nullopt},
        {"M3 TULK 100", [](PimoTabValues& v) { v.tulk = "100"; }, std::nullopt},
        {"M3 TULK 101", [](PimoTabValues& v) { v.tulk = "101"; }, badTulk},
        {"M4 gob width", [](PimoTabValues& v) { v.txtGobWidth = "0"; }, Fail("Invalid gob width", "txtGobWidth")},
        {"gob-solid ignores a zero remnant", [](PimoTabValues& v) { v.txtRemnant = "0"; }, std::nullopt},
        {"remnant ignores the gob width", [](PimoTabValues& v) { Remnant(v); v.txtGobWidth = "0"; }, std::nullopt},
        {"M5 remnant", [](PimoTabValues& v) { Remnant(v); v.txtRemnant = "0"; },
         Fail("Invalid remnant width", "txtRemnant")},
        {"M6 before M7", [](PimoTabValues& v) { Remnant(v); v.txtGobWidth1 = "0"; v.txtGobWidth2 = "0"; },
         Fail("Invalid width of Gob 1", "txtGobWidth1")},
        {"M7", [](PimoTabValues& v) { Remnant(v); v.txtGobWidth2 = "0"; }, Fail("Invalid width of Gob 2", "txtGobWidth2")},
        {"first failure only", [](PimoTabValues& v) { v.txtSeam = "0"; v.tulk = "5"; },
         Fail("Invalid seam thickness", "txtSeam")},
        {"overmining below a deeper interburden", [](PimoTabValues& v) { v.txtInter = "600"; }, std::nullopt},
        {"undermining 499 under 500", [](PimoTabValues& v) { v.optVertical = 1; v.txtInter = "499"; }, std::nullopt},
        {"undermining 500 under 500", [](PimoTabValues& v) { v.optVertical = 1; v.txtInter = "500"; }, deeper},
        {"undermining 650 under 500", [](PimoTabValues& v) { v.optVertical = 1; v.txtInter = "650"; }, deeper},
        {"undermining zero comes first as a range error",
         [](PimoTabValues& v) { v.optVertical = 1; v.txtInter = "0"; }, badInter},
    };
    // Each case starts from Valid(), so its own edits alone decide the result.
    for (const Case& c : cases) {
        PimoTabValues v = Valid();
        c.edit(v);
        // The whole failure is compared: message, title, tab, box and index.
        EXPECT_EQ(PimoValidateInputs(v), c.failure) << c.name;
    }
}

TEST(PimoValidation, EachDialogNamesItsOwnTulkBox) {
    // With the GAFE dialog's TULK box as the control, the same out-of-range TULK is reported on
    // txtTULK2 instead of txtTULK.
    PimoTabValues v = Valid(GafeTulkBox);
    v.tulk = "20";
    EXPECT_EQ(PimoValidateInputs(v), Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK2"));

    // TorvaValidatePIMOInputs reads the Torva form directly, taking the depth of cover from the
    // Development tab's box. With the active seam under, interburden 80 against depth 300 passes
    // once the TULK is in range, and 300 equals the depth and fails on txtInter.
    TorvaForm f;
    f.txtEntryHeight = "6";
    f.txtEntryCenters[1] = "60";
    f.txtDepthCover = "300";
    f.optVertical = 1;
    f.txtInter = "80";
    f.txtSeam = "5";
    f.txtGobWidth = "500";
    f.txtTULK = "20";
    EXPECT_EQ(TorvaValidatePIMOInputs(f, 0), Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK"));
    f.txtTULK = "45";
    EXPECT_EQ(TorvaValidatePIMOInputs(f, 0), std::nullopt);
    f.txtInter = "300";
    EXPECT_EQ(TorvaValidatePIMOInputs(f, 0)->control, "txtInter") << "the depth of the Development tab bounds it";
}

// The stress engine takes lengths up to 10000 ft (3048 m): the values that reach its input file
// are held to that once the tab's own rules have passed, each message naming the box, the value
// refused (in full, as the box reads it, or the depth of the lower seam the two boxes make) and the
// limit in the project's units, the focus in the box on its own tab.
TEST(PimoValidation, TheStressEnginesLimitsInTheProjectsUnits) {
    // Units 0 report feet against limits of 10000 ft; units 1 report metres against 3048 m.
    struct Case {
        const char* name;
        std::int16_t units;
        void (*edit)(PimoTabValues&);
        std::optional<ValidationFailure> failure;
    };
    // Builds the expected limit message "<invalid>. <what>, <value>, should be at most <limit> for
    // a multiple seam analysis" with the given tab, box and index. Depth, height and spacing sit
    // on tab 0, while seam and interburden sit on the Multiple Seam tab.
    auto at = [](const char* invalid, const char* what, const char* value, const char* limit, int tab,
                 const char* control, int index = 0, TitleKind title = Range) {
        return ValidationFailure{std::string(invalid) + ". " + what + ", " + value + ", should be at most " + limit +
                                     " for a multiple seam analysis",
                                 title, tab, control, index};
    };
    // Depth failures put the focus on txtDepthCover on tab 0 under the range title. A depth typed
    // with letters fails as an invalid character, with no value or limit in the message.
    auto depth = [&](const char* value, const char* limit) {
        return at("Invalid depth of cover", "The depth of cover", value, limit, 0, "txtDepthCover");
    };
    // The lower seam's depth is the sum of the depth and the interburden, and it is refused on the
    // interburden box as a logic error.
    auto lower = [&](const char* value, const char* limit) {
        return at("Invalid interburden thickness", "The depth of cover plus the interburden thickness", value, limit,
                  MultipleSeamTab, "txtInter", 0, TitleKind::LogicError);
    };
    // Overmining adds the interburden of 100 to the depth, so 9900 + 100 = 10000 passes and 9950 +
    // 100 = 10050 fails. 9999.999 + 0.002 = 10000.001 fails, so the sum is not rounded to whole
    // feet. "1.2E4" is reported as "12000 ft". With the active seam under, the sum is not checked,
    // so 10000 + 9999 passes. In metres, 9999 fails against 3048. Entry spacings name the first
    // box that is too long, counting from 1, so the second of {80, 12000.5, 13000} gives index 2.
    const Case cases[] = {
        {"depth at the limit", 0, [](PimoTabValues& v) { v.txtDepthCover = "9900"; }, std::nullopt},
        {"depth 12000 ft", 0, [](PimoTabValues& v) { v.txtDepthCover = "12000"; }, depth("12000 ft", "10000 ft")},
        {"depth typed with an exponent", 0, [](PimoTabValues& v) { v.txtDepthCover = "1.2E4"; }, depth("12000 ft", "10000 ft")},
        {"depth a hair above", 0, [](PimoTabValues& v) { v.txtDepthCover = "10000.01"; v.optVertical = 1; }, depth("10000.01 ft", "10000 ft")},
        {"depth 10000 ft under", 0, [](PimoTabValues& v) { v.txtDepthCover = "10000"; v.optVertical = 1; }, std::nullopt},
        {"depth 3048 m", 1, [](PimoTabValues& v) { v.txtDepthCover = "3048"; v.optVertical = 1; }, std::nullopt},
        {"depth 3657.6 m", 1, [](PimoTabValues& v) { v.txtDepthCover = "3657.6"; }, depth("3657.6 m", "3048 m")},
        {"depth 3048.01 m", 1, [](PimoTabValues& v) { v.txtDepthCover = "3048.01"; v.optVertical = 1; }, depth("3048.01 m", "3048 m")},
        {"metres of 10000 ft under", 1, [](PimoTabValues& v) { v.txtDepthCover = "9999"; v.optVertical = 1; }, depth("9999 m", "3048 m")},
        {"letters reaching the limit name no value", 0, [](PimoTabValues& v) { v.txtDepthCover = "12000ft"; },
         ValidationFailure{"Invalid depth of cover", TitleKind::InvalidChar, 0, "txtDepthCover", 0}},
        {"height at the limit", 0, [](PimoTabValues& v) { v.txtEntryHeight = "10000"; }, std::nullopt},
        {"height above", 0, [](PimoTabValues& v) { v.txtEntryHeight = "10001"; },
         at("Invalid entry height", "The entry height", "10001 ft", "10000 ft", 0, "txtEntryHeight")},
        {"entry spacing at the limit", 0, [](PimoTabValues& v) { v.txtEntryCenters = {"10000", "10000"}; }, std::nullopt},
        {"entry spacing 12000 ft names its pillar", 0, [](PimoTabValues& v) { v.txtEntryCenters = {"80", "12000.5", "13000"}; },
         at("Invalid entry spacing", "The entry spacing", "12000.5 ft", "10000 ft", 0, "txtEntryCenters", 2)},
        {"entry spacing 3657.6 m", 1, [](PimoTabValues& v) { v.txtEntryCenters = {"3657.6"}; },
         at("Invalid entry spacing", "The entry spacing", "3657.6 m", "3048 m", 0, "txtEntryCenters", 1)},
        {"lower seam at the limit", 0, [](PimoTabValues& v) { v.txtDepthCover = "9900"; v.txtInter = "100"; }, std::nullopt},
        {"lower seam at the limit in decimals", 0, [](PimoTabValues& v) { v.txtDepthCover = "9999.9"; v.txtInter = "0.1"; }, std::nullopt},
        {"lower seam 50 ft beyond", 0, [](PimoTabValues& v) { v.txtDepthCover = "9950"; v.txtInter = "100"; }, lower("10050 ft", "10000 ft")},
        {"lower seam a thousandth beyond", 0, [](PimoTabValues& v) { v.txtDepthCover = "9999.999"; v.txtInter = "0.002"; }, lower("10000.001 ft", "10000 ft")},
        {"lower seam 3048 m", 1, [](PimoTabValues& v) { v.txtDepthCover = "3000"; v.txtInter = "48"; }, std::nullopt},
        {"lower seam 3048.5 m", 1, [](PimoTabValues& v) { v.txtDepthCover = "3000"; v.txtInter = "48.5"; }, lower("3048.5 m", "3048 m")},
        {"lower seam of decimals", 1, [](PimoTabValues& v) { v.txtDepthCover = "3000.1"; v.txtInter = "48.2"; }, lower("3048.3 m", "3048 m")},
        {"upper seam may lie anywhere above", 0, [](PimoTabValues& v) { v.txtDepthCover = "10000"; v.txtInter = "9999"; v.optVertical = 1; }, std::nullopt},
        {"seam at the limit", 0, [](PimoTabValues& v) { v.txtSeam = "10000"; }, std::nullopt},
        {"seam above", 0, [](PimoTabValues& v) { v.txtSeam = "10000.5"; },
         at("Invalid seam thickness", "The seam thickness", "10000.5 ft", "10000 ft", MultipleSeamTab, "txtSeam")},
        {"the tab's own rules first", 0, [](PimoTabValues& v) { v.txtDepthCover = "12000"; v.tulk = "5"; },
         Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK")},
        {"depth before height", 0, [](PimoTabValues& v) { v.txtDepthCover = "12000"; v.txtEntryHeight = "12000"; }, depth("12000 ft", "10000 ft")},
    };
    // Units are set before the edit, and every case starts from the same valid tab.
    for (const Case& c : cases) {
        PimoTabValues v = Valid();
        v.units = c.units;
        c.edit(v);
        EXPECT_EQ(PimoValidateInputs(v), c.failure) << c.name;
    }
}

}  // namespace
