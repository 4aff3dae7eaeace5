// The longwall gate-entry parameter dialog driven as a user would, under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "input/frmGAFEParm.h"
#include "parm_dialog_fixture.h"
#include "support/gui_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Each gate-entry test opens its own dialog through the ParmDialogFixture helpers and reads the
// message boxes raised from box.shown.
class GafeDialogTest : public ::testing::Test, public ParmDialogFixture<frmGAFEParm> {
protected:
    // Every test starts with Mining 1 in the project header. The description-dialog tests treat
    // that value as a longwall project.
    GafeDialogTest() { project.proj.ProjHeader.Mining = 1; }

    // QTest::mouseClick sends press and release events, so the click passes through the button's
    // event handling as a user's would, unlike calling click().
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    // A valid gate road: three entries, two panels, a roof rating of 45 typed by hand.
    void FillGateRoad() {
        // Writes straight into the project record before Open, so the dialog loads these values.
        // Two centre distances suit three entries.
        GAFE_Input& r = project.proj.ProjGAFE;
        r.EntryHeight = 7;
        r.DepthCover = 900;
        r.EntryWidth = 20;
        r.XcutSpacing = 100;
        r.XcutAngle = 90;
        r.NumberEntries = 3;
        r.EntryCenters[1] = 80;
        r.EntryCenters[2] = 100;
        r.SideGob1 = {1000, 21, 0, 0};
        r.SideGob2 = {1000, 21, 0, 0};
        // TULKManual 1 with TULK 45 gives an editable rating box that is already filled when the
        // dialog opens.
        project.proj.ProjPIMO2.TULK = 45;
        project.proj.ProjPIMO2.TULKManual = 1;
    }
};

// Units 1 gives the metric labels (m, MPa) checked below. TULK is set after FileNew so that 37 is
// what the dialog shows, and a rating of 37 must give a suggested factor of 1.408.
TEST_F(GafeDialogTest, LoadShowsTheProjectWithUnitsAndTabs) {
    project.Units = 1;
    FileNew(project, settings, false, false);
    project.proj.ProjPIMO2.TULK = 37;
    auto& d = Open();
    EXPECT_EQ(d.objectName(), "frmGAFEParm");
    EXPECT_EQ(d.windowTitle(), "Input Longwall Gate Parameters");
    EXPECT_TRUE(HistoryHas("Editing Longwall Gate Parameters"));
    EXPECT_EQ(Find<QLabel>("lblExtentFirstGob")->text(), "First panel width (m)");
    EXPECT_EQ(Find<QLabel>("Label7")->text(), "In situ coal strength (MPa)");
    auto* entries = Find<QComboBox>("Combo1");
    // Five choices, 2 to 6 entries, judging by the first and last items.
    ASSERT_EQ(entries->count(), 5);
    EXPECT_EQ(entries->itemText(0), "2");
    EXPECT_EQ(entries->itemText(4), "6");
    EXPECT_EQ(d.SSTab1()->tabText(2), "Longwall Retreat");
    EXPECT_EQ(d.SSTab1()->currentIndex(), 0);
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(2));
    // Tab 2 (Longwall Retreat) starts enabled and tab 3 disabled; the multiple-seam test swaps
    // them.
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
    EXPECT_FALSE(d.findChild<QGroupBox*>("Frame8")->isVisibleTo(&d)) << "the breadth is never shown";
    EXPECT_FALSE(Find<QLabel>("lblMessage1")->isVisibleTo(&d));
    EXPECT_EQ(Find<QPushButton>("cmdPrevForm")->text(), "Previous Form");
    EXPECT_EQ(Find("txtTULK1")->text(), "37");
    EXPECT_EQ(Find("txtTULK2")->text(), "37");
    EXPECT_EQ(Find("txtSF")->text(), "1.408") << "the suggested factor follows the rating shown";
    EXPECT_FALSE(Find("txtSF")->isEnabled());
    EXPECT_FALSE(Find("txtTULK1")->isEnabled()) << "the rating is not set by hand";
    EXPECT_TRUE(Find<QPushButton>("cmdTULK1")->isEnabled()) << "the estimator sets the rating";
    EXPECT_EQ(d.PlanCaller(), 2);
    EXPECT_EQ(d.InputFormName(), "frmGAFE");
    // One snapshot is saved per enabled tab, 0 to 2.
    for (int tab = 0; tab < 3; ++tab) {
        d.SSTab1()->setCurrentIndex(tab);
        SaveSnapshot(d, QStringLiteral("frmGAFEParm_tab%1").arg(tab));
    }
}

