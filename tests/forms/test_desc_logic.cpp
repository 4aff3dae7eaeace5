/*
 * Checks the description form's round trip: LoadDescForm fills a form from the project, a test
 * edits it, and StoreDescForm writes it back into the project, the history log and the options.
 * StoreDescForm reports each options section it saves through a callback. Every fixture test
 * starts from a FileNew project with the history window on. The writer records each section number
 * it is handed.
 */
#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/desc_logic.h"

using namespace kesp;

namespace {

struct DescFixture : ::testing::Test {
    Settings s;
    HistoryLog history{s.app};
    Project p;
    std::vector<int> written;
    // Each call appends its section, so a test can compare the whole sequence of saves, such as
    // the single {6} below.
    std::function<void(int)> writer = [this](int section) { written.push_back(section); };

    void SetUp() override {
        s.app.DisplayHistoryWin = 1;
        FileNew(p, s, true, true);
    }
};

TEST_F(DescFixture, UnitChoiceIsOpenOnANewProjectAndLockedAfterStoring) {
    auto f = LoadDescForm(p);
    EXPECT_TRUE(f.unitsEnabled[0]);
    EXPECT_TRUE(f.unitsEnabled[1]);
    // Storing locks the unit choice (UnitsLocked becomes 255) and marks the project as changed and
    // no longer empty.
    StoreDescForm(p, s, f, history, writer);
    EXPECT_EQ(p.UnitsLocked, 255);
    EXPECT_EQ(p.Saved, 0);
    EXPECT_EQ(p.FileEmpty, 0);

    // Reloading after the store shows the lock: only the button of the system in use stays
    // enabled.
    f = LoadDescForm(p);
    EXPECT_TRUE(f.unitsEnabled[0]) << "the current system stays chosen and enabled";
    EXPECT_FALSE(f.unitsEnabled[1]);
}

TEST_F(DescFixture, SwitchingUnitsReinitialisesButKeepsTheEntries) {
    p.FileName = "/data/old.KSP";
    p.proj.ProjTORVA.DepthCover = 800;
    auto f = LoadDescForm(p);
    f.title = "Panel 4";
    f.description = "Line one\r\nLine two";
    // The mining choice and the new unit system are both set before one store. The title,
    // description and mining choice survive the switch, while the geometry is rebuilt for the new
    // system.
    ApplyMiningChoice(f, 1);
    f.units = 1;
    StoreDescForm(p, s, f, history, writer);

    EXPECT_EQ(p.Units, 1);
    EXPECT_EQ(p.FileName, "Untitled");
    EXPECT_EQ(p.proj.ProjTORVA.DepthCover, 0);
    // After the switch, depth drops from 800 to 0 and coal strength becomes 900 psi expressed in
    // MPa: 900 / 145.0377, about 6.205.
    EXPECT_NEAR(p.proj.ProjTORVA.CoalStrength, 900 / 145.0377, 1e-12);
    EXPECT_EQ(p.ProjectTitle, "Panel 4");
    EXPECT_EQ(p.ProjectDesc, "Line one\r\nLine two");
    EXPECT_EQ(p.proj.ProjHeader.Mining, 1);
    EXPECT_NE(history.Text().find("File initialized."), std::string::npos);
    EXPECT_NE(history.Text().find("Project Description Modified"), std::string::npos);
}

TEST_F(DescFixture, LongwallGateClearsRetreatMiningAndItDoesNotComeBack) {
    p.proj.ProjHeader.PillarRec = 1;
    auto f = LoadDescForm(p);
    EXPECT_EQ(f.pillarRec, 1);
    // Choosing mining 1 clears a set retreat flag and disables its box. Going back to 0 enables
    // the box again, but the cleared value stays 0.
    ApplyMiningChoice(f, 1);
    EXPECT_EQ(f.pillarRec, 0);
    EXPECT_FALSE(PillarRecEnabled(f));
    ApplyMiningChoice(f, 0);
    EXPECT_EQ(f.pillarRec, 0);
    EXPECT_TRUE(PillarRecEnabled(f));
    EXPECT_EQ(MultipleSeamCaption(1), "Multiple Seam (Development)");
    EXPECT_EQ(MultipleSeamCaption(0), "Multiple Seam");
}

TEST_F(DescFixture, SetAsDefaultCopiesTheHeaderIntoTheOptions) {
    auto f = LoadDescForm(p);
    ApplyMiningChoice(f, 1);
    f.multiSeam = 1;
    f.setDefault = 1;
    StoreDescForm(p, s, f, history, writer);
    EXPECT_EQ(s.options.ProjectMining, 1);
    EXPECT_EQ(s.options.ProjectPillarRec, 0);
    EXPECT_EQ(s.options.ProjectMultiSeam, 1);
    // Setting the default saves one options section, section 6, exactly once.
    EXPECT_EQ(written, std::vector<int>{6});

    // A new file then picks up the stored defaults, so its header starts with mining 1 and
    // multiple seam on.
    FileNew(p, s, true, true);
    EXPECT_EQ(p.proj.ProjHeader.Mining, 1);
    EXPECT_EQ(p.proj.ProjHeader.MultiSeam, 1);
}

TEST(DescLogic, DescriptionIsLimitedTo1000Characters) {
    // A 1200-character text is cut to its first 1000; a shorter one comes back unchanged.
    EXPECT_EQ(LimitDescription(std::string(1200, 'x')).size(), 1000u);
    EXPECT_EQ(LimitDescription("short"), "short");
}

}  // namespace

namespace {

TEST_F(DescFixture, UnitSwitchAsksOnlyWhenEnteredDataWouldBeReset) {
    auto f = LoadDescForm(p);
    f.units = 1;
    // A question is asked only for a real unit change on a project holding data. A fresh project
    // asks nothing; entered depth or a cleared FileEmpty flag asks; an unchanged unit choice never
    // asks.
    EXPECT_FALSE(UnitSwitchNeedsQuestion(p, s, f)) << "a fresh project switches without a question";

    p.proj.ProjTORVA.DepthCover = 650;
    EXPECT_TRUE(UnitSwitchNeedsQuestion(p, s, f));

    FileNew(p, s, true, true);
    p.FileEmpty = 0;
    EXPECT_TRUE(UnitSwitchNeedsQuestion(p, s, f));

    f.units = 0;
    EXPECT_FALSE(UnitSwitchNeedsQuestion(p, s, f)) << "no switch, no question";
}

}  // namespace
