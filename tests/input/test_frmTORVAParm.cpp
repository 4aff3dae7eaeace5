// The room-and-pillar parameter dialog driven as a user would, under the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "input/frmTORVAParm.h"
#include "support/gui_support.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Room-and-pillar tests on TorvaDialogFixture, whose project, box, history, main and dialog
// members the tests read after driving the controls.
class TorvaDialogTest : public ::testing::Test, public TorvaDialogFixture {
protected:
    // Clicks go through QTest::mouseClick, so the button receives mouse events rather than a
    // direct click() call.
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    // Dereferences dialog, so it is only valid after Open.
    void SavePicture(const QString& name) { SaveSnapshot(*dialog, name); }
};

// After FileNew in metric units, coal strength 6.21 and unit weight 25.45 are shown. Breadth and
// arch factor are automatic and disabled, and tabs 2 and 3 start disabled.
TEST_F(TorvaDialogTest, LoadShowsTheProjectWithUnitsAndTabs) {
    project.Units = 1;
    FileNew(project, settings, false, false);
    auto& d = Open();
    EXPECT_EQ(d.objectName(), "frmTORVAParm");
    EXPECT_EQ(d.windowTitle(), "Input Development / Room-and-Pillar Parameters");
    EXPECT_TRUE(HistoryHas("Editing Development / Room-and-Pillar Parameters"));
    EXPECT_EQ(Find("txtCoalStrength")->text(), "6.21");
    EXPECT_EQ(Find("txtUnitWeight")->text(), "25.45");
    EXPECT_EQ(Find<QLabel>("Label7")->text(), "In situ coal strength (MPa)");
    EXPECT_EQ(Find<QLabel>("label9")->text(), "Breadth of AMZ (m)");
    EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "2");
    EXPECT_EQ(Find<QComboBox>("Combo1")->count(), 10);
    EXPECT_FALSE(Find("txtBreadthAMZ")->isEnabled());  // automatic
    EXPECT_FALSE(Find("txtArchFactor")->isEnabled());
    EXPECT_EQ(d.SSTab1()->count(), 4);
    EXPECT_EQ(d.SSTab1()->currentIndex(), 0);
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(2));
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
    EXPECT_TRUE(Find<QPushButton>("cmdView")->isEnabled()) << "View Plan is offered";
    EXPECT_EQ(d.PlotsFromResults(), 0);
    // The progress box is hidden yet already holds its opening line.
    EXPECT_FALSE(d.txtProgress()->isVisible());
    EXPECT_EQ(d.txtProgress()->toPlainText(), "Progress...\n");
    EXPECT_EQ(d.PlanCaller(), 1);
    EXPECT_EQ(d.InputFormName(), "frmTORVA");
    EXPECT_EQ(messages.TitleRangeError, "Project Parameters: Range Error");
    // One snapshot is saved per tab.
    for (int tab = 0; tab < 4; ++tab) {
        d.SSTab1()->setCurrentIndex(tab);
        SavePicture(QStringLiteral("frmTORVAParm_tab%1").arg(tab));
    }
}

