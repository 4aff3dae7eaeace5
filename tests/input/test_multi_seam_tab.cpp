// The Multiple Seam tab of both parameter dialogs driven as a user would: when it can be opened,
// its sketches and width boxes, the roof-rating group with the estimator, the large view, and its
// checks before a run. The gate-road dialog's tab is the same one with its own sketches and its
// rating mirrored on the Longwall Retreat tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "forms/pimo_tab.h"
#include "input/PimoSketch.h"
#include "platform/Drawing.h"
#include "input/frmTULKEst.h"
#include "input/frmView.h"
#include "support/escape_key.h"
#include "widgets/ShellServices.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Counts the history lines ("<number>. <line>") that are exactly `line`.
int HistoryLines(const HistoryLog& history, const std::string& line) {
    // The search text is ". " plus the line plus "\r\n", so a hit needs the dot-and-blank before
    // the line and the line end right after it, and a longer line that only starts with `line`
    // does not count. Each search resumes one character past the last hit; for example, "1.
    // A\r\n2. A\r\n" with line "A" gives 2.
    int n = 0;
    const std::string& text = history.Text();
    const std::string entry = ". " + line + "\r\n";
    for (std::size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) ++n;
    return n;
}

// The project, dialog, message-box record, history and the Find, Type, Open and Close helpers used
// below come from the fixture bases. Every value a test needs is written into project.proj before
// Open, so the dialog's load sees it.
struct MultiSeamTab : ::testing::Test, TorvaDialogFixture {
    // This is handed to the dialog by SetMultiSeamTools. Tests read LargeViewIndex from it to
    // learn which sketch the large view will open on, and Tulk.Value to learn what rating the
    // estimator answered.
    PimoTabShared shared;

    // A valid panel and previous seam, "Multiple seam" ticked.
    frmTORVAParm& OpenMultiple() {
        // MultiSeam is set before Open so the Multiple Seam tab is already enabled when the dialog
        // loads.
        FillGeometry(4);
        project.proj.ProjTORVA.MultiSeam = 1;
        PIMO_Input& p = project.proj.ProjPIMO1;
        p.Interburden = 100;
        p.SeamThickness = 6;
        p.GobWidth = 600;
        p.RemnantWidth = 60;
        p.GobWidth1 = p.GobWidth2 = 300;
        // TULK 50 lies inside the range the Results check accepts. TULKManual 1 makes the tab load
        // with the rating box enabled and the estimator button disabled.
        p.TULK = 50;
        p.TULKManual = 1;
        frmTORVAParm& d = Open();
        // No print service is given here. The large-view print test calls this again with a
        // counting one.
        d.SetMultiSeamTools(&shared, nullptr);
        return d;
    }
    // `index` picks one of several radio buttons that share a name. For optPrevMining, 0 is the
    // single-gob layout and 1 the remnant layout, as the width-box test shows.
    QRadioButton* Option(const char* group, int index) { return Find<QRadioButton>(group, index); }
    // The indexes of the sketches shown on the tab.
    std::vector<int> ShownSketches() {
        // All sketches named Picture1 are scanned. Those visible relative to tab page 3 are kept,
        // so the answer does not depend on which tab is in front.
        std::vector<int> shown;
        for (auto* s : dialog->findChildren<PimoSketch*>("Picture1"))
            if (s->isVisibleTo(dialog->TabPage(3))) shown.push_back(s->Index());
        return shown;
    }
};

TEST_F(MultiSeamTab, OpensOnlyWhileMultipleSeamIsTicked) {
    FillGeometry(4);
    // The fixture's project has MultiSeam unset here, so the tab starts disabled and each click on
    // the box toggles it.
    frmTORVAParm& d = Open();
    auto* multiple = Find<QCheckBox>("chkMultiple");
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
    QTest::mouseClick(multiple, Qt::LeftButton);
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(3));
    QTest::mouseClick(multiple, Qt::LeftButton);
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
}

TEST_F(MultiSeamTab, LayoutAndPositionChooseTheSketchAndTheWidthBoxes) {
    frmTORVAParm& d = OpenMultiple();
    d.SSTab1()->setCurrentIndex(3);
    // Read as 4 + 2*prev + vertical: {0,0} gives 4, {0,1} gives 5, {1,0} gives 6 and {1,1} gives
    // 7.
    const struct { int prev, vertical, sketch; } cases[] = {{1, 1, 7}, {0, 0, 4}, {0, 1, 5}, {1, 0, 6}};
    for (const auto& c : cases) {
        Option("optPrevMining", c.prev)->click();
        Option("optVertical", c.vertical)->click();
        EXPECT_EQ(ShownSketches(), std::vector<int>{c.sketch}) << c.prev << c.vertical;
        // The large view follows the sketch shown on the tab.
        EXPECT_EQ(shared.LargeViewIndex, c.sketch);
        // The remnant layout enables the remnant box and both gob widths, and disables the single
        // gob width together with its label.
        const bool remnant = c.prev == 1;
        EXPECT_EQ(Find("txtGobWidth")->isEnabled(), !remnant);
        EXPECT_EQ(Find<QLabel>("lblGobWidth")->isEnabled(), !remnant);
        for (const char* name : {"txtRemnant", "txtGobWidth1", "txtGobWidth2"})
            EXPECT_EQ(Find(name)->isEnabled(), remnant) << name;
    }
    // The last case leaves the remnant layout chosen, so txtGobWidth is disabled here yet still
    // shows the loaded 600.
    EXPECT_EQ(Find("txtGobWidth")->text(), "600") << "a disabled box keeps its text";
    SaveSnapshot(d, "multiple_seam_tab");
}

