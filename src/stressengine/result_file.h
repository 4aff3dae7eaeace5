// A result file of the engine, written whole under a name of its own and then given its name:
// the final name is never opened for writing, so a symbolic link that appears under it while
// the engine works is replaced, never followed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kesp::stress {

class ResultFile {
public:
    // Creates the temporary file, exclusively and never through a link, in the folder of `path`.
    explicit ResultFile(const std::filesystem::path& path);
    // A file not committed leaves nothing behind; the name keeps what it had.
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Appends `text`; false once anything failed (the temporary is then gone).
    bool Write(std::string_view text);
    // Renames the file over `path`; false when that or any earlier step failed, and then no
    // temporary file is left.
    bool Commit();

private:
    void Discard();
    std::filesystem::path path_;
    std::string temp_;
    int fd_ = -1;
    int lockFd_ = -1;
};

// `text` as the whole of the file `path`, through a ResultFile. False when it could not be written.
bool WriteResultFile(const std::filesystem::path& path, std::string_view text);

}  // namespace kesp::stress
