// A graph window over a hand-filled graph table, with recording print, file-dialog and export
// services, for the tests of the graph window and its options dialog.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/filecommands.h"
#include "results/GraphWindow.h"
#include "results/ResultsWindow.h"
#include "support/gui_support.h"

namespace kesp::testing {

// Print service that records instead of printing: PrintDialog counts calls and answers dialogOk,
// and PrintImage throws RuntimeError 482 while failures is above zero, taking one off each time,
// then stores the image and returns a fixed output path.
class GraphPrinting : public ResultsPrinting {
public:
    bool PrinterSetupDialog(QWidget*) override { return true; }
    bool PrintDialog(QWidget*) override {
        ++dialogs;
        return dialogOk;
    }
    // Text printing returns an empty string and stores nothing.
    std::string PrintText(const std::string&) override { return {}; }
    std::string PrintImage(const QImage& image) override {
        if (failures > 0) {
            --failures;
            throw RuntimeError(482, "Printer error");
        }
        images.push_back(image);
        return "/home/user/KESP/graph.pdf";
    }
    bool dialogOk = true;
    int dialogs = 0;
    // Number of PrintImage calls still to fail; with 2, the first two throw and the third
    // succeeds.
    int failures = 0;
    std::vector<QImage> images;
};

// File dialog that records every request and answers from a queue; an empty queue or an empty
// answer is a cancel.
class GraphFileDialogs : public FileDialogService {
public:
    std::optional<std::string> Show(const Request& request) override {
        requests.push_back(request);
        if (answers.empty() || answers.front().empty()) {
            // An empty answer is consumed, so a queued cancel is used once and the next answer
            // comes after it.
            if (!answers.empty()) answers.pop_front();
            return std::nullopt;
        }
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::string> answers;
    std::vector<Request> requests;
};

// The arguments one exportWorkbook call received; firstColumn is row 0 of the table, the x values.
struct ExportCall {
    int seriesCount;
    std::string chartTitle, xTitle, yTitle, path;
    std::vector<float> firstColumn;
};

// settings, project, messages and box used in these tests come from WindowState, not from members
// declared here.
struct GraphWindowFixture : ::testing::Test, WindowState {
    GraphPrinting printing;
    GraphFileDialogs files;
    std::vector<ExportCall> exports;
    std::string exportError;
    std::vector<int> writtenSections;
    GraphTable table;
    QWidget mainWindow;
    // QPointer becomes null if the window is destroyed elsewhere, so the destructor deletes only a
    // live window.
    QPointer<GraphWindow> window;

    GraphWindowFixture() {
        settings.app.DisplayHistoryWin = 1;
        settings.app.DataPath = "/home/user/KESP/";
        InitGraphDefaults(settings);
        // The graph defaults are set up before any window opens, with "KESP" as the program name.
        SetGraphDefaults(settings, "KESP");
        messages.ProgramTitle = "KESP";
        messages.SetMessageTitles(0);
        // A retreat panel: the stability-factor graphs have a development and a retreat curve.
        project.work.WorkTORVA.LoadingCondition = 1;
        project.work.WorkTORVA.ActiveGob.Extent = 300;
    }
    ~GraphWindowFixture() override {
        if (window) delete window.data();
        // Pending events, such as deferred deletions, are handled before the next test starts.
        QCoreApplication::processEvents();
    }

    // Each call builds new services pointing at this fixture's recorders, so every window and
    // dialog reports into the same lists.
    GraphWindowServices Services() {
        GraphWindowServices s;
        s.printing = &printing;
        s.files = &files;
        s.exportWorkbook = [this](const GraphTable& t, int n, const std::string& title, const std::string& x,
                                  const std::string& y, const std::string& path) {
            exports.push_back({n, title, x, y, path, t.Values.empty() ? std::vector<float>{} : t.Values[0]});
            // A test sets exportError to choose what the export returns.
            return exportError;
        };
        // Each settings write is recorded by its section number.
        s.writeSettings = [this](int section) { writtenSections.push_back(section); };
        return s;
    }