TEST_F(MultiSeamTab, TheLoadShowsTheStoredLayoutsSketch) {
    project.proj.ProjPIMO1.PrevMining = 1;
    project.proj.ProjPIMO1.Vertical = 1;
    // The stored layout {1,1} must select sketch 7 on load, with no click and without the tab in
    // front.
    OpenMultiple();
    EXPECT_EQ(ShownSketches(), std::vector<int>{7});
    EXPECT_FALSE(Find("txtGobWidth")->isEnabled());
}

TEST_F(MultiSeamTab, ManualBoxChoosesBetweenTypingAndTheEstimator) {
    OpenMultiple();
    auto* manual = Find<QCheckBox>("chkTULKManual1");
    auto* estimator = Find<QPushButton>("cmdTULK");
    // The loaded TULKManual of 1 means typing; a single click switches to the estimator.
    EXPECT_TRUE(Find("txtTULK")->isEnabled());
    EXPECT_FALSE(estimator->isEnabled());
    manual->click();
    EXPECT_FALSE(Find("txtTULK")->isEnabled());
    EXPECT_TRUE(estimator->isEnabled());
}

TEST_F(MultiSeamTab, OnlyTheInterburdenSeamAndGobBoxesRefuseLetters) {
    frmTORVAParm& d = OpenMultiple();
    d.SSTab1()->setCurrentIndex(3);
    // The remnant layout enables txtRemnant, so it can be typed into.
    Find<QRadioButton>("optPrevMining", 1)->click();
    // Interburden and seam thickness drop the letter and keep "12". The remnant box keeps all of
    // "12a".
    for (const auto& [name, kept] :
         std::vector<std::pair<const char*, QString>>{{"txtInter", "12"}, {"txtSeam", "12"}, {"txtRemnant", "12a"}}) {
        Type(name, "12a");
        EXPECT_EQ(Find(name)->text(), kept) << name;
    }
}

// Each check of the tab: its message, the tab in front and the focus in the box it names. The
// widths of the layout not chosen are not looked at.
TEST_F(MultiSeamTab, ResultsChecksTheTabAndFocusesTheFailingBox) {
    // layout selects optPrevMining, box and text are what is typed, and message is the expected
    // prompt. Both 20 and 101 are refused for the rating.
    const struct {
        int layout;
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "txtInter", "0", "Invalid interburden thickness"},
        {0, "txtSeam", "-1", "Invalid seam thickness"},
        {0, "txtTULK", "20", "Invalid TULK. TULK should be between 20 and 100"},
        {0, "txtTULK", "101", "Invalid TULK. TULK should be between 20 and 100"},
        {0, "txtGobWidth", "0", "Invalid gob width"},
        {1, "txtRemnant", "0", "Invalid remnant width"},
        {1, "txtGobWidth1", "0", "Invalid width of Gob 1"},
        {1, "txtGobWidth2", "0", "Invalid width of Gob 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text);
        // Each case gets a freshly opened dialog, so edits and messages from the case before do
        // not carry over. Close ends it.
        frmTORVAParm& d = OpenMultiple();
        // The dialog is made active so that focusWidget reports where the failed check left the
        // focus.
        QApplication::setActiveWindow(&d);
        Option("optPrevMining", c.layout)->click();
        // The other layout's widths are wrong and never reported.
        Find(c.layout == 0 ? "txtRemnant" : "txtGobWidth")->setText("0");
        Find(c.box)->setText(c.text);
        // Tab 0 is put in front, so only the check itself can bring tab 3 forward.
        d.SSTab1()->setCurrentIndex(0);
        bool ran = false;
        d.SetRunHandler([&](const TorvaForm&) { ran = true; });
        d.cmdResults_Click();
        EXPECT_FALSE(ran);
        // Exactly one critical message with the range-error title, tab 3 in front and the caret in
        // the failing box.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt, c.message);
        EXPECT_EQ(box.shown[0].buttons, mb::Critical);
        EXPECT_EQ(box.shown[0].title, messages.TitleRangeError);
        EXPECT_EQ(d.SSTab1()->currentIndex(), 3);
        EXPECT_EQ(QApplication::focusWidget(), Find(c.box));
        Close();
    }
}

