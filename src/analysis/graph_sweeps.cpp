/*
 * Builds the data behind a results window's graphs. RunGraphRequest sets the legend texts and
 * holds the results window busy, then either fills a stress profile through the method's
 * fillProfile or runs Sweep. Sweep sets the swept input to each x from SweepRangeOf, solves
 * through SolvePoint with message boxes held back, and stores readPoint's values in the table.
 * After the loop, SweptInputRestore puts the input back and the method is solved once more.
 * FillRunStressProfile takes the engine files' lock and checks their digests before
 * FillStressProfile reads them.
 */
#include "analysis/graph_sweeps.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "analysis/multi_seam_run.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/settings.h"

namespace kesp {

namespace {

// Codes 6 to 9 are the four stress-profile graphs, which read engine files instead of sweeping.
bool IsProfile(std::int16_t code) { return code >= 6 && code <= 9; }

// The average-stress profiles read the engine's cell records (.dat), the others its stress pairs
// (.pm2).
bool ReadsCellRecords(GraphCode code) {
    return code == GraphCode::GraphAvgStressProfile || code == GraphCode::GraphAvgStressProfileDetail;
}

// While it lives, the boxes shown through `messages` are held back instead of shown; each is
// answered as a box nobody sees.
class HeldBackBoxes : public MessageBoxService {
public:
    // Saves the box service in place and installs itself; the destructor reinstates the saved one,
    // so each instance restores exactly what it found.
    explicit HeldBackBoxes(Messages& messages) : messages_(messages), shown_(messages.Box()) { messages_.SetBox(this); }
    ~HeldBackBoxes() override { messages_.SetBox(shown_); }
    HeldBackBoxes(const HeldBackBoxes&) = delete;
    HeldBackBoxes& operator=(const HeldBackBoxes&) = delete;

