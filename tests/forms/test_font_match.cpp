#include <gtest/gtest.h>

#include "forms/font_match.h"
#include "forms/form_text.h"

using namespace kesp;

namespace {

// What fonts-dejavu-core installs, in the order the font database lists it: the first family
// is a serif math face, which a bare "first font" fallback would pick.
const std::vector<std::string> DejaVu = {"DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
const std::vector<std::string> Liberation = {"Liberation Mono", "Liberation Sans", "Liberation Serif"};

struct FontCase {
    const char* name;
    const std::vector<std::string>* installed;
    const char* family;
};

TEST(InstalledFontFor, MapsAWindowsFontToAnInstalledOneOfItsKind) {
    const std::vector<std::string> withArial = {"Arial", "DejaVu Sans"};
    const FontCase cases[] = {
        {"MS Sans Serif", &DejaVu, "DejaVu Sans"},
        {"ms sans serif", &DejaVu, "DejaVu Sans"},
        {"Arial", &DejaVu, "DejaVu Sans"},
        {"Courier New", &DejaVu, "DejaVu Sans Mono"},
        {"Terminal", &DejaVu, "DejaVu Sans Mono"},
        {"Times New Roman", &DejaVu, "DejaVu Serif"},
        {"Arial", &Liberation, "Liberation Sans"},
        {"Courier New", &Liberation, "Liberation Mono"},
        {"arial", &withArial, "Arial"},  // an installed name is kept, spelt as installed
        {"DejaVu Serif", &DejaVu, "DejaVu Serif"},
        {"Wingdings Extra", &DejaVu, ""},  // unknown and not installed
        {"Courier New", nullptr, ""},      // nothing installed
    };
    const std::vector<std::string> none;
    for (const auto& c : cases)
        EXPECT_EQ(InstalledFontFor(c.name, c.installed ? *c.installed : none), c.family) << c.name;
}

TEST(InstalledFontFor, DefaultFontsTakeTheKindOfTheirFirstChoice) {
    // The history window's default must not fall back to the math face.
    EXPECT_EQ(GetDefaultScreenFont(DejaVu), "DejaVu Sans");
    EXPECT_EQ(GetDefaultPrinterFont(DejaVu), "DejaVu Sans Mono");
    // Only fonts of no known kind: the list's first font as before.
    EXPECT_EQ(GetDefaultScreenFont({"Symbolic", "Other"}), "Symbolic");
}

// A family that two foundries make is listed once for each, its foundry in brackets; settings
// may name it either way.
TEST(FontFamilies, AFamilyIsFoundWithOrWithoutItsFoundry) {
    const std::vector<std::string> twoFoundries = {"C059 [UKWN]", "C059 [urw]", "DejaVu Sans"};
    const std::vector<std::string> oneFoundry = {"C059", "DejaVu Sans"};
    const FontCase cases[] = {
        {"C059", &twoFoundries, "C059 [UKWN]"},
        {"c059 [URW]", &twoFoundries, "C059 [urw]"},
        {"C059 [other]", &twoFoundries, "C059 [UKWN]"},  // the family, from the foundry there is
        {"C059 [urw]", &oneFoundry, "C059"},
        {"C05", &twoFoundries, ""},
        {"C059 [urw", &twoFoundries, ""},                  // no foundry: the whole text is the name
        {"Arial [Monotype]", &oneFoundry, "DejaVu Sans"},  // a Windows font of its kind still
    };
    for (const auto& c : cases) EXPECT_EQ(InstalledFontFor(c.name, *c.installed), c.family) << c.name;
}

TEST(FontFamilies, TheSettingsKeepTheirSpellingOfTheFamilyTheDialogKept) {
    struct StoreCase {
        const char* read;
        const char* chosen;
        bool same;
        const char* stored;
    };
    const StoreCase cases[] = {
        {"C059", "C059 [urw]", true, "C059"},
        {"c059 [urw]", "C059 [urw]", true, "c059 [urw]"},
        {"C059 [urw]", "C059", true, "C059 [urw]"},
        {"C059 [urw]", "C059 [UKWN]", false, "C059 [UKWN]"},
        {"C059", "P052 [urw]", false, "P052 [urw]"},
        {"Courier New", "DejaVu Sans Mono", false, "DejaVu Sans Mono"},
        {"", "DejaVu Sans Mono", false, "DejaVu Sans Mono"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameFontFamily(c.read, c.chosen), c.same) << c.read << " / " << c.chosen;
        EXPECT_EQ(FamilyToStore(c.read, c.chosen), c.stored) << c.read << " / " << c.chosen;
    }
}

// The faces of DejaVu Sans as the font database lists them, the slanted face first: a font
// dialog that is not told the face selects that one.
const std::vector<FontFace> DejaVuSansFaces = {
    {"Oblique", 400, true},    {"Condensed Bold Oblique", 700, true}, {"Bold", 700, false},
    {"Condensed Bold", 700, false}, {"ExtraLight", 200, false},      {"Condensed", 400, false},
    {"Condensed Oblique", 400, true}, {"Bold Oblique", 700, true},     {"Book", 400, false},
};

TEST(FaceStyleFor, NamesTheFaceThatDrawsTheFont) {
    struct FaceCase {
        const char* name;
        std::vector<FontFace> faces;
        int weight;
        bool slanted;
        const char* style;
    };
    const FaceCase cases[] = {
        {"regular: the upright face of normal weight and width", DejaVuSansFaces, 400, false, "Book"},
        {"bold", DejaVuSansFaces, 700, false, "Bold"},
        {"italic: the family's oblique face", DejaVuSansFaces, 400, true, "Oblique"},
        {"bold italic", DejaVuSansFaces, 700, true, "Bold Oblique"},
        {"medium weight takes the nearest", {{"Italic", 400, true}, {"Regular", 400, false}, {"Bold", 700, false}},
         500, false, "Regular"},
        {"a family without a slanted face keeps the weight", {{"Regular", 400, false}, {"Bold", 700, false}}, 700,
         true, "Bold"},
        {"no faces", {}, 400, false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FaceStyleFor(c.faces, c.weight, c.slanted), c.style) << c.name;
}

}  // namespace