// The stress engine takes lengths up to 10000 ft: with "Multiple seam" ticked, a depth of cover
// or an entry spacing above that is refused at Results with a message that names the box, the
// value typed and the limit in the project's units, its tab in front and the focus in the box; nothing is run, so no
// engine file is written. At the limit the run goes ahead.
TEST_F(MultiSeamTab, ResultsRefusesWhatTheStressEngineCannotTake) {
    // units: 0 is feet and 1 is metres. index picks among boxes sharing a name; entry spacing uses
    // index 2. tab is the tab holding the failing box.
    const struct {
        std::int16_t units;
        const char* box;
        int index;
        const char* text;
        const char* message;  // empty: the run goes ahead
        int tab;
    } cases[] = {
        {0, "txtDepthCover", 0, "12000",
         "Invalid depth of cover. The depth of cover, 12000 ft, should be at most 10000 ft for a multiple seam "
         "analysis",
         0},
        {0, "txtEntryCenters", 2, "12000",
         "Invalid entry spacing. The entry spacing, 12000 ft, should be at most 10000 ft for a multiple seam "
         "analysis",
         0},
        {1, "txtDepthCover", 0, "3657.6",
         "Invalid depth of cover. The depth of cover, 3657.6 m, should be at most 3048 m for a multiple seam analysis",
         0},
        {0, "txtInter", 0, "9600",
         "Invalid interburden thickness. The depth of cover plus the interburden thickness, 10100 ft, should be at "
         "most 10000 ft for a multiple seam analysis",
         3},
        {0, "txtDepthCover", 0, "9900", "", 0},
        {1, "txtDepthCover", 0, "2948", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.text + (c.units == 1 ? " m" : " ft"));
        project.Units = c.units;
        frmTORVAParm& d = OpenMultiple();
        QApplication::setActiveWindow(&d);
        Find(c.box, c.index)->setText(c.text);
        // The tab not holding the box is put in front, so the check must switch to it: tab 3 for a
        // depth or spacing box, tab 0 for the interburden.
        d.SSTab1()->setCurrentIndex(c.tab == 0 ? 3 : 0);
        bool ran = false;
        d.SetRunHandler([&](const TorvaForm&) { ran = true; });
        d.cmdResults_Click();
        // An empty expected message marks a case at the limit, which must run with no message
        // shown.
        if (*c.message == 0) {
            EXPECT_TRUE(ran);
            EXPECT_TRUE(box.shown.empty());
            Close();
            continue;
        }
        EXPECT_FALSE(ran);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt, c.message);
        EXPECT_EQ(box.shown[0].buttons, mb::Critical);
        // Only the interburden sum carries the logic-error title; the length limits carry the
        // range-error title.
        EXPECT_EQ(box.shown[0].title, c.tab == 3 ? messages.TitleLogicError : messages.TitleRangeError);
        EXPECT_EQ(d.SSTab1()->currentIndex(), c.tab);
        EXPECT_EQ(QApplication::focusWidget(), Find(c.box, c.index));
        Close();
    }
}

TEST_F(MultiSeamTab, AValidTabRunsAndTheWorkingRecordTakesIt) {
    frmTORVAParm& d = OpenMultiple();
    // Remnant and vertical are chosen, which makes up sketch 7 in the table above.
    Option("optPrevMining", 1)->click();
    Option("optVertical", 1)->click();
    bool ran = false;
    d.SetRunHandler([&](const TorvaForm&) { ran = true; });
    d.cmdResults_Click();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(box.shown.empty());
    // Results copies the tab into WorkPIMO1: the two choices, and the loaded remnant width of 60.
    EXPECT_EQ(project.work.WorkPIMO1.PrevMining, 1);
    EXPECT_EQ(project.work.WorkPIMO1.Vertical, 1);
    EXPECT_FLOAT_EQ(project.work.WorkPIMO1.RemnantWidth, 60);
}

// ---- the estimator ---------------------------------------------------------------------------

struct Estimator : MultiSeamTab {
    // Opens the estimator from the tab's button and runs `drive` on it while it is open.
    void RunEstimator(const std::function<void(frmTULKEst&)>& drive) {
        // The timer is queued before the click. The estimator's modal loop runs it, so the lambda
        // finds the estimator as the active modal widget. `drive` must close the estimator, or the
        // click never returns.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<frmTULKEst*>(QApplication::activeModalWidget());
            // A failing ASSERT only leaves the lambda. The estimator then stays open, and `seen`
            // stays false.
            ASSERT_NE(e, nullptr);
            seen = true;
            drive(*e);
        });
        auto* button = Find<QPushButton>("cmdTULK");
        ASSERT_TRUE(button->isEnabled());
        button->click();
        // This confirms the lambda ran inside the click, while the estimator was open.
        EXPECT_TRUE(seen);
    }
    static void Choose(frmTULKEst& e, int region, int row) {
        // region indexes the optLocation radio buttons. The row is selected through column 1 of
        // the grid.
        e.findChildren<QRadioButton*>("optLocation")[region]->click();
        e.findChild<QTableWidget*>("MSFlexGrid1")->setCurrentCell(row, 1);
    }
    frmTORVAParm& OpenEstimating() {
        frmTORVAParm& d = OpenMultiple();
        // Unticking manual enables the estimator button. The region and option boxes are set to
        // "0" so OK's new values and Cancel's lack of change can be seen.
        Find<QCheckBox>("chkTULKManual1")->click();
        Find("txtRegion")->setText("0");
        Find("txtOption")->setText("0");
        return d;
    }
};

