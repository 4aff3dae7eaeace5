/*
 * These tests import the three older project-file kinds (TORVA, GAFE, PIMO) through the File
 * menu's Import command on a `Bench`, then check the project fields and state that result. A test
 * usually starts from a stored data file, changes lines in `Fixture`, writes the copy into the
 * bench directory, queues its path as the file-dialog answer, and calls `MenuImport`. Refused
 * files must leave the current project exactly as it was and show exactly one message whose prompt
 * names the fault. Further tests save an import, open it again in a second bench, and check the
 * import dialog's request and the save question asked before importing.
 */
#include <gtest/gtest.h>

#include "core/oldfiles.h"
#include "core/projectfile.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Imports `file` through the File menu's Import command.
bool Import(Bench& b, OldFileKind kind, const std::string& file) {
    // The answer must be queued before the call, because the import's file dialog takes it. With
    // nothing queued the dialog answers Cancel, as `ImportDialogAndCancel` shows.
    b.dialog.answers.push_back(file);
    return b.commands.MenuImport(kind);
}

// The edit works on zero-based line indexes, so `l[14]` is the file's fifteenth line. The edited
// copy keeps the data file's name but goes into the bench directory, so stored data files are
// never changed.
std::string Fixture(const std::string& name, const std::function<void(std::vector<std::string>&)>& edit, Bench& b) {
    auto lines = Lines(ReadBytes(DataFile(name)));
    edit(lines);
    const std::string path = b.dir / name;
    WriteBytes(path, Join(lines));
    return path;
}

// This is the state every successful import leaves: the project is titled "Untitled", marked
// Saved, not empty, with units locked and `FileVersion` 0.
void ExpectImportedProjectState(const Bench& b) {
    EXPECT_EQ(b.project.FileName, "Untitled");
    EXPECT_EQ(b.project.Saved, FlagSet);
    EXPECT_EQ(b.project.FileEmpty, FlagClear);
    EXPECT_EQ(b.project.UnitsLocked, FlagSet);
    EXPECT_EQ(b.project.FileVersion, 0);
}

TEST(OldFiles, TorvaFile) {
    Bench b;
    ASSERT_TRUE(Import(b, OldFileKind::TORVA, DataFile("old_torva.TRV")));
    ExpectImportedProjectState(b);
    const auto& t = b.project.proj.ProjTORVA;
    EXPECT_EQ(b.project.ProjectTitle, "Old TORVA project");
    EXPECT_EQ(b.project.ProjectDesc, "Imported description, line one\r\n");
    EXPECT_EQ(b.project.Units, 0);
    EXPECT_DOUBLE_EQ(t.EntryHeight, 8);
    EXPECT_DOUBLE_EQ(t.DepthCover, 700);
    EXPECT_DOUBLE_EQ(t.XcutAngle, 90);
    EXPECT_DOUBLE_EQ(t.EntryWidth, 20);
    EXPECT_DOUBLE_EQ(t.XcutSpacing, 80);
    EXPECT_EQ(t.NumberEntries, 4);
    EXPECT_DOUBLE_EQ(t.EntryCenters[1], 60);
    EXPECT_DOUBLE_EQ(t.EntryCenters[3], 80);
    EXPECT_DOUBLE_EQ(t.CoalStrength, 900);
    EXPECT_DOUBLE_EQ(t.UnitWeight, 162);
    EXPECT_EQ(t.AutoAMZ, 1);
    EXPECT_EQ(t.AutoArch, 1);
    // The file holds 5, but the reader caps the loading condition at 3.
    EXPECT_EQ(t.LoadingCondition, 3);  // 5 in the file
    EXPECT_FLOAT_EQ(t.ArchFactor, 0.93f);
    EXPECT_DOUBLE_EQ(t.ActiveGob.Extent, 500);
    EXPECT_DOUBLE_EQ(t.SideGob1.BarrierWidth, 100);
    EXPECT_DOUBLE_EQ(t.SideGob2.AbutmentAngle, 22);
    EXPECT_DOUBLE_EQ(t.SideGob2.SlabCut, 5);
    // The file gives two pairs of row values, and only the second pair is kept.
    EXPECT_EQ(t.LeftPillars.RowA, 1);  // the second pair is kept
    EXPECT_EQ(t.LeftPillars.RowB, 0);
    EXPECT_FLOAT_EQ(t.LeftPillars.WidthA, 12.5f);
    EXPECT_FLOAT_EQ(t.LeftPillars.WidthB, 7.5f);
    EXPECT_EQ(t.PillarRec, 1);
    EXPECT_EQ(t.MultiSeam, 0);
    EXPECT_EQ(b.project.proj.ProjHeader.Mining, 0);
    EXPECT_EQ(b.window.editOptionsProject, 1);
}

