/*
 * Drives MainWindow on its own, with file commands, the recent list and the print service from the
 * test support, and its other windows replaced by lambdas that record what was asked for. Message
 * boxes are answered in order from the fixture's box answers, and file dialogs from the rig's
 * scripted answers. Each test therefore queues answers before the call that asks. The tests cover
 * menus, toolbar, caption, the save-changes question, New, Open, Save, Import, recent files, the
 * history pane, printing and previews, the input menu by project type, error reporting, the
 * disclaimer and layout.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QToolBar>

#include "core/records.h"
#include "forms/print_output.h"
#include "shell/MainWindow.h"
#include "shell_test_support.h"
#include "support/print_clock.h"

using namespace kesp;
using test::FileRig;
using test::ScriptedPrintService;

namespace {

// A main window over fresh state, with scripted files and print dialogs and stand-in windows that
// record what was opened.
class MainWindowTest : public ::testing::Test, protected test::ShellFixture {
protected:
    // Hooks append to `opened` and `written`. The echo hooks return fixed text, so print tests can
    // count pages without an engine. SetWindows and SetDisclaimer come before Load. FileNew(true,
    // true) and UpdateCaption leave an Untitled, unmodified project.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<MainWindow>(project, settings, messages);
        rig = std::make_unique<FileRig>(project, settings, messages, *window);
        window->SetFileCommands(&rig->commands, &rig->recent);
        window->SetPrintService(&print);
        ShellWindows w;
        w.projectDescription = [this] { opened.push_back("description"); };
        w.torvaParameters = [this] { opened.push_back("torva"); };
        w.gafeParameters = [this] { opened.push_back("gafe"); };
        w.fileConversion = [this] { opened.push_back("conversion"); };
        w.printPreview = [this](const std::string& page) { opened.push_back("preview:" + page); };
        w.torvaPrintEcho = [](const Project&) { return std::string("TORVA echo 0\r\nline 2\r\n"); };
        w.gafePrintEcho = [](const Project&) { return std::string("GAFE echo 0\r\n"); };
        w.writeSettings = [this](int section) { written.push_back(section); };
        w.closeHelp = [this](int kind) { opened.push_back("closeHelp:" + std::to_string(kind)); };
        window->SetWindows(w);
        // Counts each disclaimer and returns disclaimerAnswer, which the Help-menu test sets to
        // false.
        window->SetDisclaimer([this] {
            ++disclaimers;
            return disclaimerAnswer;
        });
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->UpdateCaption();
    }
    void TearDown() override {
        window.reset();
        rig.reset();
    }

    // The prompt of every message shown so far, in the order shown.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> out;
        for (const auto& s : box.shown) out.push_back(s.prompt);
        return out;
    }
    bool HistoryHas(const std::string& piece) const { return history.Text().find(piece) != std::string::npos; }
    // Marks the project as changed by a dialog store. This adds the caption's star and makes Close
    // and New ask about saving.
    void Modify() { project.MarkStoredByDialog(); }

    QTemporaryDir dir;
    ScriptedPrintService print{dir.path()};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<FileRig> rig;
    std::vector<std::string> opened;
    std::vector<int> written;
    int disclaimers = 0;
    bool disclaimerAnswer = true;
};

// The action text as stored, with its & mnemonic markers.
std::string Caption(const QAction* a) { return a->text().toStdString(); }
bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

}  // namespace

TEST_F(MainWindowTest, MenusCarryTheirCaptionsShortcutsAndNames) {
    const std::vector<std::tuple<int, const char*, const char*>> fileItems = {
        {0, "&New", "Ctrl+N"},
        {1, "&Open...", "Ctrl+O"},
        {2, "&Save ", "Ctrl+S"},
        {3, "Save &As...", ""},
        {5, "&Import TORVA Project...", ""},
        {6, "&Import GAFE Project...", ""},
        {7, "&Import PIMO Project...", ""},
        {9, "Printer Set&up...", ""},
        {10, "&Print", "Ctrl+P"},
        {11, "Print Pre&view...", ""},
        {13, "&View Source Files...", "Ctrl+W"},
        {15, "E&xit", ""},
    };
    // File item i carries the object name mnuFileItem_i. The caption of item 2 keeps its trailing
    // space.
    for (const auto& [i, caption, key] : fileItems) {
        EXPECT_EQ(Caption(window->mnuFileItem[i]), caption) << i;
        EXPECT_EQ(window->mnuFileItem[i]->shortcut().toString().toStdString(), key) << i;
        EXPECT_EQ(window->mnuFileItem[i]->objectName().toStdString(), "mnuFileItem_" + std::to_string(i));
    }
    for (int i : {4, 8, 12, 14}) EXPECT_TRUE(window->mnuFileItem[i]->isSeparator()) << i;

    const std::vector<std::string> edit = {"Project &Description...", "Room and Pillar &Parameters...",
                                           "Longwall Gate..."};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Caption(window->mnuEditItem[i]), edit[i]);

    const std::vector<std::string> util = {"&Settings...",          "&Options...",           "Grid Colors...",
                                           "&Unit Conversions...",  "&File Conversion...",   "",
                                           "&Clear History Window", "Close History &Window", "Co&py History &Window"};
    for (int i = 0; i < 9; ++i)
        if (i == 5) EXPECT_TRUE(window->mnuUtilItem[i]->isSeparator());
        else EXPECT_EQ(Caption(window->mnuUtilItem[i]), util[i]) << i;

    const std::vector<std::pair<int, std::string>> help = {
        {0, "Help &Contents..."},  {1, "Help &Index..."}, {2, "Help in &PDF format..."}, {4, "E&xamples..."},
        {6, "&Resource Files..."}, {8, "&Disclaimer..."}, {10, "Program Updates..."},    {12, "&About the Program..."}};
    for (const auto& [i, caption] : help) EXPECT_EQ(Caption(window->mnuHelpItem[i]), caption) << i;
    for (int i : {3, 5, 7, 9, 11}) EXPECT_TRUE(window->mnuHelpItem[i]->isSeparator()) << i;
    EXPECT_EQ(window->mnuHelpItem[0]->shortcut(), QKeySequence(Qt::Key_F1));

    std::vector<std::string> titles;
    for (QAction* a : window->menuBar()->actions()) titles.push_back(a->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Input", "&Utilities", "&Help"}));

    // The recent-file separator follows the File items and is hidden while no recent file is listed.
    const auto fileActions = window->mnuFile->actions();
    // The recent-file separator sits at position 16, right after the sixteen File items 0 to 15.
    EXPECT_EQ(fileActions.indexOf(window->mnuFileArray[0]), 16);
    EXPECT_FALSE(window->mnuFileArray[0]->isVisible());
}

TEST_F(MainWindowTest, ToolbarButtonsAndTheirTooltips) {
    const std::vector<std::string> tips = {"Open Data File", "Save Data File", "Print Data File", "Edit Description",
                                           "Edit Project Data"};
    ASSERT_EQ(window->Toolbar1->actions().size(), 5);
    // Toolbar buttons are indexed 1 to 5 here, and each tooltip is tips[b - 1].
    for (int b = 1; b <= 5; ++b) {
        EXPECT_EQ(window->ToolbarButtons[b]->toolTip().toStdString(), tips[b - 1]);
        EXPECT_FALSE(window->ToolbarButtons[b]->icon().isNull());
    }
    EXPECT_EQ(window->lblVer->text(), QStringLiteral("4.6.03 "));
    EXPECT_FALSE(window->Picture1->pixmap().isNull());
}

TEST_F(MainWindowTest, ToolbarRunsOpenSavePrintAndTheInputCommands) {
    // WriteProject gives a development project whose EntryHeight reads back as 7.
    const std::string a = rig->WriteProject("a.KSP", 0, settings);
    rig->dialogs.answers = {a};
    window->Toolbar1_ButtonClick(1);
    EXPECT_EQ(project.FileName, a);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 7);
    Modify();
    window->Toolbar1_ButtonClick(2);
    EXPECT_EQ(project.Saved, FlagSet);
    // The one request is the Open's, so Save of a named project asked for nothing.
    EXPECT_EQ(rig->dialogs.requests.size(), 1u);  // Save of a named project asks nothing
    window->Toolbar1_ButtonClick(3);              // prints
    EXPECT_EQ(print.jobs, 1);
    window->Toolbar1_ButtonClick(4);
    project.proj.ProjHeader.Mining = 1;
    window->Toolbar1_ButtonClick(5);
    project.proj.ProjHeader.Mining = 0;
    window->Toolbar1_ButtonClick(5);
    // Button 5 follows the current project type: Mining 1 opens the gate dialog, Mining 0 the
    // room-and-pillar one.
    EXPECT_EQ(opened, (std::vector<std::string>{"description", "gafe", "torva"}));
}

TEST_F(MainWindowTest, CaptionShowsTheNameAndTheModifiedMark) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KESP: Untitled"));
    project.FileName = "/home/engineer/projects/very/long/folder/names/for/testing/mine.KSP";
    Modify();
    window->UpdateCaption();
    // A long name is shortened to its first 10 characters, "...", and its last 37 characters, 50
    // in all. The trailing star marks the modification.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KESP: /home/engi...ong/folder/names/for/testing/mine.KSP*"));
    window->show();
    test::SaveSnapshot(*window, "main_window_modified");
}

TEST(MainWindowClose, CloseQuestionMatrix) {
    // One row per close situation: whether modified, the file name, the queued box answers, the
    // Save As answer, whether the folder appears on retry, and the expected close result and file
    // presence.
    struct Case {
        const char* name;
        bool modified;
        std::string fileName;  // in the test folder, or "Untitled"
        std::vector<int> answers;
        std::string saveDialog;  // "" cancels the save dialog
        bool makeFolderOnRetry;
        bool closes;
        bool saved;
    };
    // "missing/a.KSP" lies in a folder that does not exist, so its save fails and a Retry/Cancel
    // box follows. In the retry case, onShow creates the folder when that box appears, so the
    // second attempt succeeds.
    const std::vector<Case> cases = {
        {"clean", false, "a.KSP", {}, "", false, true, false},
        {"no", true, "a.KSP", {mb::AnsNo}, "", false, true, false},
        {"cancel", true, "a.KSP", {mb::AnsCancel}, "", false, false, false},
        {"yes saved", true, "a.KSP", {mb::AnsYes}, "", false, true, true},
        {"yes untitled, dialog cancelled", true, "Untitled", {mb::AnsYes}, "", false, false, false},
        {"yes untitled, named", true, "Untitled", {mb::AnsYes}, "named.KSP", false, true, true},
        {"yes, save fails, cancel", true, "missing/a.KSP", {mb::AnsYes, mb::AnsCancel}, "", false, false, false},
        {"yes, save fails, retry", true, "missing/a.KSP", {mb::AnsYes, mb::AnsRetry}, "", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, window and rig, so answers and recent lists do not carry
        // over between cases.
        test::ShellFixture f;
        std::vector<int> sections;
        MainWindow w(f.project, f.settings, f.messages);
        FileRig rig(f.project, f.settings, f.messages, w);
        w.SetFileCommands(&rig.commands, &rig.recent);
        ShellWindows hooks;
        hooks.writeSettings = [&](int s) { sections.push_back(s); };
        w.SetWindows(hooks);
        const std::string name = c.fileName == "Untitled" ? c.fileName : rig.Path(c.fileName);
        f.project.FileName = name;
        if (c.modified) f.project.MarkStoredByDialog();
        f.box.answers = c.answers;
        if (!c.saveDialog.empty()) rig.dialogs.answers = {rig.Path(c.saveDialog)};
        if (c.makeFolderOnRetry)
            f.box.onShow = [&](const test::RecordingBox::Shown& shown) {
                if (shown.buttons == mb::RetryCancel) QDir().mkpath(QString::fromStdString(rig.Path("missing")));
            };
        w.show();

        // close() returns false when the question or a failed save refuses it.
        EXPECT_EQ(w.close(), c.closes);
        EXPECT_EQ(Exists(f.project.FileName), c.saved);
        if (c.modified) {
            ASSERT_FALSE(f.box.shown.empty());
            EXPECT_EQ(f.box.shown[0].prompt, "Save changes to: " + name + "?");
            EXPECT_EQ(f.box.shown[0].buttons, mb::YesNoCancel + mb::Question);
            EXPECT_EQ(f.box.shown[0].title, "KESP");
            // The question is asked directly, not through the history.
            EXPECT_EQ(f.history.Text().find("Save changes"), std::string::npos);
        } else {
            EXPECT_TRUE(f.box.shown.empty());
        }
        if (c.closes) {
            // Settings section 3 is written as the last section on a close that goes through, and
            // never on a refused one.
            EXPECT_EQ(sections.back(), 3);
        } else {
            EXPECT_TRUE(std::find(sections.begin(), sections.end(), 3) == sections.end());
            // A refused close leaves the project unsaved and its name unchanged, even after an
            // untitled Save As was cancelled.
            EXPECT_EQ(f.project.Saved, FlagClear);
            EXPECT_EQ(f.project.FileName, name);
        }
        if (c.saved) {
            EXPECT_EQ(f.settings.recent.Entries[1].LastFileLong, f.project.FileName);
        }
    }
}

// Exit (item 15) goes through the close question. Cancel keeps the window; No closes it, writes
// section 3 and asks the help hook to close kind 0.
TEST_F(MainWindowTest, ExitGoesThroughTheCloseQuestion) {
    window->show();
    Modify();
    box.answers = {mb::AnsCancel};
    window->mnuFileItem_Click(15);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save changes to: Untitled?"});
    box.answers = {mb::AnsNo};
    window->mnuFileItem_Click(15);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(written, std::vector<int>{3});
    EXPECT_EQ(opened, std::vector<std::string>{"closeHelp:0"});
}

// Cancel keeps name and data. No replaces the project with an Untitled one, EntryHeight 0 and
// Saved set, without writing the file. Both answers are to the same question.
TEST_F(MainWindowTest, NewAsksAboutAModifiedProject) {
    const std::string a = rig->Path("a.KSP");
    project.FileName = a;
    project.proj.ProjTORVA.EntryHeight = 7;
    Modify();
    box.answers = {mb::AnsCancel};
    window->mnuFileItem_Click(0);
    EXPECT_EQ(project.FileName, a);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 7);

    box.answers = {mb::AnsNo};
    window->mnuFileItem_Click(0);
    EXPECT_EQ(project.FileName, "Untitled");
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 0);
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KESP: Untitled"));
    EXPECT_TRUE(HistoryHas("File initialized. Use Edit-Project Parameters to enter data"));
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Save changes to: " + a + "?", "Save changes to: " + a + "?"}));

    // Yes saves first; a clean project is replaced without a question.
    const std::string b = rig->Path("b.KSP");
    project.FileName = b;
    Modify();
    // Yes saves to b and lists it first among recent files before New. The fourth New, on a clean
    // project, asks nothing, so three boxes remain.
    box.answers = {mb::AnsYes};
    window->mnuFileItem_Click(0);
    EXPECT_TRUE(Exists(b));
    EXPECT_EQ(settings.recent.Entries[1].LastFileLong, b);
    EXPECT_EQ(project.FileName, "Untitled");
    window->mnuFileItem_Click(0);
    EXPECT_EQ(box.shown.size(), 3u);

    // With the input screen option the description dialog follows.
    settings.options.ShowInputScreenOnLoad = 1;
    window->mnuFileItem_Click(0);
    EXPECT_EQ(opened, std::vector<std::string>{"description"});
}

TEST_F(MainWindowTest, CancelledDialogsLeaveTheProjectInPlace) {
    const std::string a = rig->Path("a.KSP");
    project.FileName = a;
    project.proj.ProjTORVA.EntryHeight = 7;
    // Every dialog is cancelled.
    window->mnuFileItem_Click(1);
    EXPECT_TRUE(window->Cancelled);
    for (int item : {5, 6, 7}) window->mnuFileItem_Click(item);
    ASSERT_EQ(rig->dialogs.requests.size(), 4u);
    EXPECT_EQ(rig->dialogs.requests[1].title, "Import TORVA Project Files");
    EXPECT_EQ(rig->dialogs.requests[2].title, "Import GAFE Project Files");
    EXPECT_EQ(rig->dialogs.requests[3].title, "Import PIMO Project Files");
    EXPECT_EQ(project.FileName, a);
    EXPECT_EQ(project.proj.ProjTORVA.EntryHeight, 7);
    EXPECT_TRUE(box.shown.empty());

    // Save As cancelled: nothing written, the recent list untouched.
    Modify();
    window->mnuFileItem_Click(3);
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(settings.recent.MaxLastFiles, 0);
    EXPECT_EQ(project.FileName, a);
    EXPECT_EQ(window->windowTitle().toStdString(), "KESP: " + a + "*");
}

// An imported old GAFE file has FileVersion 0 and is named Untitled. A later Save therefore goes
// through the Save As mode and asks for a name.
TEST_F(MainWindowTest, ImportNamesTheProjectUntitled) {
    project.FileName = rig->Path("a.KSP");
    const QString old = QString::fromStdString(rig->Path("mine.GAF"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESP_SOURCE_DIR "/tests/shell/data/old_gafe.GAF"), old));
    rig->dialogs.answers = {old.toStdString()};
    window->mnuFileItem_Click(6);
    EXPECT_EQ(project.FileVersion, 0);
    EXPECT_EQ(project.FileName, "Untitled");
    EXPECT_EQ(project.ProjectTitle, "Old GAFE");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KESP: Untitled"));
    // A later Save asks for a name.
    Modify();
    rig->dialogs.answers = {rig->Path("imported.KSP")};
    window->mnuFileItem_Click(2);
    EXPECT_TRUE(Exists(rig->Path("imported.KSP")));
    EXPECT_EQ(rig->dialogs.requests.back().mode, FileDialogService::SaveAs);
}

// After Save As, the file is deleted before the plain Save. Its reappearance, with no new dialog
// request, proves Save rewrote it under the same name.
TEST_F(MainWindowTest, SaveAsThenSave) {
    Modify();
    const std::string first = rig->Path("first.KSP");
    rig->dialogs.answers = {first};
    window->mnuFileItem_Click(3);
    EXPECT_TRUE(Exists(first));
    EXPECT_EQ(window->windowTitle().toStdString(), "KESP: " + first);
    EXPECT_EQ(settings.recent.Entries[1].LastFileLong, first);
    EXPECT_EQ(Caption(window->mnuFileArray[1]), first);
    EXPECT_TRUE(window->mnuFileArray[0]->isVisible());

    Modify();
    QFile::remove(QString::fromStdString(first));
    window->mnuFileItem_Click(2);
    EXPECT_EQ(rig->dialogs.requests.size(), 1u);  // Save asks nothing
    EXPECT_TRUE(Exists(first));
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_FALSE(window->windowTitle().endsWith('*'));
}

// After three opens, the menu lists the most recent first. RecentFilesShown reads 255 while any
// entry is listed.
TEST_F(MainWindowTest, RecentFileMenuAfterThreeOpens) {
    std::vector<std::string> paths;
    for (const char* name : {"one.KSP", "two.KSP", "three.KSP"}) {
        paths.push_back(rig->WriteProject(name, 0, settings));
        rig->dialogs.answers = {paths.back()};
        window->mnuFileItem_Click(1);
    }
    EXPECT_EQ(project.FileName, paths[2]);
    EXPECT_EQ(window->windowTitle().toStdString(), "KESP: " + paths[2]);
    std::vector<std::string> captions;
    for (int i = 1; i <= 4; ++i)
        if (window->mnuFileArray[i]->isVisible()) captions.push_back(Caption(window->mnuFileArray[i]));
    EXPECT_EQ(captions, (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    EXPECT_TRUE(window->mnuFileArray[0]->isVisible());
    EXPECT_EQ(window->RecentFilesShown, 255);

    // Choosing entry 3 opens that file, which trades places with the first entry.
    window->mnuFileArray_Click(3);
    EXPECT_EQ(project.FileName, paths[0]);
    EXPECT_EQ(project.PrevFileName, paths[2]);
    EXPECT_EQ(Caption(window->mnuFileArray[1]), paths[0]);
    window->mnuFileArray_Click(-1);  // does nothing
    EXPECT_EQ(project.FileName, paths[0]);
}

// KeepFileNames 0 lists nothing. ShortRecentFiles picks the short name over the long one. An entry
// with an empty short name is left out even when its long name is set.
TEST(MainWindowRecent, BuiltFromTheSettingsAtLoad) {
    struct Case {
        std::int16_t keep, shortNames;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {1, 0, {"/p/a&b.KSP", "/p/c.KSP"}},
        {1, 1, {"a&b.KSP", "c.KSP"}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        test::ShellFixture f;
        f.settings.app.KeepFileNames = c.keep;
        f.settings.app.ShortRecentFiles = c.shortNames;
        f.settings.recent.MaxLastFiles = 3;
        f.settings.recent.Entries[1] = {"a&b.KSP", 1, "/p/a&b.KSP"};
        f.settings.recent.Entries[2] = {"", 1, "/p/hidden.KSP"};  // an empty name is not listed
        f.settings.recent.Entries[3] = {"c.KSP", 1, "/p/c.KSP"};
        MainWindow w(f.project, f.settings, f.messages);
        FileRig rig(f.project, f.settings, f.messages, w);
        w.SetFileCommands(&rig.commands, &rig.recent);
        ASSERT_TRUE(w.Load());
        std::vector<std::string> shown;
        for (int i = 1; i <= 4; ++i)
            if (w.mnuFileArray[i]->isVisible())
                shown.push_back(w.mnuFileArray[i]->text().replace("&&", "&").toStdString());
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(w.RecentFilesShown, (c.expected.empty() ? 0 : 255));
        // The separator's visibility is checked after HandleActivation.
        w.HandleActivation();
        EXPECT_EQ(w.mnuFileArray[0]->isVisible(), !c.expected.empty());
    }
}

// The first line this test logs is numbered 2, and clearing does not restart the count: the next
// line is 3.
TEST_F(MainWindowTest, HistoryWindowShowsTogglesClearsAndCopies) {
    history.LogHistory("first line");
    EXPECT_TRUE(window->txtMain->toPlainText().endsWith("2. first line"))
        << window->txtMain->toPlainText().toStdString();
    EXPECT_TRUE(window->txtMain->isReadOnly());
    // The history pane is read-only on a grey background.
    EXPECT_EQ(window->txtMain->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    window->show();
    test::SaveSnapshot(*window, "main_window_history");
    // Docked at the bottom, over the whole width.
    EXPECT_EQ(window->txtMain->geometry().bottom(), window->centralWidget()->height() - 1);
    EXPECT_EQ(window->txtMain->width(), window->centralWidget()->width());

    // Item 8 copies the history with CRLF turned into LF.
    window->mnuUtilItem_Click(8);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              QString::fromStdString(history.Text()).replace("\r\n", "\n").toStdString());

    // Item 7 hides the pane, renames itself to Restore and disables copying; a copy while hidden
    // leaves the clipboard alone.
    window->mnuUtilItem_Click(7);
    EXPECT_FALSE(window->HistoryShown());
    EXPECT_EQ(Caption(window->mnuUtilItem[7]), "Restore History &Window");
    EXPECT_FALSE(window->mnuUtilItem[8]->isEnabled());
    QApplication::clipboard()->setText("unchanged");
    window->mnuUtilItem_Click(8);  // copying a hidden history does nothing
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("unchanged"));
    window->mnuUtilItem_Click(7);
    EXPECT_TRUE(window->HistoryShown());
    EXPECT_EQ(Caption(window->mnuUtilItem[7]), "Close History &Window");
    EXPECT_TRUE(window->mnuUtilItem[8]->isEnabled());

    // Clearing keeps the numbering going.
    window->mnuUtilItem_Click(6);
    EXPECT_TRUE(window->txtMain->toPlainText().isEmpty());
    history.LogHistory("after clearing");
    EXPECT_EQ(window->txtMain->toPlainText(), QStringLiteral("3. after clearing"));
}

// DisplayHistoryWin 0 hides the pane and disables items 6 to 8. EnableMainMenuToolbar 0 hides the
// toolbar. MaxMainMenu 1 shows the window maximised.
TEST(MainWindowSettings, AppliedAtLoad) {
    test::ShellFixture f;
    f.settings.app.DisplayHistoryWin = 0;
    f.settings.app.EnableMainMenuToolbar = 0;
    f.settings.app.MaxMainMenu = 1;
    MainWindow w(f.project, f.settings, f.messages);
    ASSERT_TRUE(w.Load());
    EXPECT_FALSE(w.HistoryShown());
    for (int i = 6; i <= 8; ++i) EXPECT_FALSE(w.mnuUtilItem[i]->isEnabled()) << i;
    EXPECT_TRUE(w.Toolbar1->isHidden());
    w.show();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized) << w.windowState();
    EXPECT_EQ(w.lblVer->y(), 0);
    // With the toolbar hidden, the version label starts right below the menu bar.
    EXPECT_EQ(w.lblVer->mapTo(&w, QPoint(0, 0)).y(), w.menuBar()->height());
    test::SaveSnapshot(w, "main_window_no_toolbar");
}

// A new project is empty, so Print asks first and also logs the question. No prints nothing.
TEST_F(MainWindowTest, PrintOfAnEmptyProjectAsksFirst) {
    ASSERT_EQ(project.FileEmpty, FlagSet);
    box.answers = {mb::AnsNo};
    window->mnuFileItem_Click(10);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Current file is empty. Continue?");
    EXPECT_EQ(box.shown[0].buttons, 292);
    EXPECT_EQ(print.jobs, 0);
    EXPECT_TRUE(HistoryHas("Message: Current file is empty. Continue?"));

    box.answers = {mb::AnsYes};
    project.proj.ProjTORVA.EntryHeight = 9;
    project.work.WorkTORVA.EntryHeight = 7;
    project.OutBuf[0] = "echo of the last run";
    // Yes prints one page from the echo hook and leaves both the working records and OutBuf as the
    // last run left them.
    window->mnuFileItem_Click(10);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_EQ(project.work.WorkTORVA.EntryHeight, 7) << "printing leaves the working records of the last run";
    EXPECT_EQ(project.OutBuf[0], "echo of the last run");
    const QString pdf = print.Printer().outputFileName();
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    EXPECT_TRUE(HistoryHas("Printed: Untitled to " + pdf.toStdString()));

    // Preview writes the GAFE echo for a longwall project and shows it.
    project.proj.ProjHeader.Mining = 1;
    project.FileEmpty = FlagClear;
    // Preview of a longwall project passes the GAFE echo text to the preview hook.
    window->mnuFileItem_Click(11);
    EXPECT_EQ(opened, std::vector<std::string>{"preview:GAFE echo 0\r\n"});
}

// File > Print goes where the print dialog chose, and says where in the history and the status
// bar; without a choice it offers a new file in the data folder.
TEST_F(MainWindowTest, PrintGoesToTheFileChosenInThePrintDialog) {
    project.FileEmpty = FlagClear;
    const QString chosen = dir.filePath("my report.pdf");
    print.answers = {chosen};
    window->mnuFileItem_Click(10);
    ASSERT_EQ(print.jobs, 1);
    // The offered default is a new KESP-Print- file in the data folder. Only the chosen file is
    // written, and both history and status bar name it.
    EXPECT_TRUE(print.offered[0].startsWith(dir.filePath("KESP-Print-"))) << print.offered[0].toStdString();
    EXPECT_EQ(test::PdfPageCount(chosen), 1);
    EXPECT_FALSE(QFileInfo::exists(print.offered[0])) << "nothing was written where the user did not choose";
    EXPECT_TRUE(HistoryHas("Printed: Untitled to " + chosen.toStdString()));
    EXPECT_EQ(window->statusBar()->currentMessage(), "Printed to " + chosen);
}

TEST_F(MainWindowTest, CancelInThePrintDialogPrintsNothing) {
    project.FileEmpty = FlagClear;
    // A cancel still counts a job, but it writes no PDF, logs "Printing aborted", leaves the
    // status bar empty and shows no box.
    print.answers = {test::CancelPrint};
    window->Toolbar1_ButtonClick(3);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    EXPECT_TRUE(HistoryHas("Printing aborted"));
    EXPECT_FALSE(HistoryHas("Printed"));
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(box.shown.empty()) << "a cancel shows no message";
}

TEST_F(MainWindowTest, TwoPrintsInOneSecondMakeTwoFiles) {
    // The fixed clock gives both prints the same second, so the second offered name gets "-2"
    // before ".pdf" instead of reusing the first.
    test::ScriptedPrintService sameSecond(dir.path(), kesp::testing::FixedPrintClock);
    window->SetPrintService(&sameSecond);
    project.FileEmpty = FlagClear;
    window->mnuFileItem_Click(10);
    window->mnuFileItem_Click(10);
    const QString first = dir.filePath("KESP-Print-20260307-140509.pdf");
    const QString second = dir.filePath("KESP-Print-20260307-140509-2.pdf");
    EXPECT_EQ(sameSecond.offered, (std::vector<QString>{first, second}));
    EXPECT_EQ(test::PdfPageCount(first), 1);
    EXPECT_EQ(test::PdfPageCount(second), 1);
    EXPECT_TRUE(HistoryHas("Printed: Untitled to " + first.toStdString()));
    EXPECT_TRUE(HistoryHas("Printed: Untitled to " + second.toStdString()));
    EXPECT_EQ(window->statusBar()->currentMessage(), "Printed to " + second);
    window->SetPrintService(&print);
}

// A project type without an input echo is refused with a message, by Print and by Print Preview:
// never a blank page logged as printed.
TEST_F(MainWindowTest, PrintOfAProjectTypeWithoutAnEchoIsRefused) {
    // With the GAFE echo hook cleared and Mining 1, both Print (10) and Preview (11) show
    // NoPrintEchoMessage(1) with OK and an exclamation mark. No job runs, no preview opens and no
    // PDF appears.
    ShellWindows w = window->Windows();
    w.gafePrintEcho = nullptr;
    window->SetWindows(w);
    project.proj.ProjHeader.Mining = 1;
    project.FileEmpty = FlagClear;
    for (int item : {10, 11}) {
        SCOPED_TRACE(item);
        box.shown.clear();
        window->mnuFileItem_Click(item);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt, NoPrintEchoMessage(1));
        EXPECT_EQ(box.shown[0].buttons, mb::OKOnly + mb::Exclamation);
    }
    EXPECT_NE(NoPrintEchoMessage(1).find("GAFE"), std::string::npos);
    EXPECT_EQ(print.jobs, 0);
    EXPECT_TRUE(opened.empty()) << "no preview";
    EXPECT_FALSE(HistoryHas("Printed"));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());

    // The TORVA echo still prints.
    project.proj.ProjHeader.Mining = 0;
    // Mining 0 uses the TORVA echo hook, which is still set, so printing works.
    window->mnuFileItem_Click(10);
    EXPECT_EQ(print.jobs, 1);
    EXPECT_TRUE(HistoryHas("Printed: Untitled to "));
}

TEST_F(MainWindowTest, AFailedPrintIsNeverLoggedAsPrinted) {
    project.FileEmpty = FlagClear;
    // A file below a plain file cannot be written, whoever runs the test.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    print.answers = {dir.filePath("plain/print.pdf")};
    box.answers = {mb::AnsRetry, mb::AnsCancel};
    window->mnuFileItem_Click(10);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].buttons, mb::RetryCancel);
    EXPECT_EQ(box.shown[0].prompt.rfind("Error occurred: ", 0), 0u);
    EXPECT_NE(box.shown[0].prompt.find("(482)"), std::string::npos);
    EXPECT_TRUE(HistoryHas("Printing failed: Untitled"));
    EXPECT_FALSE(HistoryHas("Printed:"));
}

// A cancelled printer setup sets Cancelled and shows nothing; an accepted one clears Cancelled.
TEST_F(MainWindowTest, PrinterSetupCancelledIsQuiet) {
    print.setupAnswer = false;
    window->mnuFileItem_Click(9);
    EXPECT_EQ(print.setups, 1);
    EXPECT_TRUE(window->Cancelled);
    EXPECT_TRUE(box.shown.empty());
    print.setupAnswer = true;
    window->mnuFileItem_Click(9);
    EXPECT_FALSE(window->Cancelled);
}

TEST_F(MainWindowTest, InputMenuFollowsTheProjectType) {
    EXPECT_TRUE(window->mnuEditItem[1]->isEnabled());
    EXPECT_FALSE(window->mnuEditItem[2]->isEnabled());
    // A new project takes its type from settings.options.ProjectMining. Type 1 enables the
    // longwall item and disables the room-and-pillar one.
    settings.options.ProjectMining = 1;
    window->mnuFileItem_Click(0);
    EXPECT_FALSE(window->mnuEditItem[1]->isEnabled());
    EXPECT_TRUE(window->mnuEditItem[2]->isEnabled());

    // Opening a development project switches back.
    rig->dialogs.answers = {rig->WriteProject("dev.KSP", 0, settings)};
    window->mnuFileItem_Click(1);
    EXPECT_TRUE(window->mnuEditItem[1]->isEnabled());
    EXPECT_FALSE(window->mnuEditItem[2]->isEnabled());

    // The parameter dialog opens modeless over a disabled main window.
    window->mnuEditItem_Click(1);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(window->ParmFormCaller, "frmMain");
    EXPECT_EQ(opened.back(), "torva");
}

// A window with no hooks set keeps every item that needs a window disabled. Disclaimer, New and
// Exit stay enabled.
TEST_F(MainWindowTest, MissingWindowsLeaveTheirItemsDisabled) {
    test::ShellFixture f;
    MainWindow bare(f.project, f.settings, f.messages);
    ASSERT_TRUE(bare.Load());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bare.mnuEditItem[i]->isEnabled()) << i;
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(bare.mnuUtilItem[i]->isEnabled()) << i;
    for (int i : {0, 1, 2, 4, 6, 10, 12}) EXPECT_FALSE(bare.mnuHelpItem[i]->isEnabled()) << i;
    for (int i : {11, 13}) EXPECT_FALSE(bare.mnuFileItem[i]->isEnabled()) << i;
    EXPECT_TRUE(bare.mnuHelpItem[8]->isEnabled());
    EXPECT_TRUE(bare.mnuFileItem[0]->isEnabled());
    EXPECT_TRUE(bare.mnuFileItem[15]->isEnabled());
}

TEST_F(MainWindowTest, ActivationOpensTheRequestedDialogOnce) {
    project.proj.ProjHeader.Mining = 1;
    window->SetEditOptionsProject();
    // The flag opens the dialog for the current type once and is cleared. A second activation
    // opens nothing, and the description flag then opens its dialog.
    window->OpenParmFormOnActivate = true;
    window->HandleActivation();
    EXPECT_EQ(opened, std::vector<std::string>{"gafe"});
    EXPECT_FALSE(window->OpenParmFormOnActivate);
    // Re-enables the window that opening the parameter window disabled.
    window->setEnabled(true);
    window->HandleActivation();
    EXPECT_EQ(opened.size(), 1u);

    window->OpenDescFormOnActivate = true;
    window->HandleActivation();
    EXPECT_EQ(opened, (std::vector<std::string>{"gafe", "description"}));
}

TEST_F(MainWindowTest, FileConversionNeedsASavedProject) {
    // The three calls meet, in turn, an empty file, a modified one and a saved one. Only the saved
    // file opens the conversion window; the other two each show their own message.
    window->mnuUtilItem_Click(4);
    project.FileEmpty = FlagClear;
    Modify();
    window->mnuUtilItem_Click(4);
    project.Saved = FlagSet;
    window->mnuUtilItem_Click(4);
    EXPECT_EQ(Prompts(),
              (std::vector<std::string>{"Current file is empty", "Save Current File before accessing this option"}));
    EXPECT_EQ(box.shown[0].buttons, 256);
    EXPECT_EQ(box.shown[1].buttons, 0);
    EXPECT_EQ(opened, std::vector<std::string>{"conversion"});
}

TEST_F(MainWindowTest, ErrorsOfAWindowGoToTheErrorHandler) {
    ShellWindows w = window->Windows();
    // A RuntimeError is shown as "Error occurred: text (number). Procedure Terminated", a
    // std::runtime_error by its what() text. The window is re-enabled when the dialog fails to
    // open.
    w.torvaParameters = [] { throw RuntimeError(5, "Invalid procedure call or argument"); };
    w.projectDescription = [] { throw std::runtime_error("boom"); };
    window->SetWindows(w);
    window->mnuEditItem_Click(1);
    // The window is given back when the dialog could not open.
    EXPECT_TRUE(window->isEnabled());
    window->mnuEditItem_Click(0);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].prompt, "Error occurred: Invalid procedure call or argument (5). Procedure Terminated");
    EXPECT_NE(box.shown[1].prompt.find("boom"), std::string::npos);
}

// An accepted disclaimer leaves the program running. A refused one closes through the save
// question: Cancel keeps the window, No closes it.
TEST_F(MainWindowTest, DisclaimerFromTheHelpMenu) {
    window->show();
    window->mnuHelpItem_Click(8);
    EXPECT_EQ(disclaimers, 1);
    EXPECT_TRUE(window->isVisible());

    // Refusing closes the program the normal way: a modified project is asked about first.
    disclaimerAnswer = false;
    Modify();
    box.answers = {mb::AnsCancel};
    window->mnuHelpItem_Click(8);
    EXPECT_TRUE(window->isVisible());
    box.answers = {mb::AnsNo};
    window->mnuHelpItem_Click(8);
    EXPECT_FALSE(window->isVisible());
}

TEST(MainWindowLoad, RefusedDisclaimerEndsTheLoad) {
    // With ShowDisclaim 1, the disclaimer is shown once and Load returns its answer. The default
    // fixture has ShowDisclaim 0 and shows none.
    for (const bool accept : {true, false}) {
        test::ShellFixture f;
        f.settings.app.ShowDisclaim = 1;
        MainWindow w(f.project, f.settings, f.messages);
        int shown = 0;
        w.SetDisclaimer([&] {
            ++shown;
            return accept;
        });
        EXPECT_EQ(w.Load(), accept);
        EXPECT_EQ(shown, 1);
    }
    test::ShellFixture f;  // ShowDisclaim 0: no disclaimer
    MainWindow w(f.project, f.settings, f.messages);
    w.SetDisclaimer([] {
        ADD_FAILURE() << "shown";
        return true;
    });
    EXPECT_TRUE(w.Load());
}

TEST(MainWindowLoad, UpdateCheckFollowsItsSetting) {
    // RemindAnnualUpdates 1 calls checkForUpdates once during Load; 0 never calls it.
    for (const std::int16_t remind : {1, 0}) {
        test::ShellFixture f;
        f.settings.app.RemindAnnualUpdates = remind;
        MainWindow w(f.project, f.settings, f.messages);
        int checks = 0;
        ShellWindows hooks;
        hooks.checkForUpdates = [&] { ++checks; };
        w.SetWindows(hooks);
        ASSERT_TRUE(w.Load());
        EXPECT_EQ(checks, remind) << remind;
    }
}

TEST_F(MainWindowTest, ResizingKeepsTheLayout) {
    window->show();
    // Each size is checked after processEvents lets the layout settle.
    for (const QSize size : {QSize(900, 700), QSize(500, 420), QSize(1200, 800)}) {
        window->resize(size);
        QApplication::processEvents();
        const QWidget* centre = window->centralWidget();
        // History window docked at the bottom over the whole width.
        EXPECT_EQ(window->txtMain->geometry().bottom(), centre->height() - 1) << size.width();
        EXPECT_EQ(window->txtMain->width(), centre->width());
        // Logo centred in the area above it; version label at the top right.
        const QWidget* area = window->Picture1->parentWidget();
        // A tolerance of 1 allows for integer rounding when the logo is centred.
        EXPECT_NEAR(window->Picture1->geometry().center().x(), area->width() / 2, 1);
        EXPECT_NEAR(window->Picture1->geometry().center().y(), area->height() / 2, 1);
        EXPECT_EQ(window->lblVer->geometry().right(), area->width() - 1);
        EXPECT_EQ(window->lblVer->y(), 0);
    }
    test::SaveSnapshot(*window, "main_window_large");
}
