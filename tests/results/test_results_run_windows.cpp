/*
 * Checks the TORVA results window's two buttons for a multiple-seam run: one shows the run's
 * layout grid and one opens the Zub2D output files through a recording launcher. The fixture sets
 * up a multiple-seam run in the settings and project that WindowState supplies. It writes three of
 * the run's files into a temporary folder whose name contains a blank, and builds a two-row grid
 * of 30 cells. The buttons are visible from the start but stay disabled until both
 * SetRunViewServices and SetMultiSeamRun have been called. Each modal window is reached through a
 * zero-delay QTimer, which fires inside the modal loop that the button click starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "plan/LayoutGridWindow.h"
#include "results/EngineFileViewer.h"
#include "widgets/WindowPlacement.h"
#include "results/ResultsWindow.h"
#include "support/gui_support.h"
#include "support/recording_launcher.h"
#include "support/recording_printing.h"

using namespace kesp;
using namespace kesp::testing;
namespace fs = std::filesystem;

namespace {

// The fixture takes settings, project, messages and box from WindowState. owner and mainWindow are
// handed to every ResultsWindow that Open builds.
struct RunWindowsFixture : ::testing::Test, WindowState {
    kesp::testing::RecordingPrinting printing;
    QWidget owner, mainWindow;
    GridColors colors;
    RecordingLauncher launcher;
    QTemporaryDir temp;
    // Members are initialised in declaration order, so temp already exists when dir is built from
    // its path. The "Mine A" folder puts a blank into every run file path.
    fs::path dir = fs::path(temp.path().toStdString()) / "Mine A";
    Zub2DFileSet files;
    Zub2DGrid grid;

    void SetUp() override {
        settings.app.DisplayHistoryWin = 1;
        settings.app.ExternalEditor = "mousepad";
        // With this option at 0 the Zub2D button is hidden, as the last test shows.
        settings.options.Zub2DViewOutput = 1;
        // A multiple-seam run is what makes both run buttons visible at all.
        project.work.WorkTORVA.MultiSeam = 1;
        project.OutBuf = {"echo\r\n", "multiple seam\r\n", "", "", "", "", ""};
        project.OutBufLast = 1;
        fs::create_directories(dir);
        const std::string base = (dir / "Mine A").string();
        // The paths follow the member order of Zub2DFileSet, and the last two members stay empty.
        files = {base + ".grid", base + ".in2", base + ".pm1", base + ".dat", base + ".pm2", base + ".out", {}, {}};
        // Only the .out, .dat and .pm1 files are written, one per viewer button that the Zub2D
        // test clicks.
        for (const auto& p : {files.out, files.dat, files.pm1}) std::ofstream(p) << "1 2 3\r\n";
        // Thirty cells is the column count that the grid test expects the layout grid window to
        // show.
        grid.CellCount = 30;
        grid.CriticalEdgeCell = 12;
        grid.ActiveRow = 1;
        grid.GridCells = {std::string(30, 'A'), std::string(30, 'J')};
    }

    // The window is shown so that isVisible reports whether each button was hidden.
    std::unique_ptr<ResultsWindow> Open() {
        auto w = std::make_unique<ResultsWindow>(ResultsMethod::TORVA, project, settings, messages, printing, &owner,
                                                 &mainWindow);
        w->show();
        return w;
    }
    // Returns nullptr when no child has that name, and the tests then dereference it directly.
    static QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
};

TEST_F(RunWindowsFixture, TheButtonsWaitForTheRunsGridAndFiles) {
    auto w = Open();
    auto* grid_ = Button(*w, "cmdViewGrid");
    auto* zub = Button(*w, "cmdZub2DRes");
    EXPECT_TRUE(grid_->isVisible());
    EXPECT_TRUE(zub->isVisible());
    EXPECT_FALSE(grid_->isEnabled());
    EXPECT_FALSE(zub->isEnabled());
    // Services alone are not enough, because the grid button also needs a run grid.
    w->SetRunViewServices(&colors, &launcher);
    EXPECT_FALSE(grid_->isEnabled()) << "no grid yet";
    w->SetMultiSeamRun(grid, files);
    EXPECT_TRUE(grid_->isEnabled());
    EXPECT_TRUE(zub->isEnabled());
}

TEST_F(RunWindowsFixture, ViewGridOpensTheLayoutGridModalOverTheResults) {
    auto w = Open();
    w->SetRunViewServices(&colors, &launcher);
    w->SetMultiSeamRun(grid, files);
    // Zeroing the fixture's grid after SetMultiSeamRun must not change the view, which still shows
    // 30 columns.
    grid.CellCount = 0;  // the window shows the run's grid, not later changes
    QString shown;
    int columns = -1;
    QWidget* parent = nullptr;
    // The lambda runs once the click's modal loop is running. It records what the dialog shows and
    // rejects it so that click() returns.
    QTimer::singleShot(0, [&] {
        auto* g = qobject_cast<LayoutGridWindow*>(QApplication::activeModalWidget());
        // A failed ASSERT here only leaves the lambda, not the test.
        ASSERT_NE(g, nullptr);
        shown = g->windowTitle();
        columns = g->Model().columnCount();
        parent = g->parentWidget();
        g->reject();
    });
    Button(*w, "cmdViewGrid")->click();
    EXPECT_EQ(shown, "Display Grid");
    EXPECT_EQ(columns, 30);
    EXPECT_EQ(parent, w.get());
}

TEST_F(RunWindowsFixture, ZubOutputOpensTheFilesWithABlankInThePathAsOneArgument) {
    auto w = Open();
    w->SetRunViewServices(&colors, &launcher);
    w->SetMultiSeamRun(grid, files);
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<EngineFileViewer*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->windowTitle(), "Access Zub2D Output File(s)");
        EXPECT_GE(v->width(), CaptionWidth(*v)) << "wide enough for the whole caption";
        EXPECT_EQ(Button(*v, "cmdOutput")->text(), "Zub2D Progress ");
        SaveSnapshot(*v, "engine_file_viewer");
        // The buttons launch pm1 (Results), out (Progress) and dat (Input) in that order, matching
        // the three launcher entries below.
        Button(*v, "cmdResults")->click();
        Button(*v, "cmdOutput")->click();
        Button(*v, "cmdInput")->click();
        EXPECT_TRUE(v->isVisible()) << "the window stays open for the next file";
        Button(*v, "cmdExit")->click();
    });
    Button(*w, "cmdZub2DRes")->click();
    // Exactly one launch per click, each with the configured external editor as its program.
    ASSERT_EQ(launcher.started.size(), 3u);
    EXPECT_EQ(launcher.started[0].program, "mousepad");
    // Each path arrives as a single argument even though it contains a blank.
    EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{files.pm1}));
    EXPECT_NE(files.pm1.find("Mine A/Mine A.pm1"), std::string::npos);
    EXPECT_EQ(launcher.started[1].arguments, (std::vector<std::string>{files.out}));
    EXPECT_EQ(launcher.started[2].arguments, (std::vector<std::string>{files.dat}));
    // No message box is shown on success.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(RunWindowsFixture, ASingleSeamRunHidesTheRunWindowsButtons) {
    // Turning MultiSeam off before Open hides both buttons whatever the view option says.
    project.work.WorkTORVA.MultiSeam = 0;
    auto w = Open();
    EXPECT_FALSE(Button(*w, "cmdViewGrid")->isVisible());
    EXPECT_FALSE(Button(*w, "cmdZub2DRes")->isVisible());
}

TEST_F(RunWindowsFixture, TheOptionHidesZubOutput) {
    // The view option hides only the Zub2D button, while the grid button stays.
    settings.options.Zub2DViewOutput = 0;
    auto w = Open();
    EXPECT_FALSE(Button(*w, "cmdZub2DRes")->isVisible());
    EXPECT_TRUE(Button(*w, "cmdViewGrid")->isVisible());
}

}  // namespace
