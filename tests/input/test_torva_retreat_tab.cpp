// The Retreat tab of the room-and-pillar parameter dialog driven as a user would, under the
// offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/torva_engine.h"
#include "input/RetreatIllustration.h"
#include "forms/torva_retreat.h"
#include "input/frmTORVAParm.h"
#include "support/gui_support.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Frames that development load (loading condition 0) hides; the development test checks that each
// one is hidden while fraLoading stays shown.
const char* const FramesOfTheTab[] = {"fraActive", "fraFirst", "fraSecond", "fraBleeder", "frmLeaveBlocks"};

// The project, dialog, box of recorded messages, settings, messages, Type and Close used below
// come from TorvaDialogFixture, so each test edits project.proj.ProjTORVA first and only then
// calls Open to see the dialog load those values.
class RetreatTabTest : public ::testing::Test, public TorvaDialogFixture {
protected:
    RetreatTabTest() {
        // A valid panel of six entries (five pillars) with retreat mining.
        FillGeometry(6);
        TORVA_Input& r = project.proj.ProjTORVA;
        // A nonzero PillarRec makes tab 2 available; TabAvailableWithRetreatMining starts from 0
        // to see it disabled.
        r.PillarRec = 1;
        // The active gob needs a nonzero Extent for the leave boxes to show; tests set
        // ActiveGob.Extent to 0 or type an empty extent to hide them.
        r.ActiveGob = {300, 21};
        // Both side gobs get nonzero values so that rows A and B start enabled; a zero
        // BarrierWidth, as set later for SideGob2, unticks and disables that gob's row.
        r.SideGob1 = {400, 21, 100, 10};
        r.SideGob2 = {400, 21, 120, 10};
    }

    // The dialog opened with the Retreat tab in front.
    frmTORVAParm& Open() {
        // The fixture's Open must run first so that dialog exists before its tab is switched.
        TorvaDialogFixture::Open();
        // Index 2 is the Retreat tab, the same index used by TabPage(2) and isTabEnabled(2).
        dialog->SSTab1()->setCurrentIndex(2);
        // Queued events from the tab switch are handled here so that visibility checks see the
        // settled tab.
        QCoreApplication::processEvents();
        return *dialog;
    }

    // Controls are looked up by name and index, so the k-th leave box or loading option is
    // Find(name, k).
    QWidget* Find(const char* name, int index = 0) { return dialog->Control(name, index); }
    QCheckBox* CheckBox(const char* name, int index = 0) { return qobject_cast<QCheckBox*>(Find(name, index)); }

    // Shown on the tab (whatever tab is in front).
    bool Shown(const char* name, int index = 0) { return Find(name, index)->isVisibleTo(dialog->TabPage(2)); }

    // A click on the option's circle (a click right of a short caption misses the option).
    void Choose(int loading) {
        // The optAnal index equals the loading condition number, 0 to 3.
        auto* option = qobject_cast<QRadioButton*>(Find("optAnal", loading));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        // An ASSERT inside a void helper returns only from Choose; the calling test carries on
        // after the failure is recorded.
        ASSERT_TRUE(option->isChecked()) << "option " << loading;
    }
    // A plain click at the box's centre toggles it, unlike the radio options, which need the aimed
    // click in Choose.
    void ClickBox(const char* name, int index = 0) { QTest::mouseClick(CheckBox(name, index), Qt::LeftButton); }
    void ClickLeave(int k) { ClickBox("chkPillarLeft", k); }

    // The dialog's child named Picture2 is the RetreatIllustration, whose objectName the
    // illustration tests check.
    int Picture() { return dialog->findChild<RetreatIllustration*>("Picture2")->Picture(); }

    // Leaves a zero row A width behind: switching to one active section hides txtWidthA, so the
    // invalid value is no longer visible.
    void RowAThenOneActiveSection() {
        Choose(2);
        ClickBox("chkRowA");
        Type("txtWidthA", "0");
        Choose(1);
    }
    // Leaves a slab cut of 99 over a 40 barrier, then hides the slab cut box by typing an extent
    // of 0.
    void SlabCutThenNoExtent() {
        Choose(2);
        Type("txtBarrierFirstGob", "40");
        Type("txtSlabcutFirstGob", "99");
        Type("txtExtentActiveGob", "0");
    }

    // Scans every box from 1 to TorvaMaxPillars, hidden ones included, so the result is in
    // ascending order and stored ticks show even when the frame is hidden.
    std::vector<int> LeftBoxes() {
        std::vector<int> out;
        for (int k = 1; k <= TorvaMaxPillars; ++k)
            if (CheckBox("chkPillarLeft", k)->isChecked()) out.push_back(k);
        return out;
    }