TEST(OldFiles, TorvaRetreatFlagFollowsTheLoadingCondition) {
    // Index 14 holds the loading condition. Conditions 0 and 1 give `PillarRec` 0, while 2 and 3
    // give 1.
    for (const auto& [lc, rec] : {std::pair{"0", 0}, {"1", 0}, {"2", 1}, {"3", 1}}) {
        Bench b;
        const auto path = Fixture(
            "old_torva.TRV", [&](auto& l) { l[14] = lc; }, b);
        ASSERT_TRUE(Import(b, OldFileKind::TORVA, path));
        EXPECT_EQ(b.project.proj.ProjTORVA.PillarRec, rec) << lc;
    }
}

TEST(OldFiles, GafeFile) {
    Bench b;
    ASSERT_TRUE(Import(b, OldFileKind::GAFE, DataFile("old_gafe.GAF")));
    ExpectImportedProjectState(b);
    const auto& g = b.project.proj.ProjGAFE;
    EXPECT_EQ(b.project.Units, 1);
    // The description keeps a CR LF line end.
    EXPECT_EQ(b.project.ProjectDesc, "My desc\r\n");
    EXPECT_DOUBLE_EQ(g.EntryHeight, 2.4);
    EXPECT_DOUBLE_EQ(g.DepthCover, 300);
    // `XcutAngle` is not in the GAFE format, so it holds a default value.
    EXPECT_DOUBLE_EQ(g.XcutAngle, 90);  // not in the format
    EXPECT_DOUBLE_EQ(g.EntryWidth, 5.5);
    EXPECT_DOUBLE_EQ(g.XcutSpacing, 30);
    EXPECT_EQ(g.NumberEntries, 3);
    EXPECT_DOUBLE_EQ(g.EntryCenters[2], 30);
    EXPECT_DOUBLE_EQ(g.CoalStrength, 6.2);
    EXPECT_DOUBLE_EQ(g.UnitWeight, 25.4);
    EXPECT_DOUBLE_EQ(g.SideGob1.Extent, 250);
    EXPECT_DOUBLE_EQ(g.SideGob2.Extent, 250);
    EXPECT_DOUBLE_EQ(g.SideGob1.AbutmentAngle, 21.5);
    EXPECT_DOUBLE_EQ(g.SideGob2.AbutmentAngle, 21.5);
    // `RoofTULK` is compared as a whole number.
    EXPECT_EQ(g.RoofTULK, 55);
    EXPECT_EQ(g.Advanced, 1);
    EXPECT_DOUBLE_EQ(g.AdvXcutAngles[1], 75);
    EXPECT_DOUBLE_EQ(g.AdvXcutSpacing[1], 28);
    EXPECT_DOUBLE_EQ(g.AdvXcutAngles[2], 80);
    EXPECT_DOUBLE_EQ(g.AdvXcutSpacing[2], 32);
    EXPECT_EQ(g.MultiSeam, 0);
    EXPECT_EQ(b.project.proj.ProjHeader.Mining, 1);
    // The records the format lacks hold new-project values of the file's (metric) units.
    EXPECT_NEAR(b.project.proj.ProjTORVA.CoalStrength, 900 / PsiPerMPa, 1e-12);
}

