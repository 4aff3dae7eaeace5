// An engine call whose results cannot be written: a file-size limit, a read-only folder, a folder
// under a result's name or the log's. The call fails with code 41, its log (where it can be
// written) and its detail name the file and the reason, and no result of an earlier call is left
// to be read as this call's. Each case runs in a child process of its own, as a user whom file
// permissions bind.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "section_fixture.h"
#include "stressengine/pimozub.h"
#include "stressengine/result_file.h"
#include "support/engine_files_seen.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_child.h"

using namespace kesp;
using namespace kesp::stress;
using namespace kesp::stress::test;
using namespace kesp::testing;
namespace fs = std::filesystem;

namespace {

struct WriteFailureCase {
    const char* name;
    bool earlierRun;                         // a successful call first, whose four files are there
    std::function<void(const OwnTempFolder&, const fs::path& in2)> obstacle;
    long sizeLimit;                          // bytes a file may grow to during the call; 0 for none
    std::string detail, files;               // "<F>" for the folder
};

const WriteFailureCase kCases[] = {
    {"file-size limit", true, nullptr, 4096,
     "<F>/run.dat (the file-size limit was reached)",
     "pm1 absent, dat absent, pm2 absent, out written, "
     "log: Result 41: A result file could not be written: <F>/run.dat (the file-size limit was reached)"},
    // The earlier results can be neither removed nor replaced: emptied, so that none stays a
    // result; nothing is solved, and the log cannot be written either.
    {"read-only folder, earlier results", true, [](const OwnTempFolder& f, const fs::path&) { f.MakeReadOnly(); }, 0,
     "the earlier run's result <F>/run.pm1 could not be removed (the folder <F> may not be written to), so the "
     "earlier results were emptied; the log could not be written either: <F>/run.out (the folder <F> may not be "
     "written to)",
     "pm1 empty, dat empty, pm2 empty, out empty, log: none"},
    {"read-only folder", false, [](const OwnTempFolder& f, const fs::path&) { f.MakeReadOnly(); }, 0,
     "<F>/run.pm1 (the folder <F> may not be written to); the log could not be written either: <F>/run.out (the "
     "folder <F> may not be written to)",
     "pm1 absent, dat absent, pm2 absent, out absent, log: none"},
    // A folder is never removed, even an empty one; nothing is solved.
    {"a result name that is a folder", true,
     [](const OwnTempFolder&, const fs::path& in2) {
         fs::remove(fs::path(in2).replace_extension(".pm1"));
         fs::create_directory(fs::path(in2).replace_extension(".pm1"));
     }, 0,
     "<F>/run.pm1 (it is a folder)",
     "pm1 folder, dat absent, pm2 absent, out written, "
     "log: Result 41: A result file could not be written: <F>/run.pm1 (it is a folder)"},
    {"the log's name a folder", true,
     [](const OwnTempFolder&, const fs::path& in2) {
         fs::remove(fs::path(in2).replace_extension(".out"));
         fs::create_directories(fs::path(in2).replace_extension(".out") / "kept");
     }, 0,
     "the log <F>/run.out (it is a folder)",
     "pm1 absent, dat absent, pm2 absent, out folder, log: none"},
};

TEST(EngineWriteFailures, TheFileAndTheReasonAreNamedAndNoEarlierResultStays) {
    for (const WriteFailureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> seen = RunInUnprivilegedChild([&c] {
            const OwnTempFolder folder;
            const fs::path in2 = folder.path() / "run.in2";
            WriteFile(in2, In2Text(GobSolidInput(100, 10)));
            if (c.earlierRun && PIMOZub(in2.string()) != 0) return std::string("(the earlier call failed)");
            if (c.obstacle) c.obstacle(folder, in2);
            std::string detail;
            std::uint16_t code = 0;
            {
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit > 0) limit.emplace(static_cast<rlim_t>(c.sizeLimit));
                code = PIMOZub(in2.string(), &detail);
            }
            return std::to_string(code) + "\n" + WithFolderAsF(detail, folder.path().string()) + "\n" +
                   EngineFilesSeen(in2);
        });
        if (!seen) GTEST_SKIP() << "the superuser's child could not become another user";
        EXPECT_EQ(*seen, "41\n" + c.detail + "\n" + c.files);
    }
}

// The reasons in words, for the failures a test cannot bring about (a full disk, a read-only
// file system).
TEST(EngineWriteFailures, EachReasonInWords) {
    const struct {
        int error;
        const char* said;
    } reasons[] = {
        {ENOSPC, "/x/run.dat (the disk is full)"},
        {EDQUOT, "/x/run.dat (the disk quota is used up)"},
        {EFBIG, "/x/run.dat (the file-size limit was reached)"},
        {EACCES, "/x/run.dat (the folder /x may not be written to)"},
        {EROFS, "/x/run.dat (the folder /x is on a read-only file system)"},
        {EISDIR, "/x/run.dat (it is a folder)"},
        {ENOENT, "/x/run.dat (the folder /x does not exist)"},
        {EIO, "/x/run.dat (the device reported an input/output error)"},
    };
    for (const auto& r : reasons) EXPECT_EQ(FileProblem("/x/run.dat", r.error), r.said) << r.error;
    EXPECT_EQ(FileProblem("run.dat", EACCES), "run.dat (the folder . may not be written to)");
}

}  // namespace
