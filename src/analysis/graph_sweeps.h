// The data behind the graphs of a results window: the sweeps that vary one input through a range
// around its value and solve the method at every point, the stress profiles read from the stress
// engine's files, and the legend texts. Window-free; the windows are reached through a
// GraphRequestHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "analysis/graph_table.h"

namespace kesp {

struct MultiSeamContext;
struct PIMO_Input;
struct MultiSeamRunState;
struct Project;
struct Settings;
struct Zub2DGrid;
class Messages;

// The method number the legend texts are chosen by.
namespace GraphMethodNumber {
inline constexpr std::int16_t GAFE = 0;
inline constexpr std::int16_t TORVA = 1;
}  // namespace GraphMethodNumber

// Sets the entries of `table.SeriesNames` the code names for the method (1 TORVA, 0 GAFE);
// entries the code does not name keep their texts. Any other method sets nothing.
void SetGraphSeriesNames(GraphTable& table, std::int16_t code, std::int16_t method);

// What a graph request asks of the windows: the results window that asked for the graph, and
// the graph window of its method. The results window implements it; tests record the calls.
class GraphRequestHost {
public:
    virtual ~GraphRequestHost() = default;
    // The results window: hourglass pointer and disabled while `busy`; default pointer and
    // enabled again when not.
    virtual void SetResultsWindowBusy(bool busy) = 0;
    // The method's graph window: loaded when it is not, set to `code`, drawn from `table` and
    // shown modeless. An open graph window is reused for the new graph.
    virtual void ShowGraph(GraphCode code, const GraphTable& table) = 0;
    // The main window's pointer back to the default, the request's last step.
    virtual void ResetMainWindowPointer() = 0;
};

// What the stress-profile graphs (codes 6 to 9) read: the layout grid and the engine files of
// the last multiple-seam run, and the model's single-seam stress of that run.
struct StressProfileSources {
    const Zub2DGrid* grid = nullptr;
    std::string datPath;            // the run's .dat file (codes 6, 7)
    std::string pm2Path;            // the run's .pm2 file (codes 8, 9)
    float singleSeamStressDev = 0;  // psi
    // The full average-stress profile (code 6) multiplies the model's single-seam stress by it.
    float averageProfileFactor = 1;
    std::int16_t plotSSstress = 0;  // 1: the engine's per-cell single-seam stress
    std::int16_t units = 0;         // 0 feet and psi, 1 metres and MPa
};

// Fills `table` with the stress profile of `code` (6 to 9): column 0 the cell positions, column
// 1 the vertical stress, column 2 the single-seam stress. A detail window keeps to the cells of
// the section. Returns "" on success; otherwise the message to show, the table then left with
// no points.
std::string FillStressProfile(GraphTable& table, GraphCode code, const StressProfileSources& sources);

// The same over the last multiple-seam run of `run` and the project's engine files.
std::string FillRunStressProfile(GraphTable& table, GraphCode code, const Project& project, const Settings& settings,
                                 const MultiSeamContext& run, float singleSeamStressDev, float averageProfileFactor);

// The y values the two methods share, from the last multiple-seam run in the project's units
// (`units` 1: metres and MPa). Critical interburdens: the development pair, with `second` the
// retreat pair after it; returns the number of series. Multiple-seam stress: the engine's
// average stress on the pillars times the arch factor.
std::int16_t CriticalInterburdenPoint(const MultiSeamRunState& run, std::int16_t units, bool second,
                                      std::array<float, 4>& y);
float MultiSeamStressPoint(const MultiSeamRunState& run, std::int16_t units, float archFactor);

// The input a sweep varies: a 64-bit or a 32-bit field of the working records.
struct SweptInput {
    double* wide = nullptr;
    float* narrow = nullptr;
    const char* name = "";  // for messages: "Depth of Cover"
    // Barrier-width sweeps: the slab-cut depth of that side, which a width must exceed to be
    // solved.
    const double* slabCut = nullptr;
};

// The inputs both methods sweep: the depth of cover (codes 0 and 5), the entry height, the crosscut
// spacing, and the multiple-seam record's interburden and remnant width; nothing for the others.
std::optional<SweptInput> SharedSweptInput(GraphCode code, double& depthCover, double& entryHeight, double& xcutSpacing,
                                           PIMO_Input& multiSeam);

// One method's side of a graph request.
struct GraphRequestMethod {
    std::int16_t methodNumber = GraphMethodNumber::TORVA;
    // The swept input of a sweep code, nothing for a code the method does not sweep.
    std::function<std::optional<SweptInput>(GraphCode)> sweptInput;
    // One solve of the method on the working records as they stand; true when it wrote its
    // pages.
    std::function<bool()> solve;
    // The y values of one point after a successful solve, columns 1 to 4 at [0] to [3]; returns
    // the number of series filled.
    std::function<std::int16_t(GraphCode, std::array<float, 4>& y)> readPoint;
    // The stress profile of codes 6 to 9; "" or the message to show. Empty: the method cannot
    // draw profiles.
    std::function<std::string(GraphTable&, GraphCode)> fillProfile;
};

// The x values of a sweep around `value` with the settings' range (percent of the value):
// a, a + s, ... up to b, each the previous plus s in 32-bit floating point, at most
// `capacity` of them (the points the table holds).
struct SweepRange {
    float a = 0, b = 0, s = 1;
    int capacity = 0;
};
SweepRange SweepRangeOf(double value, float plotRangeMin, float plotRangeMax);

// One graph request of a results window: the legend texts, the hourglass over the results window,
// the sweep or the profile into `table`, the window given back, and the graph window shown.
//
// A sweep solves the method at every x and, after the last, once more with the input put back at
// its exact former value, so that the pages, results and engine files are the user's again. A
// point whose solve fails is left out of the graph; the messages of the points' solves are held
// back, and the failed points are named in one message after the sweep. A profile that cannot be
// read is reported and leaves the graph empty.
void RunGraphRequest(std::int16_t code, GraphRequestHost& host, GraphTable& table, const Settings& settings,
                     Messages& messages, const GraphRequestMethod& method);

}  // namespace kesp
