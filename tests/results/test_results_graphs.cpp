// The results window's graph list and critical-interburden plot, through their real buttons:
// the list hands the code to the sweep with the window as its host, and the plot draws, copies,
// saves and prints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "analysis/multi_seam_run.h"
#include "core/filecommands.h"
#include "forms/window_placement.h"
#include "results/CriticalInterburdenPlot.h"
#include "results/ResultsWindow.h"
#include "support/escape_key.h"
#include "support/gui_support.h"
#include "support/menu_texts.h"

using namespace kesp;
using namespace kesp::testing;
namespace fs = std::filesystem;

namespace {

class RecordingPrinting : public ResultsPrinting {
public:
    bool PrinterSetupDialog(QWidget*) override { return true; }
    bool PrintDialog(QWidget*) override { return accept; }
    std::string PrintText(const std::string&) override { return {}; }
    std::string PrintImage(const QImage& image) override {
        printed.push_back(image);
        return "/tmp/plot.pdf";
    }
    bool accept = true;
    std::vector<QImage> printed;
};

class ScriptedFiles : public FileDialogService {
public:
    std::optional<std::string> Show(const Request& r) override {
        requests.push_back(r);
        return answer;
    }
    std::vector<Request> requests;
    std::optional<std::string> answer;
};

struct ResultsGraphs : ::testing::Test, WindowState {
    RecordingPrinting printing;
    QWidget owner, mainWindow;
    MultiSeamRunState run;
    ScriptedFiles files;
    // Each test has its own folder: ctest runs the tests of this file side by side.
    fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "results_graphs" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings.app.DisplayHistoryWin = 1;
        project.work.WorkTORVA.MultiSeam = 1;
        project.work.WorkTORVA.LoadingCondition = 2;
        project.work.WorkPIMO1.Interburden = 93;
        project.OutBuf = {"echo\r\n", "multiple seam\r\n", "", "", "", "", ""};
        project.OutBufLast = 1;
        run.CriticalInterburden.DevCIB = {120, 66};
        run.CriticalInterburden.SecondCIB = {150, 90};
        run.CriticalInterburden.SecondCIBShown = true;
    }
    std::unique_ptr<ResultsWindow> Open() {
        auto w = std::make_unique<ResultsWindow>(ResultsMethod::TORVA, project, settings, messages, printing, &owner,
                                                 &mainWindow);
        w->show();
        return w;
    }
    static QAction* Action(QWidget& w, const char* name) { return w.findChild<QAction*>(name); }
};

