// The CSV batch: every development case of a case file becomes a project file, is analysed as
// the room-and-pillar dialog's Results command analyses it; every record gives one line of the
// results file. It runs without a window and without message boxes: what a record's run would
// have shown is collected and reported once, when the batch ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kesp {

struct Project;
struct Settings;
class HistoryLog;
struct MultiSeamContext;

struct CsvBatchOptions {
    // The folder the project files go to; it is created when missing.
    std::string projectFolder;
    // False: the project files are not written (the results file still is).
    bool saveProjects = true;
    // Called after every record, so a window can repaint.
    std::function<void()> yield;
};

struct CsvBatchReport {
    bool started = false;     // false: another batch was running, the case file was unreadable
                              // or the results file cannot be written
    std::string resultsPath;  // the results file ("" when it was not written)
    int records = 0;          // records read
    int analysed = 0;         // records whose run gave results
    int skipped = 0;          // records that are not development cases
    int failed = 0;           // records that were refused or whose run failed
    // One line per problem: a record not analysed and why ("line 12 (ID 7): Invalid entry
    // height", a record that is not a development case), a project file not saved, a record cut
    // short by the end of the file, the results file not written. The results file gives such a
    // record zeros only; these lines go to the summary and to the history.
    std::vector<std::string> problems;
    // The summary the options dialog shows: counts, the results file and the problems.
    std::string Summary() const;
};

class CsvBatch {
public:
    // The batch works on the current project: after it, the project of its last record is the
    // current one. Multiple-seam cases run through `multiSeam` (without it they fail as the
    // dialog's Results command fails without the stress engine).
    CsvBatch(Project& project, Settings& settings, HistoryLog& history, MultiSeamContext* multiSeam = nullptr);

    bool Running() const { return running_; }
    // Runs the batch over the case file `casePath`. A call while a batch runs does nothing. A
    // results file that cannot be written (its folder missing or not writable, a folder under
    // its name) stops the batch before its first record, with a problem naming the file and why.
    // A case file too large for the memory ends the batch with a problem naming it; nothing is
    // thrown.
    CsvBatchReport Run(const std::string& casePath, const CsvBatchOptions& options);

private:
    void RunCases(const std::string& casePath, const CsvBatchOptions& options, CsvBatchReport& report);

    Project& project_;
    Settings& settings_;
    HistoryLog& history_;
    MultiSeamContext* multiSeam_;
    bool running_ = false;
};

}  // namespace kesp