TEST_F(Estimator, OKTakesTheRowsRatingOnce) {
    OpenEstimating();
    // Saved is set first so the test can see OK clear it.
    project.Saved = FlagSet;
    RunEstimator([](frmTULKEst& e) {
        EXPECT_EQ(e.windowTitle(), "The Tulkscale (TULK) Estimator for KESP");
        // Region 1, row 3 gives the rating 50, shown on the estimator's own label before OK.
        Choose(e, 1, 3);
        EXPECT_EQ(e.findChild<QLabel*>("txtTULK")->text(), "50");
        e.findChild<QPushButton*>("cmdOK")->click();
    });
    // OK writes the rating and the chosen region and row back to the dialog and into shared.Tulk,
    // and logs one history line.
    EXPECT_EQ(Find("txtTULK")->text(), "50");
    EXPECT_EQ(Find("txtRegion")->text(), "1");
    EXPECT_EQ(Find("txtOption")->text(), "3");
    EXPECT_EQ(shared.Tulk.Value, 50);
    EXPECT_EQ(HistoryLines(history, "TULK Form Modified"), 1);
    EXPECT_EQ(project.Saved, FlagClear);

    // The estimate is written again when the dialog becomes active, and logged no more.
    Find("txtTULK")->setText("33");
    // An activation event rewrites txtTULK from the stored estimate, so the typed 33 becomes 50
    // again without a second history line.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(dialog, &activate);
    EXPECT_EQ(Find("txtTULK")->text(), "50");
    EXPECT_EQ(HistoryLines(history, "TULK Form Modified"), 1);
}

TEST_F(Estimator, EveryColumnShowsItsWidestEntryUncut) {
    OpenEstimating();
    RunEstimator([](frmTULKEst& e) {
        auto* grid = e.findChild<QTableWidget*>("MSFlexGrid1");
        const auto regions = e.findChildren<QRadioButton*>("optLocation");
        ASSERT_FALSE(regions.isEmpty());
        for (int r = 0; r < regions.size(); ++r) {
            regions[r]->click();
            // The events are processed so the grid is refilled and its columns resized for the new
            // region before they are measured.
            QApplication::processEvents();
            int total = 0;
            for (int c = 0; c < grid->columnCount(); ++c) {
                int widest = 0;
                for (int row = 0; row < grid->rowCount(); ++row)
                    widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->item(row, c)->text()));
                EXPECT_GE(grid->columnWidth(c), widest) << "region " << r << " column " << c;
                total += grid->columnWidth(c);
            }
            // The summed column widths must fit inside the viewport, so the last column is not cut
            // off.
            EXPECT_LE(total, grid->viewport()->width()) << "region " << r << ": the value column is not cut";
        }
        SaveSnapshot(e, "tulk_estimator");
        // Cancel ends the modal loop so the button click returns.
        e.findChild<QPushButton*>("cmdCancel")->click();
    });
}

TEST_F(Estimator, ItsMessagesCarryItsOwnTitlesNotThoseOfTheWindowBelow) {
    messages.InitTitleContexts();
    // The parameter dialog's title context is set first, so a title taken from it would fail the
    // check below.
    messages.SetMessageTitles(Messages::ParametersContext);  // the parameter dialog below
    // Region 9 is not a region the estimator offers. Constructing the estimator with it shows one
    // message straight away; there is no modal run and no parent.
    TULKEstimate outside{.Value = 0, .Region = 9, .RockRow = 2, .ManualRow = 0, .ManualValue = 0};
    frmTULKEst e(outside, project, messages, nullptr);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Project Description: Range Error");
}