TEST_F(TorvaDialogTest, MoreEntriesShowFilledColumns) {
    // With 4 entries, centre boxes 1 to 3 are shown and box 4 stays hidden.
    FillGeometry(4);
    auto& d = Open();
    EXPECT_TRUE(Find("txtEntryCenters", 3)->isVisible());
    EXPECT_FALSE(Find("txtEntryCenters", 4)->isVisible());
    // The stored breadth is 0, but the automatic one is computed before the ratio.
    EXPECT_EQ(Find("Text10")->text(), "50.0");

    auto* entries = Find<QComboBox>("Combo1");
    // Choosing 6 entries copies the count into txtNumberEntries and shows columns up to 5 and
    // entry lines up to 6. The newly shown centre boxes 4 and 5 read 60.
    entries->setCurrentText("6");
    EXPECT_EQ(Find("txtNumberEntries")->text(), "6");
    EXPECT_TRUE(Find("txtEntryCenters", 5)->isVisible());
    EXPECT_TRUE(Find("Text15", 5)->isVisible());
    EXPECT_FALSE(Find("Text15", 6)->isVisible());
    EXPECT_TRUE(Find<QWidget>("Line1", 6)->isVisible());
    EXPECT_FALSE(Find<QWidget>("Line1", 7)->isVisible());
    EXPECT_EQ(Find("txtEntryCenters", 4)->text(), "60");
    EXPECT_EQ(Find("txtEntryCenters", 5)->text(), "60");
    // Panel width 300 against depth 500: the automatic arch factor follows.
    EXPECT_EQ(Find("txtArchFactor")->text(), "0.86");

    // A box that holds a value keeps it when it is hidden and shown again.
    Type("txtEntryCenters", "55", 5);
    // Dropping to 4 hides box 5; going back to 6 must show 55 again rather than a new value.
    entries->setCurrentText("4");
    EXPECT_FALSE(Find("txtEntryCenters", 5)->isVisible());
    entries->setCurrentText("6");
    EXPECT_EQ(Find("txtEntryCenters", 5)->text(), "55");
    (void)d;
}

TEST_F(TorvaDialogTest, TypingDepthUpdatesAutomaticBreadthAndArch) {
    FillGeometry(4);
    // Depth 0 means no automatic breadth, so the ratio box starts empty.
    project.proj.ProjTORVA.DepthCover = 0;  // no breadth yet: the ratio box starts empty
    Open();
    EXPECT_EQ(Find("Text10")->text(), "");
    // Worked values: depth 400 gives breadth 100 and arch factor 0.78 while chkArch is ticked.
    Type("txtDepthCover", "400");
    EXPECT_EQ(Find("txtBreadthAMZ")->text(), "100");
    EXPECT_EQ(Find("txtArchFactor")->text(), "0.78");

    // Unticking chkArch makes the arch factor editable and freezes it. At depth 500 the breadth
    // moves to 112 but the arch factor stays 0.78.
    Find<QCheckBox>("chkArch")->setChecked(false);
    EXPECT_TRUE(Find("txtArchFactor")->isEnabled());
    Type("txtDepthCover", "500");
    EXPECT_EQ(Find("txtBreadthAMZ")->text(), "112");
    EXPECT_EQ(Find("txtArchFactor")->text(), "0.78");  // kept while not automatic
    EXPECT_EQ(Find("Text10")->text(), "");             // the new breadth does not refresh the ratio
    // Changing the entry width, unlike the depth, refreshes the ratio, here to 50.0.
    Type("txtEntryWidth", "20");
    EXPECT_EQ(Find("Text10")->text(), "50.0");
}

TEST_F(TorvaDialogTest, AdvancedGeometryAndEqualBoxes) {
    FillGeometry(5);
    Open();
    // Ticking chkAdvanced shows frmAdvanced and disables the uniform crosscut spacing. The
    // advanced boxes open with 90-degree angles and 80 spacings.
    Find<QCheckBox>("chkAdvanced")->setChecked(true);
    EXPECT_TRUE(Find<QWidget>("frmAdvanced")->isVisible());
    EXPECT_FALSE(Find("txtXcutSpacing")->isEnabled());
    EXPECT_EQ(Find("txtAdvXcutAngles", 4)->text(), "90");
    EXPECT_EQ(Find("txtAdvXcutSpacing", 2)->text(), "80");
    SavePicture("frmTORVAParm_advanced");

    Type("txtEntryCenters", "55", 3);
    // Ticking equal centres overwrites the typed 55 with item 1's 60 and disables the other items.
    // Item 1 then drives them, so typing 65 there sets item 4 to 65.
    Find<QCheckBox>("chkEqualCenters")->setChecked(true);
    EXPECT_EQ(Find("txtEntryCenters", 3)->text(), "60");
    EXPECT_FALSE(Find("txtEntryCenters", 4)->isEnabled());
    Type("txtEntryCenters", "65", 1);
    EXPECT_EQ(Find("txtEntryCenters", 4)->text(), "65");
    // Unticking re-enables the items but leaves the copied 65 in place.
    Find<QCheckBox>("chkEqualCenters")->setChecked(false);
    EXPECT_TRUE(Find("txtEntryCenters", 4)->isEnabled());
    EXPECT_EQ(Find("txtEntryCenters", 4)->text(), "65");

    Find<QCheckBox>("chkAdvanced")->setChecked(false);
    EXPECT_FALSE(Find<QWidget>("frmAdvanced")->isVisible());
    EXPECT_TRUE(Find("txtXcutSpacing")->isEnabled());
}