// Ticking swaps which of tabs 2 and 3 is enabled and shows lblMessage1; unticking restores both.
TEST_F(GafeDialogTest, MultipleSeamSwapsTheLongwallTabForTheMultipleSeamTab) {
    auto& d = Open();
    Find<QCheckBox>("chkMultiple")->click();
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(2));
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(3));
    EXPECT_TRUE(Find<QLabel>("lblMessage1")->isVisible());
    Find<QCheckBox>("chkMultiple")->click();
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(2));
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
    EXPECT_FALSE(Find<QLabel>("lblMessage1")->isVisible());
}

TEST_F(GafeDialogTest, RatingGivesTheSuggestedFactorAndRefusesOutOfRange) {
    auto& d = Open();
    d.SSTab1()->setCurrentIndex(2);
    // Ticking the manual box enables txtTULK1, which the load test shows disabled by default.
    Find<QCheckBox>("chkTULKManual1")->click();
    EXPECT_TRUE(Find<QCheckBox>("chkTULKManual2")->isChecked()) << "the two manual boxes mirror each other";
    ASSERT_TRUE(Find("txtTULK1")->isEnabled());
    // Worked pairs: a rating of 45 gives 1.28 and 37 gives 1.408, and txtTULK2 mirrors the rating
    // box.
    Type("txtTULK1", "45");
    EXPECT_EQ(Find("txtSF")->text(), "1.28");
    Type("txtTULK1", "37");
    EXPECT_EQ(Find("txtSF")->text(), "1.408");
    EXPECT_EQ(Find("txtTULK2")->text(), "37");
    // Cleared so that the size check below counts only the range error raised by 101.
    box.shown.clear();
    // An out-of-range rating is refused: both rating boxes are emptied, the factor falls to 2 and
    // focus returns to txtTULK1.
    Type("txtTULK1", "101");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Invalid TULK");
    EXPECT_EQ(box.shown[0].buttons, mb::Critical);
    EXPECT_EQ(box.shown[0].title, "Project Parameters: Range Error");
    EXPECT_EQ(Find("txtTULK1")->text(), "");
    EXPECT_EQ(Find("txtTULK2")->text(), "");
    EXPECT_EQ(Find("txtSF")->text(), "2");
    EXPECT_EQ(QApplication::focusWidget(), Find("txtTULK1")) << "the focus is back in the rating box";
}

TEST_F(GafeDialogTest, SecondPanelWaitsForAFirstOne) {
    FillGateRoad();
    auto& d = Open();
    d.SSTab1()->setCurrentIndex(2);
    // A first panel width of 0 forces the second panel to 0, disables its two boxes and shows
    // lblMessage. Typing 500 re-enables them but leaves the 0.
    Type("txtExtentFirstGob", "0");
    EXPECT_EQ(Find("txtExtentSecondGob")->text(), "0");
    EXPECT_FALSE(Find("txtExtentSecondGob")->isEnabled());
    EXPECT_FALSE(Find("txtAbutmentAngleSecondGob")->isEnabled());
    EXPECT_TRUE(Find<QLabel>("lblMessage")->isVisible());
    Type("txtExtentFirstGob", "500");
    EXPECT_TRUE(Find("txtExtentSecondGob")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("lblMessage")->isVisible());
    EXPECT_EQ(Find("txtExtentSecondGob")->text(), "0");
}