TEST_F(Estimator, CancelChangesNothing) {
    OpenEstimating();
    Find("txtTULK")->setText("44");
    project.Saved = FlagSet;
    RunEstimator([](frmTULKEst& e) {
        // A region and row are chosen before Cancel, so any leak of the choice into the dialog
        // would show.
        Choose(e, 2, 4);
        e.findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(Find("txtTULK")->text(), "44");
    EXPECT_EQ(Find("txtRegion")->text(), "0");
    // After Cancel, Saved stays set and nothing is logged.
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_EQ(HistoryLines(history, "TULK Form Modified"), 0);
}

TEST_F(Estimator, TheManualRowSwitchesToTyping) {
    OpenEstimating();
    Find("txtTULK")->setText("42");
    RunEstimator([](frmTULKEst& e) {
        auto* grid = e.findChild<QTableWidget*>("MSFlexGrid1");
        // Row 7, column 2 of the grid as first shown carries the present rating 42.
        EXPECT_EQ(grid->item(7, 2)->text(), "42") << "the present rating on the manual row";
        Choose(e, 4, 6);  // Utah: seven rows, the seventh is "Manual Setting"
        EXPECT_EQ(grid->rowCount(), 7);
        EXPECT_EQ(grid->item(6, 1)->text(), "Manual Setting");
        e.findChild<QPushButton*>("cmdCancel")->click();
    });
    // Even after Cancel, choosing the manual row switches the tab to typing: manual ticked, the
    // box enabled, the button disabled, the typed rating kept.
    EXPECT_TRUE(Find<QCheckBox>("chkTULKManual1")->isChecked());
    EXPECT_TRUE(Find("txtTULK")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdTULK")->isEnabled());
    EXPECT_EQ(Find("txtTULK")->text(), "42");
    EXPECT_EQ(Find("txtRegion")->text(), "0") << "a cancelled estimator answers no region";
}

// ---- the large view --------------------------------------------------------------------------

class CountingPrint : public PrintService {
public:
    // Output goes to the given file, so a print that went ahead can be detected by the file
    // existing.
    explicit CountingPrint(const QString& file) { printer_.setOutputFileName(file); }
    QPrinter& Printer() override { return printer_; }
    // Each print asks here and is counted. With answer false it returns nullopt, which the view
    // treats as the print being declined.
    std::optional<QString> ChooseOutput(QWidget*) override {
        ++prints;
        if (!answer) return std::nullopt;
        return printer_.outputFileName();
    }
    // Counts setup calls and always reports success.
    bool PrinterSetup(QWidget*) override {
        ++setups;
        return true;
    }
    QPrinter printer_;
    bool answer = true;
    int prints = 0, setups = 0;
};

TEST_F(MultiSeamTab, LargeViewShowsTheTabsSketchAndPrintsItLandscape) {
    QTemporaryDir dir;
    CountingPrint print(dir.filePath("sketch.pdf"));
    frmTORVAParm& d = OpenMultiple();
    // Called a second time, now with the counting print service.
    d.SetMultiSeamTools(&shared, &print);
    Option("optPrevMining", 1)->click();
    // Remnant with vertical 0 is sketch 6 in the table above.
    Option("optVertical", 0)->click();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<frmView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        seen = true;
        EXPECT_EQ(view->windowTitle(), "Large View");
        EXPECT_EQ(view->Sketch()->Index(), 6);
        SaveSnapshot(*view, "large_view_6");

        // A declined print logs "Printing aborted" once and writes no file.
        print.answer = false;
        view->mnuPrint_Click();
        EXPECT_EQ(HistoryLines(history, "Printing aborted"), 1);
        EXPECT_FALSE(QFile::exists(dir.filePath("sketch.pdf")));

        print.answer = true;
        // Portrait is set just before the print, so Landscape afterwards can only come from the
        // print itself.
        print.printer_.setPageOrientation(QPageLayout::Portrait);
        view->mnuPrint_Click();
        EXPECT_EQ(print.printer_.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(QFile::exists(dir.filePath("sketch.pdf")));
        // Print setup reaches the service once and does not log another abort.
        view->mnuPrintSetup_Click();
        EXPECT_EQ(print.setups, 1);
        EXPECT_EQ(HistoryLines(history, "Printing aborted"), 1);

        // No minimise button: a window manager's minimise is undone at once.
        EXPECT_FALSE(view->windowFlags() & Qt::WindowMinimizeButtonHint);
        view->setWindowState(Qt::WindowMinimized);
        // The view has up to 1000 ms to undo the minimise.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isMinimized(); }, 1000));

        // Esc on the sketch closes the view, which ends the modal loop of the cmdViewLarge click.
        QTest::keyClick(view->Sketch(), Qt::Key_Escape);
    });
    Find<QPushButton>("cmdViewLarge")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Esc closed the large view";
}

// The large view closes on Esc, also after its File menu was opened and closed: the menu bar keeps
// the focus then, and Esc must still reach the window.
TEST_F(MultiSeamTab, EscClosesTheLargeViewAlsoAfterItsFileMenu) {
    frmTORVAParm& d = OpenMultiple();
    d.SetMultiSeamTools(&shared, nullptr);
    // The first pass presses Esc at once. The second opens and closes the first menu before
    // pressing Esc.
    for (const bool menuFirst : {false, true}) {
        bool seen = false, closed = false;
        QTimer::singleShot(0, [&] {
            auto* view = qobject_cast<frmView*>(QApplication::activeModalWidget());
            ASSERT_NE(view, nullptr);
            seen = true;
            QApplication::setActiveWindow(view);
            // When menuFirst is false, the short-circuit skips the menu and counts it as done.
            // When it is true, OpenAndCloseFirstMenu must succeed for `closed` to hold.
            const bool menuOpened = !menuFirst || kesp::testing::OpenAndCloseFirstMenu(*view);
            kesp::testing::PressEscape(*view);
            closed = menuOpened && !view->isVisible();
            // A view that stayed open would hold the test in its modal loop.
            if (view->isVisible()) view->done(QDialog::Accepted);
        });
        Find<QPushButton>("cmdViewLarge")->click();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(closed) << (menuFirst ? "after the File menu" : "at once");
    }
}

// ---- the gate-road dialog's tab ---------------------------------------------------------------

struct GafeMultiSeamTab : ::testing::Test, ParmDialogFixture<frmGAFEParm> {
    // This is the gate-road dialog's own shared state, read the same way as in the Multiple Seam
    // fixture.
    PimoTabShared shared;

    // A valid gate road 900 deep and a previous seam 100 above it, "Multiple seam" ticked
    // unless `multiple` is 0 (the Longwall Retreat tab is open then).
    frmGAFEParm& OpenMultiple(std::int16_t manual = 1, std::int16_t multiple = 1) {
        // The fields are filled before Open: the header's Mining value, a three-entry gate road
        // 900 deep, and the gate-road multiple-seam record ProjPIMO2 with rating 45.
        project.proj.ProjHeader.Mining = 1;
        GAFE_Input& r = project.proj.ProjGAFE;
        r.EntryHeight = 7;
        r.DepthCover = 900;
        r.EntryWidth = 20;
        r.XcutSpacing = 100;
        r.XcutAngle = 90;
        r.NumberEntries = 3;
        r.EntryCenters[1] = 80;
        r.EntryCenters[2] = 100;
        // With multiple 0 the Multiple Seam tab starts disabled and tab 2 enabled; the two tabs
        // are never open together.
        r.MultiSeam = multiple;
        PIMO_Input& p = project.proj.ProjPIMO2;
        p.Interburden = 100;
        p.SeamThickness = 6;
        p.GobWidth = 600;
        p.RemnantWidth = 60;
        p.GobWidth1 = p.GobWidth2 = 300;
        p.TULK = 45;
        p.TULKManual = manual;
        frmGAFEParm& d = Open();
        d.SetMultiSeamTools(&shared, nullptr);
        return d;
    }
    std::vector<int> ShownSketches() {
        std::vector<int> shown;
        for (auto* s : dialog->findChildren<PimoSketch*>("Picture1"))
            if (s->isVisibleTo(dialog->TabPage(3))) shown.push_back(s->Index());
        return shown;
    }
};

TEST_F(GafeMultiSeamTab, OpensWhileTickedWithTheGateRoadSketchesAndAnyKeys) {
    frmGAFEParm& d = OpenMultiple();
    // Ticked, tab 3 opens and tab 2 closes. Unticking at the end swaps them back.
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(3));
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(2));
    EXPECT_EQ(d.findChild<QWidget*>("fraTULK")->property("title").toString(), "Active seam development");
    d.SSTab1()->setCurrentIndex(3);
    // Read as 2*prev + vertical: {0,0} gives 0, {0,1} gives 1, {1,0} gives 2 and {1,1} gives 3.
    const struct { int prev, vertical, sketch; } cases[] = {{0, 0, 0}, {1, 1, 3}, {0, 1, 1}, {1, 0, 2}};
    for (const auto& c : cases) {
        Find<QRadioButton>("optPrevMining", c.prev)->click();
        Find<QRadioButton>("optVertical", c.vertical)->click();
        EXPECT_EQ(ShownSketches(), std::vector<int>{c.sketch}) << c.prev << c.vertical;
        EXPECT_EQ(shared.LargeViewIndex, c.sketch);
        EXPECT_EQ(Find("txtGobWidth")->isEnabled(), c.prev == 0);
        for (const char* name : {"txtRemnant", "txtGobWidth1", "txtGobWidth2"})
            EXPECT_EQ(Find(name)->isEnabled(), c.prev == 1) << name;
    }
    SaveSnapshot(d, "gafe_multiple_seam_tab");
    // Unlike the TORVA tab, the interburden box keeps the letter.
    Type("txtInter", "12a");
    EXPECT_EQ(Find("txtInter")->text(), "12a") << "the gate-road tab takes any key";

    Find<QCheckBox>("chkMultiple")->click();
    EXPECT_FALSE(d.SSTab1()->isTabEnabled(3));
    EXPECT_TRUE(d.SSTab1()->isTabEnabled(2));
}