// One rejected input: the box and the text typed, the expected prompt and title, and the tab that
// OK must bring to the front.
struct BadValueCase {
    const char* box;
    const char* text;
    const char* message;
    const char* title;
    int tab;
};

class TorvaDialogBadValue : public TorvaDialogTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(TorvaDialogBadValue, OkShowsMessageSelectsTabAndFocusesField) {
    FillGeometry(4);
    auto& d = Open();
    Type(GetParam().box, GetParam().text);
    // A different tab is selected first, so the move back to the case's tab is visible.
    d.SSTab1()->setCurrentIndex(GetParam().tab == 0 ? 1 : 0);
    Click("cmdOK");
    ASSERT_FALSE(box.shown.empty());
    const auto& shown = box.shown.back();
    EXPECT_EQ(shown.prompt, GetParam().message);
    EXPECT_EQ(shown.title, GetParam().title);
    EXPECT_EQ(shown.buttons, mb::Critical);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(d.isVisible());
    // After a refused OK, Accepted stays false and the dialog stays open.
    EXPECT_FALSE(d.Accepted);
    EXPECT_EQ(d.SSTab1()->currentIndex(), GetParam().tab);
    EXPECT_EQ(d.focusWidget(), Find(GetParam().box));
    // The history line joins the title and the prompt with a colon and a blank.
    EXPECT_TRUE(HistoryHas(std::string(GetParam().title) + ": " + GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TorvaDialogBadValue,
    ::testing::Values(
        BadValueCase{"txtEntryWidth", "0", "Invalid entry width", "Project Parameters: Range Error", 0},
        BadValueCase{"txtEntryWidth", "1,5", "Invalid entry width", "Project Parameters: Invalid Character", 0},
        BadValueCase{"txtXcutAngle", "29.9", "Crosscut angle(s) should be between 30 and 90 degrees",
                     "Project Parameters: Range Error", 0},
        BadValueCase{"txtXcutSpacing", "20", "Invalid crosscut spacing (20.01)", "Project Parameters: Range Error", 0},
        BadValueCase{"txtUnitWeight", "-162", "Invalid overburden unit weight", "Project Parameters: Range Error", 1}));

// A coal strength of 901 raises a warning when its box is left, and that warning holds the first
// OK back.
TEST_F(TorvaDialogTest, WarningOnLeavingCoalStrengthHoldsOkBack) {
    FillGeometry(4);
    auto& d = Open();
    d.SSTab1()->setCurrentIndex(1);
    Type("txtCoalStrength", "901");
    Click("cmdOK");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(box.shown.size(), 1u);
    // rfind from position 0 can only match at index 0, so this checks that the prompt starts with
    // the given text.
    EXPECT_EQ(box.shown[0].prompt.rfind("Warning: The KESP case history data base was analyzed with an in situ "
                                        "coal strength of 900 psi.",
                                        0),
              0u);
    EXPECT_EQ(box.shown[0].buttons, mb::OKOnly);
    EXPECT_EQ(box.shown[0].title, "KESP Program");
    EXPECT_TRUE(HistoryHas("Message: Warning: The KESP case history"));
    EXPECT_FALSE(d.Accepted);
    EXPECT_FALSE(d.WarningShown);  // the OK command clears it

    // Not accepted: Cancel asks before discarding; No keeps the dialog.
    box.answers = {mb::AnsNo};
    Click("cmdCancel");
    ASSERT_TRUE(dialog);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].prompt, "Changes in Input Data will be discarded. Proceed?");
    EXPECT_EQ(box.shown[1].buttons, mb::YesNo);
    // Answering No keeps the typed 901.
    EXPECT_EQ(Find("txtCoalStrength")->text(), "901");