    // The prompt is kept for SolvePoint, and UnattendedAnswer gives the reply, so a solve runs on
    // without anyone answering.
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        prompts.push_back(prompt);
        return UnattendedAnswer(buttons);
    }
    std::vector<std::string> prompts;

private:
    Messages& messages_;
    MessageBoxService* shown_;
};

// The results window is busy from the start of a request until it is given back, however the
// request ends.
class BusyResultsWindow {
public:
    explicit BusyResultsWindow(GraphRequestHost& host) : host_(host) { host_.SetResultsWindowBusy(true); }
    ~BusyResultsWindow() { GiveBack(); }
    BusyResultsWindow(const BusyResultsWindow&) = delete;
    BusyResultsWindow& operator=(const BusyResultsWindow&) = delete;
    // Called early by RunGraphRequest so that the window is enabled before the message box
    // appears; the flag turns the destructor's second call into a no-op.
    void GiveBack() {
        if (busy_) host_.SetResultsWindowBusy(false);
        busy_ = false;
    }

private:
    GraphRequestHost& host_;
    bool busy_ = true;
};

// Puts the swept input back at its exact former value when the sweep ends, however it ends.
class SweptInputRestore {
public:
    // A null pointer's copy is 0, which is never written back because the destructor checks each
    // pointer again.
    explicit SweptInputRestore(const SweptInput& in)
        : in_(in), wide_(in.wide ? *in.wide : 0), narrow_(in.narrow ? *in.narrow : 0) {}
    ~SweptInputRestore() {
        if (in_.wide) *in_.wide = wide_;
        if (in_.narrow) *in_.narrow = narrow_;
    }
    SweptInputRestore(const SweptInputRestore&) = delete;
    SweptInputRestore& operator=(const SweptInputRestore&) = delete;
    // The value the sweep range is built around: the wide field when there is one, else the narrow
    // one.
    double Value() const { return in_.wide ? wide_ : narrow_; }

private:
    const SweptInput& in_;
    double wide_;
    float narrow_;
};

// One solve; false, with what it said in `why`, when it failed.
bool SolvePoint(const GraphRequestMethod& method, Messages& messages, std::string& why) {
    HeldBackBoxes held(messages);
    bool ok = false;
    try {
        // An exception counts as a failure; its text goes after any prompts already held, so an
        // earlier prompt wins as the reason.
        ok = method.solve();
    } catch (const std::exception& e) {
        held.prompts.push_back(e.what());
    }
    if (!ok) why = held.prompts.empty() ? "the analysis stopped without a message" : held.prompts.front();
    return ok;
}

// The sweep of one input; the message naming the failed points, or "".
std::string Sweep(std::int16_t code, const SweptInput& in, GraphTable& table, const Settings& settings,
                  Messages& messages, const GraphRequestMethod& method) {
    // One line per failed point, joined into a single message only after the input is restored and
    // re-solved.
    std::vector<std::string> failed;
    {
        // This scope closes before the final solve, so the destructor has already put the input
        // back.
        SweptInputRestore restore(in);
        const SweepRange r =
            SweepRangeOf(restore.Value(), settings.options.PlotRangeMin, settings.options.PlotRangeMax);
        // Room for r.capacity points; PointCount counts only the points that solved, and the
        // unused tail stays zero.
        table.Redim(6, r.capacity);
        table.PointCount = 0;
        // The steps are bounded by the table as well: a step too small to move x must not
        // sweep for ever.
        float x = r.a;
        // For a negative value the step is negative too, and x runs down from a to b. Example:
        // value 100 with a 50 to 150 percent range gives x = 50, 70, ..., 150, which is six points
        // within a capacity of 7.
        for (int step = 0; step < r.capacity && (r.s > 0 ? x <= r.b : x >= r.b); ++step, x = x + r.s) {
            if (in.wide) *in.wide = x;
            if (in.narrow) *in.narrow = x;
            // A barrier width not greater than the slab-cut depth is skipped without a solve and
            // is not listed as failed.
            if (in.slabCut && !(static_cast<double>(x) > *in.slabCut)) continue;
            std::string why;
            if (!SolvePoint(method, messages, why)) {
                failed.push_back(std::string(in.name) + " " + GeneralNumber(x) + ": " + why);
                continue;
            }
            std::array<float, 4> y{};
            // Each successful point overwrites SweepSeriesCount, so the table keeps the count of
            // the last one.
            const std::int16_t series = method.readPoint(static_cast<GraphCode>(code), y);
            // Points are numbered from 1, in line with the table's unused index 0.
            const int j = ++table.PointCount;
            table.Values[0][static_cast<std::size_t>(j)] = x;
            for (std::size_t i = 0; i < y.size(); ++i) table.Values[i + 1][static_cast<std::size_t>(j)] = y[i];
            table.SweepSeriesCount = series;
        }
    }
    // The pages, results and engine files belong to the user's inputs again.
    try {
        // This solve's result is ignored, its boxes are not held back, and an exception is shown
        // instead of propagated.
        method.solve();
    } catch (const std::exception& e) {
        messages.ShowMessage(e.what(), mb::OKOnly + mb::Exclamation, "");
    }
    if (failed.empty()) return "";
    std::string text = "The analysis failed at these points, which are left out of the graph:\n";
    for (const auto& line : failed) text += "\n" + line;
    return text;
}

}  // namespace

// For GAFE, code 5 sets only the first two names; codes 6 to 9 set two, and 10 and 11 set one.
void SetGraphSeriesNames(GraphTable& table, std::int16_t code, std::int16_t method) {
    if (method != GraphMethodNumber::TORVA && method != GraphMethodNumber::GAFE) return;
    const bool torva = method == GraphMethodNumber::TORVA;
    auto& n = table.SeriesNames;
    if (code <= 4) {
        n[0] = "Development";
        n[1] = torva ? "Retreat" : "Longwall Retreat";
    } else if (code == 5) {
        n[0] = "Development";
        n[1] = "Development with Extra Support";
        if (torva) {
            n[2] = "Retreat";
            n[3] = "Retreat with Extra Support";
        }
    } else if (code <= 9) {
        n[0] = "Vertical Stress";
        n[1] = "Single Seam Stress";
    } else {
        n[0] = "Multiple Seam Stress";
    }
}

// Example: value 100, range 50 to 150 gives a 50, b 150, s 20, and capacity round(100 / 20 + 2) =
// 7. A value of 0 gives a = b = 0 and s = 1, so capacity is 2 and only x = 0 is solved.
SweepRange SweepRangeOf(double value, float plotRangeMin, float plotRangeMax) {
    const float low = plotRangeMin / 100.0f;
    const float high = plotRangeMax / 100.0f;
    const float f = (high - low) / 5.0f;
    SweepRange r;
    r.a = static_cast<float>(value * low);
    r.b = static_cast<float>(value * high);
    r.s = static_cast<float>(value * f);
    // A zero step would leave x fixed; a step of 1 keeps both the loop and the capacity finite.
    if (r.s == 0) r.s = 1;
    // The integer nearest to (b - a) / s + 2, a half to the even one.
    const double k = std::nearbyint((static_cast<double>(r.b) - r.a) / r.s + 2.0);
    // A non-finite quotient, such as one from a NaN value, gives capacity 1; otherwise the
    // capacity is clamped to 1 to 1000.
    r.capacity = std::isfinite(k) ? static_cast<int>(std::clamp(k, 1.0, 1000.0)) : 1;
    return r;
}