// Each manual box is clicked on its own tab, which is open: the Longwall Retreat tab without
// "Multiple seam", the Multiple Seam tab with it.
TEST_F(GafeMultiSeamTab, EitherManualBoxSwitchesBothRatingGroups) {
    // Manual 0 and multiple 0: estimator mode, with the Longwall Retreat tab open.
    frmGAFEParm& d = OpenMultiple(0, 0);
    const struct {
        const char* box;
        bool multiple;
    } clicks[] = {
        {"chkTULKManual1", false}, {"chkTULKManual1", false}, {"chkTULKManual2", true}, {"chkTULKManual2", true}};
    // isEnabledTo the tab page ignores the disabled state of the tab itself, so a group on the
    // closed tab can still be checked.
    auto enabled = [&](const char* name, int tab) { return Find<QWidget>(name)->isEnabledTo(d.TabPage(tab)); };
    for (const auto& c : clicks) {
        // chkMultiple is clicked only when its state differs, so that the tab holding the clicked
        // box is the open one.
        if (Find<QCheckBox>("chkMultiple")->isChecked() != c.multiple) Find<QCheckBox>("chkMultiple")->click();
        Find<QCheckBox>(c.box)->click();
        const bool manual = Find<QCheckBox>(c.box)->isChecked();
        SCOPED_TRACE(std::string(c.box) + (manual ? " ticked" : " unticked"));
        // Whichever box is clicked, both boxes follow it. Each tab's rating box is enabled and its
        // estimator button disabled in manual mode, and the other way round otherwise.
        EXPECT_EQ(Find<QCheckBox>("chkTULKManual1")->isChecked(), manual);
        EXPECT_EQ(Find<QCheckBox>("chkTULKManual2")->isChecked(), manual);
        EXPECT_EQ(enabled("txtTULK1", 2), manual);
        EXPECT_EQ(enabled("txtTULK2", 3), manual);
        EXPECT_EQ(enabled("cmdTULK1", 2), !manual);
        EXPECT_EQ(enabled("cmdTULK2", 3), !manual);
    }
}