    // Keeps the order in which messages were shown, so a test can compare the whole sequence.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> out;
        for (const auto& m : box.shown) out.push_back(m.prompt);
        return out;
    }
};

TEST_F(RetreatTabTest, TabAvailableWithRetreatMining) {
    project.proj.ProjTORVA.PillarRec = 0;
    auto& d = Open();
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(2));
    d.SSTab1()->setCurrentIndex(0);
    // Tab 0 is in front, so the chkPillarRec box is shown to the click; each click toggles the
    // Retreat tab's availability.
    QTest::mouseClick(CheckBox("chkPillarRec"), Qt::LeftButton);
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(2));
    QTest::mouseClick(CheckBox("chkPillarRec"), Qt::LeftButton);
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(2));
}

// Each loading condition chosen by a click, with both rows ticked, shows its frames, its
// illustration, and is saved as a picture of the tab.
TEST_F(RetreatTabTest, EachLoadingConditionShowsItsFrames) {
    // Rows A and B and leave boxes 1, 4 and 5 are stored before opening under condition 3, so each
    // chosen condition starts from these ticks.
    project.proj.ProjTORVA.LeftPillars.RowA = 1;
    project.proj.ProjTORVA.LeftPillars.RowB = 1;
    project.proj.ProjTORVA.LeftPillars.WidthA = 40;
    project.proj.ProjTORVA.LeftPillars.WidthB = 40;
    project.proj.ProjTORVA.LeftPillars.PillarLeft[1] = 1;
    project.proj.ProjTORVA.LeftPillars.PillarLeft[5] = 1;
    project.proj.ProjTORVA.LeftPillars.PillarLeft[4] = 1;
    project.proj.ProjTORVA.LoadingCondition = 3;
    auto& d = Open();
    box.answers.clear();
    struct Case {
        int loading;
        bool active, first, second;
        bool rowB;
        int picture;
    };
    // Boxes 1, 4 and 5 left: one pillar at the left barrier, two at the right (k = 8).
    const Case cases[] = {
        {1, true, false, false, false, 8},
        {2, true, true, false, false, 26},
        {3, true, true, true, true, 62},
        {0, false, false, false, false, 0},
    };
    // Picture numbers come from a base per configuration plus k minus 1: active section 1 + 8 - 1
    // = 8, one side gob with row A 19 + 7 = 26, two side gobs with rows A and B 55 + 7 = 62.
    // Condition 0 comes last because it clears the leave boxes.
    for (const Case& c : cases) {
        Choose(c.loading);
        SCOPED_TRACE(c.loading);
        EXPECT_TRUE(Shown("fraLoading"));
        EXPECT_EQ(Shown("fraActive"), c.active);
        EXPECT_EQ(Shown("fraFirst"), c.first);
        EXPECT_EQ(Shown("fraSecond"), c.second);
        // The bleeder frame follows the first side gob frame.
        EXPECT_EQ(Shown("fraBleeder"), c.first);
        EXPECT_EQ(Shown("chkRowB"), c.rowB);
        EXPECT_EQ(Shown("txtWidthA"), c.first);
        EXPECT_EQ(Shown("lblwidRowB"), c.rowB);
        EXPECT_EQ(Shown("frmLeaveBlocks"), c.active);
        EXPECT_EQ(Shown("txtSlabcutFirstGob"), c.first);
        EXPECT_EQ(Shown("lblSlabcutSecondGob"), c.second);
        EXPECT_TRUE(Shown("Picture2"));
        EXPECT_EQ(Picture(), c.picture);
        SaveSnapshot(*d.TabPage(2), QStringLiteral("frmTORVAParm_retreat_loading%1").arg(c.loading));
    }
    // Development load clears the leave boxes for good.
    EXPECT_TRUE(LeftBoxes().empty());
    // Picture 1 is the active section with nothing left. The single prompt is the two-gob warning
    // raised when condition 3 was chosen in the loop; choosing 1 adds none.
    Choose(1);
    EXPECT_EQ(Picture(), 1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{TwoGobWarningText});
}

TEST_F(RetreatTabTest, DevelopmentLoadHidesEveryFrameButTheLoadingCondition) {
    project.proj.ProjTORVA.LoadingCondition = 0;
    Open();
    for (const char* frame : FramesOfTheTab) EXPECT_FALSE(Shown(frame)) << frame;
    EXPECT_TRUE(Shown("fraLoading"));
    EXPECT_EQ(Picture(), 0);
}