    // Six points of a depth sweep (325 to 975) with the development and the retreat curve; the
    // third development point is 1.5.
    void FillSweep(GraphCode code = GraphCode::GraphSFvsDepth, int series = 2) {
        const float x[6] = {325, 455, 585, 715, 845, 975};
        // Row i-1 feeds series i: development, retreat, and the two extra-support curves of the
        // CIB graph.
        const float y[4][6] = {{2.1f, 1.8f, 1.5f, 1.3f, 1.15f, 1.02f},
                               {1.9f, 1.6f, 1.35f, 1.15f, 1.0f, 0.9f},
                               {2.6f, 2.2f, 1.95f, 1.7f, 1.5f, 1.35f},
                               {2.4f, 2.0f, 1.75f, 1.5f, 1.3f, 1.2f}};
        table = GraphTable{};
        table.Code = code;
        // Values go at indexes 1 to PointCount, with row 0 holding x.
        table.Redim(6, 6);
        table.PointCount = 6;
        table.SweepSeriesCount = static_cast<std::int16_t>(series);
        const char* names[4] = {"Development", "Retreat ", "", ""};
        // Only the CIB graph names four series.
        if (code == GraphCode::GraphCIBvsDepth) {
            const char* cib[4] = {"Development", "Development with Extra Support", "Retreat",
                                  "Retreat with Extra Support"};
            for (int i = 0; i < 4; ++i) names[i] = cib[i];
        }
        for (int i = 0; i < 4; ++i) table.SeriesNames[static_cast<std::size_t>(i)] = names[i];
        for (int j = 1; j <= 6; ++j) {
            table.Values[0][static_cast<std::size_t>(j)] = x[j - 1];
            // Only the first `series` rows are filled; the CIB graph scales by 100, so its third
            // development point is 150.
            for (int i = 1; i <= series; ++i)
                table.Values[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                    (code == GraphCode::GraphCIBvsDepth ? 100.0f : 1.0f) * y[i - 1][j - 1];
        }
    }

    // A stress profile across a panel: the vertical stress and the single-seam stress over 120
    // pillar locations, with the pillars' peaks over the entries' troughs.
    void FillProfile() {
        table = GraphTable{};
        table.Code = GraphCode::GraphStressProfile;
        // 120 points at x = 0, 5, ... 595.
        const int n = 120;
        table.Redim(6, n);
        table.PointCount = n;
        table.SweepSeriesCount = 2;
        table.SeriesNames = {"Vertical Stress", "Single Seam Stress", "", ""};
        for (int j = 1; j <= n; ++j) {
            const double x = 5.0 * (j - 1);
            // The first 20 units of every 80 are an entry: x = 85 gives 5, an entry, and x = 100
            // gives 20, a pillar.
            const bool entry = static_cast<int>(x) % 80 < 20;
            table.Values[0][static_cast<std::size_t>(j)] = static_cast<float>(x);
            // Over pillars the vertical stress is 1400 + 500·sin²(πx/80), 1900 at x = 40; both
            // curves are 0 over entries.
            table.Values[1][static_cast<std::size_t>(j)] =
                entry ? 0.0f
                      : static_cast<float>(1400 + 500 * std::sin(x / 80.0 * 3.14159) * std::sin(x / 80.0 * 3.14159));
            // The single-seam stress is flat at 1100 over pillars.
            table.Values[2][static_cast<std::size_t>(j)] = entry ? 0.0f : 1100.0f;
        }
    }

    // Builds the window over the fixture's table with mainWindow as parent, initialises it for the
    // chosen graph code, draws, shows it and lets pending events run so the chart is ready to
    // inspect.
    GraphWindow& Open(int code = 0, QWidget* holder = nullptr, ResultsMethod method = ResultsMethod::TORVA) {
        window = new GraphWindow(method, table, project, settings, messages, Services(), &mainWindow, holder);
        window->GraphInit(static_cast<std::int16_t>(code));
        window->DrawCurve();
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    QList<QXYSeries*> Curves() const {
        QList<QXYSeries*> out;
        // Each series is cast to QXYSeries; a series of any other kind would appear as a null
        // entry.
        for (QAbstractSeries* s : window->Chart()->series()) out.push_back(qobject_cast<QXYSeries*>(s));
        return out;
    }
    // Takes the first axis of that orientation, so the chart must have one.
    QValueAxis* Axis(Qt::Orientation o) const { return qobject_cast<QValueAxis*>(window->Chart()->axes(o).first()); }
    QString Label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    void Trigger(const char* action) {
        auto* a = window->findChild<QAction*>(action);
        // ASSERT stops the test at once if the action is missing or disabled, since triggering it
        // would prove nothing.
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QCoreApplication::processEvents();
    }
    // The pointer moved to `pos` of the chart's view, as the mouse does.
    void MoveTo(const QPoint& pos) {
        // The event goes to the view's viewport, in its coordinates, with no button held, and is
        // delivered at once.
        QWidget* v = window->ChartView()->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), v->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(v, &move);
    }
};

}  // namespace kesp::testing
