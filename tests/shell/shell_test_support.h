// Shared pieces of the window tests: the application object, a recording message box,
// a scripted file-operations double, a scripted print service and PNG renders.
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
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/filecommands.h"
#include "core/recentfiles.h"
#include "core/startup.h"
#include "shell/MainWindow.h"
#include "widgets/ShellServices.h"
#include "support/gui_support.h"
#include "support/print_support.h"

namespace kesp {
class ParmDialogFrame;
}

namespace kesp::test {

// The recording message box; once its script has run out it answers Yes to a question, Cancel
// to Retry/Cancel and OK otherwise.
class RecordingBox : public testing::RecordingBox {
protected:
    int Unscripted(int buttons) const override {
        const int kind = buttons & 7;
        if (kind == mb::YesNoCancel || kind == mb::YesNo) return mb::AnsYes;
        if (kind == mb::RetryCancel) return mb::AnsCancel;
        return mb::AnsOK;
    }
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

// The file dialogs as the test scripts them: each answer is a path, or "" for Cancel.
class ScriptedDialogs : public FileDialogService {
public:
    std::optional<std::string> Show(const Request& request) override {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        const std::string a = answers.front();
        answers.pop_front();
        if (a.empty()) return std::nullopt;
        return a;
    }
    std::deque<std::string> answers;
    std::vector<Request> requests;
};

// The real file commands over scripted dialogs and a temporary folder.
struct FileRig {
    FileRig(Project& p, Settings& s, Messages& m, MainWindowHost& host)
        : recent(s), commands(p, s, m, dialogs, host, recent, folders) {
        folders.ExeName = "KESP";
        folders.DataFolder = dir.path().toStdString() + "/";
    }
    // A path in the temporary folder.
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Writes a project file of the given type there and returns its path.
    std::string WriteProject(const std::string& name, std::int16_t mining, const Settings& s);

    QTemporaryDir dir;
    UserFolders folders;
    ScriptedDialogs dialogs;
    RecentFileList recent;
    FileCommands commands;
};

// The first visible top-level window of type T, or nullptr.
template <typename T>
T* Visible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Closes every visible top-level window but `keep`.
inline void CloseOtherWindows(const QWidget* keep) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep && w->isVisible()) w->close();
}

// The end of a test with the program's main window: its other windows close first, their
// deferred deletions run, then the main window goes.
inline void CloseMainWindow(std::unique_ptr<MainWindow>& window) {
    CloseOtherWindows(window.get());
    QApplication::processEvents();
    window.reset();
}

using testing::SaveSnapshot;  // a render of a widget as <name>.png in the test output folder

// Clears a text box of a parameter dialog (by control name and index) and types the text into
// it, as from the keyboard.
void TypeInto(ParmDialogFrame& dialog, const char* name, const QString& text, int index = 0);

}  // namespace kesp::test