TEST_F(ResultsGraphs, TheGraphListRunsTheSweepWithTheWindowAsItsHost) {
    auto w = Open();
    auto* generate = w->findChild<QPushButton*>("cmdGraph");
    auto* list = w->findChild<QListWidget*>("lstGraphs");
    EXPECT_FALSE(generate->isEnabled()) << "no sweep yet";

    std::vector<int> codes;
    bool disabledDuring = false;
    GraphCode shown{};
    int shownPoints = -1;
    w->SetGraphDisplay([&](GraphCode code, const GraphTable& t) {
        shown = code;
        shownPoints = t.PointCount;
    });
    GraphTable table;
    w->SetParametricGraph([&](int code, ResultsWindow& host) {
        codes.push_back(code);
        GraphRequestMethod m;
        m.sweptInput = [&](GraphCode) { return std::optional<SweptInput>(); };
        m.fillProfile = [&](GraphTable& t, GraphCode) {
            disabledDuring = !host.isEnabled() && host.cursor().shape() == Qt::WaitCursor;
            t.Redim(2, 3);
            t.PointCount = 3;
            return std::string();
        };
        RunGraphRequest(static_cast<std::int16_t>(code), host, table, settings, messages, m);
    });
    ASSERT_TRUE(generate->isEnabled());
    generate->click();
    ASSERT_TRUE(list->isVisible());
    QListWidgetItem* item = nullptr;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == 8) item = list->item(i);
    ASSERT_NE(item, nullptr);
    list->setCurrentItem(item);
    emit list->itemClicked(item);

    EXPECT_EQ(codes, std::vector<int>{8});
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(shown, GraphCode::GraphStressProfile);
    EXPECT_EQ(shownPoints, 3);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ResultsGraphs, CriticalInterburdenPlotOpensDrawsAndPrints) {
    auto w = Open();
    auto* view = w->findChild<QPushButton*>("cmdViewRes");
    EXPECT_FALSE(view->isEnabled());
    w->SetCriticalInterburdenRun(&run, dir.string() + "/", &files);
    ASSERT_TRUE(view->isEnabled());
    view->click();
    auto* plot = qobject_cast<CriticalInterburdenPlot*>(w->CriticalInterburdenWindow());
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->windowTitle(), "Plot of Critical Interburden");
    EXPECT_EQ(plot->objectName(), "frmPlotCrit");
    EXPECT_EQ(plot->x(), w->x());
    // Opening again brings the same window forward.
    view->click();
    EXPECT_EQ(w->CriticalInterburdenWindow(), plot);

    // Two bars: the zones, the boundary lines and the star where the scale puts the interburden.
    const QImage& img = plot->Picture();
    EXPECT_EQ(img.height(), CritPlot::HeightTwoBars);
    EXPECT_EQ(img.pixelColor(100, 60), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(250, 60), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(400, 60), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(200, 45), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(275, 75), QColor(Qt::black)) << "the development star at x 275";
    EXPECT_EQ(img.pixelColor(100, 190), QColor(0, 255, 0));
    SaveSnapshot(*plot, "crit_plot_two_bars");

    // Copy puts the window's picture on the clipboard.
    QApplication::clipboard()->clear();
    Action(*plot, "mnuEditItem_0")->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    // Print: the print dialog, then the picture as one page.
    Action(*plot, "mnuOptionsItem_2")->trigger();
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_GE(printing.printed[0].width(), CritPlot::Width);
    EXPECT_TRUE(HistoryHas("/tmp/plot.pdf"));
    printing.accept = false;
    Action(*plot, "mnuOptionsItem_2")->trigger();
    EXPECT_EQ(printing.printed.size(), 1u);
    EXPECT_TRUE(HistoryHas("Printing aborted"));

    // The results window closes the plot with it.
    QPointer<QMainWindow> alive = plot;
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST_F(ResultsGraphs, SaveWritesTheBitmapWhereTheDialogSays) {
    run.CriticalInterburden.SecondCIBShown = false;
    CriticalInterburdenPlot plot(CritPlotInputsOf(run, project), {messages, printing, &files, dir.string() + "/"});
    plot.show();
    EXPECT_EQ(plot.Picture().height(), CritPlot::HeightOneBar);
    SaveSnapshot(plot, "crit_plot_one_bar");

    // Cancelled: nothing written, nothing said.
    Action(plot, "mnuOptionsItem_0")->trigger();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].fileName, "plot.bmp");
    EXPECT_EQ(files.requests[0].initialPath, dir.string() + "/");
    EXPECT_TRUE(box.shown.empty());

    const std::string path = (dir / "plot.bmp").string();
    files.answer = path;
    Action(plot, "mnuOptionsItem_0")->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "File saved to " + path);
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    EXPECT_GE(saved.width(), CritPlot::Width);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull()) << "the picture stays on the clipboard";

    // A place that cannot be written: a message, no confirmation.
    files.answer = (dir / "no folder" / "plot.bmp").string();
    Action(plot, "mnuOptionsItem_0")->trigger();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].prompt.rfind("The plot could not be saved: ", 0), 0u) << box.shown[1].prompt;

    Action(plot, "mnuOptionsItem_4")->trigger();
    EXPECT_FALSE(plot.isVisible());
}

}  // namespace

