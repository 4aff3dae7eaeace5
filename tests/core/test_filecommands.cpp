/*
 * Tests of the file commands run against a Bench: each test queues answers for the scripted dialog
 * and the recording message box, calls one menu command, and then checks the project's name, title
 * and saved flag, the dialog requests and box calls, the recent-file list and the window counters.
 * A dialog with no queued answer returns Cancel, so a test that queues nothing tests the cancelled
 * path. Each loop over cases builds a new Bench, so no state carries from one case to the next.
 */
#include <gtest/gtest.h>

#include "core/projectfile.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Each name, including any case of "Untitled", an empty name and blanks, makes a plain Save ask
// for a name through a Save As dialog with overwrite confirmation.
TEST(FileCommands, UntitledInAnyCaseAsksForAName) {
    for (const char* name : {"Untitled", "untitled", "UnTiTlEd", "", "   "}) {
        Bench b;
        b.project.FileName = name;
        EXPECT_FALSE(b.commands.FileMenuSave(false)) << name;  // dialog cancelled
        ASSERT_EQ(b.dialog.requests.size(), 1u) << name;
        EXPECT_EQ(b.dialog.requests[0].mode, FileDialogService::SaveAs);
        EXPECT_TRUE(b.dialog.requests[0].confirmOverwrite);
        EXPECT_EQ(b.project.FileName, name);
    }
}

TEST(FileCommands, SaveAsDialogFolders) {
    Bench b;
    b.project.FileName = "Untitled";
    b.project.Saved = 0;
    // First Save As of the run: starts in DataPath without its final "/".
    b.dialog.answers.push_back(b.dir / "x.KSP");
    ASSERT_TRUE(b.commands.MenuSave(true));
    const auto& first = b.dialog.requests.at(0);
    // str() ends in "/", so dropping its last character gives the folder as the dialog should
    // receive it.
    EXPECT_EQ(first.initialPath, b.dir.str().substr(0, b.dir.str().size() - 1));
    EXPECT_EQ(first.fileName, "Untitled");
    EXPECT_EQ(first.filter, "All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP");
    EXPECT_EQ(first.filterIndex, 2);
    EXPECT_EQ(first.defaultExtension, "KSP");
    EXPECT_EQ(first.maxLength, 300);
    EXPECT_EQ(b.project.FileName, b.dir / "x.KSP");
    EXPECT_EQ(b.project.Saved, FlagSet);
    EXPECT_EQ(b.commands.SaveDialogPath, b.dir / "x.KSP");
    // The saved file becomes entry 1 of the recent list, and the caption is updated once.
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, b.dir / "x.KSP");
    EXPECT_EQ(b.window.captions, 1);
    // The next Save As starts from the file last chosen.
    b.dialog.answers.push_back(std::nullopt);
    EXPECT_FALSE(b.commands.MenuSave(true));
    // After the first choice, the dialog opens at the chosen path and offers only its file name.
    EXPECT_EQ(b.dialog.requests.at(1).initialPath, b.dir / "x.KSP");
    EXPECT_EQ(b.dialog.requests.at(1).fileName, "x.KSP");
}

TEST(FileCommands, DataPathWithoutSlashLeavesTheDialogItsOwnFolder) {
    Bench b;
    b.settings.app.DataPath = "/data";
    b.project.FileName = "Untitled";
    b.commands.FileMenuSave(false);
    // A DataPath without a final "/" gives the dialog no start folder, so it uses its own.
    EXPECT_EQ(b.dialog.requests.at(0).initialPath, "");
}

TEST(FileCommands, CancelledSaveAsKeepsNameAndModifiedState) {
    Bench b;
    b.project.FileName = b.dir / "keep.KSP";
    b.project.Saved = 0;
    // No answer is queued, so the dialog cancels, leaving the name and the unsaved flag as they
    // were.
    EXPECT_FALSE(b.commands.MenuSave(true));
    EXPECT_EQ(b.project.FileName, b.dir / "keep.KSP");
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_TRUE(b.commands.DialogCancelled);
    // A later Save writes to the unchanged path without asking.
    ASSERT_TRUE(b.commands.MenuSave(false));
    EXPECT_TRUE(fs::exists(b.dir / "keep.KSP"));
    EXPECT_EQ(b.dialog.requests.size(), 1u);
}