// Both estimator buttons: OK on Siltstone of Central Appalachia writes the rating into both
// boxes and the suggested tailgate factor follows it.
TEST_F(GafeMultiSeamTab, EitherEstimatorButtonSetsBothRatingsAndTheFactor) {
    for (const char* button : {"cmdTULK1", "cmdTULK2"}) {
        SCOPED_TRACE(button);
        // Each button on its own tab, which is open.
        const bool multiple = std::string(button) == "cmdTULK2";
        // cmdTULK1 sits on the Longwall Retreat tab, so it needs multiple 0; cmdTULK2 needs
        // multiple 1.
        OpenMultiple(0, multiple ? 1 : 0);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<frmTULKEst*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            seen = true;
            // The estimator is parented to the gate-road dialog.
            EXPECT_EQ(e->parentWidget(), dialog.data());
            // Region 1, row 3 gives 50, as in the TORVA estimator test.
            e->findChildren<QRadioButton*>("optLocation")[1]->click();
            e->findChild<QTableWidget*>("MSFlexGrid1")->setCurrentCell(3, 1);
            e->findChild<QPushButton*>("cmdOK")->click();
        });
        auto* b = Find<QPushButton>(button);
        ASSERT_TRUE(b->isEnabled());
        b->click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(Find("txtTULK1")->text(), "50");
        EXPECT_EQ(Find("txtTULK2")->text(), "50");
        EXPECT_EQ(Find("txtRegion")->text(), "1");
        EXPECT_EQ(Find("txtOption")->text(), "3");
        // The suggested factor in txtSF becomes 1.2 for this rating.
        EXPECT_EQ(Find("txtSF")->text(), "1.2");
        EXPECT_TRUE(box.shown.empty());
        Close();
    }
}

TEST_F(GafeMultiSeamTab, ResultsChecksTheTabThenCopiesItIntoTheGateRoadRecord) {
    frmGAFEParm& d = OpenMultiple();
    QApplication::setActiveWindow(&d);
    Find<QRadioButton>("optVertical", 1)->click();
    // An interburden of 900 equals the depth of cover of 900 with vertical 1, and only a smaller
    // value passes.
    Find("txtInter")->setText("900");
    d.SSTab1()->setCurrentIndex(0);
    int runs = 0;
    d.SetRunHandler([&](const GafeForm&) { ++runs; });
    d.cmdResults_Click();
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt,
              "The interburden thickness should be less than the depth of cover when the active seam lies under "
              "the previous one");
    // The failed check brings tab 3 forward from tab 0 and focuses txtInter.
    EXPECT_EQ(d.SSTab1()->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), Find("txtInter"));

    box.shown.clear();
    // 150 is below the depth. The remnant layout is chosen as well, so its widths are copied.
    Find("txtInter")->setText("150");
    Find<QRadioButton>("optPrevMining", 1)->click();
    d.cmdResults_Click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(box.shown.empty());
    // Results copies the tab into WorkPIMO2: both choices, the new interburden, the loaded remnant
    // width and rating 45. WorkGAFE.LoadingCondition is expected to be 0.
    const PIMO_Input& w = project.work.WorkPIMO2;
    EXPECT_EQ(w.Vertical, 1);
    EXPECT_EQ(w.PrevMining, 1);
    EXPECT_FLOAT_EQ(w.Interburden, 150);
    EXPECT_FLOAT_EQ(w.RemnantWidth, 60);
    EXPECT_FLOAT_EQ(w.TULK, 45);
    EXPECT_EQ(project.work.WorkGAFE.LoadingCondition, 0);
}