    // A second OK (focus already on OK: no new warning) closes and saves.
    Click("cmdOK");
    QCoreApplication::processEvents();
    // Events are processed so the deferred close completes before dialog is checked.
    EXPECT_FALSE(dialog && dialog->isVisible());
    // The second OK stores 901, clears Saved and locks the units.
    EXPECT_EQ(project.proj.ProjTORVA.CoalStrength, 901);
    EXPECT_EQ(project.Saved, FlagClear);
    EXPECT_EQ(project.UnitsLocked, FlagSet);
    EXPECT_TRUE(HistoryHas("Project Parameters Modified"));
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(TorvaDialogTest, LeavingAbutmentAngleAtDefaultGivesNoWarning) {
    auto& d = Open();
    Type("txtCoalStrength", "900");
    // setFocus with TabFocusReason moves the focus as Tab would, so leaving txtUnitWeight runs its
    // check. 900 and 162 give no warning; 150 does.
    Find("txtUnitWeight")->setFocus(Qt::TabFocusReason);
    Type("txtUnitWeight", "162");
    Find("txtEntryHeight")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(d.WarningShown);
    Type("txtUnitWeight", "150");
    Find("txtEntryHeight")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].prompt.find("unit weight of 162 pcf"), std::string::npos);
    EXPECT_TRUE(d.WarningShown);
    // The warning starts Timer1 at 200 ms, and WarningShown stays set until its tick.
    EXPECT_TRUE(d.Timer1()->isActive());
    EXPECT_EQ(d.Timer1()->interval(), 200);

    // The guard's one tick clears the flag and stops the timer.
    QMetaObject::invokeMethod(d.Timer1(), "timeout");
    EXPECT_FALSE(d.WarningShown);
    EXPECT_FALSE(d.Timer1()->isActive());
}

// Values longer than the typing limit are shown in full, and Cancel asks nothing because no box
// was changed.
TEST_F(TorvaDialogTest, LongStoredValuesAreShownWhole) {
    project.proj.ProjTORVA.EntryWidth = 6.0960001;  // longer than the box's typing limit
    project.proj.ProjTORVA.AutoArch = 0;
    project.proj.ProjTORVA.ArchFactor = 0.7142857f;
    Open();
    EXPECT_EQ(Find("txtEntryWidth")->text(), "6.0960001");
    EXPECT_EQ(Find("txtArchFactor")->text(), "0.7142857");
    Click("cmdCancel");
    EXPECT_TRUE(box.shown.empty());  // nothing changed
}

TEST_F(TorvaDialogTest, StoredOptionOutsideItsGroupIsReported) {
    project.proj.ProjTORVA.LoadingCondition = 9;
    box.shown.clear();
    main.setEnabled(false);
    // Built directly rather than through Open, so the report raised while the constructor runs is
    // the only message seen. LoadingCondition 9 lies outside its option group.
    dialog = new frmTORVAParm(project, settings, messages, &main);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Internal Error: SetArrayIndex. Check input/form data.");
    EXPECT_EQ(box.shown[0].title, "Project Parameters: Range Error");
}

