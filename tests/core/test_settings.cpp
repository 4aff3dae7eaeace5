// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/ini.h"
#include "core/messages.h"
#include "core/settings.h"
#include "projfile_support.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// The data folder given at start-up, with its trailing separator; DataPath falls back to it when
// the file's path is empty, zero or missing.
const std::string Folder = "/home/u/Documents/Orvalis/KESP/";
// The start-up screen font, used for both the display and the browse font names when the file
// gives none.
const std::string ScreenFont = "DejaVu Sans";

using kesp::testing::ReadBytes;
using kesp::testing::WriteBytes;
using kesp::testing::FileSizeLimit;
using kesp::testing::RecordingBox;

// Every line, the last included, ends in CR LF, which is how the settings file is expected on
// disk.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Settings as start-up leaves them, pointing at a file in a fresh folder; history logging on.
class SettingsFileTest : public ::testing::Test {
protected:
    // Parameterized tests have '/' in their suite and test names, so it is replaced to keep the
    // folder name a single path component.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("kesp_settings_") + info->test_suite_name() + "_" + info->name();
        for (auto& c : name)
            if (c == '/') c = '_';
        // A random part keeps parallel runs of other build trees apart.
        dir_ = fs::temp_directory_path() / (name + "_" + std::to_string(std::random_device{}()));
        // Clears anything a previous run left under the same name before the folder is made again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Start-up values fill every field first; only then is the INI path pointed into the
        // scratch folder, so no test touches a real settings file.
        SetStartupValues(s_, Folder, ScreenFont, "KESP");
        s_.IniFile = (dir_ / "KESP.INI").string();
        // History display is switched on so that history_.Text() records the "Saving default
        // settings" lines the tests compare.
        logSettings_.DisplayHistoryWin = 1;
        logSettings_.MaxDisplaySize = 16384;
    }
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string File() const { return ReadBytes(s_.IniFile); }
    // The predicate stands in for the disk check on DataPath: only paths in `existing` count as
    // existing folders, and with the default empty set every DataPath from the file falls back to
    // Folder.
    void Read(const std::set<std::string>& existing = {}) {
        ReadSettings(s_, history_, [existing](const std::string& p) { return existing.count(p) > 0; });
    }

    fs::path dir_;
    Settings s_;
    AppSettings logSettings_;
    // Declared after logSettings_ because the log is built with a reference to it, and members are
    // constructed in declaration order.
    HistoryLog history_{logSettings_};
};

// ---- the file of a first start

std::vector<std::string> GoldenLines() {
    // The complete file a first start writes, in writing order, with start-up values; the axis
    // titles and [KESPOptions] are appended below.
    std::vector<std::string> l = {
        "[Version]",
        "INIFileVersion=181201",
        "[Settings]",
        "DefaultUnits=0",
        "DisplayHistoryWin=0",
        "MaxDisplaySize=4096",
        "DisplayFontName=DejaVu Sans",
        "DisplayFontSize=10",
        "DisplayFontBold=0",
        "DisplayFontItalic=0",
        "KeepFileNames=1",
        "ShowDisclaim=1",
        "MaxMainMenu=0",
        "EnableMainMenuToolbar=1",
        "ShortRecentFiles=0",
        "LoadLastInputFile=0",
        "RemindAnnualUpdates=1",
        "CopyExampleFiles=1",
        "DataPath=/home/u/Documents/Orvalis/KESP/",
        "FileExtension=KSP",
        "ExternalEditor=xdg-open",
        "[FileMenu]",
        "MaxLastFiles=0",
        "[TextBrowse]",
        "BrowseFontName=DejaVu Sans",
        "BrowseFontSize=10",
        "BrowseFontBold=0",
        "BrowseFontItalic=0",
        "BrowseDefaultFilter=",
        "BrowseUseNotepad=0",
        "[Graph]",
        "GraphSetParams=0",
        "GridStyle=0",
        "GraphStyle=3",
        "CurveLegend=1",
        "SymbolSize=5",
        "GraphUnits=0",
        "GraphTitle=KESP",
    };
    // Twelve X and twelve Y axis titles, numbered 0 to 11, all empty at first start.
    for (int i = 0; i < 12; ++i) l.push_back("XAxisTitle" + std::to_string(i) + "=");
    for (int i = 0; i < 12; ++i) l.push_back("YAxisTitle" + std::to_string(i) + "=");
    const std::vector<std::string> options = {
        "[KESPOptions]",
        "OutputStrUnits=0",
        "OutputStrGradUnits=1",
        "ShowInputScreenOnLoad=1",
        "IssueWarningCancel=1",
        "ViewChildWindow=1",
        "PrintModuleHeader=1",
        "PlotEntryDims=1",
        "PlotXcutDims=1",
        "PlotGobDims=1",
        "PlotSingleXcutDims=1",
        "PlotGobExtLoose=1",
        "PlotRangeMin=50",
        "PlotRangeMax=150",
        "PrintPlotReminder=1",
        "PlotGobLengthShort=1",
        "PlotBeltLWEntryOne=1",
        "PlotSSstress=0",
        "AskOfficeInstall=1",
        "RoundKESPSF=0",
        "ProjectMining=0",
        "ProjectPillarRec=0",
        "ProjectMultiSeam=0",
        "CellSizeEnglish=2",
        "CellSizeMetric=0.5",
        "Zub2DViewProgress=0",
        "Zub2DViewProgOutput=0",
        "Zub2DViewOutput=0",
        "iOptDir=1",
        "DefaultTULK=35",
        "DefaultTULKRegion=0",
        "DefaultTULKOption=0",
    };
    l.insert(l.end(), options.begin(), options.end());
    return l;
}

