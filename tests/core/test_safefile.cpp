// The temporaries a killed save leaves behind: which of them the next save or start-up removes;
// what a write does with a link under the name it writes; the checks before a write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <system_error>

#include "core/safefile.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// A file of the given name, last changed `ageSeconds` ago.
void Leave(const std::string& path, int ageSeconds) {
    WriteBytes(path, "half a project");
    const timespec now{std::time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {now, now};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::set<std::string> Names(const ScratchDir& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
}

TEST(TempFileNames, OnlyTheWritersOwnNaming) {
    const struct {
        const char* name;
        bool own;
    } cases[] = {
        {".kesp0a9zqx.tmp", true},   {".kespabcdef.tmp", true},  {".kesp0a9zq.tmp", false},
        {".kesp0a9zqxx.tmp", false}, {".kespABCDEF.tmp", false}, {"kesp0a9zqx.tmp", false},
        {".kesp0a9zqx.tmp~", false}, {".kesp0a9-qx.tmp", false}, {".kesp0a9zqx.TMP", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOwnTempFileName(c.name), c.own) << c.name;
}

// Of the files below only the old, unlocked regular files of the writer's naming go.
TEST(StaleTempFiles, OnlyOldUnusedFilesOfOurNamingGo) {
    ScratchDir dir;
    Leave(dir / ".kespold001.tmp", 3600);
    Leave(dir / ".kespold002.tmp", 86400);
    Leave(dir / ".kespnew001.tmp", 0);     // younger than this process: another run's
    Leave(dir / ".kesplock01.tmp", 3600);  // a writer holds it
    Leave(dir / ".kespold01.tmp", 3600);   // not our naming
    Leave(dir / "project.KSP", 3600);
    fs::create_directory(dir / ".kespdir001.tmp");
    fs::create_symlink(dir / "project.KSP", dir / ".kesplink01.tmp");
    const int held = ::open((dir / ".kesplock01.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(RemoveStaleTempFiles(dir.str()), 2);
    ::close(held);
    EXPECT_EQ(Names(dir), (std::set<std::string>{".kespnew001.tmp", ".kesplock01.tmp", ".kespold01.tmp", "project.KSP",
                                                 ".kespdir001.tmp", ".kesplink01.tmp"}));
    EXPECT_EQ(ReadBytes(dir / "project.KSP"), "half a project");
}

// A save into a folder clears what killed saves left there, and leaves nothing of its own.
TEST(StaleTempFiles, ASaveClearsItsFolder) {
    ScratchDir dir;
    for (int i = 0; i < 80; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, ".kespk%05d.tmp", i);
        Leave(dir / name, 600);
    }
    WriteFileReplacing(dir / "A.KSP", "KESP_104\r\n");
    EXPECT_EQ(Names(dir), std::set<std::string>{"A.KSP"});
}

// A name the program made: whatever link lies under it is replaced by the new file, and the file
// or folder the link led to stays as it was. (A name the user chose keeps its link: see the save
// cases of the project file.)
TEST(ProgramMadeNames, ALinkUnderTheNameIsReplacedNeverFollowed) {
    const struct {
        const char* name;
        void (*make)(const ScratchDir& d);  // the link at d/"Results.csv"
    } cases[] = {
        {"to a file", [](const ScratchDir& d) { fs::create_symlink(d / "keep/important.KSP", d / "Results.csv"); }},
        {"to a link to a file",
         [](const ScratchDir& d) {
             fs::create_symlink(d / "keep/important.KSP", d / "keep/second");
             fs::create_symlink(d / "keep/second", d / "Results.csv");
         }},
        {"dangling", [](const ScratchDir& d) { fs::create_symlink(d / "keep/new.KSP", d / "Results.csv"); }},
        {"to a folder", [](const ScratchDir& d) { fs::create_symlink(d / "keep", d / "Results.csv"); }},
        {"to itself", [](const ScratchDir& d) { fs::create_symlink("Results.csv", d / "Results.csv"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir d;
        fs::create_directory(d / "keep");
        WriteBytes(d / "keep/important.KSP", "the user's project");
        c.make(d);
        ASSERT_NO_THROW(CheckWritable(d / "Results.csv", NameOrigin::ProgramMade));
        WriteFileReplacing(d / "Results.csv", "ID,Mine\r\n", FileSync::EachFile, NameOrigin::ProgramMade);
        EXPECT_FALSE(fs::is_symlink(d / "Results.csv"));
        EXPECT_EQ(ReadBytes(d / "Results.csv"), "ID,Mine\r\n");
        EXPECT_EQ(ReadBytes(d / "keep/important.KSP"), "the user's project");
        EXPECT_FALSE(fs::exists(d / "keep/new.KSP"));
        std::set<std::string> kept;
        for (const auto& e : fs::directory_iterator(d / "keep")) kept.insert(e.path().filename().string());
        EXPECT_EQ(kept.count("important.KSP"), 1u);
        EXPECT_EQ(kept.size(), std::string(c.name) == "to a link to a file" ? 2u : 1u);
    }
}

// What stops a write is found before it: the check refuses as the write would, naming the file or
// the folder and what is wrong, and the write then leaves everything as it was.
TEST(CheckWritable, RefusesWhatTheWriteWouldRefuseAndSaysWhy) {
    const struct {
        const char* name;
        std::string (*make)(const ScratchDir& d);  // the path to write
        NameOrigin origin;
        int number;
        std::string (*says)(const ScratchDir& d);
    } cases[] = {
        {"folder missing", [](const ScratchDir& d) { return d / "gone/Results.csv"; }, NameOrigin::ProgramMade, 53,
         [](const ScratchDir& d) { return "The folder " + (d / "gone") + " does not exist"; }},
        {"a folder under the name",
         [](const ScratchDir& d) {
             fs::create_directory(d / "Results.csv");
             return d / "Results.csv";
         },
         NameOrigin::ProgramMade, 75,
         [](const ScratchDir& d) { return "Path/File access error: " + (d / "Results.csv") + " is a folder"; }},
        {"a loop of links under a chosen name",
         [](const ScratchDir& d) {
             fs::create_symlink("b.KSP", d / "a.KSP");
             fs::create_symlink("a.KSP", d / "b.KSP");
             return d / "a.KSP";
         },
         NameOrigin::UserChosen, 75,
         [](const ScratchDir& d) {
             return "Path/File access error: " + (d / "a.KSP") + " leads into a loop of symbolic links";
         }},
        {"its folder a loop of links",
         [](const ScratchDir& d) {
             fs::create_symlink("loop", d / "loop");
             return d / "loop/Results.csv";
         },
         NameOrigin::ProgramMade, 75,
         [](const ScratchDir& d) {
             return "Path/File access error: " + (d / "loop") + " leads into a loop of symbolic links";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir d;
        const std::string path = c.make(d);
        const auto before = Names(d);
        for (bool write : {false, true}) {
            try {
                if (write) WriteFileReplacing(path, "text", FileSync::EachFile, c.origin);
                else CheckWritable(path, c.origin);
                ADD_FAILURE() << (write ? "written" : "not refused");
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.Number(), c.number);
                EXPECT_EQ(e.Description(), c.says(d));
            }
        }
        EXPECT_EQ(Names(d), before);
    }
}

// A folder that may not be written to is refused by the check, naming it.
TEST(CheckWritable, RefusesAFolderThatMayNotBeWrittenTo) {
    ScratchDir d;
    fs::create_directory(d / "locked");
    fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    if (::access((d / "locked").c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    try {
        CheckWritable(d / "locked/Results.csv", NameOrigin::ProgramMade);
        FAIL() << "not refused";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 70);
        EXPECT_EQ(e.Description(), "Permission denied: the folder " + (d / "locked") + " may not be written to");
    }
}

}  // namespace

// The lock of a set of files: one holder at a time, no file left once released, and a lock file
// that a killed holder left is free, taken over and then removed.
TEST(LockFile, OneHolderAtATimeAndNothingLeftAfterwards) {
    ScratchDir dir;
    const std::string path = dir / OwnLockFileName("North");
    EXPECT_EQ(OwnLockFileName("North"), ".kesp-North.lock");
    {
        LockFile first(path), second(path);
        ASSERT_TRUE(first.TryLock());
        EXPECT_TRUE(first.TryLock());  // held already
        EXPECT_FALSE(second.TryLock());
        EXPECT_TRUE(fs::exists(path));
        first.Release();
        EXPECT_FALSE(fs::exists(path));
        ASSERT_TRUE(second.TryLock());
        EXPECT_FALSE(first.TryLock());
    }
    EXPECT_EQ(Names(dir), std::set<std::string>{});

    // Left by a killed holder: no lock on it any more.
    WriteBytes(path, "");
    {
        LockFile taker(path);
        EXPECT_TRUE(taker.TryLock());
    }
    EXPECT_FALSE(fs::exists(path));
}

// A link under the lock's name is replaced, never followed; a folder there is refused by name.
TEST(LockFile, ALinkIsReplacedAndAFolderRefused) {
    ScratchDir dir;
    WriteBytes(dir / "project.KSP", "the user's project");
    const std::string path = dir / ".kesp-North.lock";
    fs::create_symlink(dir / "project.KSP", path);
    {
        LockFile lock(path);
        ASSERT_TRUE(lock.TryLock());
        EXPECT_FALSE(fs::is_symlink(path));
    }
    EXPECT_EQ(ReadBytes(dir / "project.KSP"), "the user's project");
    EXPECT_EQ(Names(dir), std::set<std::string>{"project.KSP"});

    fs::create_directory(path);
    LockFile lock(path);
    try {
        lock.TryLock();
        ADD_FAILURE() << "a folder was taken for a lock file";
    } catch (const RuntimeError& e) {
        EXPECT_NE(e.Description().find(path + " is a folder"), std::string::npos) << e.Description();
    }
}

TEST(LockFileNames, OnlyTheProgramsOwnNaming) {
    const struct {
        const char* name;
        bool own;
    } cases[] = {
        {".kesp-North.lock", true}, {".kesp-Mine_A-2.lock", true}, {".kesp-.lock", false},
        {"kesp-North.lock", false}, {".kesp-No rth.lock", false},  {".kesp-North.lock~", false},
        {".kesp-a.b.lock", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOwnLockFileName(c.name), c.own) << c.name;
}

// The sweep takes the lock files no run holds, whatever their age, beside the old temporaries; a
// held lock file and a young temporary stay.
TEST(StaleTempFiles, LockFilesNobodyHoldsGoAHeldOneStays) {
    ScratchDir dir;
    Leave(dir / ".kesp-Killed.lock", 0);
    Leave(dir / ".kesp-Running.lock", 0);
    Leave(dir / ".kespmin002.tmp", 120);
    Leave(dir / ".kespnew002.tmp", 0);
    LockFile running(dir / ".kesp-Running.lock");
    ASSERT_TRUE(running.TryLock());
    EXPECT_EQ(RemoveStaleTempFiles(dir.str()), 2);
    EXPECT_EQ(Names(dir), (std::set<std::string>{".kesp-Running.lock", ".kespnew002.tmp"}));
}