TEST_F(GafeDialogTest, FailedCheckShowsItsTabAndFocusesTheField) {
    FillGateRoad();
    struct Case {
        const char* box;
        const char* typed;
        int tab;
        const char* message;
    };
    // Each case pairs a field with a bad value, the tab that holds it and the prompt that OK must
    // raise.
    const Case cases[] = {
        {"txtXcutAngle", "29", 0, "Crosscut angle(s) should be between 30 and 90 degrees"},
        {"txtCoalStrength", "0", 1, "Invalid in situ coal strength"},
        {"txtAbutmentAngleFirstGob", "95", 2, "Invalid abutment angle for first panel"},
    };
    // A fresh dialog per case, closed at the end, so the previous case's bad value does not carry
    // over.
    for (const Case& c : cases) {
        auto& d = Open();
        d.SSTab1()->setCurrentIndex(c.tab);
        Type(c.box, c.typed);
        // Another tab is selected before OK, so the check is seen to bring the field's tab back.
        d.SSTab1()->setCurrentIndex(c.tab == 0 ? 1 : 0);
        box.shown.clear();
        Click("cmdOK");
        ASSERT_FALSE(box.shown.empty()) << c.box;
        EXPECT_EQ(box.shown.back().prompt, c.message);
        EXPECT_EQ(d.SSTab1()->currentIndex(), c.tab) << c.box;
        EXPECT_EQ(QApplication::focusWidget(), Find(c.box)) << c.box;
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        Close();
    }
}

// Crosscuts 23 apart across 20 wide entries at 60 degrees leave no pillar (they take 23.1): Results
// refuses the spacing at its box, uniform or a pillar's own, before anything reaches the engine.
TEST_F(GafeDialogTest, ResultsRefusesACrosscutSpacingShorterThanTheSlantedEntry) {
    FillGateRoad();
    struct Case {
        bool advanced;
        const char* box;
        int index;
        const char* angleBox;
        const char* message;
    };
    // The uniform case uses index 0 with the plain spacing box. The advanced case uses the pillar
    // at index 2 and needs chkAdvanced ticked first.
    const Case cases[] = {
        {false, "txtXcutSpacing", 0, "txtXcutAngle", "Invalid crosscut spacing (23.10)"},
        {true, "txtAdvXcutSpacing", 2, "txtAdvXcutAngles",
         "Advanced Crosscut Spacing should be greater than Entry Width divided by the sine of the Crosscut Angle "
         "(23.10)"},
    };
    for (const Case& c : cases) {
        auto& d = Open();
        int runs = 0;
        // The handler counts runs, so the test can show the engine is never reached while the
        // spacing is refused.
        d.SetRunHandler([&](const GafeForm&) { ++runs; });
        if (c.advanced) Find<QCheckBox>("chkAdvanced")->setChecked(true);
        // The angle is typed before the spacing, so the spacing is judged against 60 degrees.
        Type(c.angleBox, "60", c.index);
        Type(c.box, "23", c.index);
        d.SSTab1()->setCurrentIndex(1);
        box.shown.clear();
        Click("cmdResults");
        ASSERT_EQ(box.shown.size(), 1u) << c.box;
        EXPECT_EQ(box.shown[0].prompt, c.message);
        EXPECT_EQ(box.shown[0].title, "Project Parameters: Range Error");
        EXPECT_EQ(d.SSTab1()->currentIndex(), 0) << "the Development tab comes to the front";
        EXPECT_EQ(QApplication::focusWidget(), Find(c.box, c.index)) << c.box;
        EXPECT_EQ(runs, 0) << c.box;
        EXPECT_EQ(Find(c.box, c.index)->text(), "23") << "the typed value stays";

        // 23.10 exceeds 20 / sin 60 = 23.094, so this time Results passes its checks and calls the
        // handler once.
        Type(c.box, "23.10", c.index);
        box.shown.clear();
        Click("cmdResults");
        EXPECT_TRUE(box.shown.empty()) << c.box;
        EXPECT_EQ(runs, 1) << c.box;
        Close();
    }
}

