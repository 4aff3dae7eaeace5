/*
 * Runs a saved project's analysis without a window and returns the pages of its output buffer, or
 * the reason it stopped. It starts from first-start settings in a work folder, checks and reads
 * the project file, loads the TORVA or GAFE form from the project and takes its inputs, then runs
 * that type's controller. Messages go to a box that keeps only the first one and answers OK, so
 * nothing waits for a user. The host writes the input echo through the same loaders a dialog uses
 * and records that results were shown. The run counts as complete only when the controller reports
 * success and the host was asked to show results.
 */
#include "forms/report_run.h"

#include <filesystem>

#include "analysis/gafe_run.h"
#include "analysis/multi_seam_run.h"
#include "analysis/run_host.h"
#include "analysis/torva_run.h"
#include "core/messages.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"
#include "forms/echo_gafe.h"
#include "forms/echo_torva.h"
#include "forms/form_text.h"
#include "forms/gafe_form.h"
#include "forms/gafe_geometry.h"
#include "forms/run_inputs.h"
#include "forms/torva_form.h"
#include "forms/torva_geometry.h"
#include "stressengine/pimozub.h"

namespace kesp {

namespace {

// Keeps the first message a run would have shown; answers OK.
class FirstMessageBox : public MessageBoxService {
public:
    int Show(const std::string& prompt, int, const std::string&) override {
        // Only the earliest prompt is kept, as it is the one most likely to name the cause of a
        // failure.
        if (first.empty()) first = prompt;
        return mb::AnsOK;
    }
    std::string first;
};

// The run's host without a dialog: the input echo is written as the dialog writes it.
class EchoHost : public RunHost {
public:
    EchoHost(Project& project, const Settings& settings, bool torva)
        : project_(project), settings_(settings), torva_(torva) {}
    void SetFormHeightSolve(bool) override {}
    void SetBusy(bool) override {}
    void SetDialogEnabled(bool) override {}
    // The echo is written by the TORVA or GAFE loader according to the project type fixed at
    // construction.
    void LoadOutBuf0(int mode) override {
        const EchoContext echo{GetVersionString(true), nullptr};
        if (torva_) TORVA_LoadOutBuf0(project_, settings_, mode, echo);
        else GAFE_LoadOutBuf0(project_, settings_, mode, echo);
    }
    // RunProjectReport tests this flag to tell a run that reached its results.
    void ShowResults() override { shown = true; }
    ProgressSink* Progress() override { return nullptr; }
    void YieldToEvents() override {}
    bool shown = false;

private:
    Project& project_;
    const Settings& settings_;
    bool torva_;
};

}  // namespace

ProjectReport RunProjectReport(const std::string& projectPath, const std::string& workFolder,
                               const std::string& shownName) {
    ProjectReport report;
    std::error_code ec;
    // Errors are left in ec and not checked here.
    std::filesystem::create_directories(workFolder, ec);
    const std::string folder = WithTrailingSeparator(workFolder);

    // The settings of a first start: no settings file yet, every key at its default.
    Settings settings;
    settings.IniFile = folder + "KESP.INI";
    // The old settings file is removed so that ReadSettings finds none and every key takes its
    // default; its callback answers true to every question.
    std::filesystem::remove(settings.IniFile, ec);
    HistoryLog history{settings.app};
    ReadSettings(settings, history, [](const std::string&) { return true; });
    // Set after the read, so the value read in does not decide it.
    settings.options.RoundKESPSF = 0;

    FirstMessageBox box;
    Messages messages{history, &box};
    Project p;
    p.FileName = projectPath;
    try {
        if (!CheckProjectVersion(p, messages)) {
            // The version check may fail without a message, hence the plain fallback text.
            report.failure = box.first.empty() ? "not a project file: " + projectPath : box.first;
            return report;
        }
        // The file is read only after its version passed; a RuntimeError from either step is
        // reported by its description.
        ItemReader in = ItemReader::FromFile(projectPath);
        ReadProjectFile(in, p.FileVersion, p);
    } catch (const RuntimeError& e) {
        report.failure = e.Description();
        return report;
    }

    UserFolders folders;
    // Every folder points at the work folder, so whatever the run writes stays there.
    folders.AppPath = folders.OrvalisFolder = folders.OrvalisTempFolder = folders.DataFolder = folders.DataTempFolder =
        folders.SysTempFolder = folders.PrivateTempFolder = folder;
    // Only its base name names the engine's files, which go to the work folder.
    p.FileName = shownName;
    MultiSeamContext ctx{folders, PIMOZub, {}};

    // Mining 0 is TORVA, any other value GAFE, as in NoPrintEchoMessage.
    const bool torva = p.proj.ProjHeader.Mining == 0;
    EchoHost host(p, settings, torva);
    // The first failing check names its control.
    auto refused = [&](const std::optional<ValidationFailure>& failure) {
        if (failure) report.failure = failure->control + ": " + failure->message;
        return failure.has_value();
    };
    bool ran = false;
    if (torva) {
        TorvaForm f = TorvaLoadFromProject(p);
        // The step is loaded with the project's units before the inputs are taken from the form.
        TorvaLoadStep(f, p.Units);
        if (refused(TorvaTakeInputs(f, p))) return report;
        // The engine and the controller are locals, so they live exactly as long as the run.
        TORVA_Engine engine(p, settings, messages);
        TorvaRunController run(p, settings, messages, engine, host, &ctx);
        RunFormResults(run, f);
        ran = run.LastRunSucceeded();
    } else {
        GafeForm f = GafeLoadFromProject(p);
        GafeLoadStep(f, p.Units);
        if (refused(GafeTakeInputs(f, p))) return report;
        GAFE_Engine engine(p, settings, messages);
        GafeRunController run(p, settings, messages, engine, host, &ctx);
        RunFormResults(run, f);
        ran = run.LastRunSucceeded();
    }
    // Success alone is not enough: a run that never showed results fails too, with the first
    // message or a general text.
    if (!ran || !host.shown) {
        report.failure = box.first.empty() ? std::string("the analysis did not complete") : box.first;
        return report;
    }
    // OutBufLast is the index of the last page, so the loop includes it.
    for (int i = 0; i <= p.OutBufLast; ++i) report.pages.push_back(p.OutBuf[static_cast<std::size_t>(i)]);
    return report;
}

}  // namespace kesp