std::string FillStressProfile(GraphTable& table, GraphCode code, const StressProfileSources& sources) {
    // The table is emptied first, so every early return leaves it with no points.
    table.Redim(2, 0);
    table.PointCount = 0;
    table.SweepSeriesCount = 0;
    const Zub2DGrid* grid = sources.grid;
    if (!grid || grid->CellCount <= 0)
        return "The stress profiles are drawn from the stress engine's results of a multiple-seam run; there are "
               "none.";

    const bool dat = ReadsCellRecords(code);
    const bool detail = code == GraphCode::GraphAvgStressProfileDetail || code == GraphCode::GraphStressProfileDetail;
    Zub2DResults r;
    try {
        if (dat) LoadDatFile(sources.datPath, *grid, r);
        else LoadPm2File(sources.pm2Path, *grid, r);
    } catch (const std::exception& e) {
        return std::string("The stress profile cannot be drawn: ") + e.what();
    }

    // The detail window holds CriticalEdgeCell cells with the critical edge in its middle, cut
    // at the end of the section.
    const int cells = grid->CellCount;
    int offset = 0;
    int n = cells;
    if (detail) {
        // Example: CriticalEdgeCell 40 and 100 cells gives offset 20 and cells 21 to 60; with 50
        // cells the window is cut to 30 cells.
        offset = grid->CriticalEdgeCell / 2;
        n = std::min<int>(grid->CriticalEdgeCell, cells - offset);
        if (n <= 0)
            return "The stress profile cannot be drawn: the critical pillar edge lies outside the section of the "
                   "layout grid.";
    }

    const bool metric = sources.units == 1;
    // Values are stored in feet and psi; in metric, lengths are divided by FtPerM and stresses by
    // PsiPerMPa.
    const float length = metric ? static_cast<float>(FtPerM) : 1.0f;
    const float stress = metric ? static_cast<float>(PsiPerMPa) : 1.0f;
    // ActiveRow 1 picks seam 1's records; any other value picks seam 2's.
    const auto& records = grid->ActiveRow == 1 ? r.Seam1Records : r.Seam2Records;
    const float pillarFraction = grid->PillarFraction;
    float modelStress = sources.singleSeamStressDev / stress;
    if (code == GraphCode::GraphAvgStressProfile) modelStress *= sources.averageProfileFactor;

    table.Redim(2, n);
    table.PointCount = n;
    table.SweepSeriesCount = 2;
    for (int i = 1; i <= n; ++i) {
        const auto c = static_cast<std::size_t>(offset + i);
        const auto j = static_cast<std::size_t>(i);
        table.Values[0][j] = r.CellPositions[c] / length;
        if (dat) {
            const float v4 = records[c][4];
            const float v5 = records[c][5];
            table.Values[1][j] = v4 / stress;
            // The engine's single-seam stress of the cell, with the pillars carrying the load
            // the entries shed.
            const float d = pillarFraction > 0 ? v4 - v5 / pillarFraction : 0.0f;
            if (sources.plotSSstress == 1) table.Values[2][j] = d / stress;
            else table.Values[2][j] = d != 0 ? modelStress : 0.0f;
        } else {
            // In the .pm2 pairs, index 2 is the vertical stress and index 1 the single-seam
            // stress.
            table.Values[1][j] = r.StressPairs[c][2] / stress;
            table.Values[2][j] = r.StressPairs[c][1] / stress;
        }
    }
    return "";
}

// The result points into the caller's variables and is only valid while they live; barrier-width
// and profile codes get nothing here.
std::optional<SweptInput> SharedSweptInput(GraphCode code, double& depthCover, double& entryHeight, double& xcutSpacing,
                                           PIMO_Input& multiSeam) {
    switch (code) {
        case GraphCode::GraphSFvsDepth:
        case GraphCode::GraphCIBvsDepth: return SweptInput{&depthCover, nullptr, "Depth of Cover"};
        case GraphCode::GraphSFvsEntryHeight: return SweptInput{&entryHeight, nullptr, "Entry Height"};
        case GraphCode::GraphSFvsCrosscutSpacing: return SweptInput{&xcutSpacing, nullptr, "Crosscut Spacing"};
        case GraphCode::GraphMSStressvsInterburden:
            return SweptInput{nullptr, &multiSeam.Interburden, "Interburden Thickness"};
        case GraphCode::GraphMSStressvsRemnantWidth:
            return SweptInput{nullptr, &multiSeam.RemnantWidth, "Remnant Pillar Width"};
        default: return std::nullopt;
    }
}

