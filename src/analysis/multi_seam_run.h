// The multiple-seam run of either method: the working copy written to the temporary work file,
// switched to feet and psi, staged and checked, the layout grid and the engine files, the stress
// engine, the engine's average stresses, the model's multiple-seam passes, the units switched
// back, the report pages and the results window. Window-free; the dialog is reached through its
// RunHost.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "analysis/pimo_results.h"
#include "analysis/zub2d_files.h"
#include "analysis/zub2d_grid.h"

namespace kesp {

struct Project;
struct PIMO_Input;
struct Settings;
struct UserFolders;
struct WorkingCopy;
class GAFE_Engine;
class Messages;
class RunHost;

// What the last multiple-seam run left for the pages, the critical-interburden plot, the grid
// display and the sweeps. Every run overwrites it.
struct MultiSeamRunState {
    // The project's unit system when the last run started (0 English, 1 metric).
    std::int16_t MultiSeamRunUnits = 0;
    PIMO_StressResults Stress;
    PIMO_CriticalInterburden CriticalInterburden;
    Zub2DGrid Grid;
    // The run's engine files, with what each held when the run had read its results: a later
    // reader (the stress profiles, the engine-output window) tells from them whether another run
    // has written the files since. Empty after a run that did not get that far.
    Zub2DFileSet Files;
};

// What a multiple-seam run needs besides the project: the program's folders (engine files and
// the temporary work file), the stress engine and the state it leaves. Owned by main.
struct MultiSeamContext {
    const UserFolders& folders;
    Zub2DEngine engine;
    MultiSeamRunState state;
    // How long a run waits for another run (of a project of the same name, in another window)
    // that is using the same engine files before it stops with a message.
    std::chrono::milliseconds engineFilesWait = std::chrono::seconds(60);
};

// A stand-in for a build without the stress engine: every call fails with a message saying so.
Zub2DEngine StressEngineNotAvailable();

// The progress lines of a run.
namespace MultiSeamProgress {
inline constexpr const char* Checking = "Checking parameters ...";
inline constexpr const char* CreatingGrid = "Creating Grid for Multiple Seam ...";
inline constexpr const char* SavingFiles = "Saving Temporary Files ...";
inline constexpr const char* Invoking = "Invoking Multiple Seam Calculations ...";
inline constexpr const char* Aborted = "Calculations aborted ...";
inline constexpr const char* Reading = "Reading Multi Seam Stress ...";
// While another run holds the engine files of this name; the .in2 file's path follows.
inline constexpr const char* WaitingForFiles = "Waiting for another run that is using the engine files ";
}  // namespace MultiSeamProgress

// What sets one method's run apart from the other's.
struct MultiSeamMethod {
    PIMO_Input* record = nullptr;  // the working multiple-seam record of the method
    std::int16_t methodFlag = 0;   // its Method: 1 room and pillar, 0 gate road
    const char* errorPrefix = "";  // "Error TORVAParm: " / "Error GAFEParm: "
    void (*toEnglish)(WorkingCopy&) = nullptr;
    std::function<void()> toMetric;      // the working records and the engine's results
    std::function<void()> clearResults;  // the engine's multiple-seam stresses of an earlier run
    std::function<bool()> setInputs;     // stage and check; false after showing the failing check
    std::function<void(float avgMultiSeamStress)> solve;
    // The method's pages from 2 on and the multiple-seam page 1, with `runUnits` the unit
    // system the run started in.
    std::function<void(std::int16_t runUnits, const PIMO_StressResults&, PIMO_CriticalInterburden&)> writePages;
};

// The message of a run that could not have the engine files `files` for itself: another run of
// the same name is using them.
std::string EngineFilesInUseMessage(const Zub2DFileSet& files);

// Runs one multiple-seam analysis on the working records as they stand. True when the pages are
// written and the results window is shown; the dialog then stays disabled until that window
// closes. However the run ends otherwise (a failed check, the grid, a file, the engine, an
// unexpected error), the units and the working copy are back in the project's system, the
// pointer is the default one and the dialog is enabled; the temporary work file is deleted in
// every case. From before its engine files are written until its results are read, the run holds
// the files' lock: a run of another window that holds it is waited for (the progress box comes
// into view and a progress line says so) up to `engineFilesWait`, then the run stops with EngineFilesInUseMessage. A run that its
// checks or the grid refuse removes the engine files of an earlier run of the name, so that
// nothing shows them as this run's.
bool RunMultipleSeam(Project& project, Settings& settings, Messages& messages, RunHost& host, MultiSeamContext& ctx,
                     const MultiSeamMethod& method);

// The gate-road run over the GAFE engine: pages 2 to 4 and the multiple-seam page 1, the input
// echo through the host. The caller's solve step sets OutBufLast (4) first.
bool GAFE_RunMultipleSeam(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine, RunHost& host,
                          MultiSeamContext& ctx);

}  // namespace kesp
