// The temporaries a killed save leaves behind: which of them the next save or start-up removes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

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

}  // namespace