// [Version] is written by WriteIniVersion and the five sections by WriteSettings; together they
// must match the golden file exactly.
TEST_F(SettingsFileTest, FirstStartWritesEverySectionWithStartupValues) {
    s_.INIFileVersion = IniVersionCurrent;
    // WriteIniVersion reports success as non-zero and failure as 0, as the in-memory and
    // missing-folder tests show.
    EXPECT_NE(WriteIniVersion(s_), 0);
    EXPECT_TRUE(WriteSettings(s_, IniSection::All, history_));

    EXPECT_EQ(File(), CrLf(GoldenLines()));
    EXPECT_EQ(history_.Text(), "1. Saving default settings to file: " + s_.IniFile + "\r\n");
}

// The fresh settings start from a different data folder and font, so matching values afterwards
// prove they came from the file; the predicate accepts only Folder, which keeps the file's
// DataPath.
TEST_F(SettingsFileTest, GoldenFileReadsBackToTheSameValues) {
    WriteBytes(s_.IniFile, CrLf(GoldenLines()));
    Settings fresh;
    fresh.IniFile = s_.IniFile;
    fresh.DataFolder = "/elsewhere/";
    fresh.DefaultScreenFont = "Other";
    ReadSettings(fresh, history_, [](const std::string& p) { return p == Folder; });
    EXPECT_EQ(ReadIniVersion(fresh), "181201");

    // Writing what was read gives the file again, byte for byte.
    const std::string before = File();
    // Reading and then writing the golden file changes no byte.
    EXPECT_TRUE(WriteSettings(fresh, IniSection::All, history_));
    EXPECT_EQ(File(), before);
    EXPECT_EQ(fresh.app.DataPath, Folder);
    EXPECT_EQ(fresh.app.DisplayFontName, ScreenFont);
    EXPECT_EQ(fresh.graph.GraphTitle, "KESP");
    EXPECT_FLOAT_EQ(fresh.options.CellSizeMetric, 0.5f);
}

// ---- the read value rule, one key at a time

struct ReadCase {
    const char* name;
    // The entire settings file for one case; an empty text exercises absent keys.
    const char* fileText;  // the whole file
    std::function<double(const Settings&)> field;
    double expected;
};

class ReadValueRule : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

// Each case writes its file, reads all settings, and compares one field read as double.
TEST_P(ReadValueRule, ReadsClampsAndRounds) {
    const auto& c = GetParam();
    WriteBytes(s_.IniFile, c.fileText);
    Read();
    EXPECT_DOUBLE_EQ(c.field(s_), c.expected);
}

// Builds a lambda that reads one Settings member and converts it to double for comparison.
#define FIELD(expr) [](const Settings& s) { return static_cast<double>(s.expr); }