// With equal centres and equal spacing ticked, raising the entry count to 6 leaves new centre box
// 5 disabled. New spacing box 5 is enabled, while box 3 stays disabled.
TEST_F(TorvaDialogTest, MoreEntriesReapplyOnlyTheEqualSpacingBox) {
    FillGeometry(4);
    project.proj.ProjTORVA.Advanced = 1;
    Open();
    Find<QCheckBox>("chkEqualCenters")->setChecked(true);
    Find<QCheckBox>("chkEqualSpacing")->setChecked(true);
    EXPECT_FALSE(Find("txtAdvXcutSpacing", 3)->isEnabled());
    Find<QComboBox>("Combo1")->setCurrentText("6");
    EXPECT_FALSE(Find("txtEntryCenters", 5)->isEnabled());
    EXPECT_TRUE(Find("txtAdvXcutSpacing", 5)->isEnabled());
    EXPECT_FALSE(Find("txtAdvXcutSpacing", 3)->isEnabled());
}

TEST_F(TorvaDialogTest, CancelAfterChangeAsksAndYesDiscards) {
    FillGeometry(4);
    // A copy of the stored record is taken, so the discard can be checked against it.
    const TORVA_Input stored = project.proj.ProjTORVA;
    auto& d = Open();
    Type("txtEntryHeight", "7");
    box.answers = {mb::AnsYes};
    // cmdCancel_Click is called directly. The queued Yes confirms the discard, after which dialog
    // is null, EntryHeight is unchanged and Saved remains set.
    d.cmdCancel_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "KESP Program");
    EXPECT_FALSE(dialog);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, stored.EntryHeight);
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_TRUE(HistoryHas("Project Parameters Not Modified"));
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(TorvaDialogTest, CancelWithoutQuestionWhenTheOptionIsOff) {
    // With IssueWarningCancel 0, closing the window discards silently: no question is asked and
    // EntryHeight is still 0.
    settings.options.IssueWarningCancel = 0;
    auto& d = Open();
    Type("txtEntryHeight", "7");
    d.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(dialog);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 0);
}

TEST_F(TorvaDialogTest, OkWithoutChangeSavesNothingButLocksUnits) {
    FillGeometry(4);
    // What the dialog derives at load (automatic breadth and arch factor) is stored already.
    project.proj.ProjTORVA.BreadthAMZ = 112;
    project.proj.ProjTORVA.ArchFactor = 0.71f;
    Open();
    // OK with nothing changed leaves Saved set, yet still locks the units and logs Not Modified.
    Click("cmdOK");
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_EQ(project.UnitsLocked, FlagSet);
    EXPECT_TRUE(HistoryHas("Project Parameters Not Modified"));
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(TorvaDialogTest, PrevFormKeepsChangesAndAsksForTheDescription) {
    FillGeometry(4);
    auto& d = Open();
    bool requested = false;
    bool saved = false;
    // Both signals must fire: PrevForm saves the typed height 8 and asks for the description form
    // before the dialog closes.
    QObject::connect(&d, &ParmDialogFrame::descriptionRequested, [&] { requested = true; });
    QObject::connect(&d, &ParmDialogFrame::parametersSaved, [&] { saved = true; });
    Type("txtEntryHeight", "8");
    Click("cmdPrevForm");
    QCoreApplication::processEvents();
    EXPECT_TRUE(requested);
    EXPECT_TRUE(saved);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 8);
}

TEST_F(TorvaDialogTest, ResultsCopiesTheWorkingCopyAndHandsOverTheRun) {
    FillGeometry(4);
    // The working copy below must hold LoadingCondition 0 although 2 is stored.
    project.proj.ProjTORVA.LoadingCondition = 2;  // retreat is not ticked
    auto& d = Open();
    int runs = 0;
    TorvaForm handed;
    d.SetRunHandler([&](const TorvaForm& f) {
        ++runs;
        handed = f;
    });
    Type("txtDepthCover", "600");
    // Results copies the dialog's values into project.work and calls the run handler once, while
    // project.proj keeps depth 500 until OK.
    Click("cmdResults");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(handed, d.ReadControls()) << "the run gets the form the dialog took, with its automatic boxes";
    EXPECT_EQ(project.work.WorkTORVA.DepthCover, 600);
    EXPECT_EQ(project.work.WorkTORVA.LoadingCondition, 0);
    EXPECT_EQ(project.work.WorkHeader.Mining, 0);
    EXPECT_FLOAT_EQ(project.work.TORVA_WorkXcutSpacing[3], 80);
    EXPECT_EQ(project.proj.ProjTORVA.DepthCover, 500);  // the project copy waits for OK
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(d.isVisible());

    // An emptied entry height blocks the run: the count stays 1 and the prompt names the field.
    Type("txtEntryHeight", "");
    Click("cmdResults");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(box.shown.back().prompt, "Invalid entry height");
}

