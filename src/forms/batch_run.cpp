#include "forms/batch_run.h"

#include <exception>
#include <filesystem>

#include "analysis/run_host.h"
#include "analysis/torva_run.h"
#include "core/messages.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "engines/torva_engine.h"
#include "forms/batch_csv.h"
#include "forms/run_inputs.h"
#include "forms/torva_form.h"
#include "forms/torva_geometry.h"

namespace kesp {

namespace {

// Keeps the first box a record's run would have shown instead of showing it; answers as a user
// who commits to nothing would (OK, No, Cancel).
class CollectingBox : public MessageBoxService {
public:
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        if (first.empty()) first = prompt;
        switch (buttons & 7) {
            case mb::OKOnly: return mb::AnsOK;
            case mb::YesNo: return mb::AnsNo;
            default: return mb::AnsCancel;
        }
    }
    std::string first;
};

// The run's host without a dialog: nothing to resize, enable or show. The input echo is not
// built, since no report is shown; the arch factor it would record is recorded here.
class HeadlessHost : public RunHost {
public:
    HeadlessHost(const Project& project, BatchResults& batch) : project_(project), batch_(batch) {}
    void SetFormHeightSolve(bool) override {}
    void SetBusy(bool) override {}
    void SetDialogEnabled(bool) override {}
    void LoadOutBuf0(int) override { batch_[BatchValue::ArchFactor] = project_.work.WorkTORVA.ArchFactor; }
    void ShowResults() override {}
    ProgressSink* Progress() override { return nullptr; }
    void YieldToEvents() override {}

private:
    const Project& project_;
    BatchResults& batch_;
};

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }

private:
    bool& flag_;
};

std::string Where(const BatchRecord& r) { return "line " + std::to_string(r.line) + " (ID " + r.Column(1) + ")"; }

std::optional<std::string> ReadWhole(const std::string& path, std::string& text) {
    try {
        text = ReadRegularFile(path, MaxCaseFileBytes);
    } catch (const RuntimeError& e) {
        return "The case file could not be read: " + e.Description();
    }
    return std::nullopt;
}

}  // namespace

std::string CsvBatchReport::Summary() const {
    std::string s = std::to_string(records) + " records: " + std::to_string(analysed) + " analysed, " +
                    std::to_string(skipped) + " not development cases, " + std::to_string(failed) + " failed.";
    if (!resultsPath.empty()) s += "\nResults: " + resultsPath;
    constexpr std::size_t Shown = 20;
    for (std::size_t i = 0; i < problems.size() && i < Shown; ++i) s += "\n" + problems[i];
    if (problems.size() > Shown) s += "\n... and " + std::to_string(problems.size() - Shown) + " more";
    return s;
}

CsvBatch::CsvBatch(Project& project, Settings& settings, HistoryLog& history, MultiSeamContext* multiSeam)
    : project_(project), settings_(settings), history_(history), multiSeam_(multiSeam) {}

CsvBatchReport CsvBatch::Run(const std::string& casePath, const CsvBatchOptions& options) {
    CsvBatchReport report;
    if (running_) return report;
    RunningFlag running(running_);
    try {
        RunCases(casePath, options, report);
    } catch (const std::exception&) {
        // Not memory enough for the case file or its results (bad_alloc, length_error).
        report.problems.push_back("There is not memory enough to run the case file " + casePath + ".");
    }
    return report;
}

