/*
 * Tests the path, file and small numeric helpers of the core library against a fresh scratch
 * folder for each test. The PathHelpers fixture builds a Messages object over a RecordingBox, so
 * every message box the code would show is captured as a call with its prompt, buttons and title,
 * and tests assert on those calls. Each test writes its inputs with Write, calls the helper under
 * test and then checks both the returned value and the exact boxes shown, including that none were
 * shown. The plain TEST cases at the end need no folder or messages.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/settings.h"
#include "projfile_support.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

using kesp::testing::FileSizeLimit;
using kesp::testing::ReadBytes;
using kesp::testing::RecordingBox;

class PathHelpers : public ::testing::Test {
protected:
    // Runs before each test: it fixes the box titles the tests compare against and creates an
    // empty folder for this test alone.
    void SetUp() override {
        // Tests expect the title "Error" on every box, so it is set here rather than taken from
        // whatever the default Messages text is.
        msgs.TitleError = "Error";
        msgs.TitleRangeError = "Range Error";
        // The random seed and the test name go into the folder name, so two tests, or two runs
        // with different seeds, never share a folder.
        dir = fs::temp_directory_path() /
              ("kesp_pathutil_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left at this path by an earlier run that stopped before TearDown, so
        // each test starts with an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the bytes in binary mode, so CR and LF reach the file exactly as given, and returns
    // the full path. The temporary stream is closed at the end of the statement, so the file is
    // complete before the path is returned. An existing file of that name is truncated and
    // overwritten.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // Members are built in declaration order: history needs app, and msgs needs history and box,
    // so these lines must keep this order.
    AppSettings app;
    HistoryLog history{app};
    RecordingBox box;
    Messages msgs{history, &box};
    // Set in SetUp and removed in TearDown.
    fs::path dir;
};

// One GetFileName case: strip asks for the extension to be removed, and expected is the exact
// result.
struct NameCase {
    const char* path;
    bool strip;
    const char* expected;
};

// The cases show that either separator ends a folder, mixed ones included, and that stripping cuts
// at the first dot, so "Mine.A.KSP" and "archive.old.KSP" keep only "Mine" and "archive". A name
// that begins with a dot is never stripped, even with a later dot (".hidden.KSP"). A name without
// a dot, or an empty path, comes back as given.
TEST_F(PathHelpers, GetFileNameTakesThePartAfterTheLastSeparator) {
    const NameCase cases[] = {
        {"C:\\Data\\Mine.KSP", false, "Mine.KSP"},
        {"C:\\Data\\Mine.KSP", true, "Mine"},
        {"/home/eng/projects/Mine.KSP", false, "Mine.KSP"},
        {"/home/eng/projects/Mine.KSP", true, "Mine"},
        {"C:\\Data/mixed\\Mine.A.KSP", true, "Mine"},
        {"Mine.KSP", false, "Mine.KSP"},
        {"archive.old.KSP", true, "archive"},
        {".hidden", true, ".hidden"},
        {"/data/.hidden.KSP", true, ".hidden.KSP"},
        {"noext", true, "noext"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileName(c.path, c.strip, msgs), c.expected) << c.path;
        // The overload without Messages must give the same result; no case here may show a box in
        // either form.
        EXPECT_EQ(GetFileName(c.path, c.strip), c.expected) << c.path;
    }
    EXPECT_TRUE(box.calls.empty());
}

// A path ending in a separator has no file name. The helper shows one OKOnly box naming the last
// folder with its separator ("Projects\\") and returns the whole path unchanged, whatever strip
// says.
TEST_F(PathHelpers, GetFileNameOfAFolderPathWarnsOnceAndReturnsItUnchanged) {
    EXPECT_EQ(GetFileName("C:\\Data\\Projects\\", true, msgs), "C:\\Data\\Projects\\");
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt, "Error in filename: Projects\\");
    EXPECT_EQ(box.calls[0].buttons, mb::OKOnly);
    EXPECT_EQ(box.calls[0].title, "Error");

    EXPECT_EQ(GetFileName("/home/eng/", false, msgs), "/home/eng/");
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[1].prompt, "Error in filename: eng/");

    // Without Messages the same case is silent: the box count stays at two.
    EXPECT_EQ(GetFileName("/tmp/", false), "/tmp/");
    EXPECT_EQ(box.calls.size(), 2u);
}

// An existing file or folder is valid, with or without a trailing separator. A missing path, or a
// path that goes on below a file, is only invalid and is not malformed, so no box is shown even
// with silent false.
TEST_F(PathHelpers, ValidPathAndFileExists) {
    const std::string file = Write("Mine.KSP", "KESP_104\r\n");
    const std::string folder = dir.string();
    const std::string missing = (dir / "nothing" / "here.KSP").string();

    EXPECT_TRUE(ValidPath(file, false, msgs));
    EXPECT_TRUE(ValidPath(folder, false, msgs));
    EXPECT_TRUE(ValidPath(folder + "/", false, msgs));
    EXPECT_FALSE(ValidPath(missing, false, msgs));
    EXPECT_FALSE(ValidPath(file + "/below", false, msgs));  // a file used as a folder
    EXPECT_TRUE(box.calls.empty());

    // FileExists is true only for an existing regular file: not for a folder, an empty path or a
    // wildcard pattern.
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists((dir / "*.KSP").string()));  // no pattern matching
}

// A 300-character name and an empty path are both treated as malformed. With silent true nothing
// is shown; with silent false each gives one "Invalid path: " box followed by the path, which for
// the empty path leaves nothing after the colon and blank.
TEST_F(PathHelpers, ValidPathReportsMalformedPathsUnlessSilent) {
    const std::string tooLong = dir.string() + "/" + std::string(300, 'x');
    EXPECT_FALSE(ValidPath(tooLong, true, msgs));
    EXPECT_FALSE(ValidPath("", true, msgs));
    EXPECT_TRUE(box.calls.empty());

    EXPECT_FALSE(ValidPath(tooLong, false, msgs));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt, "Invalid path: " + tooLong);
    EXPECT_EQ(box.calls[0].title, "Error");
    EXPECT_FALSE(ValidPath("", false, msgs));
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[1].prompt, "Invalid path: ");
}

// Every line end in the source, CR LF, lone LF or lone CR, becomes CR LF, and a last line without
// an end gets one. Empty lines count as lines: "a\r\n\r\n\nb" is a, empty, empty, b. An empty
// source gives an empty target.
TEST_F(PathHelpers, CopyTextFileWritesEveryLineWithCrLf) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"last line without end", "one\r\ntwo", "one\r\ntwo\r\n"},
        {"already CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"LF and lone CR", "a\nb\rc\n", "a\r\nb\r\nc\r\n"},
        {"blank lines kept", "a\r\n\r\n\nb", "a\r\n\r\n\r\nb\r\n"},
        {"empty file", "", ""},
        {"text with commas and quotes", "x, \"y\"\n", "x, \"y\"\r\n"},
    };
    for (const auto& c : cases) {
        // The same source and target names are reused, so each case overwrites the previous case's
        // files.
        const std::string src = Write("src.txt", c.in);
        const std::string dst = (dir / "dst.txt").string();
        EXPECT_TRUE(CopyTextFile(src, dst, msgs)) << c.what;
        EXPECT_EQ(ReadBytes(dst), c.out) << c.what;
    }
    EXPECT_TRUE(box.calls.empty());
    // No file named after the target with ".copy~" may stay once a copy succeeds.
    EXPECT_FALSE(fs::exists(dir / "dst.txt.copy~"));
}

// Source and target are the same file: the result must be the converted text, not an empty or
// shortened file.
TEST_F(PathHelpers, CopyTextFileOntoItselfKeepsTheText) {
    const std::string p = Write("same.txt", "a\nb");
    EXPECT_TRUE(CopyTextFile(p, p, msgs));
    EXPECT_EQ(ReadBytes(p), "a\r\nb\r\n");
}

// A missing source gives "Requested File not found: " and the path, and the existing target keeps
// its old bytes.
TEST_F(PathHelpers, CopyTextFileFailuresShowTheirMessageAndKeepTheTarget) {
    const std::string missing = (dir / "missing.txt").string();
    const std::string dst = Write("dst.txt", "old\r\n");
    EXPECT_FALSE(CopyTextFile(missing, dst, msgs));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt, "Requested File not found: " + missing);
    EXPECT_EQ(box.calls[0].title, "Error");
    EXPECT_EQ(ReadBytes(dst), "old\r\n");

    // The target's folder does not exist.
    const std::string src = Write("src.txt", "new\n");
    // A target in a missing folder gives the TMP file message with the reason in brackets naming
    // the folder that does not exist.
    const std::string badTarget = (dir / "no_such_folder" / "out.txt").string();
    EXPECT_FALSE(CopyTextFile(src, badTarget, msgs));
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[1].prompt, "File I/O problem with TMP file: " + badTarget + " (The folder " +
                                       (dir / "no_such_folder").string() + " does not exist)");

    // The target is a folder: nothing is replaced and no temporary file stays behind.
    fs::create_directory(dir / "folder");
    // A folder as the target is refused: it stays a folder, no ".copy~" file is left beside it,
    // and the reason says the path is a folder.
    EXPECT_FALSE(CopyTextFile(src, (dir / "folder").string(), msgs));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(fs::exists(dir / "folder.copy~"));
    ASSERT_EQ(box.calls.size(), 3u);
    EXPECT_EQ(box.calls[2].prompt, "File I/O problem with TMP file: " + (dir / "folder").string() +
                                       " (Path/File access error: " + (dir / "folder").string() + " is a folder)");
}

// A copy that cannot be written keeps the message's words and adds why, also where permissions
// do not bind (a full disk, a folder that is a file) and where they do (a read-only folder).
TEST_F(PathHelpers, CopyTextFileSaysWhyTheCopyFailed) {
    // All three cases copy the same nine-byte source; the two in the data folder aim at the same
    // target name, so each case must leave the folder empty for the next.
    const std::string src = Write("Shipped.KSP", "KESP_104\n");
    fs::create_directory(dir / "data");
    const std::string inData = (dir / "data" / "Shipped.KSP").string();
    const struct {
        const char* name;
        std::string target;
        std::string reason;
        bool diskFull;
        bool readOnly;  // the data folder may not be written to
    } cases[] = {
        {"disk full", inData, "Disk full: " + inData, true, false},
        {"folder is a file", src + "/Shipped.KSP", "The folder " + src + " does not exist", false, false},
        {"read-only folder", inData,
         "Permission denied: the folder " + (dir / "data").string() + " may not be written to", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The superuser may write into a folder without write permission, so that case could not
        // fail and is skipped.
        if (c.readOnly && ::geteuid() == 0) continue;  // permissions do not bind the superuser
        // Each case counts its own boxes, so the calls of earlier cases are dropped.
        box.calls.clear();
        // Owner read and execute only: files in the folder can be listed and opened but none can
        // be created.
        if (c.readOnly) fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
        bool copied = true;
        {
            // The limit exists only inside this block, so the permission reset and the checks that
            // follow run without it.
            std::optional<FileSizeLimit> full;
            if (c.diskFull) full.emplace(4);
            copied = CopyTextFile(src, c.target, msgs);
        }
        // Write permission comes back before any ASSERT can leave the loop, so TearDown can still
        // remove the folder and later cases can write into it.
        fs::permissions(dir / "data", fs::perms::owner_all);
        EXPECT_FALSE(copied);
        ASSERT_EQ(box.calls.size(), 1u);
        // Every reason is added in brackets after the same fixed words and the target path.
        EXPECT_EQ(box.calls[0].prompt, "File I/O problem with TMP file: " + c.target + " (" + c.reason + ")");
        // A failed copy leaves no target at all, not a partial one.
        EXPECT_FALSE(fs::exists(c.target));
        EXPECT_TRUE(fs::is_empty(dir / "data")) << "no temporary file left";
    }
}

// A missing separator is added as '/', a trailing backslash is replaced by '/' while inner
// backslashes stay ("C:\\KESP\\" gives "C:\\KESP/"), and an empty path stays empty instead of
// becoming "/". ToNativeSeparators turns every backslash into '/'.
TEST(PathSeparators, FoldersEndInOneSeparator) {
    EXPECT_EQ(WithTrailingSeparator("/home/eng/KESP"), "/home/eng/KESP/");
    EXPECT_EQ(WithTrailingSeparator("/home/eng/KESP/"), "/home/eng/KESP/");
    EXPECT_EQ(WithTrailingSeparator("C:\\KESP\\"), "C:\\KESP/");
    EXPECT_EQ(WithTrailingSeparator(""), "");
    EXPECT_EQ(ToNativeSeparators("C:\\Data\\Mine.KSP"), "C:/Data/Mine.KSP");
    EXPECT_TRUE(IsPathSeparator('/'));
    EXPECT_TRUE(IsPathSeparator('\\'));
    EXPECT_FALSE(IsPathSeparator(':'));
}

// Log10(0) gives 1, not minus infinity, and a negative value throws RuntimeError number 5 instead
// of returning a result.
TEST(NumericHelpers, LogarithmMinimaMaximaAndSwap) {
    EXPECT_EQ(Log10(1000), 3);
    EXPECT_EQ(Log10(0), 1);
    EXPECT_EQ(Log10(1), 0);
    EXPECT_NEAR(Log10(2), 0.30102999566398120, 1e-15);
    try {
        Log10(-1);
        ADD_FAILURE() << "no error for a negative value";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }

    EXPECT_EQ(MaxSingle(1.5f, -2.0f), 1.5f);
    EXPECT_EQ(MaxSingle(-3.0f, -2.0f), -2.0f);
    EXPECT_EQ(GreaterSingle(0.25f, 0.5f), 0.5f);
    EXPECT_EQ(MinLong(-5, 3), -5);
    EXPECT_EQ(MaxLong(-5, 3), 3);
    // The smallest and largest 32-bit values are compared without overflow.
    EXPECT_EQ(MinLong(INT32_MIN, INT32_MAX), INT32_MIN);

    // Swap works on ints and on strings alike.
    int a = 1, b = 2;
    Swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    std::string s = "x", t = "y";
    Swap(s, t);
    EXPECT_EQ(s + t, "yx");
}

// A value with the high bit set names a system colour, and its index is the remaining low bits:
// 0x80000005 gives 5. A plain colour value, and zero, are not system colours.
TEST(SystemColours, HighBitNamesASystemColour) {
    EXPECT_TRUE(IsSystemColor(0x80000005u));
    EXPECT_EQ(SystemColorIndex(0x80000005u), 5u);
    EXPECT_FALSE(IsSystemColor(0xFF0000u));
    EXPECT_FALSE(IsSystemColor(0));
}

}  // namespace