// With `Mining` 0, the seam data goes to the TORVA side: `MultiSeam` is set in `ProjTORVA`,
// `ProjPIMO1` gets the interburden and widths, and `ProjPIMO2` keeps only its TULK with
// interburden 0. The GAFE part of the file is still read into `ProjGAFE`.
TEST(OldFiles, PimoFileOfTheTorvaCase) {
    Bench b;
    ASSERT_TRUE(Import(b, OldFileKind::PIMO, DataFile("old_pimo.PIM")));
    ExpectImportedProjectState(b);
    const auto& c = b.project.proj;
    EXPECT_EQ(c.ProjHeader.Mining, 0);
    EXPECT_EQ(c.ProjTORVA.MultiSeam, 1);
    // `PillarRec` is set because the loading condition is 3.
    EXPECT_EQ(c.ProjTORVA.PillarRec, 1);  // loading condition 3
    EXPECT_EQ(c.ProjPIMO1.Method, 1);
    EXPECT_EQ(c.ProjPIMO1.PrevMining, 1);
    EXPECT_EQ(c.ProjPIMO1.Vertical, 0);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.Interburden, 50);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.RemnantWidth, 60);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.GobWidth2, 300);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.TULK, 45);
    EXPECT_FLOAT_EQ(c.ProjPIMO2.TULK, 38);
    EXPECT_FLOAT_EQ(c.ProjPIMO2.Interburden, 0);
    // GAFE part.
    EXPECT_DOUBLE_EQ(c.ProjGAFE.DepthCover, 800);
    EXPECT_DOUBLE_EQ(c.ProjGAFE.SideGob2.Extent, 600);
    EXPECT_EQ(c.ProjGAFE.NumberEntries, 3);
    EXPECT_DOUBLE_EQ(c.ProjGAFE.EntryCenters[2], 60);
    EXPECT_DOUBLE_EQ(c.ProjGAFE.AdvXcutAngles[2], 90);
    // TORVA part: the arch factor follows AutoAMZ.
    EXPECT_DOUBLE_EQ(c.ProjTORVA.XcutAngle, 75);
    EXPECT_EQ(c.ProjTORVA.NumberEntries, 3);
    // The arch factor follows `AutoAMZ`.
    EXPECT_FLOAT_EQ(c.ProjTORVA.ArchFactor, 0.9f);
    EXPECT_EQ(c.ProjTORVA.AutoArch, 1);
    EXPECT_EQ(c.ProjTORVA.LoadingCondition, 3);
    EXPECT_DOUBLE_EQ(c.ProjTORVA.SideGob1.BarrierWidth, 80);
    EXPECT_EQ(c.ProjTORVA.LeftPillars.RowA, 1);
    EXPECT_EQ(c.ProjTORVA.LeftPillars.RowB, 0);
    EXPECT_FLOAT_EQ(c.ProjTORVA.LeftPillars.WidthA, 20);
}

TEST(OldFiles, PimoFileOfTheGafeCaseKeepsItsLayoutInTheGafeRecord) {
    Bench b;
    const auto path = Fixture(
        "old_pimo.PIM", [](auto& l) { l[6] = " 0, 1, 0"; }, b);
    ASSERT_TRUE(Import(b, OldFileKind::PIMO, path));
    const auto& c = b.project.proj;
    // After the switch, the values go to the mirrored records instead. `MultiSeam` is set in
    // `ProjGAFE`, and `ProjPIMO2` gets the interburden and gob width. `ProjPIMO2` also takes its
    // TULK region from the settings default. `ProjPIMO1` keeps its TULK with interburden 0.
    EXPECT_EQ(c.ProjHeader.Mining, 1);
    EXPECT_EQ(c.ProjGAFE.MultiSeam, 1);
    EXPECT_EQ(c.ProjPIMO2.PrevMining, 1);
    EXPECT_FLOAT_EQ(c.ProjPIMO2.Interburden, 50);
    EXPECT_FLOAT_EQ(c.ProjPIMO2.GobWidth1, 400);
    EXPECT_FLOAT_EQ(c.ProjPIMO2.TULK, 38);
    EXPECT_EQ(c.ProjPIMO2.TULKRegion, b.settings.options.DefaultTULKRegion);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.TULK, 45);
    EXPECT_FLOAT_EQ(c.ProjPIMO1.Interburden, 0);
}

TEST(OldFiles, ZeroEntriesBecomeOneAndNoCentreIsRead) {
    Bench b;
    // NumberEntries 0 and no centre-distance line.
    const auto path = Fixture(
        "old_torva.TRV",
        [](auto& l) {
            // Index 8 holds the entry count. With a count of 0 the reader expects no
            // centre-distance line, so index 9 is removed.
            l[8] = " 0 ";
            l.erase(l.begin() + 9);
        },
        b);
    ASSERT_TRUE(Import(b, OldFileKind::TORVA, path));
    EXPECT_EQ(b.project.proj.ProjTORVA.NumberEntries, 1);
    // Coal strength still reads 900, which shows that the lines after the missing centre line were
    // read from the right places.
    EXPECT_DOUBLE_EQ(b.project.proj.ProjTORVA.CoalStrength, 900);
}