void CsvBatch::RunCases(const std::string& casePath, const CsvBatchOptions& options, CsvBatchReport& report) {
    std::string text;
    if (auto problem = ReadWhole(casePath, text)) {
        report.problems.push_back(*problem);
        return;
    }
    // The results file is written when every record has run: a file that cannot be written is
    // found now, before anything is computed that would then be lost. Its name is the program's,
    // not the user's: a link under it is replaced, never followed.
    const std::string resultsPath = BatchResultsPath(casePath);
    try {
        CheckWritable(resultsPath, NameOrigin::ProgramMade);
    } catch (const RuntimeError& e) {
        report.problems.push_back("The results file " + resultsPath + " cannot be written: " + e.Description());
        return;
    }
    report.started = true;

    bool folderReady = !options.saveProjects;
    if (options.saveProjects) {
        std::error_code ec;
        std::filesystem::create_directories(options.projectFolder, ec);
        folderReady = !ec && std::filesystem::is_directory(options.projectFolder, ec);
        if (!folderReady)
            report.problems.push_back("The project folder could not be created: " + options.projectFolder +
                                      (ec ? " (" + ec.message() + ")" : std::string()));
    }
    const std::string folder = WithTrailingSeparator(options.projectFolder);

    // What a record's run says goes to a box that keeps it and to a history of the batch's own.
    HistoryLog runHistory(settings_.app);
    CollectingBox box;
    Messages runMessages(runHistory, &box);
    TORVA_Engine engine(project_, settings_, runMessages);
    HeadlessHost host(project_, engine.Batch);
    TorvaRunController controller(project_, settings_, runMessages, engine, host, multiSeam_);

    std::string results = BatchResultsHeader() + "\r\n";
    BatchCsvReader reader(text);
    int unsynced = 0;
    BatchRecord r;
    for (;;) {
        const auto read = reader.Next(r);
        if (read == BatchCsvReader::Result::End) break;
        if (read == BatchCsvReader::Result::FieldTooLong) {
            report.problems.push_back("line " + std::to_string(r.line) + ": a field is longer than " +
                                      std::to_string(MaxBatchFieldBytes / (1024 * 1024)) +
                                      " MB; the case file is read no further");
            ++report.failed;
            break;
        }
        if (read == BatchCsvReader::Result::Truncated) {
            report.problems.push_back(Where(r) + ": the file ends after " + std::to_string(reader.fieldsRead()) +
                                      " of the 44 fields of a record");
            ++report.failed;
            results += BatchFailedLine(r);
            break;
        }
        ++report.records;
        FileNew(project_, settings_, true, false);
        engine.Batch.ClearInUse();
        engine.MultiSeam.DevAbutmentStress = 0;

        std::string why;
        const BatchSkip skip = CheckBatchRecord(r, &why);
        if (skip != BatchSkip::None) {
            if (skip == BatchSkip::NotDevelopment) ++report.skipped;
            else ++report.failed;
            report.problems.push_back(Where(r) + ": " + why);
            results += BatchFailedLine(r);
            continue;
        }
        FillProjectFromBatchRecord(r, project_);

        if (folderReady && options.saveProjects) {
            project_.FileName = folder + SafeFileName(project_.ProjectDesc) + ".ksp";
            try {
                // One sync for all the project files, when the batch ends.
                FileSave(project_, nullptr, FileSync::Deferred, NameOrigin::ProgramMade);
                ++unsynced;
            } catch (const RuntimeError& e) {
                // The record is still analysed; its project file is missing.
                report.problems.push_back(Where(r) + ": project file not saved: " + e.Description());
            }
        }

        // The dialog's road from the project copies to the run: its load step, then the Results
        // command's.
        box.first.clear();
        TorvaForm form = TorvaLoadFromProject(project_);
        TorvaLoadStep(form, project_.Units);
        std::optional<std::string> refused;
        if (const auto failure = TorvaTakeInputs(form, project_)) {
            refused = failure->message;
        } else {
            RunFormResults(controller, form);
            if (!controller.LastRunSucceeded())
                refused = box.first.empty() ? std::string("the analysis did not complete") : box.first;
        }
        if (refused) {
            ++report.failed;
            report.problems.push_back(Where(r) + ": " + *refused);
            results += BatchFailedLine(r);
        } else {
            ++report.analysed;
            results += BatchResultsLine(r, engine.Batch);
        }
        if (options.yield) options.yield();
    }

    if (unsynced > 0) {
        try {
            SyncFileSystemOf(options.projectFolder);
        } catch (const RuntimeError& e) {
            report.problems.push_back("The project files may not all be on the disk: " + e.Description());
        }
    }
    try {
        WriteFileReplacing(resultsPath, results, FileSync::EachFile, NameOrigin::ProgramMade);
        report.resultsPath = resultsPath;
    } catch (const RuntimeError& e) {
        report.problems.push_back("The results file was not written: " + e.Description());
    }
    // The results file gives a record that was not analysed zeros only: the history keeps why.
    history_.LogHistory("CSV batch: " + std::to_string(report.records) + " records, " +
                        std::to_string(report.analysed) + " analysed");
    for (const std::string& problem : report.problems) history_.LogHistory("CSV batch: " + problem);
}

}  // namespace kesp
