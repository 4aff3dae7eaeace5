// The ordered checks of the Multiple Seam tab of both parameter dialogs.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include "forms/pimo_validation.h"

using namespace kesp;

namespace {

constexpr auto Range = TitleKind::RangeError;

// Gob-solid layout, active seam over the previous one, every box valid.
PimoTabValues Valid(const char* tulkControl = TorvaTulkBox) {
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
    return v;
}

void Remnant(PimoTabValues& v) {
    v.optPrevMining = 1;
    v.txtRemnant = "80";
    v.txtGobWidth1 = "400";
    v.txtGobWidth2 = "400";
}

ValidationFailure Fail(const char* message, const char* control, TitleKind title = Range) {
    return ValidationFailure{message, title, MultipleSeamTab, control, 0};
}

TEST(PimoValidation, RulesInOrderWithTheirBoundaries) {
    struct Case {
        const char* name;
        void (*edit)(PimoTabValues&);
        std::optional<ValidationFailure> failure;
    };
    const auto badInter = Fail("Invalid interburden thickness", "txtInter");
    const auto badTulk = Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK");
    const auto deeper = Fail(
        "The interburden thickness should be less than the depth of cover when the active seam lies under the "
        "previous one",
        "txtInter", TitleKind::LogicError);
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
    for (const Case& c : cases) {
        PimoTabValues v = Valid();
        c.edit(v);
        EXPECT_EQ(PimoValidateInputs(v), c.failure) << c.name;
    }
}

TEST(PimoValidation, EachDialogNamesItsOwnTulkBox) {
    PimoTabValues v = Valid(GafeTulkBox);
    v.tulk = "20";
    EXPECT_EQ(PimoValidateInputs(v), Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK2"));

    TorvaForm f;
    f.txtDepthCover = "300";
    f.optVertical = 1;
    f.txtInter = "80";
    f.txtSeam = "5";
    f.txtGobWidth = "500";
    f.txtTULK = "20";
    EXPECT_EQ(TorvaValidatePIMOInputs(f), Fail("Invalid TULK. TULK should be between 20 and 100", "txtTULK"));
    f.txtTULK = "45";
    EXPECT_EQ(TorvaValidatePIMOInputs(f), std::nullopt);
    f.txtInter = "300";
    EXPECT_EQ(TorvaValidatePIMOInputs(f)->control, "txtInter") << "the depth of the Development tab bounds it";
}

}  // namespace