TEST_F(TorvaDialogTest, CopyClipPutsTheDialogOnTheClipboard) {
    auto& d = Open();
    // The clipboard is cleared first, so a non-null image proves the copy came from the click.
    QGuiApplication::clipboard()->clear();
    Click("cmdCopyClip");
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Screenshot of dialog copied to clipboard");
    EXPECT_EQ(box.shown[0].title, "Message");
    // Help shows its hint in an Exclamation box titled Help.
    Click("cmdHelp");
    EXPECT_EQ(box.shown.back().title, "Help");
    EXPECT_EQ(box.shown.back().buttons, mb::Exclamation);
    (void)d;
}

TEST_F(TorvaDialogTest, ProgressBoxShowsWithMultipleSeamAndTheOption) {
    // The progress box needs both the Zub2DViewProgress option and a ticked chkMultiple; unticking
    // hides it again.
    settings.options.Zub2DViewProgress = 1;
    auto& d = Open();
    EXPECT_FALSE(d.txtProgress()->isVisible());
    Find<QCheckBox>("chkMultiple")->setChecked(true);
    EXPECT_TRUE(d.txtProgress()->isVisible());
    SavePicture("frmTORVAParm_progress");
    Find<QCheckBox>("chkMultiple")->setChecked(false);
    EXPECT_FALSE(d.txtProgress()->isVisible());
}

TEST_F(TorvaDialogTest, BatchModeClosesWithoutQuestionOrSave) {
    auto& d = Open();
    // With BatchMode 1, cancelling closes without a question, adds nothing to the history and
    // leaves main disabled.
    d.BatchMode = 1;
    Type("txtEntryHeight", "9");
    const std::string before = history.Text();
    d.cmdCancel_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(history.Text(), before);
    EXPECT_FALSE(main.isEnabled());  // left alone
}

TEST_F(TorvaDialogTest, TabSelectionMovesTheFocusAndHelpTopic) {
    auto& d = Open();
    Find("txtDepthCover")->setFocus();
    // Selecting tab 1 moves the focus from the depth box to txtCoalStrength and sets the tab
    // widget's HelpContextID to 2202; tab 0 gives 2201.
    d.SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(d.focusWidget(), Find("txtCoalStrength"));
    EXPECT_EQ(d.SSTab1()->property("HelpContextID").toInt(), 2202);
    d.SSTab1()->setCurrentIndex(0);
    EXPECT_EQ(d.SSTab1()->property("HelpContextID").toInt(), 2201);
}

}  // namespace

// While the busy check returns true, Results returns before writing project.work, so the 123
// placed there stays. Once it returns false, the run happens and 600 is copied.
TEST_F(TorvaDialogTest, ResultsDuringARunIsIgnoredBeforeTouchingTheWorkingCopy) {
    FillGeometry(4);
    auto& d = Open();
    int runs = 0;
    bool busy = true;
    d.SetRunHandler([&](const TorvaForm&) { ++runs; });
    d.SetRunBusyCheck([&] { return busy; });
    project.work.WorkTORVA.DepthCover = 123;
    Type("txtDepthCover", "600");
    Click("cmdResults");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(project.work.WorkTORVA.DepthCover, 123) << "the running solve keeps its records";
    busy = false;
    Click("cmdResults");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(project.work.WorkTORVA.DepthCover, 600);
}
