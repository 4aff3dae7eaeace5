// The plan windows driven as a user would: zoom, rubber band, font size, copy, print, the plot
// types of the results plots, and View Plan of the parameter dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/projectfile.h"
#include "engines/pillar_model.h"
#include "forms/gafe_form.h"
#include "forms/plan_labels.h"
#include "forms/plan_fixture.h"
#include "input/parm_dialog_fixture.h"
#include "plan/PainterPlanCanvas.h"
#include "plan/PlanWindow.h"
#include "results/ResultsWindow.h"
#include "support/escape_key.h"
#include "support/gui_support.h"
#include "support/menu_texts.h"
#include "support/readable_plan.h"
#include "support/recording_printing.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Pixels of the picture that are not white.
int InkedPixels(const QImage& image) {
    // Every pixel is compared exactly with white, so any shade, however light, counts: a white 10
    // by 10 picture crossed by one black row gives 10.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) ++n;
    return n;
}

// Every test opens its plan windows over opener; window is a QPointer and reads null once the
// window is destroyed, which the Escape tests check.
struct PlanWindowFixture : ::testing::Test, WindowState {
    RecordingPrinting printing;
    PillarModel pillar;
    QWidget opener;
    QPointer<PlanWindow> window;

    // Each test starts from TorvaPanel's working TORVA input. The opener is shown so the tests can
    // see it disabled while a plan window is open and enabled again after it closes.
    void SetUp() override {
        project.work.WorkTORVA = TorvaPanel();
        opener.show();
    }
    // Closes any window still open and handles the resulting events before the fixture's members
    // go away.
    void TearDown() override {
        if (window) window->close();
        QCoreApplication::processEvents();
    }

    // Each call replaces window, so a test that opens again first closes the previous window.
    PlanWindow& Open(PlanTarget target = PlanTarget::PlanWindow, PlanMethod method = PlanMethod::TORVA) {
        window = new PlanWindow(target, method, {project, settings, messages, &printing, &pillar}, &opener, &opener);
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }
    // Fails the test on a missing or disabled action instead of triggering nothing, then handles
    // events so the redraw follows.
    void Trigger(const char* action) {
        auto* a = window->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QCoreApplication::processEvents();
    }
    // Plan points are mapped to surface pixels with ToSurface. The move is built by hand so that
    // it carries the held left button.
    void Drag(PlanPoint from, PlanPoint to) {
        QWidget* s = window->Surface();
        const QPoint a = window->ToSurface(from).toPoint();
        const QPoint b = window->ToSurface(to).toPoint();
        QTest::mousePress(s, Qt::LeftButton, {}, a);
        QMouseEvent move(QEvent::MouseMove, QPointF(b), s->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(s, &move);
        // Read between move and release, because once the button is up the zoom frame is hidden
        // again, as the rubber band test checks.
        zoomShownWhileDragging = window->findChild<QFrame*>("shpZoomWin")->isVisible();
        QTest::mouseRelease(s, Qt::LeftButton, {}, b);
    }
    bool zoomShownWhileDragging = false;
};

// The tolerance scales with the expected width: for a 768 wide view it is 0.00768, enough for
// float rounding after zooming in and out.
void ExpectSameView(const PlanView& a, const PlanView& b) {
    const float tol = std::fabs(b.width) * 1e-5f;
    EXPECT_NEAR(a.left, b.left, tol);
    EXPECT_NEAR(a.top, b.top, tol);
    EXPECT_NEAR(a.width, b.width, tol);
    EXPECT_NEAR(a.height, b.height, tol);
}

}  // namespace

// The whole plan is left 0, top 768, width 768 and height -768, so plan y grows upward; the plot
// set items stay disabled in View Plan.
TEST_F(PlanWindowFixture, OpensOnTheWholePlanOverItsDisabledOpener) {
    PlanWindow& w = Open();
    EXPECT_EQ(w.objectName(), "frmPicture");
    EXPECT_EQ(w.windowTitle(), "View Plan");
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_TRUE(w.isEnabled()) << "the window over its disabled opener takes input";
    EXPECT_EQ(w.View(), (PlanView{0, 768, 768, -768}));
    EXPECT_GT(InkedPixels(w.Capture().toImage()), 500);
    for (const char* item : {"mnuPlotSet_0", "mnuPlotSet_1", "mnuPlotSet_2"})
        EXPECT_FALSE(w.findChild<QAction*>(item)->isEnabled()) << item;
    SaveSnapshot(w, "plan_window_development");
    w.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(opener.isEnabled()) << "closing gives the opener back";
}

