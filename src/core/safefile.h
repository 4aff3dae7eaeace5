// Writing a whole file so that neither a failure, a power cut nor a second writer at the same
// moment can leave it torn, the lock that keeps read-modify-write cycles of one file apart, and
// opening a file to read so that a path that is not a file can neither stall nor flood a reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/messages.h"

namespace kesp {

// Who named the file a write goes to, which decides what a symbolic link at that name means.
// UserChosen: the user picked the name (a file dialog, a project opened or saved): a link there
// is the user's own, so it is kept and the file it points at is written, also when that file does
// not exist yet. ProgramMade: the program made the name itself (beside a file the user chose, in
// its data or temporary folder, from the cells of a case file): a link there was put by someone
// else and is never followed; the new file replaces the link, and the file it pointed at stays
// as it was.
enum class NameOrigin { UserChosen, ProgramMade };

// Writes `text` to `path`: a new file with a short unique name, created exclusively in the same
// folder, is written, synced and renamed over the target, and the folder is synced after the
// rename. The target is `path`, or for a UserChosen name the file its links lead to. The
// permissions of a file that is replaced are kept. Throws RuntimeError whose description names
// the file or the folder that failed (a missing folder is error 53, which the error handler offers
// to retry); the old file is then as it was and no temporary file is left behind.
//
// With FileSync::Deferred the file and its folder are not synced: the replacement is still whole
// (a failure or a crash of the program leaves the old file), but it lasts across a power cut only
// after a later SyncFileSystemOf. For writers of many files in a row, which sync once at the end.
enum class FileSync { EachFile, Deferred };
void WriteFileReplacing(const std::string& path, const std::string& text, FileSync sync = FileSync::EachFile,
                        NameOrigin origin = NameOrigin::UserChosen);

// WriteFileReplacing for a writer that has its text in pieces (a download streamed as it
// arrives): the temporary is made when the object is, each Write appends to it, and Commit puts
// it in place of the target. The final name is never opened for writing, so a link that appears
// under a ProgramMade name while the file is written is replaced by the rename, never followed.
// A file that is never committed (a failure, an abandoned download) leaves no temporary behind
// and the target as it was.
class ReplacingFile {
public:
    // Looks at the target and makes the temporary; throws as WriteFileReplacing does.
    explicit ReplacingFile(const std::string& path, FileSync sync = FileSync::EachFile,
                           NameOrigin origin = NameOrigin::UserChosen);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Appends `size` bytes. Throws RuntimeError naming the target when they cannot be written;
    // the temporary is then gone and the object is spent.
    void Write(const char* data, std::size_t size);
    // Syncs the file (FileSync::EachFile), renames it over the target and syncs the folder.
    // Throws as WriteFileReplacing does; the target is then as it was unless only the folder's
    // sync failed.
    void Commit();
    // The file the commit replaces.
    const std::string& Target() const { return target_; }

private:
    void Discard();
    std::string target_, dir_, temp_;
    int fd_ = -1, lockFd_ = -1;
    FileSync sync_;
    bool replacing_ = false;
    unsigned permissions_ = 0;  // of the file replaced, kept
};

// Throws the RuntimeError WriteFileReplacing would throw before it writes a byte to `path`: the
// folder is missing or may not be written to, the name is a folder, the file is read-only. A
// writer that has much to compute before it writes asks first, so that nothing is lost at the end.
void CheckWritable(const std::string& path, NameOrigin origin);

// The refusal of a file that the program's own reader of it would refuse as too large, made
// before anything is written: RuntimeError 75 naming `path`, the `size` the file would have and
// the reader's bound `maxBytes`. So the program never writes a file it will not read again.
RuntimeError TooLargeToReadBack(const std::string& path, std::uint64_t size, std::uint64_t maxBytes);
// Throws TooLargeToReadBack when `size` is above `maxBytes`.
void RefuseLargerThanReader(const std::string& path, std::uint64_t size, std::uint64_t maxBytes);

// True for a name of this writer's temporaries: ".kesp", six of a-z and 0-9, ".tmp".
bool IsOwnTempFileName(std::string_view name);

// True for a name of a LockFile the program makes for a set of files of one base name:
// ".kesp-", the base name (letters, digits, "-" and "_"), ".lock".
bool IsOwnLockFileName(std::string_view name);
// The name of that lock file for `baseName`, which must be of those characters.
std::string OwnLockFileName(std::string_view baseName);

// Removes from `folder` what writes and runs killed half-way left behind: the temporaries of
// WriteFileReplacing (files of exactly that naming, of this user, last changed before this process
// started or over a minute ago, and not locked by a writer: each writer holds its temporary locked
// until it has its final name) and the lock files of OwnLockFileName that no run holds. Anything
// else, folders and links included, stays. Returns how many went. Every WriteFileReplacing with
// FileSync::EachFile does it for its own folder first.
int RemoveStaleTempFiles(const std::string& folder);

// An exclusive lock that one process at a time holds through a lock file: the file is made under
// `path` when it is taken and removed when it is released, so a released lock leaves no file.
// The lock of a holder that was killed is free (the system drops it with the process); its file
// is taken over by the next holder, or removed by RemoveStaleTempFiles. A link or anything but a
// file under the name is never followed: a link is replaced, anything else refused.
class LockFile {
public:
    explicit LockFile(std::string path) : path_(std::move(path)) {}
    ~LockFile() { Release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One attempt, without waiting: true when the lock is now held (also when it already was),
    // false when another holder has it. Throws RuntimeError naming the lock file (or its folder)
    // and the reason when it cannot be made.
    bool TryLock();
    // Removes the file and gives the lock up; nothing when not held.
    void Release();
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// Writes out everything written so far to the file system that holds `folder`. Throws
// RuntimeError naming the folder when that fails.
void SyncFileSystemOf(const std::string& folder);

// The file a write to `path` reaches: for a UserChosen name `path` with its symbolic links
// followed, also a dangling last one; for a ProgramMade name `path` itself. Throws RuntimeError
// naming `path` for a loop of links.
std::string WriteTargetOf(const std::string& path, NameOrigin origin = NameOrigin::UserChosen);

// Holds an exclusive advisory lock on the folder of `path` while it lives, so that the
// read-modify-write cycles of cooperating writers of a file in that folder follow one another.
// Where the folder cannot be locked, the object holds nothing.
class FolderLock {
public:
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A file opened to read. Only a regular file is opened (symbolic links are followed): a folder,
// a named pipe, a device or a socket is refused before it is opened, and the open itself never
// waits, so a pipe put in a file's place between the look and the open is refused too. A file
// larger than `maxBytes` is refused at the open, and a read that finds it has grown beyond that
// fails. Every refusal is a RuntimeError whose description names the file and what is wrong:
// 53 missing, 70 denied, 75 not a file (it says what it is instead) or larger than the reader
// takes.
class ReadableFile {
public:
    ReadableFile(const std::string& path, std::uint64_t maxBytes);
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&&) = delete;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
    std::uint64_t maxBytes_;
    std::uint64_t done_ = 0;
};

// The whole of a regular file of at most `maxBytes`, refused as ReadableFile says.
std::string ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace kesp