TEST(FileCommands, OpenThroughTheDialog) {
    Bench b;
    // With the input screen on load enabled, a successful open asks the window for edit item 0.
    b.settings.options.ShowInputScreenOnLoad = 1;
    b.dialog.answers.push_back(DataFile("torva_english_2.KSP"));
    ASSERT_TRUE(b.commands.MenuOpen());
    const auto& r = b.dialog.requests.at(0);
    EXPECT_EQ(r.mode, FileDialogService::Open);
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(b.commands.OpenDialogPath, DataFile("torva_english_2.KSP"));
    EXPECT_EQ(b.project.FileName, DataFile("torva_english_2.KSP"));
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, DataFile("torva_english_2.KSP"));
    EXPECT_EQ(b.window.editItems, std::vector<int>{0});  // the description dialog
    EXPECT_NE(b.history.Text().find("Opening: "), std::string::npos);
}

// For both an open and an import, the history shows the new-project message before the "Opening:"
// line, so the project is reset before the file is read.
TEST(FileCommands, OpenAndImportStartFromANewProjectInTheHistory) {
    const std::string init = "File initialized. Use Edit-Project Parameters to enter data";
    const struct {
        const char* file;
        bool import;
    } cases[] = {{"torva_english_2.KSP", false}, {"old_gafe.GAF", true}};
    for (const auto& c : cases) {
        Bench b;
        b.dialog.answers.push_back(DataFile(c.file));
        ASSERT_TRUE(c.import ? b.commands.MenuImport(OldFileKind::GAFE) : b.commands.MenuOpen());
        const std::string& h = b.history.Text();
        const auto newProject = h.find(init);
        const auto opening = h.find("Opening: " + DataFile(c.file));
        ASSERT_NE(newProject, std::string::npos) << c.file << "\n" << h;
        ASSERT_NE(opening, std::string::npos) << c.file;
        EXPECT_LT(newProject, opening) << c.file;
    }
}

TEST(FileCommands, CancelledOpenReadsNothing) {
    Bench b;
    b.project.FileName = b.dir / "cur.KSP";
    b.project.ProjectTitle = "cur";
    // An empty dialog queue cancels the open, so the project keeps its name and title.
    EXPECT_FALSE(b.commands.MenuOpen());
    EXPECT_EQ(b.project.FileName, b.dir / "cur.KSP");
    EXPECT_EQ(b.project.ProjectTitle, "cur");
    EXPECT_TRUE(b.commands.DialogCancelled);
}

TEST(FileCommands, SaveQuestionBeforeOpen) {
    const struct {
        int answer;
        bool saveFails;
        bool opened;
        bool savedOld;
    } cases[] = {
        {mb::AnsNo, false, true, false},
        {mb::AnsYes, false, true, true},
        {mb::AnsYes, true, false, false},  // the save fails: the open stops
        {mb::AnsCancel, false, false, false},
    };
    for (const auto& c : cases) {
        Bench b;
        // Saving into a folder that does not exist makes the save fail.
        const std::string prev = c.saveFails ? b.dir / "missing/prev.KSP" : b.dir / "prev.KSP";
        b.project.FileName = prev;
        b.project.ProjectTitle = "old";
        b.project.Saved = 0;
        b.box.answers = {c.answer};
        EXPECT_EQ(b.commands.OpenNamed(DataFile("gafe_metric_11.KSP")), c.opened) << c.answer;
        EXPECT_EQ(b.box.calls.at(0).prompt, "Save changes to: " + prev + "?");
        EXPECT_EQ(b.box.calls.at(0).title, "KESP");
        // DefaultButton2 makes No the default button.
        EXPECT_EQ(b.box.calls.at(0).buttons, mb::YesNoCancel | mb::Question | mb::DefaultButton2)
            << "No is the default answer";
        // The old project's file exists only if the user said Yes and the save worked.
        EXPECT_EQ(fs::exists(prev), c.savedOld);
        if (c.opened) {
            EXPECT_EQ(b.project.ProjectTitle, "Longwall gate B");
            EXPECT_EQ(b.project.FileName, DataFile("gafe_metric_11.KSP"));
        } else {
            EXPECT_EQ(b.project.ProjectTitle, "old");
            EXPECT_EQ(b.project.FileName, prev);
            EXPECT_EQ(b.project.Saved, 0);
        }
    }
}