TEST_F(RetreatTabTest, ActiveGobWithoutExtentHidesTheLeaveBoxes) {
    project.proj.ProjTORVA.LoadingCondition = 1;
    project.proj.ProjTORVA.ActiveGob.Extent = 0;
    Open();
    EXPECT_TRUE(Shown("fraActive"));
    EXPECT_FALSE(Shown("frmLeaveBlocks"));
    EXPECT_EQ(Picture(), 1);
    // Typing a nonzero extent shows the leave frame again without any message.
    Type("txtExtentActiveGob", "250");
    EXPECT_TRUE(Shown("frmLeaveBlocks"));
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(RetreatTabTest, EmptyingTheExtentUnticksEveryLeaveBoxQuietly) {
    project.proj.ProjTORVA.LoadingCondition = 2;
    // Boxes 1, 2 and 5 of five pillars give two at the left barrier and one at the right, k = 7,
    // and under one side gob picture 10 + 7 - 1 = 16.
    for (int k : {1, 2, 5}) project.proj.ProjTORVA.LeftPillars.PillarLeft[k] = 1;
    auto& d = Open();
    EXPECT_EQ(LeftBoxes(), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Picture(), 16);  // one side gob, two pillars left and one: k = 7
    EXPECT_TRUE(d.LeavePillarPattern().LeaveTwoAtLeftBarrier);

    // Emptying the extent unticks every box, so the picture falls back to the configuration's base
    // 10.
    Type("txtExtentActiveGob", "");
    EXPECT_TRUE(LeftBoxes().empty());
    EXPECT_FALSE(Shown("frmLeaveBlocks"));
    EXPECT_FALSE(Shown("txtSlabcutFirstGob"));
    EXPECT_EQ(Picture(), 10);
    // keyClicks types one character at a time, so the extent passes through 3, 30 and 300; none of
    // these brings the ticks back.
    QTest::keyClicks(qobject_cast<QLineEdit*>(Find("txtExtentActiveGob")), "300");
    EXPECT_TRUE(Shown("frmLeaveBlocks"));
    EXPECT_TRUE(LeftBoxes().empty());  // the ticks do not come back
    EXPECT_EQ(Picture(), 10);
    EXPECT_TRUE(box.shown.empty());  // no pattern was refused on the way
}

TEST_F(RetreatTabTest, LeaveBoxesGiveTheirIllustration) {
    project.proj.ProjTORVA.LoadingCondition = 1;
    auto& d = Open();
    EXPECT_EQ(Picture(), 1);
    struct Step {
        int click;
        int picture;
    };
    // Five pillars: 1 (k=2), 1 2 (k=5), 1 2 5 (k=7), 1 2 4 5 (k=9), 1 4 5 (k=8), 4 5 (k=6), 5 (k=3).
    const Step steps[] = {{1, 2}, {2, 5}, {5, 7}, {4, 9}, {2, 8}, {1, 6}, {4, 3}};
    // Under condition 1 the base is 1, so each expected picture equals the k given in the comment
    // above.
    for (const Step& s : steps) {
        ClickLeave(s.click);
        EXPECT_EQ(Picture(), s.picture) << "after box " << s.click;
    }
    // After the seven clicks only box 5 remains ticked, a block at the right barrier alone.
    EXPECT_TRUE(d.LeavePillarPattern().LeaveAtRightBarrier);
    EXPECT_FALSE(d.LeavePillarPattern().LeaveAtLeftBarrier);
    // A gap in the block at a barrier is left to the checks: the scan stops at the gap.
    ClickLeave(5);
    ClickLeave(1);
    ClickLeave(3);
    EXPECT_EQ(Picture(), 2);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(RetreatTabTest, MiddlePillarWithoutEndsIsRefused) {
    project.proj.ProjTORVA.LoadingCondition = 1;
    Open();
    // Box 3 of five has no ticked end beside a barrier, so the click is refused at once and the
    // box is unticked again.
    ClickLeave(3);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Invalid Leave Pillar");
    EXPECT_EQ(box.shown[0].title, "KESP Program");
    EXPECT_TRUE(LeftBoxes().empty());
    EXPECT_EQ(Picture(), 1);  // unchanged
}

TEST_F(RetreatTabTest, StoredMiddlePillarsAreRefusedInTurnAtTheFirstClick) {
    // Boxes 2 and 3 come from the file; the dialog shows them without a word until a box is
    // clicked, then refuses every middle box, lowest first.
    project.proj.ProjTORVA.LoadingCondition = 1;
    project.proj.ProjTORVA.LeftPillars.PillarLeft[2] = 1;
    project.proj.ProjTORVA.LeftPillars.PillarLeft[3] = 1;
    Open();
    EXPECT_EQ(LeftBoxes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Picture(), 1);
    // The click checks all ticked boxes: 2, 3 and the new 4 are each refused, which gives three
    // prompts, and all end unticked.
    ClickLeave(4);
    EXPECT_EQ(Prompts(), (std::vector<std::string>(3, "Invalid Leave Pillar")));
    EXPECT_TRUE(LeftBoxes().empty());
    EXPECT_EQ(Picture(), 1);
}

TEST_F(RetreatTabTest, RowsShowTheirWidthAndFollowTheBarrier) {
    project.proj.ProjTORVA.LoadingCondition = 2;
    Open();
    EXPECT_EQ(Picture(), 10);
    EXPECT_FALSE(Shown("txtWidthA"));
    // Ticking row A moves one side gob from picture 10 to 19, and unticking returns it to 10.
    ClickBox("chkRowA");
    EXPECT_TRUE(Shown("txtWidthA"));
    EXPECT_TRUE(Shown("lblwidRowA"));
    EXPECT_EQ(Picture(), 19);
    ClickBox("chkRowA");
    EXPECT_FALSE(Shown("txtWidthA"));
    EXPECT_EQ(Picture(), 10);

    ClickBox("chkRowA");
    // A zero barrier unticks and disables row A; restoring the barrier below re-enables the row
    // but does not re-tick it.
    Type("txtBarrierFirstGob", "0");
    EXPECT_FALSE(CheckBox("chkRowA")->isChecked());
    EXPECT_FALSE(CheckBox("chkRowA")->isEnabled());
    EXPECT_FALSE(Shown("txtWidthA"));
    EXPECT_EQ(Picture(), 10);
    Type("txtBarrierFirstGob", "80");
    EXPECT_TRUE(CheckBox("chkRowA")->isEnabled());
    EXPECT_FALSE(CheckBox("chkRowA")->isChecked());
}

TEST_F(RetreatTabTest, RowWithoutBarrierIsUntickedWhenTheDialogOpens) {
    project.proj.ProjTORVA.LoadingCondition = 3;
    project.proj.ProjTORVA.SideGob2.BarrierWidth = 0;
    project.proj.ProjTORVA.LeftPillars.RowA = 1;
    project.proj.ProjTORVA.LeftPillars.RowB = 1;
    Open();
    EXPECT_TRUE(CheckBox("chkRowA")->isChecked());
    EXPECT_FALSE(CheckBox("chkRowB")->isChecked());
    EXPECT_FALSE(CheckBox("chkRowB")->isEnabled());
    EXPECT_TRUE(Shown("txtWidthA"));
    EXPECT_FALSE(Shown("txtWidthB"));
    // Picture 37 is two side gobs with row A only, because row B was unticked on opening without a
    // message.
    EXPECT_EQ(Picture(), 37);  // two side gobs, row A only
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(RetreatTabTest, TwoGobWarningOncePerOpening) {
    project.proj.ProjTORVA.LoadingCondition = 3;
    Open();
    // The warning is held back while the dialog loads, raised at the first edit under condition 3,
    // and not repeated within the same opening.
    EXPECT_TRUE(box.shown.empty());  // not while loading
    Type("txtExtentActiveGob", "200");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, TwoGobWarningText);
    EXPECT_EQ(box.shown[0].title, "KESP Program");
    Choose(1);
    Choose(3);
    Type("txtExtentActiveGob", "300");
    EXPECT_EQ(box.shown.size(), 1u);

    // Closing and reopening resets the warning, so choosing 3 twice in the new opening yields
    // exactly one prompt.
    Close();
    project.proj.ProjTORVA.LoadingCondition = 1;
    Open();
    Choose(3);
    Choose(2);
    Choose(3);
    EXPECT_EQ(Prompts(), std::vector<std::string>{TwoGobWarningText});
}

TEST_F(RetreatTabTest, OkChecksTheRetreatTab) {
    project.proj.ProjTORVA.LoadingCondition = 2;
    project.proj.ProjTORVA.SideGob1.SlabCut = 0;
    auto& d = Open();
    ClickBox("chkRowA");
    d.SSTab1()->setCurrentIndex(0);
    // OK finds the missing row A width, brings tab 2 back to the front and keeps the dialog open.
    QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdOK")), Qt::LeftButton);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Invalid Pillar Width for Row A");
    EXPECT_EQ(d.SSTab1()->currentIndex(), 2);
    EXPECT_TRUE(d.isVisible());

    box.shown.clear();
    Type("txtWidthA", "40");
    // The leave clicks here tick 1 and 2 and then 4; the gap after the block at the left barrier
    // is only reported when OK is pressed.
    ClickLeave(2);  // refused at once
    ClickLeave(1);
    ClickLeave(2);
    ClickLeave(4);  // a gap after the block at the left barrier
    QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdOK")), Qt::LeftButton);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].prompt, "Invalid Leave Pillar");
    EXPECT_EQ(box.shown[1].prompt, "Panel Leave pillar should be next to Left Barrier");
    EXPECT_TRUE(d.isVisible());

    // Unticking 4 leaves boxes 1 and 2, which touch the left barrier, so OK closes the dialog and
    // stores the row and the leave ticks.
    ClickLeave(4);
    QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(project.proj.ProjTORVA.LeftPillars.RowA, 1);
    EXPECT_FLOAT_EQ(project.proj.ProjTORVA.LeftPillars.WidthA, 40.0f);
    EXPECT_EQ(project.proj.ProjTORVA.LeftPillars.PillarLeft[1], 1);
    EXPECT_EQ(project.proj.ProjTORVA.LeftPillars.PillarLeft[2], 1);
    EXPECT_EQ(project.proj.ProjTORVA.LeftPillars.PillarLeft[4], 0);
}

TEST_F(RetreatTabTest, OnePillarPanelLeftWholeGivesThePlainPicture) {
    TORVA_Input& r = project.proj.ProjTORVA;
    // Two entries give a single pillar, so only leave box 1 is shown.
    r.NumberEntries = 2;
    r.LoadingCondition = 1;
    auto& d = Open();
    EXPECT_TRUE(Shown("chkPillarLeft", 1));
    EXPECT_FALSE(Shown("chkPillarLeft", 2));
    // Ticking the only pillar forms no block pattern, so the picture stays at 1 and the pattern
    // equals the default; OK then refuses leaving every pillar.
    ClickLeave(1);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(Picture(), 1);
    EXPECT_EQ(d.LeavePillarPattern(), LeavePillarPattern{});
    QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdOK")), Qt::LeftButton);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "You can not Leave ALL the panel Pillars");
}

TEST_F(RetreatTabTest, OpeningChangesNothingThatIsStored) {
    // Stored ticks that the tab hides (no active-gob extent) stay as they are, and so does the
    // rest of the tab.
    TORVA_Input& r = project.proj.ProjTORVA;
    r.LoadingCondition = 3;
    r.ActiveGob.Extent = 0;
    r.LeftPillars.PillarLeft[1] = 1;
    r.LeftPillars.PillarLeft[3] = 1;
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 30;
    // The copy made before Open lets the checks below prove that opening and OK wrote the same
    // values back.
    const TORVA_Input before = r;
    auto& d = Open();
    EXPECT_EQ(LeftBoxes(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(Shown("frmLeaveBlocks"));
    // Boxes 1 and 3 stay ticked but hidden, so the picture is the two side gobs, row A base of 37.
    EXPECT_EQ(Picture(), 37);  // the hidden boxes select no block
    QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(r.LoadingCondition, before.LoadingCondition);
    EXPECT_EQ(r.ActiveGob, before.ActiveGob);
    EXPECT_EQ(r.SideGob1, before.SideGob1);
    EXPECT_EQ(r.SideGob2, before.SideGob2);
    EXPECT_EQ(r.LeftPillars, before.LeftPillars);
}

// A value left in a box that the tab then hides does not stop the run: the engine judges the
// working copy as the dialog did, without a message about a box the user cannot see.
TEST_F(RetreatTabTest, HiddenBoxesReachNoEngineMessage) {
    struct Steps {
        const char* name;
        std::function<void()> act;
    };
    const Steps steps[] = {
        {"row A ticked under one side gob, then one active section", [this] { RowAThenOneActiveSection(); }},
        {"slab cut of 99 over a 40 barrier, then no active gob extent", [this] { SlabCutThenNoExtent(); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        auto& d = Open();
        int runs = 0;
        bool accepted = false;
        // The handler is installed before the steps so the Results click runs the engine on the
        // dialog's working copy.
        d.SetRunHandler([&](const TorvaForm&) {
            ++runs;
            TORVA_Engine engine(project, settings, messages);
            accepted = engine.TORVA_SetInputs();
        });
        step.act();
        // Earlier prompts are cleared so that only messages from the run itself are compared.
        box.shown.clear();
        QTest::mouseClick(qobject_cast<QPushButton*>(Find("cmdResults")), Qt::LeftButton);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        // Closing lets the next step's Open start a fresh dialog.
        Close();
    }
}

}  // namespace
