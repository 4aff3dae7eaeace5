#include "analysis/multi_seam_run.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "analysis/pimo_pages.h"
#include "analysis/run_host.h"
#include "analysis/zub2d_results.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/convert.h"
#include "engines/gafe_engine.h"
#include "engines/gafe_pages.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

// The end of a run, however it ends. A run that did not get through leaves the pointer at the
// default, the working copy and the units back in the project's system and the dialog enabled; a
// successful one leaves the dialog disabled for the results window. The temporary work file goes
// either way.
class RunExit {
public:
    RunExit(Project& project, RunHost& host, const MultiSeamMethod& method)
        : project_(project), host_(host), method_(method) {}
    RunExit(const RunExit&) = delete;
    RunExit& operator=(const RunExit&) = delete;

    ~RunExit() {
        host_.SetBusy(false);
        if (!succeeded_) {
            try {
                BackToMetric();
            } catch (...) {
                // The conversion does not fail; nothing may escape the exit.
            }
            host_.SetDialogEnabled(true);
        }
        if (!tempFile_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(tempFile_, ignored);
        }
    }

    void SetTempFile(const std::string& path) { tempFile_ = path; }
    // The working copy was switched to English units for the run.
    void SwitchedToEnglish() { switched_ = true; }
    void BackToMetric() {
        if (!switched_) return;
        switched_ = false;
        project_.Units = 1;
        if (method_.toMetric) method_.toMetric();
    }
    void Succeeded() { succeeded_ = true; }

private:
    Project& project_;
    RunHost& host_;
    const MultiSeamMethod& method_;
    std::string tempFile_;
    bool switched_ = false;
    bool succeeded_ = false;
};

void Progress(RunHost& host, const std::string& line) {
    if (ProgressSink* p = host.Progress()) p->AppendProgressLine(line);
}

// Takes the lock of the engine files, waiting up to `wait` for a run that holds them; throws
// with EngineFilesInUseMessage when it does not end in that time.
void HoldEngineFiles(LockFile& lock, const Zub2DFileSet& files, RunHost& host, std::chrono::milliseconds wait) {
    if (lock.TryLock()) return;
    // The wait may be long: the progress box comes into view to say why the dialog is held,
    // whatever the option to view it says.
    host.SetFormHeightSolve(true);
    Progress(host, MultiSeamProgress::WaitingForFiles + files.in2 + " ...");
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        host.YieldToEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (lock.TryLock()) return;
    } while (std::chrono::steady_clock::now() < until);
    throw std::runtime_error(EngineFilesInUseMessage(files));
}

// The steps of a run; false when one of them stopped it (its message already shown).
bool RunSteps(Project& project, Settings& settings, Messages& messages, RunHost& host, MultiSeamContext& ctx,
              const MultiSeamMethod& method, RunExit& exit) {
    MultiSeamRunState& state = ctx.state;

    method.record->Method = method.methodFlag;
    const std::string tempFile = ctx.folders.WorkTempFile();
    exit.SetTempFile(tempFile);
    WriteTempWorkFile(project, tempFile, &messages.History());
    host.YieldToEvents();

    host.SetDialogEnabled(false);
    host.SetBusy(true);
    Progress(host, MultiSeamProgress::CreatingGrid);
    host.YieldToEvents();

    state.MultiSeamRunUnits = project.Units;
    if (project.Units == 1) {
        method.toEnglish(project.work);
        project.Units = 0;
        exit.SwitchedToEnglish();
    }

    // The engine files of this name are this run's alone until its results are read.
    Zub2DFileSet files = EngineFileSet(project.FileName, settings, ctx.folders);
    if (files.in2.empty()) throw std::runtime_error("No folder for the engine files could be found.");
    LockFile lock(files.lock);
    HoldEngineFiles(lock, files, host, ctx.engineFilesWait);
    // What killed runs left in the engine folder.
    RemoveStaleTempFiles(fs::path(files.in2).parent_path().string());

    // The model's own checks come before the grid and the engine, so that a record the model
    // refuses never costs an engine run. A refused run leaves no files of an earlier one to be
    // taken for its own.
    if (!method.setInputs()) {
        RemoveEngineFiles(files);
        return false;
    }
    // A grid that cannot be built from the records stops the run: the last grid built belongs to
    // another run.
    if (!GenerateGrid(project.work, settings.options, messages, state.Grid, state.MultiSeamRunUnits)) {
        RemoveEngineFiles(files);
        return false;
    }

    Progress(host, MultiSeamProgress::SavingFiles);
    host.YieldToEvents();
    WriteGridFile(files.grid, state.Grid);
    if (std::string problem; !SaveInputFile(files.in2, state.Grid, &problem))
        throw std::runtime_error("The engine input file could not be written: " + files.in2 +
                                 (problem.empty() ? std::string() : " (" + problem + ")"));

    host.SetBusy(true);
    Progress(host, MultiSeamProgress::Invoking);
    host.YieldToEvents();
    if (!InvokeZub2D(files.in2, state.Grid, ctx.engine, &host, messages)) {
        Progress(host, MultiSeamProgress::Aborted);
        return false;
    }

    host.SetBusy(true);
    Progress(host, MultiSeamProgress::Reading);
    host.YieldToEvents();
    state.Stress = ReadMultiSeamStress(files.pm1, state.Grid.PillarFraction, host.Progress());
    RecordEngineFileDigests(files);
    state.Files = files;
    lock.Release();
    host.YieldToEvents();

    if (!method.setInputs()) return false;
    method.solve(state.Stress.avgMultiSeamStress);
    exit.BackToMetric();
    method.writePages(state.MultiSeamRunUnits, state.Stress, state.CriticalInterburden);
    host.LoadOutBuf0(1);
    host.SetBusy(false);
    host.ShowResults();
    return true;
}

}  // namespace