// Summary of the rules: a value outside its range takes the minimum, not the nearest bound (20000
// → 4096, 24.6 → 7); non-zero font flags read as -1; halves round to even (40.5 → 40, 41.5 → 42),
// so 1.5 becomes 2 and then, outside 0..1, the minimum 0; non-numeric text reads as 0 before the
// range check, while a leading number counts ("12pt" → 12); empty and absent keys take each key's
// absent value; key and section names match in any case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValueRule,
    ::testing::Values(
        // out of range: the minimum, never the nearest bound
        ReadCase{"MaxDisplaySizeBelow", "[Settings]\r\nMaxDisplaySize=2048\r\n", FIELD(app.MaxDisplaySize), 4096},
        ReadCase{"MaxDisplaySizeAbove", "[Settings]\r\nMaxDisplaySize=20000\r\n", FIELD(app.MaxDisplaySize), 4096},
        ReadCase{"MaxDisplaySizeTooBigFor16Bit", "[Settings]\r\nMaxDisplaySize=99999999\r\n", FIELD(app.MaxDisplaySize), 4096},
        ReadCase{"MaxDisplaySizeInRange", "[Settings]\r\nMaxDisplaySize=8000\r\n", FIELD(app.MaxDisplaySize), 8000},
        ReadCase{"GraphStyleZero", "[Graph]\r\nGraphStyle=0\r\n", FIELD(graph.GraphStyle), 1},
        ReadCase{"SymbolSizeAbove", "[Graph]\r\nSymbolSize=25\r\n", FIELD(graph.SymbolSize), 3},
        ReadCase{"SymbolSizeKeyWithTrailingBlank", "[Graph]\r\nSymbolSize =12\r\n", FIELD(graph.SymbolSize), 12},
        ReadCase{"MaxLastFilesAbove", "[FileMenu]\r\nMaxLastFiles=7\r\nLastFile1=a\r\n", FIELD(recent.MaxLastFiles), 0},
        ReadCase{"RoundKESPSFAbove", "[KESPOptions]\r\nRoundKESPSF=3\r\n", FIELD(options.RoundKESPSF), 0},
        ReadCase{"iOptDirAbove", "[KESPOptions]\r\niOptDir=4\r\n", FIELD(options.iOptDir), 0},
        ReadCase{"DefaultTULKBelow", "[KESPOptions]\r\nDefaultTULK=20\r\n", FIELD(options.DefaultTULK), 25},
        ReadCase{"TULKRegionPastLastRegion", "[KESPOptions]\r\nDefaultTULKRegion=6\r\n", FIELD(options.DefaultTULKRegion), 0},
        ReadCase{"TULKRegionLastRegion", "[KESPOptions]\r\nDefaultTULKRegion=5\r\n", FIELD(options.DefaultTULKRegion), 5},
        ReadCase{"TULKRegionNegative", "[KESPOptions]\r\nDefaultTULKRegion=-1\r\n", FIELD(options.DefaultTULKRegion), 0},
        ReadCase{"TULKOptionTop", "[KESPOptions]\r\nDefaultTULKOption=6\r\n", FIELD(options.DefaultTULKOption), 6},
        ReadCase{"FontSizeAbove", "[Settings]\r\nDisplayFontSize=24.6\r\n", FIELD(app.DisplayFontSize), 7},
        // flags of -1 and 0
        ReadCase{"BoldOne", "[Settings]\r\nDisplayFontBold=1\r\n", FIELD(app.DisplayFontBold), -1},
        ReadCase{"BoldMinusOne", "[Settings]\r\nDisplayFontBold=-1\r\n", FIELD(app.DisplayFontBold), -1},
        ReadCase{"ItalicFive", "[Settings]\r\nDisplayFontItalic=5\r\n", FIELD(app.DisplayFontItalic), -1},
        ReadCase{"BrowseBoldZero", "[TextBrowse]\r\nBrowseFontBold=0\r\n", FIELD(browse.BrowseFontBold), 0},
        // halves go to even, float keys with a range keep the rounded value
        ReadCase{"FontSizeHalfUp", "[Settings]\r\nDisplayFontSize=9.5\r\n", FIELD(app.DisplayFontSize), 10},
        ReadCase{"FontSizeHalfDown", "[Settings]\r\nDisplayFontSize=8.5\r\n", FIELD(app.DisplayFontSize), 8},
        ReadCase{"BrowseFontSizeFraction", "[TextBrowse]\r\nBrowseFontSize=11.4\r\n", FIELD(browse.BrowseFontSize), 11},
        ReadCase{"TULKHalfDown", "[KESPOptions]\r\nDefaultTULK=40.5\r\n", FIELD(options.DefaultTULK), 40},
        ReadCase{"TULKHalfUp", "[KESPOptions]\r\nDefaultTULK=41.5\r\n", FIELD(options.DefaultTULK), 42},
        ReadCase{"FlagHalfIsZero", "[Settings]\r\nDefaultUnits=0.5\r\n", FIELD(app.DefaultUnits), 0},
        ReadCase{"FlagOneAndHalfIsTwoThenMinimum", "[Settings]\r\nDefaultUnits=1.5\r\n", FIELD(app.DefaultUnits), 0},
        ReadCase{"PlotRangeMinFraction", "[KESPOptions]\r\nPlotRangeMin=60.5\r\n", FIELD(options.PlotRangeMin), 60},
        // float keys meet their range as the 32-bit value they are stored in
        ReadCase{"FontSizeJustAboveTopIsTopAsFloat", "[Settings]\r\nDisplayFontSize=24.0000001\r\n", FIELD(app.DisplayFontSize), 24},
        ReadCase{"PlotRangeMaxJustAboveTopIsTopAsFloat", "[KESPOptions]\r\nPlotRangeMax=150.000001\r\n", FIELD(options.PlotRangeMax), 150},
        // non-numeric texts read as 0, then meet the range; leading numbers count
        ReadCase{"NonNumericMaxDisplaySize", "[Settings]\r\nMaxDisplaySize=big\r\n", FIELD(app.MaxDisplaySize), 4096},
        ReadCase{"NonNumericCopyExamples", "[Settings]\r\nCopyExampleFiles=yes\r\n", FIELD(app.CopyExampleFiles), 0},
        ReadCase{"LeadingNumber", "[Settings]\r\nDisplayFontSize=12pt\r\n", FIELD(app.DisplayFontSize), 12},
        ReadCase{"NonNumericTULK", "[KESPOptions]\r\nDefaultTULK=x\r\n", FIELD(options.DefaultTULK), 25},
        // absent and empty keys take the absent value
        ReadCase{"EmptyCopyExamples", "[Settings]\r\nCopyExampleFiles=\r\n", FIELD(app.CopyExampleFiles), 1},
        ReadCase{"AbsentKeepFileNames", "[Settings]\r\n", FIELD(app.KeepFileNames), 0},
        ReadCase{"AbsentGraphStyle", "", FIELD(graph.GraphStyle), 1},
        ReadCase{"AbsentSymbolSize", "", FIELD(graph.SymbolSize), 3},
        ReadCase{"AbsentFontSize", "", FIELD(app.DisplayFontSize), 7},
        // cell sizes have no range; 0 takes the default, the metric size stays unrounded
        ReadCase{"CellSizeMetricZero", "[KESPOptions]\r\nCellSizeMetric=0\r\n", FIELD(options.CellSizeMetric), 0.5},
        ReadCase{"CellSizeMetricQuarter", "[KESPOptions]\r\nCellSizeMetric=0.25\r\n", FIELD(options.CellSizeMetric), 0.25},
        ReadCase{"CellSizeEnglishZero", "[KESPOptions]\r\nCellSizeEnglish=0\r\n", FIELD(options.CellSizeEnglish), 2},
        ReadCase{"CellSizeEnglishFive", "[KESPOptions]\r\nCellSizeEnglish=5\r\n", FIELD(options.CellSizeEnglish), 5},
        ReadCase{"LastFileModeNoRange", "[FileMenu]\r\nMaxLastFiles=1\r\nLastFileMode1=9\r\n", FIELD(recent.Entries[1].LastFileMode), 9},
        // names match whatever their case
        ReadCase{"CaseOfNames", "[kespoptions]\r\ndefaulttulk=50\r\n", FIELD(options.DefaultTULK), 50}),
    [](const auto& info) { return std::string(info.param.name); });

#undef FIELD

