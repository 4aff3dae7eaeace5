// The main window's menus carry their captions exactly, "&" access keys included.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include "shell/MainWindow.h"
#include "shell_test_support.h"
#include "support/menu_texts.h"

using namespace kesp;
using kesp::testing::MenuTexts;

namespace {

// Builds the main window on the fixture's project, settings and messages. MenuTexts flattens its
// menu bar into one string per entry, each menu caption alone and each item as "Menu > Item" with
// "-" for a separator. Captions are compared exactly, "&" marks and the trailing space of "&Save "
// included.
TEST(MainWindowMenus, CaptionsAndAccessKeys) {
    test::ShellFixture f;
    MainWindow w(f.project, f.settings, f.messages);
    const QStringList expected = {
        "&File",
        "&File > &New", "&File > &Open...", "&File > &Save ", "&File > Save &As...", "&File > -",
        "&File > &Import TORVA Project...", "&File > &Import GAFE Project...", "&File > &Import PIMO Project...",
        "&File > -", "&File > Printer Set&up...", "&File > &Print", "&File > Print Pre&view...", "&File > -",
        "&File > &View Source Files...", "&File > -", "&File > E&xit",
        "&Input",
        "&Input > Project &Description...", "&Input > Room and Pillar &Parameters...", "&Input > Longwall Gate...",
        "&Utilities",
        "&Utilities > &Settings...", "&Utilities > &Options...", "&Utilities > Grid Colors...",
        "&Utilities > &Unit Conversions...", "&Utilities > &File Conversion...", "&Utilities > -",
        "&Utilities > &Clear History Window", "&Utilities > Close History &Window",
        "&Utilities > Co&py History &Window",
        "&Help",
        "&Help > Help &Contents...", "&Help > Help &Index...", "&Help > Help in &PDF format...", "&Help > -",
        "&Help > E&xamples...", "&Help > -", "&Help > &Resource Files...", "&Help > -", "&Help > &Disclaimer...",
        "&Help > -", "&Help > Program Updates...", "&Help > -", "&Help > &About the Program...",
    };
    // The read follows the menus in their on-screen order, so an entry that moves fails the test
    // as surely as one that is renamed.
    const QStringList seen = MenuTexts(*w.menuBar());
    // Compares the whole list, so an extra or missing entry fails here even when every shared line
    // matches.
    EXPECT_EQ(seen, expected);
    // Walks only the shorter list's length so neither index runs past its end, and tags each
    // mismatch with its position to point at the first entry that shifted.
    for (qsizetype i = 0; i < std::min(seen.size(), expected.size()); ++i)
        EXPECT_EQ(seen[i], expected[i]) << "line " << i;
}

}  // namespace
