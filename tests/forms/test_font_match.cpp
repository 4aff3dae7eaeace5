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

}  // namespace