// Absent values can differ from the first-start file: PlotRangeMin reads 100 rather than 50, and
// OutputStrGradUnits reads 0 rather than 1.
TEST_F(SettingsFileTest, FileWithoutOptionsReadsAbsentValues) {
    WriteBytes(s_.IniFile, "[Settings]\r\nDefaultUnits=1\r\n");
    Read();
    const auto& o = s_.options;
    EXPECT_EQ(o.IssueWarningCancel, 1);
    EXPECT_FLOAT_EQ(o.PlotRangeMin, 100);
    EXPECT_FLOAT_EQ(o.PlotRangeMax, 150);
    EXPECT_EQ(o.iOptDir, 1);
    EXPECT_EQ(o.DefaultTULK, 35);
    EXPECT_EQ(o.CellSizeEnglish, 2);
    EXPECT_EQ(o.OutputStrGradUnits, 0);  // absent reads 0, though a new file holds 1
    EXPECT_EQ(s_.app.DefaultUnits, 1);
}

// With no file at all, text keys read as empty and overwrite earlier values ("vi" becomes ""),
// while the font names and DataPath fall back to the start-up values.
TEST_F(SettingsFileTest, MissingFileReadsAbsentTexts) {
    s_.app.ExternalEditor = "vi";
    s_.graph.GraphTitle = "KESP";
    Read();
    EXPECT_EQ(s_.app.DisplayFontName, ScreenFont);
    EXPECT_EQ(s_.browse.BrowseFontName, ScreenFont);
    EXPECT_EQ(s_.app.DataPath, Folder);
    EXPECT_EQ(s_.app.FileExtension, "");
    EXPECT_EQ(s_.app.ExternalEditor, "");
    EXPECT_EQ(s_.graph.GraphTitle, "");
    EXPECT_EQ(s_.recent.MaxLastFiles, 0);
    EXPECT_EQ(s_.app.KeepFileNames, 0);
}

// A 400-character title is read whole; XAxisTitle11 is absent, so its old value becomes ""; the
// empty DisplayFontName falls back to ScreenFont.
TEST_F(SettingsFileTest, TextValuesAreReadWhole) {
    const std::string longTitle(400, 'T');
    WriteBytes(s_.IniFile, "[Graph]\r\nGraphTitle=" + longTitle + "\r\nXAxisTitle9=Nine\r\nXAxisTitle10=Ten\r\n"
                     "YAxisTitle0=Zero\r\n[Settings]\r\nDisplayFontName=\r\n");
    s_.graph.XAxisTitle[11] = "old";
    Read();
    EXPECT_EQ(s_.graph.GraphTitle, longTitle);
    EXPECT_EQ(s_.graph.XAxisTitle[9], "Nine");
    EXPECT_EQ(s_.graph.XAxisTitle[10], "Ten");  // every graph code's titles are kept
    EXPECT_EQ(s_.graph.XAxisTitle[11], "");     // a missing key reads as empty
    EXPECT_EQ(s_.graph.YAxisTitle[0], "Zero");
    EXPECT_EQ(s_.app.DisplayFontName, ScreenFont);
}

// ---- special rules of [Settings]

struct PathCase {
    const char* name;
    const char* value;
    // An empty expected text stands for Folder, compared at the check below.
    const char* expected;  // "" stands for the data folder
};

class DataPathRule : public SettingsFileTest, public ::testing::WithParamInterface<PathCase> {};