// Zoom In divides the width by 1.5, and Zoom Out undoes it only within float tolerance; Zoom All
// returns the whole view exactly, whatever steps came before.
TEST_F(PlanWindowFixture, ZoomInThenOutGivesTheViewBackAndZoomAllTheWholePlan) {
    PlanWindow& w = Open();
    const PlanView whole = w.View();
    Trigger("mnuZoom_0");
    EXPECT_NEAR(w.View().width, 768 / 1.5f, 1e-3f);
    Trigger("mnuZoom_1");
    ExpectSameView(w.View(), whole);
    Trigger("mnuZoom_1");
    Trigger("mnuZoom_1");
    Trigger("mnuZoom_0");
    Trigger("mnuZoom_2");
    EXPECT_EQ(w.View(), whole);
    EXPECT_EQ(w.findChild<QAction*>("mnuZoom_1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

// Dragging from (200, 500) to (400, 300) zooms to a 200-wide square whose top-left is (200, 500),
// within 3 plan units of pixel rounding. The reverse drag gives the same view, and a press and
// release at one point leaves the whole view.
TEST_F(PlanWindowFixture, RubberBandZoomsAlikeInBothDirections) {
    PlanWindow& w = Open();
    const PlanView whole = w.View();
    Drag({200, 500}, {400, 300});
    EXPECT_TRUE(zoomShownWhileDragging);
    EXPECT_FALSE(w.findChild<QFrame*>("shpZoomWin")->isVisible());
    const PlanView forward = w.View();
    EXPECT_NEAR(forward.left, 200, 3);
    EXPECT_NEAR(forward.top, 500, 3);
    EXPECT_NEAR(forward.width, 200, 3);
    // Height is the negated width because plan y grows upward while the view stays square.
    EXPECT_FLOAT_EQ(forward.height, -forward.width) << "square";

    Trigger("mnuZoom_2");
    Drag({400, 300}, {200, 500});
    ExpectSameView(w.View(), forward);

    Trigger("mnuZoom_2");
    QWidget* s = w.Surface();
    const QPoint p = w.ToSurface({300, 300}).toPoint();
    QTest::mousePress(s, Qt::LeftButton, {}, p);
    QTest::mouseRelease(s, Qt::LeftButton, {}, p);
    EXPECT_EQ(w.View(), whole) << "a click is no zoom";
}

// Starting at 8, six Increase steps stop at 12, so two of them change nothing; one Decrease then
// gives 11.
TEST_F(PlanWindowFixture, FontSizeStepsUpToTwelveAndDown) {
    PlanWindow& w = Open();
    EXPECT_EQ(w.FontSize(), 8);
    for (int i = 0; i < 6; ++i) Trigger("mnuEdit_1");
    EXPECT_EQ(w.FontSize(), 12);
    Trigger("mnuEdit_2");
    EXPECT_EQ(w.FontSize(), 11);
    SaveSnapshot(w, "plan_window_font11");
}

TEST_F(PlanWindowFixture, CopyPutsTheDrawingOnTheClipboardAndPrintPrintsIt) {
    PlanWindow& w = Open();
    QApplication::clipboard()->clear();
    Trigger("mnuEdit_0");
    const QImage copied = QApplication::clipboard()->image();
    // The clipboard image is in device pixels, so on a scaled screen it is larger than the
    // surface's widget size by the device pixel ratio.
    EXPECT_EQ(copied.size(), w.Surface()->size() * w.Surface()->devicePixelRatioF());
    EXPECT_GT(InkedPixels(copied), 500);
    EXPECT_FALSE(w.findChild<QLabel*>("picTMPCopy")->pixmap().isNull());

    // Print shows the print dialog once, then prints an image of the same size as the copy.
    Trigger("mnuPlotFile_0");
    ASSERT_EQ(printing.images.size(), 1u);
    EXPECT_EQ(printing.images[0].size(), copied.size());
    EXPECT_EQ(printing.printShown, 1) << "Print asks where to print first";

    // Cancel in the print dialog prints nothing.
    printing.printOk = false;
    Trigger("mnuPlotFile_0");
    EXPECT_EQ(printing.images.size(), 1u);
    printing.printOk = true;

    // One planned printer failure shows a message containing Printer error, and the window stays
    // open.
    printing.failures = 1;
    Trigger("mnuPlotFile_0");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].prompt.find("Printer error"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PlanWindowFixture, LayoutWithoutExtentSaysSoAndDrawsNothing) {
    // With one entry the layout has no extent: the window opens, reports Invalid Pillar Dimensions
    // and stays blank, even after zoom steps.
    project.work.WorkTORVA.NumberEntries = 1;
    PlanWindow& w = Open();
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown[0].prompt, "Invalid Pillar Dimensions");
    EXPECT_EQ(InkedPixels(w.Capture().toImage()), 0);
    Trigger("mnuZoom_0");
    Trigger("mnuZoom_2");
    EXPECT_EQ(InkedPixels(w.Capture().toImage()), 0);
}

TEST_F(PlanWindowFixture, ResultsPlotsSwitchTheLabelsAndCloseOnEscape) {
    // Rows 1 to 4 get unit strengths 1001 to 1004, for the unit strength plot to show.
    for (int r = 1; r <= 4; ++r) pillar.PillarUnitStrength[r] = 1000 + r;
    // The results target gets its own object name and title and has no Zoom menu; the plot set
    // actions act as a group, one checked at a time.
    PlanWindow& w = Open(PlanTarget::ResultsWindow);
    EXPECT_EQ(w.objectName(), "frmPictureTORVA");
    EXPECT_EQ(w.windowTitle(), "View Plots");
    EXPECT_EQ(w.findChild<QAction*>("mnuZoom_0"), nullptr) << "no zoom in the plots";
    EXPECT_TRUE(w.findChild<QAction*>("mnuPlotSet_0")->isChecked());
    Trigger("mnuPlotSet_1");
    EXPECT_EQ(w.PlotType(), PlanPlotType::UnitStrength);
    EXPECT_FALSE(w.findChild<QAction*>("mnuPlotSet_0")->isChecked());
    EXPECT_TRUE(w.findChild<QAction*>("mnuPlotSet_1")->isChecked());
    w.resize(500, 560);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.PlotType(), PlanPlotType::UnitStrength) << "the choice holds across resizes";
    SaveSnapshot(w, "plan_plots_unit_strength");

    // The window is made active so that Escape reaches it as a user's key would; afterwards the
    // QPointer is null and the opener is enabled again.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(w.Surface(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window);
    EXPECT_TRUE(opener.isEnabled());
}

// Esc closes View Plan as it closes View Plots, from the plan and from the menu bar after one of
// its menus was opened and closed, and gives the opener back.
TEST_F(PlanWindowFixture, EscClosesViewPlanAndViewPlotsAlsoAfterAMenu) {
    // Four runs: both targets, each with and without first opening and closing a menu; each run
    // opens a fresh window, so window points to it when checked after Escape.
    for (const PlanTarget target : {PlanTarget::PlanWindow, PlanTarget::ResultsWindow})
        for (const bool menuFirst : {false, true}) {
            const std::string name = std::string(target == PlanTarget::PlanWindow ? "View Plan" : "View Plots") +
                                     (menuFirst ? " after its File menu" : "");
            PlanWindow& w = Open(target);
            QApplication::setActiveWindow(&w);
            w.Surface()->setFocus();
            if (menuFirst) {
                ASSERT_TRUE(OpenAndCloseFirstMenu(w)) << name;
            }
            PressEscape(w);
            EXPECT_FALSE(window) << name;
            EXPECT_TRUE(opener.isEnabled()) << name;
        }
}

TEST_F(PlanWindowFixture, GafeMultipleSeamPlotsShowPillarsWithoutGobs) {
    GAFE_Input r = PlanPanel<GAFE_Input>(3, 20, 100, 80, 90);
    r.LoadingCondition = 0;
    // Both side gobs get values, yet with LoadingCondition 0 none of GobPresent 1 to 4 is set,
    // while PillarDrawn[2][4] is.
    r.SideGob1 = r.SideGob2 = {500, 0, 60, 0};
    project.work.WorkGAFE = r;
    PlanWindow& w = Open(PlanTarget::ResultsWindow, PlanMethod::GAFE);
    EXPECT_EQ(w.objectName(), "frmPictureGAFE");
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(w.Geometry().GobPresent[k]);
    EXPECT_TRUE(w.Geometry().PillarDrawn[2][4]);
}

TEST_F(PlanWindowFixture, MenusCarryTheirCaptions) {
    // MenuTexts lists each caption, with ' > ' before submenu items and '-' for a separator; View
    // Plots has only File, Edit and Settings, without font size or zoom items.
    const QStringList settingsMenu = {"&Settings", "&Settings > &Pillar Dimensions", "&Settings > Unit Pillar Strength",
                                      "&Settings > Pillar Load Bearing Capacity"};
    const QStringList fileEdit = {"&File", "&File > &Print", "&File > -", "&File > E&xit", "&Edit", "&Edit > &Copy"};
    QStringList plan = fileEdit;
    plan << "&Edit > Increase Font Size"
         << "&Edit > Decrease Font Size"
         << "&Zoom"
         << "&Zoom > Zoom In (Ctrl - I)"
         << "&Zoom > Zoom Out (Ctlr - O)"
         << "&Zoom > Zoom All (Ctrl - A)" << settingsMenu;
    EXPECT_EQ(MenuTexts(*Open().menuBar()), plan);
    // The first window is closed before the second Open replaces window.
    window->close();
    EXPECT_EQ(MenuTexts(*Open(PlanTarget::ResultsWindow).menuBar()), fileEdit + settingsMenu);
}

// ---- renders for a person to look at ---------------------------------------------------------------

TEST_F(PlanWindowFixture, RendersOfDevelopmentRetreatAndGafePlans) {
    // Development: five entries with 60 degree crosscuts.
    project.work.WorkTORVA = TorvaPanel(5, 60);
    // Each render closes its window before the next Open, so window always names the one just
    // shown.
    project.work.WorkTORVA.ActiveGob.Extent = 400;
    Open().resize(700, 730);
    QCoreApplication::processEvents();
    SaveSnapshot(*window->Surface(), "plan_render_development");
    window->close();

    // Retreat between two side gobs, barriers with slab cuts, rows A and B and pillars left in row 2.
    TORVA_Input retreat = TwoGobPanel();
    retreat.ActiveGob.Extent = 300;
    retreat.LeftPillars.RowA = retreat.LeftPillars.RowB = 1;
    retreat.LeftPillars.WidthA = 40;
    retreat.LeftPillars.WidthB = 40;
    retreat.LeftPillars.PillarLeft[2] = 1;
    project.work.WorkTORVA = retreat;
    Open().resize(700, 730);
    QCoreApplication::processEvents();
    SaveSnapshot(*window->Surface(), "plan_render_retreat_two_gobs");
    EXPECT_TRUE(window->Geometry().GobPresent[4]);
    window->close();

    // View Plots of a results window at a small and at its opening size.
    project.work.WorkTORVA = TorvaPanel(5, 60);
    project.work.WorkTORVA.ActiveGob.Extent = 400;
    // Two window sizes, each window 30 pixels taller than wide.
    for (const auto& [side, name] : {std::pair{260, "plan_plots_small"}, std::pair{450, "plan_plots_normal"}}) {
        Open(PlanTarget::ResultsWindow).resize(side, side + 30);
        QCoreApplication::processEvents();
        SaveSnapshot(*window, name);
        window->close();
    }

    // Longwall gate: three entries, the panels on both sides.
    GAFE_Input gafe = PlanPanel<GAFE_Input>(3, 20, 100, 120, 90);
    gafe.LoadingCondition = 3;
    gafe.SideGob1 = {600, 0, 0, 0};
    gafe.SideGob2 = {600, 0, 0, 0};
    gafe.ActiveGob.Extent = 1000;
    project.work.WorkGAFE = gafe;
    Open(PlanTarget::ResultsWindow, PlanMethod::GAFE).resize(700, 730);
    QCoreApplication::processEvents();
    SaveSnapshot(*window->Surface(), "plan_render_gafe");
    // Beyond the snapshots, this last render checks that the GAFE plan has ink.
    EXPECT_GT(InkedPixels(window->Capture().toImage()), 500);
}

// Examples as View Plan and View Plots show them, drawn in the window's own font and size, whole
// and after each Zoom In: no text over another, over a pillar it does not name (a row's label lying
// along its row hides the row's other pillars) or across a line, and none cut by the window's edge
// (cut, LW-1's "1000" read "0" and MS-4B's "100" "00"). LW-1 has small pillars between two
// 1,000 ft panels, also with its second row's centres at 60 ft, its pillars narrower than their
// label.
struct ZoomedExample {
    const char* file;
    const char* name;
    float secondRowCenters = 0;  // 0 keeps the example's
};

TEST_F(PlanWindowFixture, ExamplesKeepTheirTextsWholeAndReadableAtEveryZoomStep) {
    // Two entries read the same file; the second overrides its second row's centres with 60.
    const ZoomedExample examples[] = {
        {"1C/LW-1.ksp", "lw1"},
        {"1C/LW-1.ksp", "lw1_p2_60", 60},
        {"1C/LW-5 YP LBC.ksp", "lw5"},
        {"3/MS-4B Longwall with Gob-solid.ksp", "ms4b"},
        {"1D/WP-4 Room & Pillar - v2.ksp", "wp4"},
    };
    for (const ZoomedExample& example : examples) {
        ItemReader file = ItemReader::FromFile(std::string(KESP_SOURCE_DIR) + "/examples/library/" + example.file);
        project = Project{};
        ReadProjectFile(file, 104, project);
        // Mining 1 selects GAFE, any other value TORVA; the project is then loaded into the
        // working input the plan draws from.
        const PlanMethod method = project.proj.ProjHeader.Mining == 1 ? PlanMethod::GAFE : PlanMethod::TORVA;
        if (method == PlanMethod::GAFE) GafeCopyToWorking(GafeLoadFromProject(project), project);
        else TorvaCopyToWorking(TorvaLoadFromProject(project), project);
        // The override is applied after loading, so it replaces the centres the example file set.
        if (example.secondRowCenters > 0) {
            if (method == PlanMethod::GAFE) project.work.WorkGAFE.EntryCenters[2] = example.secondRowCenters;
            else project.work.WorkTORVA.EntryCenters[2] = example.secondRowCenters;
        }
        for (PlanTarget target : {PlanTarget::PlanWindow, PlanTarget::ResultsWindow}) {
            const bool plots = target == PlanTarget::ResultsWindow;
            Open(target, method);
            const QString name = QString("plan_%1_%2").arg(example.name, plots ? "view_plots" : "view_plan");
            PlanDrawing d;
            d.target = target;
            const PlanInput in = WorkingPlanInput(project.work, method);
            const PlanOptions o = PlanOptionsOf(settings.options, project.Units);
            QFont font = QApplication::font();
            font.setPointSize(window->FontSize());
            // View Plan is checked whole and after each of 8 Zoom In steps; View Plots is checked
            // only whole, having no zoom.
            const int steps = plots ? 0 : 8;
            for (int step = 0; step <= steps; ++step) {
                if (step > 0) Trigger("mnuZoom_0");
                SaveSnapshot(*window, step == 0 ? name : name + QString("_zoom%1").arg(step));
                // The window's drawing again, on a picture of its surface's size, recorded.
                QImage picture(window->Surface()->size(), QImage::Format_RGB32);
                QPainter painter(&picture);
                PainterPlanCanvas real(painter, QRectF(picture.rect()), window->View(), font);
                TeeCanvas canvas(real);
                const auto labels = DrawPlan(window->Geometry(), in, o, d, canvas);
                // Only the whole view must produce labels; zoomed steps may have none in view.
                if (step == 0) {
                    EXPECT_FALSE(labels.empty()) << name.toStdString();
                }
                ExpectReadable(window->Geometry(), canvas, labels,
                               name.toStdString() + " zoom " + std::to_string(step));
            }
            window->close();
            QCoreApplication::processEvents();
        }
    }
}

// ---- View Plan of the parameter dialog and View Plots of the results window -----------------------

struct ViewPlanFixture : ::testing::Test, TorvaDialogFixture {
    // Finds the dialog's plan window among the visible top-level widgets by its object name, and
    // returns null when none is open.
    QWidget* PlanOpen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmPicture" && w->isVisible()) return w;
        return nullptr;
    }
};

