// Fixtures shared by the project-file tests: a scratch folder, a message-box recorder, a scripted
// file dialog and a recording main window.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/recentfiles.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "support/file_size_limit.h"

namespace kesp::testing {

namespace fs = std::filesystem;

// A new folder under the system temp directory, named with a random number, which is removed with
// all its contents when the object is destroyed.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("kesp-test-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // Owner permissions are added back first so that a test which made the folder unreadable
        // or unwritable does not block its removal; errors go into ec, so the destructor never
        // throws.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    // Gives a path inside the folder as a string, as in dir / "x.KSP"; str() ends in "/" so that
    // it can stand as a DataPath or AppPath prefix.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string str() const { return path_.string() + "/"; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads the file's bytes without line-end translation; a file that cannot be opened gives an empty
// string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces any earlier content, in binary mode, so "\n" is written as a single byte.
inline void WriteBytes(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Path of a sample file under tests/core/data in the source tree.
inline std::string DataFile(const std::string& name) {
    return std::string(KESP_SOURCE_DIR) + "/tests/core/data/" + name;
}

// Lines of a CR LF text, and back.
inline std::vector<std::string> Lines(const std::string& text) {
    // Splits only at CR LF, so a lone LF or CR stays inside a line; "a\r\nb\r\n" and "a\r\nb" both
    // give {"a", "b"}, and empty text gives no lines.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto e = text.find("\r\n", pos);
        if (e == std::string::npos) {
            out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, e - pos));
        pos = e + 2;
    }
    return out;
}

// Every line gets eol, the last one included, so Join(Lines(t)) rebuilds t whenever t is empty or
// ends in CR LF.
inline std::string Join(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + eol;
    return s;
}

struct BoxCall {
    std::string prompt;
    int buttons;
    std::string title;
};

// Records every box shown and answers from the queue. With the queue empty, it chooses by the low
// three bits of buttons: zero (an OK-only box) gives OK, and any other button set gives Cancel.
class RecordingBox : public MessageBoxService {
public:
    std::vector<BoxCall> calls;
    std::deque<int> answers;  // next answers; when empty: OK, or Cancel for a question
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        calls.push_back({prompt, buttons, title});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (buttons & 7) == 0 ? mb::AnsOK : mb::AnsCancel;
    }
    // True if any recorded prompt contains part as a substring.
    bool Saw(const std::string& part) const {
        for (const auto& c : calls)
            if (c.prompt.find(part) != std::string::npos) return true;
        return false;
    }
};

// Records each request and returns queued answers in order; an empty queue also means Cancel.
class ScriptedDialog : public FileDialogService {
public:
    std::vector<Request> requests;
    std::deque<std::optional<std::string>> answers;  // nullopt: Cancel
    std::optional<std::string> Show(const Request& r) override {
        requests.push_back(r);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Counts each host callback and keeps the edit items asked for and the last busy-pointer state,
// for tests to check.
class RecordingWindow : public MainWindowHost {
public:
    int editOptionsProject = 0, captions = 0, recentChanged = 0;
    std::vector<int> editItems;
    bool busy = false;
    void SetEditOptionsProject() override { ++editOptionsProject; }
    void UpdateCaption() override { ++captions; }
    void mnuEditItem_Click(std::int16_t index) override { editItems.push_back(index); }
    void SetBusyPointer(bool b) override { busy = b; }
    void RecentFilesChanged() override { ++recentChanged; }
};

// A project with its settings, messages and file commands, all wired to recorders.
struct Bench {
    // Members are built in declaration order, so everything that history, messages, recent and
    // commands bind to is declared above them; moving commands higher would hand it unbuilt
    // objects.
    ScratchDir dir;
    Settings settings;
    Project project;
    HistoryLog history{settings.app};
    RecordingBox box;
    Messages messages{history, &box};
    ScriptedDialog dialog;
    RecordingWindow window;
    int fileMenuWrites = 0;
    // Each write of the file menu by the recent list increments fileMenuWrites.
    RecentFileList recent{settings, [this] { ++fileMenuWrites; }};
    UserFolders folders;
    FileCommands commands{project, settings, messages, dialog, window, recent, folders};

    // Points DataPath and AppPath at the scratch folder and turns off the input screen on load,
    // then starts a new project.
    Bench() {
        settings.app.DisplayHistoryWin = 1;
        settings.app.DataPath = dir.str();
        settings.options.ShowInputScreenOnLoad = 0;
        folders.AppPath = dir.str();
        FileNew(project, settings, true, true);
    }
};

}  // namespace kesp::testing
