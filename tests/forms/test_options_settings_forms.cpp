// The options and settings dialogs without their windows: the checks of OK, and what an accepted
// or a cancelled dialog stores.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/projfile_support.h"
#include "core/settings.h"
#include "core/startup.h"
#include "forms/options_form.h"
#include "forms/settings_form.h"

using namespace kesp;
using kesp::testing::RecordingBox;
using kesp::testing::ScratchDir;

namespace {

// Each test gets its own Settings, a HistoryLog built on its app section, a RecordingBox whose
// calls the tests read back (prompt, title, buttons), and Messages tied to both, so no state
// carries from one test to the next.
struct FormsFixture : ::testing::Test {
    Settings s;
    HistoryLog history{s.app};
    RecordingBox box;
    Messages messages{history, &box};
    // The writer callback appends each section number it is given, so a test can check which
    // sections were written and how often; an empty vector means nothing was written.
    std::vector<int> written;
    std::function<void(int)> writer = [this](int section) { written.push_back(section); };

    // Runs before every test body: the history window setting is switched on and the title
    // contexts are set up before a test picks one with SetMessageTitles.
    void SetUp() override {
        s.app.DisplayHistoryWin = 1;
        messages.InitTitleContexts();
    }
    // Both helpers read the most recent box call and give an empty string when none was made, so
    // they never index an empty list.
    std::string LastPrompt() const { return box.calls.empty() ? std::string() : box.calls.back().prompt; }
    std::string LastTitle() const { return box.calls.empty() ? std::string() : box.calls.back().title; }
};

// ---------------------------------------------------------------------------------------------
// Options

TEST_F(FormsFixture, OptionsChecksRangeThenCellSizesInOrder) {
    // The options title context is what makes range errors carry the title "Program Options: Range
    // Error" checked below.
    messages.SetMessageTitles(OptionsTitleContext);
    // One row per attempt: the four box texts, the field that should fail first (none when all
    // pass) and a piece the prompt must contain.
    struct Case {
        const char* min;
        const char* max;
        const char* eng;
        const char* met;
        std::optional<OptionsField> failed;
        const char* message;  // part of the message shown; "" when none
    };
    // Rows go range first, then English cell size, then metric. Min must lie below max, so 150/150
    // and 100/50 fail on min. Each range box takes 0-150, English 1-20 and metric 0.1524-6.096.
    // The last two rows show that both metric bounds themselves pass.
    const Case cases[] = {
        {"50", "150", "2", "0.5", std::nullopt, ""},
        {"0", "0.5", "2", "0.5", std::nullopt, ""},
        {"abc", "150", "2", "0.5", std::nullopt, ""},  // no digits: reads 0
        {"150", "150", "2", "0.5", OptionsField::RangeMin, InvalidPlotRangeMessage},
        {"100", "50", "2", "0.5", OptionsField::RangeMin, InvalidPlotRangeMessage},
        {"", "150", "2", "0.5", OptionsField::RangeMin, "Blank field not allowed"},
        {"-1", "150", "2", "0.5", OptionsField::RangeMin, "Valid range is: 0-150"},
        {"50", "151", "2", "0.5", OptionsField::RangeMax,
         "Value '151' is outside input range\r\nValid range is: 0-150"},
        {"50", "150", "0", "0.5", OptionsField::CellSizeEnglish, "Zub2D cell size (ft): Value '0'"},
        {"50", "150", "0.5", "0.5", OptionsField::CellSizeEnglish, "Valid range is: 1-20"},
        {"50", "150", "21", "0.5", OptionsField::CellSizeEnglish, "Valid range is: 1-20"},
        {"50", "150", "", "0.5", OptionsField::CellSizeEnglish, "Blank field not allowed"},
        {"50", "150", "1", "0.15", OptionsField::CellSizeMetric, "Zub2D cell size (m): Value '0.15'"},
        {"50", "150", "20", "6.1", OptionsField::CellSizeMetric, "Valid range is: 0.1524-6.096"},
        {"50", "150", "20", "0.1524", std::nullopt, ""},
        {"50", "150", "20", "6.096", std::nullopt, ""},
    };
    // Every row starts from a freshly loaded form and an empty call list, so a message left by the
    // row before can't satisfy this one.
    for (const Case& c : cases) {
        box.calls.clear();
        OptionsForm f = LoadOptionsForm(s.options);
        f.rangeMin = c.min;
        f.rangeMax = c.max;
        f.cellSizeEng = c.eng;
        f.cellSizeMet = c.met;
        // ValidateOptions gives the first failing field or none, and it shows at most one box,
        // which the size check below holds it to.
        const auto failed = ValidateOptions(f, messages);
        const std::string label = std::string(c.min) + "/" + c.max + "/" + c.eng + "/" + c.met;
        EXPECT_EQ(failed, c.failed) << label;
        if (!c.failed) {
            EXPECT_TRUE(box.calls.empty()) << label;
            continue;
        }
        ASSERT_EQ(box.calls.size(), 1u) << label;
        EXPECT_NE(LastPrompt().find(c.message), std::string::npos) << label << ": " << LastPrompt();
        // The min-not-below-max message comes in an OK-only box; every other failure is a critical
        // box under the options range-error title.
        if (std::string(c.message) == InvalidPlotRangeMessage) {
            EXPECT_EQ(box.calls.back().buttons, mb::OKOnly) << label;
        } else {
            EXPECT_EQ(LastTitle(), "Program Options: Range Error") << label;
            EXPECT_EQ(box.calls.back().buttons, mb::Critical) << label;
        }
    }
    // TabOf names the tab whose box gets the focus: the range boxes sit on Output, the metric cell
    // size on Multiple Seam.
    EXPECT_EQ(TabOf(OptionsField::RangeMax), OptionsTab::Output);
    EXPECT_EQ(TabOf(OptionsField::CellSizeMetric), OptionsTab::MultipleSeam);
}

TEST_F(FormsFixture, AcceptedOptionsAreStoredAndWrittenCancelledOnesChangeNothing) {
    // A copy taken before any edit, so the cancelled close can be shown to leave the stored
    // options as they were.
    const ProgramOptions before = s.options;
    OptionsForm f = LoadOptionsForm(s.options);
    // The loaded form shows the stored numbers as text: range min 50 and metric cell size 0.5
    // here.
    EXPECT_EQ(f.rangeMin, "50");
    EXPECT_EQ(f.cellSizeMet, "0.5");
    f.values.PlotGobDims = 0;
    f.values.iOptDir = 3;
    f.rangeMin = "12.5";
    f.cellSizeEng = "2.5";  // halves go to the even neighbour
    f.cellSizeMet = "0.75";
    // The estimate fills the form's TULK, region and option (60, 3, 4); they reach the settings
    // only when the dialog is accepted.
    ApplyOptionsTulkEstimate(f, 60, 3, 4);

    // Closing with false is the cancel path: no section is written and the history records that
    // the options were not modified.
    CloseOptionsForm(f, false, s, history, writer);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(s.options.iOptDir, before.iOptDir);
    EXPECT_EQ(s.options.DefaultTULK, before.DefaultTULK);
    EXPECT_EQ(s.options.DefaultTULKRegion, before.DefaultTULKRegion);
    EXPECT_NE(history.Text().find("Options Not Modified"), std::string::npos);

    s.options.Zub2DViewProgOutput = 1;  // has no control: kept
    // The form's copy changes to 0, yet the stored value stays 1 after OK, so accepting copies the
    // controlled fields one by one rather than the whole set of values.
    f.values.Zub2DViewProgOutput = 0;
    CloseOptionsForm(f, true, s, history, writer);
    // Accepting writes the Options section exactly once.
    EXPECT_EQ(written, std::vector<int>{IniSection::Options});
    EXPECT_EQ(s.options.PlotGobDims, 0);
    EXPECT_EQ(s.options.iOptDir, 3);
    EXPECT_FLOAT_EQ(s.options.PlotRangeMin, 12.5f);
    // "2.5" is stored as 2 by the rounding noted at the edit, while metric keeps its decimals as
    // 0.75.
    EXPECT_EQ(s.options.CellSizeEnglish, 2);
    EXPECT_FLOAT_EQ(s.options.CellSizeMetric, 0.75f);
    EXPECT_EQ(s.options.DefaultTULK, 60);
    EXPECT_EQ(s.options.DefaultTULKRegion, 3);
    EXPECT_EQ(s.options.DefaultTULKOption, 4);
    EXPECT_EQ(s.options.Zub2DViewProgOutput, 1);
    EXPECT_NE(history.Text().find("Options Modified"), std::string::npos);
}

TEST_F(FormsFixture, LongwallDefaultDropsRetreatAndAnUnchosenEstimateChangesNothing) {
    OptionsForm f = LoadOptionsForm(s.options);
    // Pillar recovery is set first so the longwall choice can be seen to clear it.
    f.values.ProjectPillarRec = 1;
    // Mining choice 1 clears pillar recovery and disables its box; choosing 0 again re-enables the
    // box but leaves the value at 0.
    ApplyOptionsMining(f, 1);
    EXPECT_EQ(f.values.ProjectPillarRec, 0);
    EXPECT_FALSE(OptionsPillarRecEnabled(f));
    ApplyOptionsMining(f, 0);
    EXPECT_TRUE(OptionsPillarRecEnabled(f));
    EXPECT_EQ(f.values.ProjectPillarRec, 0);

    // With crosscut dimensions off, the box for a single crosscut dimension is disabled.
    f.values.PlotXcutDims = 0;
    EXPECT_FALSE(SingleXcutDimsEnabled(f));

    const std::string tulk = f.tulk;
    // A TULK of 0 counts as no estimate: the TULK text and the region stay as loaded, even though
    // region 5 was passed.
    ApplyOptionsTulkEstimate(f, 0, 5, 5);
    EXPECT_EQ(f.tulk, tulk);
    EXPECT_EQ(f.values.DefaultTULKRegion, s.options.DefaultTULKRegion);
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(FormsFixture, SettingsChecksPathSizeAndExtensionInOrder) {
    // The settings title context supplies the three titles checked below: Error for the path,
    // Range Error for the size, Invalid Character for the extension.
    messages.SetMessageTitles(SettingsTitleContext);
    ScratchDir dir;
    const std::string folder = dir.path().string();  // typed without a final separator
    struct Case {
        std::string path;
        std::string size;
        std::string ext;
        std::optional<SettingsField> failed;
        std::string message;
        std::string title;
    };
    // Order is path, then size, then extension. Blanks around the path are trimmed and a final "/"
    // is added once. The size bounds 4096 and 16384 both pass. "KSP", "K1S", an empty extension
    // and blanks pass, while an extension with a space, a dot or lower case fails.
    const std::vector<Case> cases = {
        {folder, "4096", "", std::nullopt, "", ""},
        {"  " + folder + "  ", "16384", "KSP", std::nullopt, "", ""},
        {folder + "/", "8000", "K1S", std::nullopt, "", ""},
        {folder, "8000", "   ", std::nullopt, "", ""},
        {folder + "/missing", "8000", "KSP", SettingsField::DataPath, InvalidDataPathMessage, "Settings: Error"},
        {"", "8000", "KSP", SettingsField::DataPath, InvalidDataPathMessage, "Settings: Error"},
        {folder, "4095", "KSP", SettingsField::HistorySize,
         "Size of Command History Window: Value '4095' is outside input range", "Settings: Range Error"},
        {folder, "16385", "KSP", SettingsField::HistorySize, "Valid range is: 4096-16384", "Settings: Range Error"},
        {folder, "", "KSP", SettingsField::HistorySize, "Size of Command History Window: Blank field not allowed",
         "Settings: Range Error"},
        {folder, "8000", "K S", SettingsField::Extension, InvalidExtensionMessage, "Settings: Invalid Character"},
        {folder, "8000", "K.", SettingsField::Extension, InvalidExtensionMessage, "Settings: Invalid Character"},
        {folder, "8000", "ksp", SettingsField::Extension, InvalidExtensionMessage, "Settings: Invalid Character"},
    };
    for (const Case& c : cases) {
        box.calls.clear();
        // A fresh form per row from the stored app settings, with only the three checked boxes
        // replaced.
        SettingsForm f = LoadSettingsForm(s.app);
        f.dataPath = c.path;
        f.historySize = c.size;
        f.extension = c.ext;
        const auto failed = ValidateSettings(f, messages);
        const std::string label = c.path + "|" + c.size + "|" + c.ext;
        EXPECT_EQ(failed, c.failed) << label;
        if (!c.failed) {
            EXPECT_TRUE(box.calls.empty()) << label;
            // Validation rewrites the form as well as checking it: every passing row, however the
            // folder was typed, leaves the path as the folder with one trailing "/".
            EXPECT_EQ(f.dataPath, folder + "/") << label;
            continue;
        }
        ASSERT_EQ(box.calls.size(), 1u) << label;
        EXPECT_NE(LastPrompt().find(c.message), std::string::npos) << label << ": " << LastPrompt();
        EXPECT_EQ(LastTitle(), c.title) << label;
    }
}

TEST_F(FormsFixture, AcceptedSettingsAreStoredAndTheExtensionBoxShowsCapitals) {
    // The extension box shows upper case and at most three characters, so "dat1" becomes "DAT".
    EXPECT_EQ(ExtensionBoxText("ksp"), "KSP");
    EXPECT_EQ(ExtensionBoxText("dat1"), "DAT");

    ScratchDir dir;
    SettingsForm f = LoadSettingsForm(s.app);
    f.units = 1;
    f.displayHistory = 1;
    // "9000.5" passes the 4096-16384 check and is stored as 9000.
    f.historySize = "9000.5";
    f.keepRecent = 0;
    f.dataPath = dir.path().string();
    f.extension = "   ";
    f.viewer = "/usr/bin/less";
    // Storing follows a passing validation; the folder typed without a separator is stored with
    // one.
    ASSERT_FALSE(ValidateSettings(f, messages));
    StoreSettingsForm(f, s.app, history);
    EXPECT_EQ(s.app.DefaultUnits, 1);
    EXPECT_EQ(s.app.DisplayHistoryWin, 1);
    EXPECT_EQ(s.app.MaxDisplaySize, 9000);
    EXPECT_EQ(s.app.KeepFileNames, 0);
    EXPECT_EQ(s.app.DataPath, dir.path().string() + "/");
    // An extension typed as blanks is stored empty.
    EXPECT_EQ(s.app.FileExtension, "");
    EXPECT_EQ(s.app.ExternalEditor, "/usr/bin/less");
    EXPECT_NE(history.Text().find("Settings Modified"), std::string::npos);
}

// The shortcuts come in a fixed order: data folder, application path, the current folder passed
// in, then the temporary folder. The application caption ends in a space and is matched exactly.
TEST(FolderPicker, OffersTheFourShortcutsInOrder) {
    UserFolders folders;
    folders.DataFolder = "/home/u/Documents/Orvalis/KESP/";
    folders.AppPath = "/opt/kesp/";
    folders.DataTempFolder = "/home/u/Documents/Orvalis/KESP/Temp/";
    const auto s = FolderPickerShortcuts(folders, "/mines/");
    EXPECT_EQ(s[0].caption, "User home");
    EXPECT_EQ(s[0].path, folders.DataFolder);
    EXPECT_EQ(s[1].caption, "Application ");
    EXPECT_EQ(s[1].path, folders.AppPath);
    EXPECT_EQ(s[2].caption, "Current");
    EXPECT_EQ(s[2].path, "/mines/");
    EXPECT_EQ(s[3].caption, "User temporary");
    EXPECT_EQ(s[3].path, folders.DataTempFolder);
    // The picked folder's text gets a trailing "/" unless it already ends in one, so the root
    // stays "/".
    EXPECT_EQ(PickedFolderText("/"), "/");
    EXPECT_EQ(PickedFolderText("/mines"), "/mines/");
}

}  // namespace
