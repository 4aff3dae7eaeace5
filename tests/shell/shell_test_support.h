// Shared pieces of the window tests: the application object, a recording message box,
// a scripted file-operations double, a PDF printer and PNG renders.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "shell/MainWindow.h"
#include "shell/ShellServices.h"

namespace kesp::test {

// A message box that records every box and answers from a script (OK/the first answer when empty).
class RecordingBox : public MessageBoxService {
public:
    struct Shown {
        std::string prompt;
        int buttons;
        std::string title;
    };
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        shown.push_back({prompt, buttons, title});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        const int kind = buttons & 7;
        if (kind == mb::YesNoCancel || kind == mb::YesNo) return mb::AnsYes;
        if (kind == mb::RetryCancel) return mb::AnsCancel;
        return mb::AnsOK;
    }
    std::vector<Shown> shown;
    std::deque<int> answers;
};

// Everything one main window needs, freshly made for each test.
struct ShellFixture {
    Settings settings;
    Project project;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};

    ShellFixture() {
        settings.app.DisplayHistoryWin = 1;
        settings.app.ShowDisclaim = 0;
        settings.options.ShowInputScreenOnLoad = 0;
        messages.ProgramTitle = "KESP";
        messages.SetMessageTitles(0);
    }
};

// File operations scripted by the test: each may be given a behaviour; calls are recorded.
class FakeFileOps : public ProjectFileOps {
public:
    explicit FakeFileOps(Project& p, Settings& s) : project(p), settings(s) {}

    bool FileMenuSave(bool forceDialog) override {
        calls.push_back(forceDialog ? "SaveAs" : "Save");
        if (save) return save(forceDialog);
        const bool ask = forceDialog || project.FileName.empty() || project.FileName == "Untitled";
        if (ask) {
            if (saveDialogAnswer.empty()) return false;  // dialog cancelled
            project.FileName = saveDialogAnswer;
        }
        written.push_back(project.FileName);
        project.Saved = FlagSet;
        return true;
    }
    void ShowOpenDialog() override {
        calls.push_back("OpenDialog");
        if (openDialogAnswer.empty()) throw RuntimeError(32755, "Cancel was selected.");
        project.FileName = openDialogAnswer;
    }
    bool LoadProjFile() override {
        calls.push_back("Load:" + project.FileName);
        if (load) return load();
        project.Saved = FlagSet;
        project.FileEmpty = FlagClear;
        AddToRecentFiles();
        return true;
    }
    void ShowImportDialog(int kind) override {
        calls.push_back("ImportDialog:" + std::to_string(kind));
        if (openDialogAnswer.empty()) throw RuntimeError(32755, "Cancel was selected.");
        project.FileName = openDialogAnswer;
    }
    bool LoadImport(int kind) override {
        calls.push_back("Import:" + std::to_string(kind) + ":" + project.FileName + ":" +
                        std::to_string(project.FileVersion));
        project.Saved = FlagSet;
        project.FileEmpty = FlagClear;
        return true;
    }
    // The recent list as the settings keep it: a new name goes first, a known one trades places with
    // the first entry.
    void AddToRecentFiles() override {
        calls.push_back("Recent:" + project.FileName);
        auto& r = settings.recent;
        const auto slash = project.FileName.find_last_of('/');
        const std::string shortName = slash == std::string::npos ? project.FileName : project.FileName.substr(slash + 1);
        for (int i = 1; i <= r.MaxLastFiles; ++i) {
            if (r.Entries[i].LastFileLong == project.FileName) {
                std::swap(r.Entries[i], r.Entries[1]);
                return;
            }
        }
        if (r.MaxLastFiles < 4) ++r.MaxLastFiles;
        for (int j = r.MaxLastFiles - 1; j >= 1; --j) r.Entries[j + 1] = r.Entries[j];
        r.Entries[1] = {shortName, 1, project.FileName};
    }

    Project& project;
    Settings& settings;
    std::vector<std::string> calls;
    std::vector<std::string> written;
    std::string saveDialogAnswer;
    std::string openDialogAnswer;
    std::function<bool(bool)> save;
    std::function<bool()> load;
};

// A printer that writes PDF files into a folder.
class PdfPrintService : public PrintService {
public:
    explicit PdfPrintService(const QString& folder) : folder_(folder) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
    }
    QPrinter& Printer() override { return printer_; }
    QString BeginJob() override {
        ++jobs;
        const QString path = QDir(folder_).filePath(QStringLiteral("print-%1.pdf").arg(jobs));
        printer_.setOutputFileName(failPath ? QStringLiteral("/nonexistent-folder/x/print.pdf") : path);
        return printer_.outputFileName();
    }
    bool PrinterSetup(QWidget*) override {
        ++setups;
        return setupAnswer;
    }
    int jobs = 0;
    int setups = 0;
    bool setupAnswer = true;
    bool failPath = false;

private:
    QString folder_;
    QPrinter printer_{QPrinter::ScreenResolution};
};

// Saves a render of the widget as <name>.png in the test output folder.
void SavePng(QWidget& widget, const QString& name);

// Number of pages of a PDF file written by Qt.
int PdfPageCount(const QString& path);

}  // namespace kesp::test