TEST(OldFiles, UnitSystemOutsideTheRangeIsEnglish) {
    Bench b;
    const auto path = Fixture(
        "old_gafe.GAF", [](auto& l) { l[1] = " 2 "; }, b);
    ASSERT_TRUE(Import(b, OldFileKind::GAFE, path));
    EXPECT_EQ(b.project.Units, 0);
}

// `edit` is a plain function pointer, so the table's lambdas must not capture anything. `message`
// is a piece of text that must appear in the prompt of the single message box.
struct RefusedImport {
    const char* name;
    OldFileKind kind;
    const char* fixture;
    void (*edit)(std::vector<std::string>&);
    const char* message;
};

const RefusedImport kRefused[] = {
    {"TorvaTokenCase", OldFileKind::TORVA, "old_torva.TRV", [](auto& l) { l[0] = "torva_602"; },
     "Invalid TORVA file format"},
    {"GafeToken", OldFileKind::GAFE, "old_gafe.GAF", [](auto& l) { l[0] = "GAFE_400"; }, "Invalid GAFE file format"},
    {"PimoGivenTorva", OldFileKind::PIMO, "old_torva.TRV", [](auto&) {}, "Invalid PIMO file format"},
    {"TorvaTwelveEntries", OldFileKind::TORVA, "old_torva.TRV", [](auto& l) { l[8] = " 12 "; }, "NumberEntries is 12"},
    {"GafeSevenEntries", OldFileKind::GAFE, "old_gafe.GAF", [](auto& l) { l[8] = " 7 "; }, "NumberEntries is 7"},
    {"TorvaTruncated", OldFileKind::TORVA, "old_torva.TRV", [](auto& l) { l.resize(19); }, "Line 20 of"},
    {"GafeTextInNumber", OldFileKind::GAFE, "old_gafe.GAF", [](auto& l) { l[5] = "2.4, deep"; }, "found \"deep\""},
    {"PimoTruncatedInGafePart", OldFileKind::PIMO, "old_pimo.PIM", [](auto& l) { l.resize(14); }, "ends early"},
    // Switches hold 0 or 1, as the project file does, so that a saved import opens again.
    {"TorvaAutoArchTwo", OldFileKind::TORVA, "old_torva.TRV", [](auto& l) { l[13] = " 1 , 2 "; }, "AutoArch is 2"},
    {"GafeAdvancedTwo", OldFileKind::GAFE, "old_gafe.GAF", [](auto& l) { l[16] = " 2 "; }, "Advanced is 2"},
    {"PimoAutoAMZMinusOne", OldFileKind::PIMO, "old_pimo.PIM", [](auto& l) { l[28] = "-1 "; }, "AutoAMZ is -1"},
};

// This overload lets Google Test print the case by its name.
void PrintTo(const RefusedImport& c, std::ostream* os) { *os << c.name; }

class RefusedImports : public ::testing::TestWithParam<RefusedImport> {};