// cmdView opens the plan with the dialog's printer and disables the dialog while it is open. The
// working input keeps 4 entries and loading condition 0, and closing the plan enables the dialog
// again.
TEST_F(ViewPlanFixture, ViewPlanOpensThePlanWindowOverTheDisabledDialog) {
    FillGeometry(4);
    frmTORVAParm& d = Open();
    RecordingPrinting printing;
    d.SetPlanPrinting(&printing);
    auto* view = d.findChild<QPushButton*>("cmdView");
    ASSERT_TRUE(view->isEnabled());
    view->click();
    QCoreApplication::processEvents();
    QWidget* plan = PlanOpen();
    ASSERT_NE(plan, nullptr);
    auto* print = plan->findChild<QAction*>("mnuPlotFile_0");
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(printing.images.size(), 1u) << "the dialog's printer prints the plan";
    EXPECT_FALSE(d.isEnabled());
    EXPECT_EQ(project.work.WorkTORVA.NumberEntries, 4);
    EXPECT_EQ(project.work.WorkTORVA.LoadingCondition, 0) << "without retreat mining";
    plan->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(ViewPlanFixture, WithoutTheChildWindowOptionThePlanIsDrawnIntoPicture3) {
    // With ViewChildWindow 0 the plan is drawn into the dialog's Picture3 label instead of a
    // window, and the dialog stays enabled.
    settings.options.ViewChildWindow = 0;
    FillGeometry(5);
    frmTORVAParm& d = Open();
    auto* picture = d.findChild<QLabel*>("Picture3");
    d.findChild<QPushButton*>("cmdView")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(PlanOpen(), nullptr);
    EXPECT_TRUE(d.isEnabled());
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_GT(InkedPixels(picture->pixmap().toImage()), 100);
    SaveSnapshot(d, "plan_preview_in_dialog");
}

TEST_F(ViewPlanFixture, ABadInputStopsViewPlanAtItsMessage) {
    FillGeometry(4);
    frmTORVAParm& d = Open();
    // An entry width of 0 stops the view at a message box, with no plan window and the dialog
    // still enabled.
    Type("txtEntryWidth", "0");
    d.findChild<QPushButton*>("cmdView")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(PlanOpen(), nullptr);
    EXPECT_FALSE(box.shown.empty());
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(PlanWindowFixture, ViewPlotsOfTheResultsWindowOpensThePlotsAndMarksThem) {
    project.OutBuf = {"echo", "page 1", "", "", "", "", ""};
    project.OutBufLast = 1;
    QWidget main;
    bool shown = false;
    auto* results = new ResultsWindow(ResultsMethod::TORVA, project, settings, messages, printing, &opener, &main);
    // Qt deletes the results window when it is closed at the end of the test.
    results->setAttribute(Qt::WA_DeleteOnClose);
    results->SetPlotsShownHandler([&shown] { shown = true; });
    results->show();
    // Command9 opens the plots as a child PlanWindow named frmPictureTORVA, calls the plots-shown
    // handler and disables the results window until the plots close.
    auto* plots = results->findChild<QPushButton*>("Command9");
    ASSERT_TRUE(plots->isEnabled());
    plots->click();
    QCoreApplication::processEvents();
    auto* plan = results->findChild<PlanWindow*>("frmPictureTORVA");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(results->isEnabled());
    plan->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(results->isEnabled());
    results->close();
}

TEST_F(ViewPlanFixture, APreviewWithoutExtentSaysSoAndKeepsThePicture) {
    settings.options.ViewChildWindow = 0;
    FillGeometry(4);
    frmTORVAParm& d = Open();
    auto* picture = d.findChild<QLabel*>("Picture3");
    d.findChild<QPushButton*>("cmdView")->click();
    // A first preview fills Picture3, and its image is kept for comparison.
    const QImage before = picture->pixmap().toImage();
    ASSERT_FALSE(before.isNull());
    project.work.WorkTORVA.NumberEntries = 1;
    // With one entry the preview returns false, reports Invalid Pillar Dimensions and leaves
    // Picture3 showing the earlier image.
    EXPECT_FALSE(DrawPlanPreview(PlanMethod::TORVA, project, settings, messages, *picture, false));
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown.back().prompt, "Invalid Pillar Dimensions");
    EXPECT_EQ(picture->pixmap().toImage(), before);
}
