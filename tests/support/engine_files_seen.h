// What an engine run left under the names of its results, in words a test compares: for the
// tests of the engine's write failures, run in a child process (unprivileged_child.h), whose
// folder has a name of its own.
#pragma once

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kesp::testing {

// `text` with every `folder` written "<F>".
inline std::string WithFolderAsF(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.replace(at, folder.size(), "<F>");
    return text;
}

// Each result name beside `in2` ("pm1 absent", "dat empty", "pm2 folder", "out written"), then
// the log's last line ("log: ...", "log: none" when there is no log text), and "temporary left"
// when a temporary file of the program's naming stays in the folder.
inline std::string EngineFilesSeen(const std::filesystem::path& in2) {
    namespace fs = std::filesystem;
    std::string seen;
    for (const char* ext : {".pm1", ".dat", ".pm2", ".out"}) {
        const fs::path p = fs::path(in2).replace_extension(ext);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        const char* what = !fs::exists(st)             ? "absent"
                           : fs::is_directory(st)      ? "folder"
                           : fs::file_size(p, ec) == 0 ? "empty"
                                                       : "written";
        seen += std::string(ext + 1) + " " + what + ", ";
    }
    std::ifstream log(fs::path(in2).replace_extension(".out"), std::ios::binary);
    std::string line, last;
    while (std::getline(log, line))
        if (!line.empty()) last = line;
    if (!last.empty() && last.back() == '\r') last.pop_back();
    seen += "log: " + (last.empty() ? std::string("none") : last);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(in2.parent_path(), ec))
        if (e.path().extension() == ".tmp") seen += ", temporary left";
    return WithFolderAsF(seen, in2.parent_path().string());
}

// A fresh folder of the calling user under the system's temporary folder (a child that became
// "nobody" cannot write the test output folder), removed with what it holds when this ends.
class OwnTempFolder {
public:
    OwnTempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "kesp-engine-XXXXXX").string();
        if (::mkdtemp(name.data())) path_ = name;
    }
    ~OwnTempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    OwnTempFolder(const OwnTempFolder&) = delete;
    OwnTempFolder& operator=(const OwnTempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Makes the folder read-only: no name in it can be made, removed or renamed.
    void MakeReadOnly() const {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }

private:
    std::filesystem::path path_;
};

}  // namespace kesp::testing