std::string FillRunStressProfile(GraphTable& table, GraphCode code, const Project& project, const Settings& settings,
                                 const MultiSeamContext& run, float singleSeamStressDev, float averageProfileFactor) {
    // The files of the last run, read only while no other run can be writing them, and only
    // while they still hold what that run left there.
    const Zub2DFileSet& files = run.state.Files;
    // No run got as far as its results: no grid to draw on.
    if (files.digests.empty()) return FillStressProfile(table, code, StressProfileSources{});
    StressProfileSources sources;
    sources.grid = &run.state.Grid;
    sources.datPath = files.dat;
    sources.pm2Path = files.pm2;
    sources.singleSeamStressDev = singleSeamStressDev;
    sources.averageProfileFactor = averageProfileFactor;
    sources.plotSSstress = settings.options.PlotSSstress;
    sources.units = project.Units;

    constexpr const char* CannotDraw = "The stress profile cannot be drawn: ";
    // The lock lasts to the end of the function, covering the read. A RuntimeError from TryLock is
    // reported by its description.
    LockFile lock(files.lock);
    try {
        if (!lock.TryLock()) return CannotDraw + EngineFilesInUseMessage(files);
    } catch (const RuntimeError& e) {
        return CannotDraw + e.Description();
    }
    // Only the file this code is about to read is checked against its recorded digest.
    if (std::string changed = EngineFileChangedSinceRun(files, ReadsCellRecords(code) ? files.dat : files.pm2);
        !changed.empty())
        return CannotDraw + changed;
    return FillStressProfile(table, code, sources);
}

std::int16_t CriticalInterburdenPoint(const MultiSeamRunState& run, std::int16_t units, bool second,
                                      std::array<float, 4>& y) {
    const auto length = [&](float ft) { return units == 1 ? static_cast<float>(ft / FtPerM) : ft; };
    const auto& cib = run.CriticalInterburden;
    y[0] = length(cib.DevCIB[0]);
    y[1] = length(cib.DevCIB[1]);
    // The return value is the series count: 2 without the retreat pair, 4 with it.
    if (!second) return 2;
    y[2] = length(cib.SecondCIB[0]);
    y[3] = length(cib.SecondCIB[1]);
    return 4;
}

float MultiSeamStressPoint(const MultiSeamRunState& run, std::int16_t units, float archFactor) {
    const float stress = run.Stress.avgMultiSeamStress;
    // In metric, psi is converted to MPa before the arch factor is applied.
    return (units == 1 ? static_cast<float>(stress / PsiPerMPa) : stress) * archFactor;
}

void RunGraphRequest(std::int16_t code, GraphRequestHost& host, GraphTable& table, const Settings& settings,
                     Messages& messages, const GraphRequestMethod& method) {
    // An out-of-range code returns before any host call, so no graph window is shown.
    if (code < 0 || code >= kGraphCodeCount) return;
    const auto graph = static_cast<GraphCode>(code);
    table.Code = graph;
    table.PointCount = 0;
    table.SweepSeriesCount = 0;
    SetGraphSeriesNames(table, code, method.methodNumber);

    std::string message;
    {
        BusyResultsWindow busy(host);
        if (IsProfile(code)) {
            message = method.fillProfile ? method.fillProfile(table, graph)
                                         : "The stress profiles need a multiple-seam analysis.";
        } else if (const auto in = method.sweptInput ? method.sweptInput(graph) : std::nullopt) {
            message = Sweep(code, *in, table, settings, messages, method);
        }
        // The window is given back before the message box, so the box appears while the results
        // window is enabled.
        busy.GiveBack();
        if (!message.empty()) messages.ShowMessage(message, mb::OKOnly + mb::Exclamation, "");
    }
    // The graph is shown even after a failure message, drawn from whatever the table holds.
    host.ShowGraph(graph, table);
    host.ResetMainWindowPointer();
}

}  // namespace kesp