// OK copies the typed values into the project: depth 1000 and second panel 800. A manual rating of
// 55.5 is kept as typed in ProjPIMO2 but stored as 56 in RoofTULK, with a suggested factor of
// 1.112.
TEST_F(GafeDialogTest, OkSavesTheTypedValuesIntoTheProject) {
    FillGateRoad();
    auto& d = Open();
    Type("txtDepthCover", "1000");
    d.SSTab1()->setCurrentIndex(2);
    Type("txtExtentSecondGob", "800");
    Type("txtTULK1", "55.5");
    Click("cmdOK");
    // Events are processed so a deferred close can finish. The dialog pointer may already be null,
    // hence the isNull check.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    const GAFE_Input& r = project.proj.ProjGAFE;
    EXPECT_EQ(r.DepthCover, 1000);
    EXPECT_EQ(r.SideGob2.Extent, 800);
    EXPECT_EQ(r.RoofTULK, 56);
    EXPECT_EQ(r.SuggestedSF, 1.112f);
    EXPECT_EQ(r.LoadingCondition, 3);
    EXPECT_EQ(project.proj.ProjPIMO2.TULK, 55.5f);
    EXPECT_EQ(project.Saved, FlagClear);
    EXPECT_EQ(project.UnitsLocked, FlagSet);
    EXPECT_TRUE(HistoryHas("Project Parameters Modified"));
    EXPECT_TRUE(main.isEnabled()) << "the main window is given back";
}

// These two project values enable the rating box and the second-panel boxes, so both join the
// focus chain.
TEST_F(GafeDialogTest, TabMovesThroughEveryControlOfTheTabThenTheCommandRow) {
    project.proj.ProjPIMO2.TULKManual = 1;        // the rating box takes part
    project.proj.ProjGAFE.SideGob1.Extent = 500;  // and the second panel
    auto& d = Open();
    d.SSTab1()->setCurrentIndex(2);
    Find("txtExtentFirstGob")->setFocus(Qt::OtherFocusReason);
    QStringList seen;
    // The focus is recorded before each press, so 13 presses yield 13 names, starting with the
    // field focused by hand.
    for (int i = 0; i < 13; ++i) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        seen << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // The suggested factor and the estimator (manual rating) are disabled.
    const QStringList expected = {"txtExtentFirstGob",
                                  "txtAbutmentAngleFirstGob",
                                  "txtExtentSecondGob",
                                  "txtAbutmentAngleSecondGob",
                                  "txtTULK1",
                                  "chkTULKManual1",
                                  "cmdPrevForm",
                                  "cmdCopyClip",
                                  "cmdResults",
                                  "cmdView",
                                  "cmdHelp",
                                  "cmdCancel",
                                  "cmdOK"};
    // Disabled txtSF and cmdTULK1 are skipped, and the chain leaves tab 2 for the command row
    // rather than the fields of other tabs.
    EXPECT_EQ(seen, expected);
}

TEST_F(GafeDialogTest, F1ShowsAHintNamingTheDialog) {
    Open();
    Find("txtEntryHeight")->setFocus(Qt::OtherFocusReason);
    // F1 on a field raises a hint whose prompt contains the dialog's title.
    QTest::keyClick(Find("txtEntryHeight"), Qt::Key_F1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].prompt.find("Input Longwall Gate Parameters"), std::string::npos);
}

}  // namespace

namespace {

// View Plan of the gate road: the plan window over the disabled dialog, from the typed values.
TEST_F(GafeDialogTest, ViewPlanOpensTheGateRoadPlan) {
    FillGateRoad();
    Open();
    auto* view = Find<QPushButton>("cmdView");
    ASSERT_TRUE(view->isEnabled());
    Click("cmdView");
    QApplication::processEvents();
    QWidget* plan = nullptr;
    // The plan window is a separate top-level widget, found by its object name and visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPicture" && w->isVisible()) plan = w;
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(box.shown.empty());
    // NumberEntries 3 in the working copy shows the plan was built from the values set by
    // FillGateRoad.
    EXPECT_EQ(project.work.WorkGAFE.NumberEntries, 3);
    SaveSnapshot(*plan, "gafe_view_plan");
    // Closed, with events processed, so the plan window does not stay open into the next test.
    plan->close();
    QApplication::processEvents();
}

}  // namespace