TEST_F(GafeMultiSeamTab, LargeViewShowsTheGateRoadSketch) {
    OpenMultiple();
    Find<QRadioButton>("optPrevMining", 1)->click();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<frmView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        seen = true;
        // Sketch 2 is the entry the table above pairs with prev 1 and vertical 0.
        EXPECT_EQ(view->Sketch()->Index(), 2);
        // close ends the modal loop so the click returns.
        view->close();
    });
    Find<QPushButton>("cmdViewLarge")->click();
    EXPECT_TRUE(seen);
}

}  // namespace

// ---- the sketches' texts ---------------------------------------------------------------------------

TEST(PimoSketchTexts, NoneBelowTheSmallFontNoneOverAnotherOrALineAndAllOnTheLargeView) {
    GuiApp();
    // The two sizes are the tab's sketch box and the large view's, as the next test says. All
    // eight sketch indexes are drawn at each size.
    for (const QSize size : {QSize(385, 225), QSize(960, 528)}) {
        for (int k = 0; k < 8; ++k) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            const QRect area(QPoint(0, 0), size);
            std::vector<QRectF> shapes;
            // PaintPimoSketch returns the placed texts with their rectangles, and fills `shapes`
            // with the lines and bands drawn.
            const auto texts = PaintPimoSketch(painter, area, k, &shapes);
            painter.end();
            const QString what = QString("sketch %1 at %2 px").arg(k).arg(size.width());
            // The two seam bars are among the shapes, full width.
            const auto bars = std::count_if(shapes.begin(), shapes.end(), [](const QRectF& r) {
                // The same exact bounds are expected at both image sizes.
                return r.left() == 90 && r.right() == 870 && r.height() == 34;
            });
            EXPECT_EQ(bars, 2) << what.toStdString();
            // No text crosses or touches a line or band: "Width of gob" struck through by its
            // dimension line, the seam names and "Gate entries" against their bars.
            for (const auto& t : texts)
                for (const QRectF& s : shapes)
                    EXPECT_FALSE(t.rect.intersects(s))
                        << what.toStdString() << ": \"" << t.text.toStdString() << "\" on a line or band at "
                        << s.left() << "," << s.top() << " " << s.width() << "x" << s.height();
            // A tolerance of half a pixel allows for rounding in the text size.
            EXPECT_GE(PimoSketchTextPixels(area), SmallTextPixels() - 0.5) << what.toStdString();
            ASSERT_FALSE(texts.empty());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // Every text rectangle at either size must fall inside the 960 by 528 rectangle.
                EXPECT_TRUE(QRectF(0, 0, 960, 528).contains(texts[i].rect)) << texts[i].text.toStdString();
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    // Texts that touch read as one: a blank's width at least between them.
                    EXPECT_FALSE(texts[i].rect.adjusted(-3, 0, 3, 0).intersects(texts[j].rect))
                        << what.toStdString() << ": " << texts[i].text.toStdString() << " over "
                        << texts[j].text.toStdString();
            }
            // On the large view every text shows: the title, both seams, the interburden, the spans of
            // the previous seam and the active seam's parts.
            const PimoSketchKind kind = PimoSketchOf(k);
            // For example, a remnant room-and-pillar sketch gives 4 + 3 + 1 = 8 texts, and a
            // sketch that is neither gives 4 + 1 + 2 = 7.
            const std::size_t all = 4 + (kind.remnant ? 3 : 1) + (kind.roomAndPillar ? 1 : 2);
            // Only the large size must show every text; the tab size is not held to the count.
            if (size.width() == 960) {
                EXPECT_EQ(texts.size(), all) << what.toStdString();
            }
            // Each rendering is saved under the test output directory, named by width and sketch
            // index.
            image.save(QString(KESP_TEST_OUTPUT_DIR) + QString("/pimo_sketch_%1_%2.png").arg(size.width()).arg(k));
        }
    }
}

// The drawing stands in the middle of its box, on the tab and in the large view: as much white
// left of it as right of it.
TEST(PimoSketchTexts, EachSketchStandsInTheMiddleOfItsBox) {
    GuiApp();
    for (const QSize size : {QSize(385, 225), QSize(960, 528)}) {
        for (int k = 0; k < 8; ++k) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            PaintPimoSketch(painter, QRect(QPoint(0, 0), size), k);
            painter.end();
            // left starts at the width and right at -1, so an all-white image leaves left above
            // right and fails the ASSERT.
            int left = size.width();
            int right = -1;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_LT(left, right) << k;
            const int freeLeft = left;
            // For example, width 385 with the drawing spanning x = 20 to 364 gives 20 px free on
            // each side.
            const int freeRight = size.width() - 1 - right;
            EXPECT_GT(freeLeft, 0) << "sketch " << k << " at " << size.width() << " px";
            // The two margins may differ by at most 1 px, which allows for an odd pixel of
            // leftover space.
            EXPECT_LE(std::abs(freeLeft - freeRight), 1)
                << "sketch " << k << " at " << size.width() << " px: " << freeLeft << " px free left, " << freeRight
                << " right";
        }
    }
}