TEST(FileCommands, RecentFileCommand) {
    Bench b;
    b.recent.AddToRecentFiles(DataFile("gafe_metric_11.KSP"), 1);
    b.recent.AddToRecentFiles(DataFile("torva_english_2.KSP"), 1);
    // Index -1 and index 4 are outside the list, so nothing opens. After the two additions, entry
    // 2 is the earlier gafe file, which moves to entry 1 once it is opened.
    EXPECT_FALSE(b.commands.OpenRecent(-1));
    EXPECT_FALSE(b.commands.OpenRecent(4));
    ASSERT_TRUE(b.commands.OpenRecent(2));
    EXPECT_EQ(b.project.ProjectTitle, "Longwall gate B");
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, DataFile("gafe_metric_11.KSP"));
}

TEST(FileCommands, UnreadableFileGoesThroughTheErrorHandler) {
    Bench b;
    b.project.FileName = b.dir / "cur.KSP";
    b.project.ProjectTitle = "cur";
    // A missing file goes through the error handler: a box is shown, the project is left
    // unchanged, and the busy pointer is cleared again.
    EXPECT_FALSE(b.commands.OpenNamed(b.dir / "gone.KSP"));
    EXPECT_EQ(b.project.ProjectTitle, "cur");
    EXPECT_EQ(b.project.FileName, b.dir / "cur.KSP");
    EXPECT_FALSE(b.box.calls.empty());
    EXPECT_FALSE(b.window.busy);
}

TEST(FileCommands, ClosingTheMainWindow) {
    const struct {
        std::uint8_t saved;
        int answer;
        bool saveWorks;
        bool closes;
    } cases[] = {
        {FlagSet, 0, true, true},  // clean: no question
        {FlagClear, mb::AnsYes, true, true},
        {FlagClear, mb::AnsYes, false, false},
        {FlagClear, mb::AnsNo, true, true},
        {FlagClear, mb::AnsCancel, true, false},
    };
    for (const auto& c : cases) {
        Bench b;
        b.project.FileName = c.saveWorks ? b.dir / "p.KSP" : b.dir / "none/p.KSP";
        b.project.Saved = c.saved;
        // The clean case has answer 0 and queues nothing, because no question is expected.
        if (c.answer) b.box.answers = {c.answer};
        EXPECT_EQ(b.commands.QueryUnload(), c.closes) << c.answer;
        EXPECT_EQ(b.box.calls.empty(), c.saved == FlagSet);
        if (!b.box.calls.empty()) {
            // Without DefaultButton2, Yes stays the default here, unlike the question asked before
            // an open.
            EXPECT_EQ(b.box.calls[0].buttons, mb::YesNoCancel | mb::Question) << "Yes is the default";
        }
        // Only a Yes with a save that works puts the file into the recent list and sets the saved
        // flag.
        if (c.answer == mb::AnsYes && c.saveWorks) {
            EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, b.dir / "p.KSP");
            EXPECT_EQ(b.project.Saved, FlagSet);
        }
    }
}

// These lower-level operations throw RuntimeError rather than return false. ShowOpenDialog only
// sets FileName; OpenAndRecord reads the file and records it as recent, but even with the input
// screen on load enabled it neither asks for an edit item nor updates the caption.
TEST(FileCommands, OperationsForAWindowThatRunsTheMenuFlows) {
    Bench b;
    b.settings.options.ShowInputScreenOnLoad = 1;
    try {
        b.commands.ShowOpenDialog();
        FAIL() << "a cancelled dialog throws";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 32755);
    }
    EXPECT_THROW(b.commands.ShowImportDialog(1), RuntimeError);
    EXPECT_THROW(b.commands.LoadImport(3), RuntimeError);

    b.dialog.answers.push_back(DataFile("torva_english_2.KSP"));
    b.commands.ShowOpenDialog();
    EXPECT_EQ(b.project.FileName, DataFile("torva_english_2.KSP"));
    ASSERT_TRUE(b.commands.OpenAndRecord());
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, DataFile("torva_english_2.KSP"));
    EXPECT_TRUE(b.window.editItems.empty());
    EXPECT_EQ(b.window.captions, 0);

    b.project.FileName = DataFile("old_gafe.GAF");
    // LoadImport with kind 1 reads the file named in FileName, here an older GAFE file, and the
    // project's Mining becomes 1.
    ASSERT_TRUE(b.commands.LoadImport(1));
    EXPECT_EQ(b.project.proj.ProjHeader.Mining, 1);
}

}  // namespace
