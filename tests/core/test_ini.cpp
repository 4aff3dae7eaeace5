/*
 * Tests the INI text model and the file functions around it. IniDocument parses text, Get and Has
 * look keys up by section, and Set rewrites the text in place. WriteIniValue, ReadIniValue and
 * LoadIniDocument work on a real file in a temporary folder. The reading and writing cases are
 * parameter tables, with one input text per row and its expected lookup or rewritten text. The
 * file tests use IniFileTest, which gives each test an empty folder of its own, and several of
 * them count the folder's entries to show that a failed or finished write leaves only the one
 * file. The last test runs several writer threads on one file at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "projfile_support.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

using kesp::testing::ReadBytes;
using kesp::testing::WriteBytes;

class IniFileTest : public ::testing::Test {
protected:
    // The folder name joins the suite name, the test name and a random number, so each test gets
    // its own folder. Any folder left under the same name is removed before it is created again,
    // so each test starts empty.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A random part keeps parallel runs of other build trees apart.
        dir_ = fs::temp_directory_path() / (std::string("kesp_ini_") + info->test_suite_name() + "_" + info->name() +
                                            "_" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The owner rights of KESP.INI come back first, so the read-only mode that
    // ReadOnlyFileStaysUnchanged sets does not hinder removal. The error_code overloads keep
    // teardown from throwing when the file or the folder is already gone.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "KESP.INI", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    // Other names resolve in the same folder, for example Path("real.INI") as the target of the
    // link test.
    std::string Path(const std::string& name = "KESP.INI") const { return (dir_ / name).string(); }

    fs::path dir_;
};

// ---- reading

struct GetCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
    // Has must give this flag. It tells "Key=" (present, empty) apart from a missing key, which
    // Get alone cannot do because both give "".
    bool present;
};

class IniGet : public ::testing::TestWithParam<GetCase> {};

// Both lookups run on the same document. The rows show that section and key match regardless of
// case and of blanks around them, on either side.
TEST_P(IniGet, FindsKeyIgnoringCaseAndBlanks) {
    const auto& c = GetParam();
    const IniDocument doc(c.text);
    EXPECT_EQ(doc.Get(c.section, c.key), c.expected);
    EXPECT_EQ(doc.Has(c.section, c.key), c.present);
}

// The rows cover CRLF and LF endings, trimmed names and values, and keys before any section that
// belong to no section. They also cover a duplicate key where the first wins, a value that keeps
// its later '=' signs, a line without '=' that is no key, and a last line without an ending that
// is still read.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniGet,
    ::testing::Values(GetCase{"[Settings]\r\nDataPath=/x/\r\n", "Settings", "DataPath", "/x/", true},
                      GetCase{"[Settings]\r\nDataPath=/x/\r\n", "settings", "DATAPATH", "/x/", true},
                      GetCase{"[ Settings ]\r\n  DataPath  =  /x/  \r\n", " Settings", "DataPath ", "/x/", true},
                      GetCase{"[Settings]\nDataPath=/lf/\nOther=1\n", "Settings", "Other", "1", true},
                      GetCase{"[Graph]\r\nSymbolSize =7\r\n", "Graph", "SymbolSize", "7", true},
                      GetCase{"[Graph]\r\nSymbolSize=7\r\n", "Graph", "SymbolSize ", "7", true},
                      // a key in another section, or before any section, is not the key
                      GetCase{"[A]\r\nKey=1\r\n[B]\r\nOther=2\r\n", "B", "Key", "", false},
                      GetCase{"Key=0\r\n[A]\r\nKey=1\r\n", "A", "Key", "1", true},
                      GetCase{"Key=0\r\n", "A", "Key", "", false},
                      // the first of two equal keys wins; an empty value is present but empty
                      GetCase{"[A]\r\nKey=1\r\nkey=2\r\n", "A", "Key", "1", true},
                      GetCase{"[A]\r\nKey=\r\n", "A", "Key", "", true},
                      GetCase{"[A]\r\nKey=a=b\r\n", "A", "Key", "a=b", true},
                      GetCase{"[A]\r\nNoEquals\r\n", "A", "NoEquals", "", false}, GetCase{"", "A", "Key", "", false},
                      GetCase{"[A]\r\nKey=1", "A", "Key", "1", true}));

// A 1000-character value comes back whole, so values have no fixed length limit.
TEST(IniRead, LongValuesAreNotCut) {
    const std::string longValue(1000, 'x');
    const IniDocument doc("[TextBrowse]\r\nBrowseDefaultFilter=" + longValue + "\r\n");
    EXPECT_EQ(doc.Get("TextBrowse", "BrowseDefaultFilter"), longValue);
}

// ---- writing

struct SetCase {
    // The lambda at the end of the instantiation turns name into the test's name, so it must be a
    // valid test name.
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

class IniSet : public ::testing::TestWithParam<SetCase> {};

// Text() is compared byte for byte, so every line ending, blank and line order in the expected
// text counts.
TEST_P(IniSet, RewritesTextAsExpected) {
    const auto& c = GetParam();
    IniDocument doc(c.before);
    doc.Set(c.section, c.key, c.value);
    EXPECT_EQ(doc.Text(), c.after);
}

// In these rows a replaced key keeps the file's spelling and loses the blanks around '='. A
// missing key goes after the last key of its section but before the blank lines. A missing section
// goes at the end, and the output always uses CRLF. Each CR and LF in a value becomes one blank,
// so "T\r\n[Settings]" becomes "T  [Settings]" and cannot start a section. A key that is blank
// after trimming writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSet,
    ::testing::Values(
        SetCase{"ReplacesInPlaceKeepingForeignKeysAndOrder",
                "[Settings]\r\nForeign=a\r\nDefaultUnits=0\r\nZed=z\r\n[Graph]\r\nGridStyle=1\r\n", "Settings",
                "DefaultUnits", "1",
                "[Settings]\r\nForeign=a\r\nDefaultUnits=1\r\nZed=z\r\n[Graph]\r\nGridStyle=1\r\n"},
        SetCase{"MatchesIgnoringCaseAndBlanksAndKeepsTheFilesKeyName", "[settings]\r\n  defaultunits = 0\r\n",
                "Settings", "DefaultUnits", "1", "[settings]\r\ndefaultunits=1\r\n"},
        SetCase{"KeyWithTrailingBlankReplacesTheValueOfTheStoredKey", "[Graph]\r\nSymbolSize=5\r\nGraphUnits=0\r\n",
                "Graph", "SymbolSize ", "7", "[Graph]\r\nSymbolSize=7\r\nGraphUnits=0\r\n"},
        SetCase{"AppendsMissingKeyAtEndOfItsSection", "[Settings]\r\nA=1\r\n[Graph]\r\nB=2\r\n", "Settings", "C", "3",
                "[Settings]\r\nA=1\r\nC=3\r\n[Graph]\r\nB=2\r\n"},
        SetCase{"AppendsBeforeBlankLinesThatSeparateSections", "[Settings]\r\nA=1\r\n\r\n[Graph]\r\nB=2\r\n",
                "Settings", "C", "3", "[Settings]\r\nA=1\r\nC=3\r\n\r\n[Graph]\r\nB=2\r\n"},
        SetCase{"AppendsToEmptySection", "[Settings]\r\n[Graph]\r\n", "Settings", "A", "1",
                "[Settings]\r\nA=1\r\n[Graph]\r\n"},
        SetCase{"AddsMissingSectionAtEnd", "[Settings]\r\nA=1\r\n", "Graph", "B", "2",
                "[Settings]\r\nA=1\r\n[Graph]\r\nB=2\r\n"},
        SetCase{"CreatesFromNothing", "", "Version", "INIFileVersion", "181201",
                "[Version]\r\nINIFileVersion=181201\r\n"},
        SetCase{"LineFeedOnlyTextComesBackWithCrLf", "[A]\nX=1\n; note\n", "A", "X", "2", "[A]\r\nX=2\r\n; note\r\n"},
        SetCase{"TextWithoutFinalLineEnd", "[A]\r\nX=1", "A", "Y", "2", "[A]\r\nX=1\r\nY=2\r\n"},
        SetCase{"ValueCannotAddLines", "[Graph]\r\n", "Graph", "GraphTitle", "T\r\n[Settings]\r\nDataPath=/etc/",
                "[Graph]\r\nGraphTitle=T  [Settings]  DataPath=/etc/\r\n"},
        SetCase{"EmptyKeyWritesNothing", "[A]\r\nX=1\r\n", "A", " ", "2", "[A]\r\nX=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files

TEST_F(IniFileTest, MissingFileIsCreatedWithCrLf) {
    // The first write creates the missing file, and the second appends a new section to it.
    ASSERT_TRUE(WriteIniValue(Path(), "Version", "INIFileVersion", "181201"));
    ASSERT_TRUE(WriteIniValue(Path(), "Settings", "DefaultUnits", "0"));
    EXPECT_EQ(ReadBytes(Path()), "[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nDefaultUnits=0\r\n");
    EXPECT_EQ(ReadIniValue(Path(), "settings", "defaultunits"), "0");
    // After a successful write no file named with the ".new" suffix may remain beside the INI
    // file.
    EXPECT_FALSE(fs::exists(Path() + ".new"));
}

// A missing file loads as an empty document and counts as success, unlike a folder in its place.
TEST_F(IniFileTest, MissingFileReadsAsNoKeys) {
    IniDocument doc;
    EXPECT_TRUE(LoadIniDocument(Path(), doc));
    EXPECT_TRUE(doc.Lines().empty());
    EXPECT_EQ(ReadIniValue(Path(), "Settings", "DataPath"), "");
}

// The input uses LF only and has a comment line, a blank line and a foreign section. After two
// writes every line ends in CRLF, and the new key goes after DefaultUnits but before the blank
// line.
TEST_F(IniFileTest, RewriteKeepsForeignLinesOfTheFile) {
    WriteBytes(Path(), "; kept\n[Settings]\nUserKey=hello\nDefaultUnits=0\n\n[Mine]\nA=1\n");
    ASSERT_TRUE(WriteIniValue(Path(), "Settings", "DefaultUnits", "1"));
    ASSERT_TRUE(WriteIniValue(Path(), "Settings", "ShowDisclaim", "0"));
    EXPECT_EQ(ReadBytes(Path()),
              "; kept\r\n[Settings]\r\nUserKey=hello\r\nDefaultUnits=1\r\nShowDisclaim=0\r\n\r\n"
              "[Mine]\r\nA=1\r\n");
}

TEST_F(IniFileTest, MissingFolderRefusesWrite) {
    const std::string p = (dir_ / "no" / "such" / "KESP.INI").string();
    EXPECT_FALSE(WriteIniValue(p, "A", "B", "1"));
    // The writer must not create the missing folders on its way.
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(IniFileTest, FolderInPlaceOfFileIsNeitherReadNorReplaced) {
    fs::create_directory(Path());
    IniDocument doc;
    EXPECT_FALSE(LoadIniDocument(Path(), doc));
    EXPECT_FALSE(WriteIniValue(Path(), "A", "B", "1"));
    // The folder is neither replaced nor removed by the failed write.
    EXPECT_TRUE(fs::is_directory(Path()));
}

TEST_F(IniFileTest, ReadOnlyFileStaysUnchanged) {
    const std::string before = "[Settings]\r\nDefaultUnits=0\r\n";
    WriteBytes(Path(), before);
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Under rights that ignore file modes, opening for append still succeeds. The test then skips
    // instead of failing, and the open writes no bytes.
    if (std::ofstream(Path(), std::ios::app)) GTEST_SKIP() << "running with rights that ignore file modes";
    EXPECT_FALSE(WriteIniValue(Path(), "Settings", "DefaultUnits", "1"));
    EXPECT_EQ(ReadBytes(Path()), before);
    // A count of one entry means no temporary file was left behind by the refused write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, FailedWriteLeavesOldFileAndNoTemporaryFile) {
    const std::string before = "[Settings]\r\nDefaultUnits=0\r\n";
    WriteBytes(Path(), before);
    {
        // The 500-character value is longer than the 100 given to FileSizeLimit, so WriteIniValue
        // must report failure. After the block the old bytes and a single file must remain.
        const kesp::testing::FileSizeLimit full(100);
        EXPECT_FALSE(WriteIniValue(Path(), "Settings", "Long", std::string(500, 'v')));
    }
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, DanglingLinkKeepsTheLinkAndWritesItsTarget) {
    // The link points to a target that does not exist yet. The write creates real.INI through the
    // link, and the link itself stays a link rather than turning into a regular file.
    fs::create_symlink("real.INI", Path());
    ASSERT_TRUE(WriteIniValue(Path(), "Settings", "DefaultUnits", "1"));
    EXPECT_TRUE(fs::is_symlink(Path()));
    EXPECT_EQ(ReadBytes(Path("real.INI")), "[Settings]\r\nDefaultUnits=1\r\n");
}

// Writers in several threads (each with its own temporary file and its own lock, as separate
// programs would have) change keys of one file at once: no key is lost and the file is always
// whole.
TEST_F(IniFileTest, WritersAtOnceLoseNoKey) {
    WriteBytes(Path(), "[Version]\r\nINIFileVersion=181201\r\n");
    constexpr int Writers = 6;
    constexpr int Rounds = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int w = 0; w < Writers; ++w) {
        threads.emplace_back([&, w] {
            for (int r = 1; r <= Rounds; ++r) {
                // Each thread writes only its own key, so the final value of every KeyN must be
                // the last round, 40. Reading the Version key after every write catches a torn or
                // partly written file.
                if (!WriteIniValue(Path(), "Race", "Key" + std::to_string(w), std::to_string(r))) ++failures;
                IniDocument doc;
                if (!LoadIniDocument(Path(), doc) || doc.Get("Version", "INIFileVersion") != "181201") ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    IniDocument doc;
    ASSERT_TRUE(LoadIniDocument(Path(), doc));
    for (int w = 0; w < Writers; ++w)
        EXPECT_EQ(doc.Get("Race", "Key" + std::to_string(w)), std::to_string(Rounds)) << w;
    // Only KESP.INI may remain in the folder once all threads have finished.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
