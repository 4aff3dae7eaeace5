// A result file of the engine, written whole under a name of its own and then given its name:
// the final name is never opened for writing, so a symbolic link that appears under it while
// the engine works is replaced, never followed.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kesp::stress {

// The extensions of the files an engine call writes beside its input: the results and the log.
inline constexpr std::array<const char*, 4> kResultFileExtensions = {".pm1", ".dat", ".pm2", ".out"};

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
    // After a failure: the file and why it was not written (FileProblem).
    std::string Problem() const;

private:
    void Fail(int error);
    void Discard();
    std::filesystem::path path_;
    std::string temp_;
    int fd_ = -1;
    int lockFd_ = -1;
    int error_ = 0;  // the system's error number of the first failure
};

// `text` as the whole of the file `path`, through a ResultFile. False when it could not be
// written; `problem`, when given, then names the file and says why.
bool WriteResultFile(const std::filesystem::path& path, std::string_view text, std::string* problem = nullptr);

// Why a file operation on `path` failed with the system's error number `error`, in words:
// "the disk is full", "it is a folder", "the folder /x may not be written to", ...
std::string FileFailureReason(const std::filesystem::path& path, int error);
// "<path> (<reason>)".
std::string FileProblem(const std::filesystem::path& path, int error);

// Removes the results and the log of an earlier call beside the input `in2` (its base name with
// kResultFileExtensions), so that none of them can be taken for this call's. A name that holds
// a folder is left alone; a file that cannot be removed (its folder may not be written to) is
// emptied in place when it is a file of its own (a regular file of one link, never through a
// link). False when a name stays in the way or a file could not be removed: `problem` then
// names it and says why, and whether it was emptied or is still there.
bool RemoveEarlierResults(const std::filesystem::path& in2, std::string& problem);

}  // namespace kesp::stress