namespace {

// The graph list answers the keyboard as it answers a click: a key that moves to another graph,
// or Space or Enter on one, runs its sweep; a mouse click runs it once.
TEST_F(ResultsGraphs, TheGraphListRunsTheSweepFromTheKeyboard) {
    struct KeyCase {
        const char* name;
        int startRow;  // -1: no current item yet
        Qt::Key key;
        std::vector<int> codes;
    };
    // The TORVA list of this run: codes 0, 1, 2, 3, then the multiple-seam graphs.
    const KeyCase cases[] = {
        {"down arrow", 0, Qt::Key_Down, {1}},
        {"up arrow", 2, Qt::Key_Up, {1}},
        {"up arrow at the top moves nowhere", 0, Qt::Key_Up, {}},
        {"space on the current graph", 2, Qt::Key_Space, {2}},
        {"enter on the current graph", 3, Qt::Key_Return, {3}},
        {"space with nothing current takes the first", -1, Qt::Key_Space, {0}},
        {"right arrow moves nowhere", 0, Qt::Key_Right, {}},
    };
    for (const auto& c : cases) {
        auto w = Open();
        std::vector<int> codes;
        w->SetParametricGraph([&](int code, ResultsWindow&) { codes.push_back(code); });
        w->findChild<QPushButton*>("cmdGraph")->click();
        auto* list = w->findChild<QListWidget*>("lstGraphs");
        ASSERT_TRUE(list->isVisible()) << c.name;
        list->setFocus();
        list->setCurrentRow(c.startRow, QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(list, c.key);
        EXPECT_EQ(codes, c.codes) << c.name;
        EXPECT_EQ(list->isVisible(), c.codes.empty()) << c.name << ": a chosen graph hides the list";
    }

    auto w = Open();
    std::vector<int> codes;
    w->SetParametricGraph([&](int code, ResultsWindow&) { codes.push_back(code); });
    w->findChild<QPushButton*>("cmdGraph")->click();
    auto* list = w->findChild<QListWidget*>("lstGraphs");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(codes, std::vector<int>{1});

    // From the button, by keyboard alone: Space shows the list over the report, Tab goes into it
    // and a key that moves to a graph chooses it.
    auto k = Open();
    std::vector<int> keyed;
    k->SetParametricGraph([&](int code, ResultsWindow&) { keyed.push_back(code); });
    QApplication::setActiveWindow(k.get());
    auto* generate = k->findChild<QPushButton*>("cmdGraph");
    generate->setFocus();
    QTest::keyClick(generate, Qt::Key_Space);
    auto* keyList = k->findChild<QListWidget*>("lstGraphs");
    ASSERT_TRUE(keyList->isVisible());
    QTest::keyClick(generate, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), keyList);
    QTest::keyClick(keyList, Qt::Key_Down);
    EXPECT_EQ(keyed.size(), 1u);
}

// With the plot open, and then the graph list, no button of the results window and no part of its
// list lies under the plot; the results window keeps its size and both stay on the screen. The
// program promises this on screens from 1024 x 768 up: ctest runs this test once more on each of
// four such screens (tests/CMakeLists.txt); on the test platform's own smaller screen it is skipped.
TEST_F(ResultsGraphs, ThePlotNeverCoversTheResultsWindowsButtonsOrGraphList) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Below 1024 x 768 the pair need not keep apart; both windows still stay on the screen.
    const bool small = area.width() < 1024 || area.height() < 768;
    for (bool twoBars : {false, true}) {
        SCOPED_TRACE(twoBars ? "two bars" : "one bar");
        run.CriticalInterburden.SecondCIBShown = twoBars;
        auto w = Open();
        w->SetParametricGraph([](int, ResultsWindow&) {});
        w->SetCriticalInterburdenRun(&run, dir.string() + "/", &files);
        QApplication::processEvents();
        const QSize size = w->frameGeometry().size();
        w->findChild<QPushButton*>("cmdViewRes")->click();
        QApplication::processEvents();
        CriticalInterburdenPlot* plot = w->CriticalInterburdenWindow();
        ASSERT_NE(plot, nullptr);
        w->findChild<QPushButton*>("cmdGraph")->click();
        QApplication::processEvents();
        auto* list = w->findChild<QListWidget*>("lstGraphs");
        ASSERT_TRUE(list->isVisible());

        const QRect under = plot->frameGeometry();
        const auto onScreen = [](const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); };
        int buttons = 0;
        for (const QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            ++buttons;
            if (!small) {
                EXPECT_FALSE(onScreen(b).intersects(under)) << b->text().toStdString();
            }
        }
        EXPECT_GE(buttons, 12);
        if (!small) {
            EXPECT_FALSE(onScreen(list).intersects(under)) << "the graph list";
        }
        EXPECT_TRUE(w->geometry().contains(onScreen(list))) << "the list lies inside the window";
        EXPECT_EQ(w->frameGeometry().size(), size) << "the list opens inside the window";
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        EXPECT_TRUE(area.contains(under));
        EXPECT_GE(plot->Scale(), MinPlotScale);
        const QString screen = QString("%1x%2_%3").arg(area.width()).arg(area.height()).arg(twoBars ? 2 : 1);
        SaveSnapshot(*plot, "crit_plot_" + screen);
        SaveSnapshot(*w, "results_graph_list_" + screen);

        // Opened again, it is placed the same way.
        w->findChild<QPushButton*>("cmdViewRes")->click();
        QApplication::processEvents();
        EXPECT_EQ(plot->frameGeometry(), under);
        plot->close();
    }
}