std::string EngineFilesInUseMessage(const Zub2DFileSet& files) {
    const fs::path in2(files.in2);
    return "Another run is using the stress engine files " + (in2.parent_path() / in2.stem()).string() +
           " (.grid, .in2, .pm1, .dat, .pm2, .out): a project of the same name is being analysed at the same "
           "time. Run the analysis again when that run has ended, or save this project under another name.";
}

Zub2DEngine StressEngineNotAvailable() {
    return [](const std::string&, std::string*) -> std::uint16_t {
        throw std::runtime_error("The stress engine is not available in this version of the program.");
    };
}

bool RunMultipleSeam(Project& project, Settings& settings, Messages& messages, RunHost& host, MultiSeamContext& ctx,
                     const MultiSeamMethod& method) {
    // Nothing of an earlier run may be taken for this one's.
    ctx.state.Stress = {};
    ctx.state.CriticalInterburden = {};
    ctx.state.Files = {};
    if (method.clearResults) method.clearResults();

    host.StartProgress(MultiSeamProgress::Checking);
    RunExit exit(project, host, method);
    std::string error;
    try {
        if (!RunSteps(project, settings, messages, host, ctx, method, exit)) return false;
        exit.Succeeded();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    // Shown as it is, without a history line.
    host.SetBusy(false);
    if (MessageBoxService* box = messages.Box()) box->Show(method.errorPrefix + error, mb::OKOnly, "");
    return false;
}

bool GAFE_RunMultipleSeam(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine, RunHost& host,
                          MultiSeamContext& ctx) {
    MultiSeamMethod m;
    m.record = &project.work.WorkPIMO2;
    m.methodFlag = 0;
    m.errorPrefix = "Error GAFEParm: ";
    m.toEnglish = GAFE_ConvertToEnglish;
    m.toMetric = [&] { GAFE_ConvertToMetric(project.work, engine); };
    m.clearResults = [&] {
        engine.MultiSeam = MultiSeamStress{};
        engine.avgMultiSeamStress = 0;
    };
    m.setInputs = [&] { return engine.GAFE_SetInputs(); };
    m.solve = [&](float stress) {
        engine.avgMultiSeamStress = stress;
        engine.GAFE_SolveMultipleSeam(true);
    };
    m.writePages = [&](std::int16_t runUnits, const PIMO_StressResults& stress, PIMO_CriticalInterburden& cib) {
        GAFE_Pages pages(project, engine, settings, messages.History());
        std::int16_t page = 2;
        pages.GAFE_WriteStabilityPage(page);
        page = 3;
        pages.GAFE_WritePillarSystemPage(page);
        page = 4;
        pages.GAFE_WritePillarParametersPage(page);
        page = 1;
        PIMO_Pages(project, settings, messages.History()).GAFE_MultiSeamReport(page, engine, stress, runUnits, cib);
    };
    return RunMultipleSeam(project, settings, messages, host, ctx, m);
}

}  // namespace kesp