// The value is trimmed and given a trailing separator before the existence check: "/proj" gives
// "/proj/", and "  /with space  " gives "/with space/"; "", "0" and folders not in the set give
// Folder.
TEST_P(DataPathRule, ResolvesDataPath) {
    const auto& c = GetParam();
    WriteBytes(s_.IniFile, std::string("[Settings]\r\nDataPath=") + c.value + "\r\n");
    Read({"/proj/", "/with space/"});
    EXPECT_EQ(s_.app.DataPath, *c.expected ? std::string(c.expected) : Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataPathRule,
    ::testing::Values(PathCase{"Empty", "", ""}, PathCase{"Zero", "0", ""},
                      PathCase{"ExistingWithSeparator", "/proj/", "/proj/"},
                      PathCase{"ExistingWithoutSeparator", "/proj", "/proj/"},
                      PathCase{"Blanks", "  /with space  ", "/with space/"},
                      PathCase{"Missing", "/gone", ""}, PathCase{"MissingWithSeparator", "/gone/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a predicate, ReadSettings checks the real disk: the scratch folder exists and gains a
// separator, while a path below it that does not exist falls back to Folder.
TEST_F(SettingsFileTest, DataPathIsCheckedOnDiskByDefault) {
    const std::string existing = dir_.string();
    WriteBytes(s_.IniFile, "[Settings]\r\nDataPath=" + existing + "\r\n");
    ReadSettings(s_, history_);
    EXPECT_EQ(s_.app.DataPath, existing + "/");

    WriteBytes(s_.IniFile, "[Settings]\r\nDataPath=" + existing + "/nothing-here\r\n");
    ReadSettings(s_, history_);
    EXPECT_EQ(s_.app.DataPath, Folder);
}

// Only "0" maps to the default "KSP"; an empty value stays empty and any other text is kept.
TEST_F(SettingsFileTest, FileExtensionZeroMeansDefault) {
    const std::pair<const char*, const char*> cases[] = {{"0", "KSP"}, {"", ""}, {"kspx", "kspx"}};
    for (const auto& [value, expected] : cases) {
        WriteBytes(s_.IniFile, std::string("[Settings]\r\nFileExtension=") + value + "\r\n");
        Read();
        EXPECT_EQ(s_.app.FileExtension, expected) << value;
    }
}

// The read trims " abc= " to "abc="; a set key is written out, and an empty key leaves no
// UpdatePublicKey line in the rewritten file.
TEST_F(SettingsFileTest, UpdatePublicKeyIsKeptOnlyWhenSet) {
    // The first start's file holds no key (the golden file): the built-in key is meant.
    WriteBytes(s_.IniFile, "[Settings]\r\nUpdatePublicKey= abc= \r\n");
    Read();
    EXPECT_EQ(s_.app.UpdatePublicKey, "abc=");
    ASSERT_TRUE(WriteSettings(s_, IniSection::App, history_));
    EXPECT_NE(File().find("UpdatePublicKey=abc=\r\n"), std::string::npos);
    s_.app.UpdatePublicKey.clear();
    WriteBytes(s_.IniFile, "[Settings]\r\n");
    ASSERT_TRUE(WriteSettings(s_, IniSection::App, history_));
    EXPECT_EQ(File().find("UpdatePublicKey"), std::string::npos);
}

// ---- sweep range

TEST_F(SettingsFileTest, EqualSweepBoundsAreRepairedAndWritten) {
    // Equal bounds are replaced by 50 and 150 and written back at once: only [KESPOptions] is
    // written, and the foreign key stays at index 3, below the header and the two range lines.
    WriteBytes(s_.IniFile, "[KESPOptions]\r\nPlotRangeMin=80\r\nPlotRangeMax=80\r\nForeign=1\r\n");
    Read();
    EXPECT_FLOAT_EQ(s_.options.PlotRangeMin, 50);
    EXPECT_FLOAT_EQ(s_.options.PlotRangeMax, 150);
    IniDocument doc;
    ASSERT_TRUE(LoadIniDocument(s_.IniFile, doc));
    EXPECT_EQ(doc.Get("KESPOptions", "PlotRangeMin"), "50");
    EXPECT_EQ(doc.Get("KESPOptions", "PlotRangeMax"), "150");
    EXPECT_EQ(doc.Lines()[3], "Foreign=1");
    EXPECT_FALSE(doc.Has("Settings", "DefaultUnits"));  // only [KESPOptions] is written
    EXPECT_NE(history_.Text().find("Saving default settings to file: "), std::string::npos);
}

// A minimum above the maximum is not repaired, so nothing is written and nothing is logged.
TEST_F(SettingsFileTest, MinimumAboveMaximumIsLeftAsRead) {
    const std::string text = "[KESPOptions]\r\nPlotRangeMin=120\r\nPlotRangeMax=90\r\n";
    WriteBytes(s_.IniFile, text);
    Read();
    EXPECT_FLOAT_EQ(s_.options.PlotRangeMin, 120);
    EXPECT_FLOAT_EQ(s_.options.PlotRangeMax, 90);
    EXPECT_EQ(File(), text);
    EXPECT_EQ(history_.Text(), "");
}

// ---- writing sections

struct WriteCase {
    // The section number passed to WriteSettings: 1 writes all five sections, 2 to 6 one section
    // each, and other numbers write nothing.
    std::int16_t section;
    std::vector<std::string> sections;  // the sections the file then holds
};

class WriteSettingsSections : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase> {};

// When nothing is written the file may not exist, so `found` stays empty; even then the call
// returns true and logs one line.
TEST_P(WriteSettingsSections, WritesOnlyTheNamedSectionsAndAlwaysLogs) {
    const auto& c = GetParam();
    EXPECT_TRUE(WriteSettings(s_, c.section, history_));
    std::vector<std::string> found;
    if (fs::exists(s_.IniFile)) {
        IniDocument doc;
        ASSERT_TRUE(LoadIniDocument(s_.IniFile, doc));
        for (const auto& line : doc.Lines())
            if (!line.empty() && line.front() == '[') found.push_back(line);
    }
    EXPECT_EQ(found, c.sections);
    EXPECT_EQ(history_.Text(), "1. Saving default settings to file: " + s_.IniFile + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteSettingsSections,
    ::testing::Values(
        WriteCase{1, {"[Settings]", "[FileMenu]", "[TextBrowse]", "[Graph]", "[KESPOptions]"}},
        WriteCase{2, {"[Settings]"}}, WriteCase{3, {"[FileMenu]"}}, WriteCase{4, {"[TextBrowse]"}},
        WriteCase{5, {"[Graph]"}}, WriteCase{6, {"[KESPOptions]"}}, WriteCase{0, {}},
        WriteCase{7, {}}, WriteCase{10, {}}));

// Existing keys are replaced in place and unknown keys stay; missing keys are added after the
// section's last line; the blank line and [Tools] keep their place; the LF-only input is rewritten
// with CR LF.
TEST_F(SettingsFileTest, RewriteKeepsForeignKeysAndOrder) {
    WriteBytes(s_.IniFile,
         "[Version]\nINIFileVersion=181201\n[Settings]\nUserNote=keep me\nShowDisclaim=1\n"
         "DefaultUnits=0\n\n[Tools]\nPath=/opt\n");
    s_.app.ShowDisclaim = 0;
    s_.app.DefaultUnits = 1;
    ASSERT_TRUE(WriteSettings(s_, IniSection::App, history_));

    IniDocument doc;
    ASSERT_TRUE(LoadIniDocument(s_.IniFile, doc));
    const auto& l = doc.Lines();
    ASSERT_GE(l.size(), 7u);
    EXPECT_EQ(l[2], "[Settings]");
    EXPECT_EQ(l[3], "UserNote=keep me");
    EXPECT_EQ(l[4], "ShowDisclaim=0");
    EXPECT_EQ(l[5], "DefaultUnits=1");
    EXPECT_EQ(l[6], "DisplayHistoryWin=0");  // missing keys follow in writing order
    // The blank line and the foreign [Tools] section still end the file after the rewrite.
    EXPECT_EQ(l[l.size() - 3], "");
    EXPECT_EQ(l[l.size() - 2], "[Tools]");
    EXPECT_EQ(l[l.size() - 1], "Path=/opt");
    EXPECT_EQ(doc.Get("Version", "INIFileVersion"), "181201");
    const std::string text = File();
    // Every LF must follow a CR, which checks that no bare LF from the input survives.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
}

// The key spelled with a trailing blank is matched on read and replaced in place on write, at
// index 1, leaving a single SymbolSize line.
TEST_F(SettingsFileTest, SymbolSizeKeepsOneLineUnderOneSpelling) {
    WriteBytes(s_.IniFile, "[Graph]\r\nSymbolSize =9\r\n");
    Read();
    EXPECT_EQ(s_.graph.SymbolSize, 9);
    s_.graph.SymbolSize = 11;
    ASSERT_TRUE(WriteSettings(s_, IniSection::Graph, history_));
    IniDocument doc;
    ASSERT_TRUE(LoadIniDocument(s_.IniFile, doc));
    EXPECT_EQ(doc.Lines()[1], "SymbolSize=11");  // replaced in place
    int count = 0;
    for (const auto& line : doc.Lines()) count += line.rfind("SymbolSize", 0) == 0;
    EXPECT_EQ(count, 1);
}

// MaxLastFiles is replaced in place and the stale LastFile3 line is kept; each held entry is
// appended as LastFile, LastFileMode, LastFileLong, in index order.
TEST_F(SettingsFileTest, FileMenuWritesHeldCountThenLimitsIt) {
    WriteBytes(s_.IniFile, "[FileMenu]\r\nMaxLastFiles=3\r\nLastFile3=old.KSP\r\n");
    s_.recent.MaxLastFiles = 2;
    s_.recent.Entries[1] = {"a.KSP", 1, "/p/a.KSP"};
    s_.recent.Entries[2] = {"b.KSP", 1, "/p/b.KSP"};
    ASSERT_TRUE(WriteSettings(s_, IniSection::FileMenu, history_));
    EXPECT_EQ(File(), CrLf({"[FileMenu]", "MaxLastFiles=2", "LastFile3=old.KSP", "LastFile1=a.KSP",
                            "LastFileMode1=1", "LastFileLong1=/p/a.KSP", "LastFile2=b.KSP",
                            "LastFileMode2=1", "LastFileLong2=/p/b.KSP"}));

    // A count of 7 is written to the file as it stands, then the in-memory count drops to 0;
    // reading 7 back also gives 0, since it is outside the range.
    s_.recent.MaxLastFiles = 7;
    ASSERT_TRUE(WriteSettings(s_, IniSection::FileMenu, history_));
    EXPECT_EQ(s_.recent.MaxLastFiles, 0);
    IniDocument doc;
    ASSERT_TRUE(LoadIniDocument(s_.IniFile, doc));
    EXPECT_EQ(doc.Get("FileMenu", "MaxLastFiles"), "7");
    Read();
    EXPECT_EQ(s_.recent.MaxLastFiles, 0);
}

TEST_F(SettingsFileTest, RecentFilesRoundTrip) {
    s_.recent.MaxLastFiles = 4;
    for (int i = 1; i <= 4; ++i)
        s_.recent.Entries[i] = {"f" + std::to_string(i) + ".KSP", 1, "/d/f" + std::to_string(i) + ".KSP"};
    ASSERT_TRUE(WriteSettings(s_, IniSection::FileMenu, history_));
    Settings back;
    back.IniFile = s_.IniFile;
    // Reading the FileMenu section alone restores the count and all three fields of each entry.
    ReadIniSection(back, IniSection::FileMenu);
    EXPECT_EQ(back.recent.MaxLastFiles, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(back.recent.Entries[i].LastFile, s_.recent.Entries[i].LastFile);
        EXPECT_EQ(back.recent.Entries[i].LastFileMode, 1);
        EXPECT_EQ(back.recent.Entries[i].LastFileLong, s_.recent.Entries[i].LastFileLong);
    }
}

// ReadIniSection and WriteIniSection do nothing for 1, 5 and 6, yet the write still returns true;
// the file and the fields stay unchanged, while section 2 does read.
TEST_F(SettingsFileTest, IniSectionNumbersOutsideTwoToFourDoNothing) {
    WriteBytes(s_.IniFile, "[Graph]\r\nGridStyle=2\r\n[Settings]\r\nDefaultUnits=1\r\n");
    for (std::int16_t n : {std::int16_t{1}, std::int16_t{5}, std::int16_t{6}}) {
        ReadIniSection(s_, n);
        EXPECT_TRUE(WriteIniSection(s_, n));
    }
    EXPECT_EQ(s_.graph.GridStyle, 0);
    EXPECT_EQ(s_.app.DefaultUnits, 0);
    EXPECT_EQ(File(), "[Graph]\r\nGridStyle=2\r\n[Settings]\r\nDefaultUnits=1\r\n");
    ReadIniSection(s_, IniSection::App);
    EXPECT_EQ(s_.app.DefaultUnits, 1);
    EXPECT_EQ(s_.graph.GridStyle, 0);
}

// The 40-byte size limit makes the write fail; the old file stays whole, and the history still
// holds exactly one line.
TEST_F(SettingsFileTest, FailedWriteLeavesOldFileAndStillLogs) {
    const std::string before = "[Settings]\r\nDefaultUnits=0\r\n";
    WriteBytes(s_.IniFile, before);
    s_.app.DefaultUnits = 1;
    {
        const kesp::testing::FileSizeLimit full(40);
        EXPECT_FALSE(WriteSettings(s_, IniSection::All, history_));
    }
    EXPECT_EQ(File(), before);
    EXPECT_EQ(history_.HistoryCount(), 1);
}

// A file that exists but cannot be read keeps the run on its settings in memory: nothing reads
// it or writes over it.
TEST_F(SettingsFileTest, InMemoryOnlyNeitherReadsNorWrites) {
    // With IniInMemoryOnly set, Read leaves the start-up values (DefaultUnits stays 0 though the
    // file holds 1), and every write reports failure without touching the file.
    const std::string before = "[Settings]\r\nDefaultUnits=1\r\n";
    WriteBytes(s_.IniFile, before);
    s_.IniInMemoryOnly = true;
    Read();
    EXPECT_EQ(s_.app.DefaultUnits, 0);
    EXPECT_EQ(s_.app.KeepFileNames, 1) << "the start-up values stay";
    EXPECT_FALSE(WriteSettings(s_, IniSection::All, history_));
    EXPECT_FALSE(WriteIniSection(s_, IniSection::FileMenu));
    EXPECT_EQ(WriteIniVersion(s_), 0);
    EXPECT_EQ(File(), before);
}

// A write into a folder that does not exist fails without creating the folder.
TEST_F(SettingsFileTest, WriteIntoMissingFolderFailsQuietly) {
    s_.IniFile = (dir_ / "missing" / "KESP.INI").string();
    EXPECT_FALSE(WriteSettings(s_, IniSection::App, history_));
    EXPECT_EQ(WriteIniVersion(s_), 0);
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// ---- primitives

TEST_F(SettingsFileTest, VersionKey) {
    // With no file, the version reads as ""; after a write, reading returns the stored text and
    // also sets INIFileVersion.
    EXPECT_EQ(ReadIniVersion(s_), "");
    s_.INIFileVersion = "180827";
    EXPECT_NE(WriteIniVersion(s_), 0);
    s_.INIFileVersion.clear();
    EXPECT_EQ(ReadIniVersion(s_), "180827");
    EXPECT_EQ(s_.INIFileVersion, "180827");
}

// The default is returned for both an empty and an absent key; without a default argument, an
// absent key gives "".
TEST_F(SettingsFileTest, ReadIniGivesDefaultOnlyForEmptyText) {
    WriteBytes(s_.IniFile, "[A]\r\nEmpty=\r\nSome=x\r\n");
    EXPECT_EQ(ReadIni("A", "Empty", s_.IniFile, "7"), "7");
    EXPECT_EQ(ReadIni("A", "Absent", s_.IniFile, "7"), "7");
    EXPECT_EQ(ReadIni("A", "Absent", s_.IniFile), "");
    EXPECT_EQ(ReadIni("A", "Some", s_.IniFile, "7"), "x");
}

// Whole floats are written without decimals (10.0f gives "10"); text is written as given, leading
// blank included.
TEST_F(SettingsFileTest, WriteIniValueForms) {
    EXPECT_NE(WriteIni("A", "Int", std::int16_t{-1}, s_.IniFile), 0);
    EXPECT_NE(WriteIni("A", "Big", 4096, s_.IniFile), 0);
    EXPECT_NE(WriteIni("A", "Ten", 10.0f, s_.IniFile), 0);
    EXPECT_NE(WriteIni("A", "Half", 0.5f, s_.IniFile), 0);
    EXPECT_NE(WriteIni("A", "Quarter", 0.25f, s_.IniFile), 0);
    EXPECT_NE(WriteIni("A", "Text", std::string_view(" as is"), s_.IniFile), 0);
    EXPECT_EQ(File(), CrLf({"[A]", "Int=-1", "Big=4096", "Ten=10", "Half=0.5", "Quarter=0.25",
                            "Text= as is"}));
}

struct ClampCase {
    double value, min, max;
    // The variable keeps its value when in range and takes the minimum when out of range; `result`
    // is the in-range value rounded half to even.
    double after;  // the caller's variable afterwards
    std::int16_t result;
};

// For example, 9.5 in 7..24 returns 10 and leaves the variable at 9.5, while 24.01 sets the
// variable to 7 and returns 7; 0.25 in 0..150 returns 0. Each case runs for double and for float.
TEST(ClampSetting, ReplacesOutOfRangeByMinimumAndRoundsHalvesToEven) {
    const ClampCase cases[] = {
        {9.5, 7, 24, 9.5, 10},   {8.5, 7, 24, 8.5, 8},    {24, 7, 24, 24, 24},  {7, 7, 24, 7, 7},
        {24.01, 7, 24, 7, 7},    {6.99, 7, 24, 7, 7},     {2048, 4096, 16384, 4096, 4096},
        {20000, 4096, 16384, 4096, 4096}, {1, -1, 0, -1, -1}, {0.5, 0, 1, 0.5, 0},
        {1.5, 0, 3, 1.5, 2},     {-0.5, -1, 0, -0.5, 0},  {0.25, 0, 150, 0.25, 0},
    };
    for (const auto& c : cases) {
        double d = c.value;
        EXPECT_EQ(ClampSetting(d, c.min, c.max), c.result) << c.value;
        EXPECT_DOUBLE_EQ(d, c.after) << c.value;
        float f = static_cast<float>(c.value);
        EXPECT_EQ(ClampSetting(f, c.min, c.max), c.result) << c.value;
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.after)) << c.value;
    }
    // An int16 outside 0..4 is set to the minimum 0, which is also returned.
    std::int16_t i = 7;
    EXPECT_EQ(ClampSetting(i, 0, 4), 0);
    EXPECT_EQ(i, 0);
    i = -1;
    EXPECT_EQ(ClampSetting(i, -1, 0), -1);
}

// ---- graph defaults

TEST(GraphDefaults, StartupFillsDefaultsAndLiveSettings) {
    // Non-default values go in first, so the checks show that InitGraphDefaults clears the series
    // count and all titles and replaces all six colors, the last two included.
    Settings s;
    s.GraphColors = {1, 2, 3, 4, 5, 6};
    s.graph.GraphTitle = "old";
    s.graph.XAxisTitle[3] = "old";
    s.graph.YAxisTitle[11] = "old";
    s.graph.GridStyle = 2;
    s.graph.SymbolSize = 9;
    s.graph.SeriesCount = 4;
    InitGraphDefaults(s);
    EXPECT_EQ(s.graph.SeriesCount, 0);
    EXPECT_EQ(s.GraphColors, (std::array<std::uint32_t, 6>{0xFF0000, 0x5C5CCD, 0, 0x6400, 4, 5}));
    EXPECT_EQ(s.graph.GraphTitle, "");
    for (const auto& t : s.graph.XAxisTitle) EXPECT_EQ(t, "");
    for (const auto& t : s.graph.YAxisTitle) EXPECT_EQ(t, "");

    // SetGraphDefaults fills the default titles per graph code and the live style values; the
    // argument becomes both the default and the live graph title.
    SetGraphDefaults(s, "KESP");
    const auto& d = s.graphDefaults;
    EXPECT_EQ(d.DefaultGraphTitle, "KESP");
    const std::pair<int, std::pair<const char*, const char*>> titles[] = {
        {0, {"Depth of Cover", "Stability Factor"}},
        {2, {"Crosscut Spacing", "Stability Factor"}},
        {4, {"Width of Second Barrier", "Barrier Stability Factor"}},
        {5, {"Depth of Cover", "Critical Interburden"}},
        {7, {"Pillar Location", "Average Vertical Stress"}},
        {8, {"Pillar Location", "Vertical Stress"}},
        {11, {"Remnant Pillar Width", "Multiple Seam Stress"}},
    };
    for (const auto& [code, xy] : titles) {
        EXPECT_EQ(d.DefaultXAxisTitles[code], xy.first) << code;
        EXPECT_EQ(d.DefaultYAxisTitles[code], xy.second) << code;
    }
    EXPECT_EQ(s.graph.GridStyle, 0);
    EXPECT_EQ(s.graph.GraphStyle, 3);
    EXPECT_EQ(s.graph.CurveLegend, 1);
    EXPECT_EQ(s.graph.SymbolSize, 5);
    EXPECT_EQ(s.graph.GraphTitle, "KESP");
    EXPECT_EQ(s.graph.XAxisTitle[0], "");  // live axis titles are not copied
}

// ---- settings that cannot be saved

// The windows write the settings through WriteSettingsOrTell, the last time when the program
// ends: a failure is told with the file and the reason, and the old file stays whole.
TEST_F(SettingsFileTest, ASettingsFileThatCannotBeWrittenIsTold) {
    // A full first write gives the valid file that each failing case must leave byte for byte.
    ASSERT_TRUE(WriteSettings(s_, IniSection::All, history_));
    const std::string before = File();
    // A changed count gives the FileMenu write something new to save.
    s_.recent.MaxLastFiles = 3;
    const std::string gone = dir_.string() + "-gone";
    const struct {
        const char* name;
        std::function<bool(Messages&)> write;  // a write that fails, and what it changed put back
        std::string reason;
    } cases[] = {
        {"disk full",
         [&](Messages& m) {
             // The size limit is half the file, so the rewrite runs out of space; the limit ends
             // with the lambda.
             const FileSizeLimit full(before.size() / 2);
             return WriteSettingsOrTell(s_, IniSection::FileMenu, m);
         },
         "Disk full: " + s_.IniFile},
        {"folder gone",
         [&](Messages& m) {
             // The folder is moved away only for the write and moved back before the file is
             // compared.
             fs::rename(dir_, gone);
             const bool written = WriteSettingsOrTell(s_, IniSection::FileMenu, m);
             fs::rename(gone, dir_);
             return written;
         },
         "The folder " + dir_.string() + " does not exist"},
    };
    // Each failure shows exactly one message naming the file and the reason, and leaves the old
    // file unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBox box;
        Messages messages(history_, &box);
        EXPECT_FALSE(c.write(messages));
        ASSERT_EQ(box.calls.size(), 1u);
        EXPECT_EQ(box.calls[0].prompt, "The settings could not be saved to " + s_.IniFile + " (" + c.reason +
                                           "). The file was left as it was; settings changed in this run last "
                                           "only until the program ends.");
        EXPECT_EQ(File(), before);
    }
}

// A successful write shows no message, and an in-memory-only run returns false without one.
TEST_F(SettingsFileTest, ASavedOrInMemorySettingsFileIsNotTold) {
    RecordingBox box;
    Messages messages(history_, &box);
    EXPECT_TRUE(WriteSettingsOrTell(s_, IniSection::All, messages));
    // Start-up has said that a file it could not read is left alone.
    s_.IniInMemoryOnly = true;
    EXPECT_FALSE(WriteSettingsOrTell(s_, IniSection::All, messages));
    EXPECT_TRUE(box.calls.empty());
}

}  // namespace