// Under a window manager a window's frame is known only some time after the window is shown, a
// frame being made may be read with odd margins, and the manager may move a window it has just
// framed. The pair is placed from what is known at the press, again once both frames are known
// and again on the manager's first move; later moves are the user's. The results window's title
// bar stays on the screen throughout.
TEST_F(ResultsGraphs, ThePairIsPlacedAgainWhenLateFramesArriveAndOnTheManagersFirstMove) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins real(1, 20, 1, 1);  // the frames the window manager makes
    enum class Frames { NotYet, BeingMade, Finished };
    Frames frames = Frames::NotYet;
    auto w = Open();
    w->SetFrameReader([&](const QWidget& x) {
        const QRect g = x.geometry();
        if (frames == Frames::BeingMade) return g.adjusted(-1, -448, 1, 1);
        return frames == Frames::Finished ? g.marginsAdded(real) : g;
    });
    w->SetCriticalInterburdenRun(&run, dir.string() + "/", &files);
    QApplication::processEvents();
    const auto onScreen = [&](const QWidget& x, const std::string& when) {
        const QRect f = x.geometry().marginsAdded(real);
        EXPECT_TRUE(area.contains(f)) << when << ": frame " << f.left() << "," << f.top() << " to " << f.right()
                                      << "," << f.bottom();
    };
    const auto apart = [&](const std::string& when) {
        EXPECT_FALSE(w->geometry().marginsAdded(real).intersects(
            w->CriticalInterburdenWindow()->geometry().marginsAdded(real)))
            << when;
    };

    w->findChild<QPushButton*>("cmdViewRes")->click();
    QApplication::processEvents();
    const PairPlacer* placer = w->CriticalInterburdenPlacer();
    ASSERT_NE(placer, nullptr);
    EXPECT_TRUE(placer->Waiting());
    const int atPress = placer->Placements();
    onScreen(*w, "no frame known yet");

    frames = Frames::BeingMade;
    QTest::qWait(120);  // the frames are looked for every 50 ms
    EXPECT_EQ(placer->Placements(), atPress) << "a frame being made is not counted";
    onScreen(*w, "a frame being made");

    frames = Frames::Finished;
    ASSERT_TRUE(QTest::qWaitFor([&] { return placer->Placements() > atPress; }, 1000)) << "placed with the frames";
    onScreen(*w, "frames known");
    onScreen(*w->CriticalInterburdenWindow(), "the plot, frames known");
    apart("frames known");
    const QRect placed = w->geometry();

    // The manager puts the results window mostly below the screen: placed again, once.
    w->setGeometry(QRect(QPoint(placed.left(), area.bottom() - 320), placed.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !placer->Waiting(); }, 1000));
    EXPECT_EQ(w->geometry(), placed);
    apart("after the manager's move");
    SaveSnapshot(*w, "results_after_late_frames");

    // The user's move stays.
    const QRect moved(QPoint(placed.left() + 40, placed.top()), placed.size());
    w->setGeometry(moved);
    QApplication::processEvents();
    QTest::qWait(60);
    EXPECT_EQ(w->geometry(), moved);

    // Pressed again: placed at once, from the frames now known.
    w->findChild<QPushButton*>("cmdViewRes")->click();
    QApplication::processEvents();
    onScreen(*w, "pressed again");
    apart("pressed again");
}

TEST_F(ResultsGraphs, EscClosesThePlotAlsoAfterAMenu) {
    for (const bool menuFirst : {false, true}) {
        auto w = Open();
        w->SetCriticalInterburdenRun(&run, dir.string() + "/", &files);
        w->findChild<QPushButton*>("cmdViewRes")->click();
        QPointer<CriticalInterburdenPlot> plot = w->CriticalInterburdenWindow();
        ASSERT_NE(plot, nullptr);
        QApplication::setActiveWindow(plot);
        if (menuFirst) {
            ASSERT_TRUE(OpenAndCloseFirstMenu(*plot));
        }
        PressEscape(*plot);
        EXPECT_FALSE(plot) << (menuFirst ? "after its Options menu" : "at once");
        EXPECT_TRUE(w->isVisible()) << "the results window stays";
    }
}

TEST_F(ResultsGraphs, PlotMenusCarryTheirCaptions) {
    CriticalInterburdenPlot plot(CritPlotInputsOf(run, project), {messages, printing, &files, dir.string() + "/"});
    const QStringList expected = {"Options",     "Options > Save",  "Options > -", "Options > Print",
                                  "Options > -", "Options > Close", "Edit",        "Edit > Copy"};
    EXPECT_EQ(MenuTexts(*plot.menuBar()), expected);
}

}  // namespace