TEST_P(RefusedImports, LeaveTheProjectAsItWas) {
    const auto& c = GetParam();
    // The current project is given its own name, title, depth and `FileEmpty` state first, so any
    // field a refused import touched would show up as a difference.
    Bench b;
    b.project.FileName = b.dir / "mine.KSP";
    b.project.ProjectTitle = "current";
    b.project.proj.ProjTORVA.DepthCover = 777;
    b.project.FileEmpty = FlagClear;
    const auto path = Fixture(c.fixture, c.edit, b);
    EXPECT_FALSE(Import(b, c.kind, path));
    EXPECT_EQ(b.project.FileName, b.dir / "mine.KSP");
    EXPECT_EQ(b.project.ProjectTitle, "current");
    EXPECT_DOUBLE_EQ(b.project.proj.ProjTORVA.DepthCover, 777);
    EXPECT_EQ(b.project.FileEmpty, FlagClear);
    EXPECT_EQ(b.project.FileVersion, 0);
    // The refusal must raise exactly one message box. The prompt is printed on failure so the
    // actual wording can be compared with `message`.
    ASSERT_EQ(b.box.calls.size(), 1u);
    EXPECT_NE(b.box.calls[0].prompt.find(c.message), std::string::npos) << b.box.calls[0].prompt;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedImports, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves the imported project of `b` under a new name and opens that file into `r`.
::testing::AssertionResult SaveAndReopen(Bench& b, Bench& r) {
    // `SaveAndReopen` saves `b` under a new name through the Save menu command, with the path
    // queued as the dialog answer. It then opens that file into the separate bench `r`, so nothing
    // held in `b`'s memory can hide a field that failed to save.
    const std::string saved = b.dir / "imported.KSP";
    b.dialog.answers.push_back(saved);
    if (!b.commands.FileMenuSave(false)) return ::testing::AssertionFailure() << "the save failed";
    r.project.FileName = saved;
    if (!r.commands.FileOpen())
        return ::testing::AssertionFailure()
               << "the saved file does not open: " << (r.box.calls.empty() ? "" : r.box.calls[0].prompt);
    return ::testing::AssertionSuccess();
}

// Values the older programs could write and the readers take, not refuse: a loading condition
// above 3 reads as 3 (also in the TORVA part of a PIMO file), the row flags are kept as they
// stand, and only 1 marks a row left in place. A saved import opens again with the same values.
TEST(OldFiles, LargeLoadingConditionsAndOtherRowFlagsAreReadAndSurviveASave) {
    const struct {
        const char* name;
        OldFileKind kind;
        const char* fixture;
        void (*edit)(std::vector<std::string>&);
        std::int16_t loading, rowA, rowB;
    } cases[] = {
        {"TorvaRowsOneToFour", OldFileKind::TORVA, "old_torva.TRV", [](auto& l) { l[20] = "1,2,3,4"; }, 3, 3, 4},
        {"PimoLoadingFour", OldFileKind::PIMO, "old_pimo.PIM", [](auto& l) { l[31] = " 4 "; }, 3, 1, 0},
        {"PimoRowBMinusOne", OldFileKind::PIMO, "old_pimo.PIM", [](auto& l) { l[35] = "0,0,1,-1"; }, 3, 1, -1},
        {"PimoRowATwo", OldFileKind::PIMO, "old_pimo.PIM", [](auto& l) { l[35] = "0,0,2,0"; }, 3, 2, 0},
    };
    for (const auto& c : cases) {
        Bench b;
        const auto path = Fixture(c.fixture, c.edit, b);
        ASSERT_TRUE(Import(b, c.kind, path)) << c.name << ": " << (b.box.calls.empty() ? "" : b.box.calls[0].prompt);
        const TORVA_Input& t = b.project.proj.ProjTORVA;
        EXPECT_EQ(t.LoadingCondition, c.loading) << c.name;
        // `PillarRec` is 1 in every case because each case ends with loading condition 3.
        EXPECT_EQ(t.PillarRec, 1) << c.name;
        EXPECT_EQ(t.LeftPillars.RowA, c.rowA) << c.name;
        EXPECT_EQ(t.LeftPillars.RowB, c.rowB) << c.name;

        Bench r;
        ASSERT_TRUE(SaveAndReopen(b, r)) << c.name;
        // The row values must survive both the save and the reopen, not only the import.
        EXPECT_EQ(r.project.proj.ProjTORVA.LeftPillars.RowA, c.rowA) << c.name;
        EXPECT_EQ(r.project.proj.ProjTORVA.LeftPillars.RowB, c.rowB) << c.name;
    }
}

TEST(OldFiles, DiscardedFirstRowPairIsNotChecked) {
    Bench b;
    // The first pair (1,2) is discarded, so its 2 causes no refusal. The kept pair (0,1) becomes
    // `RowA` 0 and `RowB` 1.
    const auto path = Fixture(
        "old_torva.TRV", [](auto& l) { l[20] = "1,2,0,1"; }, b);
    ASSERT_TRUE(Import(b, OldFileKind::TORVA, path));
    EXPECT_EQ(b.project.proj.ProjTORVA.LeftPillars.RowA, 0);
    EXPECT_EQ(b.project.proj.ProjTORVA.LeftPillars.RowB, 1);
}

TEST(OldFiles, ImportedProjectIsSavedAndOpensAgain) {
    const struct {
        OldFileKind kind;
        const char* fixture;
    } cases[] = {{OldFileKind::TORVA, "old_torva.TRV"},
                 {OldFileKind::GAFE, "old_gafe.GAF"},
                 {OldFileKind::PIMO, "old_pimo.PIM"}};
    // Every file kind must give a project that saves and opens again with its title, TORVA rows
    // and GAFE `Advanced` switch unchanged.
    for (const auto& c : cases) {
        Bench b;
        ASSERT_TRUE(Import(b, c.kind, DataFile(c.fixture))) << c.fixture;
        Bench r;
        ASSERT_TRUE(SaveAndReopen(b, r)) << c.fixture;
        EXPECT_EQ(r.project.ProjectTitle, b.project.ProjectTitle);
        EXPECT_EQ(r.project.proj.ProjTORVA.LeftPillars.RowA, b.project.proj.ProjTORVA.LeftPillars.RowA);
        EXPECT_EQ(r.project.proj.ProjGAFE.Advanced, b.project.proj.ProjGAFE.Advanced);
    }
}

TEST(OldFiles, ImportDialogAndCancel) {
    Bench b;
    b.project.FileName = b.dir / "mine.KSP";
    b.project.ProjectTitle = "current";
    b.project.Saved = 0;
    // No file answer is queued, so the import dialog cancels. The project's name, title and
    // unsaved state must all remain as they were.
    EXPECT_FALSE(b.commands.MenuImport(OldFileKind::GAFE));  // the dialog answers Cancel
    EXPECT_EQ(b.project.FileName, b.dir / "mine.KSP");
    EXPECT_EQ(b.project.ProjectTitle, "current");
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_TRUE(b.commands.DialogCancelled);
    ASSERT_EQ(b.dialog.requests.size(), 1u);
    const auto& r = b.dialog.requests[0];
    EXPECT_EQ(r.title, "Import GAFE Project Files");
    EXPECT_EQ(r.filter, "All Files (*.*)|*.*|KESP Files (*.GAF)|*.GAF");
    // The filter string has two description/pattern pairs, and index 2 selects the .GAF pair,
    // counting from 1.
    EXPECT_EQ(r.filterIndex, 2);
    // The dialog is offered the current project's file name without its directory.
    EXPECT_EQ(r.fileName, "mine.KSP");
    EXPECT_TRUE(r.mustExist);
    // The starting path is the bench directory string with its last character removed.
    EXPECT_EQ(r.initialPath, b.dir.str().substr(0, b.dir.str().size() - 1));
}

TEST(OldFiles, SaveQuestionBeforeImport) {
    // No: imports without saving.
    {
        Bench b;
        b.project.FileName = b.dir / "prev.KSP";
        b.project.Saved = 0;
        b.box.answers = {mb::AnsNo};
        ASSERT_TRUE(Import(b, OldFileKind::TORVA, DataFile("old_torva.TRV")));
        // With No, the unsaved project is not written, so "prev.KSP" never comes into being.
        EXPECT_FALSE(fs::exists(b.dir / "prev.KSP"));
        EXPECT_EQ(b.box.calls[0].prompt, "Save changes to: " + b.dir / "prev.KSP" + "?");
        // The question offers Yes, No and Cancel with a question icon, and the second button (No)
        // is the default.
        EXPECT_EQ(b.box.calls[0].buttons, mb::YesNoCancel | mb::Question | mb::DefaultButton2);
    }
    // Yes: saves the project under the name it had before the import dialog.
    {
        Bench b;
        b.project.FileName = b.dir / "prev.KSP";
        b.project.ProjectTitle = "the old one";
        b.project.Saved = 0;
        b.box.answers = {mb::AnsYes};
        ASSERT_TRUE(Import(b, OldFileKind::TORVA, DataFile("old_torva.TRV")));
        // With Yes, the project is written under its name from before the dialog, still holding
        // the old title. The import then replaces the title in memory.
        EXPECT_NE(ReadBytes(b.dir / "prev.KSP").find("the old one"), std::string::npos);
        EXPECT_EQ(b.project.ProjectTitle, "Old TORVA project");
    }
    // Cancel: nothing is imported.
    {
        Bench b;
        b.project.FileName = b.dir / "prev.KSP";
        b.project.ProjectTitle = "kept";
        b.project.Saved = 0;
        b.box.answers = {mb::AnsCancel};
        // With Cancel, the queued file is never imported, and the project keeps its name, title
        // and unsaved state.
        EXPECT_FALSE(Import(b, OldFileKind::TORVA, DataFile("old_torva.TRV")));
        EXPECT_EQ(b.project.ProjectTitle, "kept");
        EXPECT_EQ(b.project.FileName, b.dir / "prev.KSP");
        EXPECT_EQ(b.project.Saved, 0);
    }
}

}  // namespace
