// The Utilities menu's windows driven through the main window: the options dialog, the settings
// dialog with its folder picker, the file conversion and the file-type association.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <cstring>
#include <fstream>
#include <zip.h>

#include "core/projectfile.h"
#include "shell/FileConversionDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/ProcessRunner.h"
#include "shell/SettingsDialog.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"
#include "support/file_dialog_support.h"
#include "support/font_dialog.h"
#include "widgets/FormHelpers.h"
#include "widgets/QtFileDialogs.h"

using namespace kesp;

namespace {

// Fixture for the Utilities windows with their outside effects replaced. Processes are recorded
// and reported as succeeding, the user data folder is "xdg-data" under a temporary directory, and
// the folder picker records its arguments and returns pickerAnswer. pickerAnswer is empty by
// default, which acts as a cancelled pick.
class UtilityWindowsTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sets up the message titles before any window can show a message.
        messages.InitTitleContexts();
        window = std::make_unique<MainWindow>(project, settings, messages);
        rig = std::make_unique<test::FileRig>(project, settings, messages, *window);
        // Gives the window the rig's file commands and recent list, so opening and saving work on
        // files in the temporary directory.
        window->SetFileCommands(&rig->commands, &rig->recent);
        rig->folders.AppPath = dir.path().toStdString() + "/";
        services.folders = &rig->folders;
        services.files = &rig->dialogs;
        services.commands = &rig->commands;
        // The space in this path lets the association test check that the desktop entry quotes it.
        services.programPath = "/opt/kesp tools/kesp";
        services.userDataFolder = [this] { return Path("xdg-data"); };
        // Every call is kept in processCalls in order and reported as a success with exit code 0,
        // so nothing outside the test runs.
        services.run = [this](const ProcessCall& c) {
            processCalls.push_back(c);
            return ProcessOutcome{true, 0, ""};
        };
        services.pickFolder = [this](const std::array<FolderShortcut, 4>& shortcuts, const std::string& current,
                                     QWidget*) -> std::optional<std::string> {
            pickerShortcuts = shortcuts;
            pickerCurrent = current;
            return pickerAnswer;
        };
        // Windows are connected before Load, as in the other shell fixtures.
        Connect();
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    // Connects the utility windows with the current services; tests that change services call this
    // again so the windows pick up the new ones.
    void Connect() {
        ShellWindows w;
        w.writeSettings = [this](int section) { sections.push_back(section); };
        ConnectUtilityWindows(w, *window, project, settings, messages, services);
        window->SetWindows(w);
    }
    void TearDown() override {
        // Closes the main window before the rig it was given is destroyed.
        test::CloseMainWindow(window);
        rig.reset();
    }
    bool HistoryHas(const std::string& line) const { return history.Text().find(line) != std::string::npos; }
    std::string Path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }
    // Utilities item 1 opens the options dialog without blocking, so the dialog is looked up as a
    // visible window instead of through a timer.
    OptionsDialog* OpenOptions() {
        window->mnuUtilItem_Click(1);
        return test::Visible<OptionsDialog>();
    }
    template <typename T>
    T* Child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Runs `drive` on the modal window the menu command opens.
    void WithModal(int utilItem, const std::function<void(QDialog&)>& drive) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ran = true;
            drive(*d);
            if (d->isVisible()) d->reject();
        });
        window->mnuUtilItem_Click(utilItem);
        EXPECT_TRUE(ran);
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::FileRig> rig;
    UtilityServices services;
    std::vector<int> sections;
    std::vector<ProcessCall> processCalls;
    std::array<FolderShortcut, 4> pickerShortcuts;
    std::string pickerCurrent;
    std::optional<std::string> pickerAnswer;
};

}  // namespace

// Items 0, 1 and 4 must be enabled once the utility windows are connected; item 7 is checked
// elsewhere with the history window.
TEST_F(UtilityWindowsTest, EveryUtilitiesEntryButTheLaterWindowsIsEnabled) {
    EXPECT_TRUE(window->mnuUtilItem[0]->isEnabled());
    EXPECT_TRUE(window->mnuUtilItem[1]->isEnabled());
    EXPECT_TRUE(window->mnuUtilItem[4]->isEnabled());
}

TEST_F(UtilityWindowsTest, OptionsAreStoredOnlyByAnAcceptedDialogAndTheMainWindowComesBack) {
    enum class Close { Ok, Cancel, CloseBox, Escape };
    // Every way of closing makes the same four changes; only OK may store them, write the Options
    // section and log the modification.
    const std::pair<Close, const char*> cases[] = {
        {Close::Cancel, "Cancel"}, {Close::CloseBox, "close box"}, {Close::Escape, "Esc"}, {Close::Ok, "OK"}};
    for (const auto& [how, label] : cases) {
        // Captured again each round, so each close is compared with the settings it started from.
        const ProgramOptions before = settings.options;
        sections.clear();
        OptionsDialog* d = OpenOptions();
        ASSERT_NE(d, nullptr) << label;
        EXPECT_FALSE(window->isEnabled()) << label;
        EXPECT_TRUE(d->isEnabled()) << label;
        Child<QCheckBox>(d, "Check1")->click();
        Child<QRadioButton>(d, "optTmpDir_3")->click();
        Child<QLineEdit>(d, "Text1")->setText("20");
        Child<QLineEdit>(d, "txtCellSizeEng")->setText("4");
        switch (how) {
            case Close::Ok: Child<QAbstractButton>(d, "Command2")->click(); break;
            case Close::Cancel: Child<QAbstractButton>(d, "Command1")->click(); break;
            case Close::CloseBox: d->close(); break;
            // reject() is what Esc does on a dialog, so this stands for the Escape key.
            case Close::Escape: d->reject(); break;
        }
        QApplication::processEvents();
        EXPECT_EQ(test::Visible<OptionsDialog>(), nullptr) << label;
        EXPECT_TRUE(window->isEnabled()) << label;
        if (how == Close::Ok) {
            // The click toggles the option: 1 becomes 0 and anything else becomes 1.
            EXPECT_EQ(settings.options.ShowInputScreenOnLoad, before.ShowInputScreenOnLoad == 1 ? 0 : 1);
            EXPECT_EQ(settings.options.iOptDir, 3);
            EXPECT_FLOAT_EQ(settings.options.PlotRangeMin, 20);
            EXPECT_EQ(settings.options.CellSizeEnglish, 4);
            // One write, of the Options section only.
            EXPECT_EQ(sections, std::vector<int>{IniSection::Options});
            EXPECT_TRUE(HistoryHas("Options Modified"));
        } else {
            EXPECT_EQ(settings.options.ShowInputScreenOnLoad, before.ShowInputScreenOnLoad) << label;
            EXPECT_EQ(settings.options.iOptDir, before.iOptDir) << label;
            EXPECT_FLOAT_EQ(settings.options.PlotRangeMin, before.PlotRangeMin) << label;
            EXPECT_TRUE(sections.empty()) << label;
            EXPECT_TRUE(HistoryHas("Options Not Modified")) << label;
        }
    }
}

TEST_F(UtilityWindowsTest, OptionsRangeFailureKeepsTheDialogOpenOnTheOffendingBox) {
    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    // Each case gives an out-of-range value, the exact message, and the tab that must come forward
    // with the box focused.
    struct Case {
        const char* box;
        const char* text;
        int tab;
        const char* prompt;
    };
    const Case cases[] = {
        {"Text2", "151", 2, "Value '151' is outside input range\r\nValid range is: 0-150"},
        {"Text1", "150", 2, "Invalid range for parametric graphs. Min Value should be < Max Value"},
        {"txtCellSizeMet", "7", 3,
         "Zub2D cell size (m): Value '7' is outside input range\r\nValid range is: 0.1524-6.096"},
    };
    for (const Case& c : cases) {
        auto* edit = Child<QLineEdit>(d, c.box);
        const QString good = edit->text();
        edit->setText(c.text);
        // Tab 0 is shown first, so moving to the case's tab proves the failure selects the page
        // holding the bad box.
        d->Tabs()->setCurrentIndex(0);
        box.shown.clear();
        // AcceptOptions returns false on a range failure, shows one message, and leaves the dialog
        // open with the bad box focused.
        EXPECT_FALSE(d->AcceptOptions()) << c.box;
        ASSERT_EQ(box.shown.size(), 1u) << c.box;
        EXPECT_EQ(box.shown[0].prompt, c.prompt);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->Tabs()->currentIndex(), c.tab) << c.box;
        EXPECT_EQ(d->focusWidget(), edit) << c.box;
        // The good text is put back so the next case fails only on its own box.
        edit->setText(good);
    }
    EXPECT_FALSE(window->isEnabled());
    // With every box valid again, accepting closes the dialog and enables the main window.
    EXPECT_TRUE(d->AcceptOptions());
    QApplication::processEvents();
    EXPECT_TRUE(window->isEnabled());
    test::SaveSnapshot(*window, "options_closed");
}

TEST_F(UtilityWindowsTest, LongwallDefaultDisablesRetreatAndRenamesMultipleSeam) {
    // Starting with retreat on shows that choosing the other mining method clears it.
    settings.options.ProjectPillarRec = 1;
    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    test::SaveSnapshot(*d, "options_dialog");
    auto* retreat = Child<QCheckBox>(d, "chkPillarRec");
    auto* multiple = Child<QCheckBox>(d, "chkMultiple");
    auto* check5 = Child<QCheckBox>(d, "Check5");
    auto* check7 = Child<QCheckBox>(d, "Check7");
    EXPECT_TRUE(retreat->isChecked());
    // optMining_1 unchecks and disables retreat and renames the multiple-seam box; going back to
    // optMining_0 enables it again but leaves it unchecked.
    Child<QRadioButton>(d, "optMining_1")->click();
    EXPECT_FALSE(retreat->isChecked());
    EXPECT_FALSE(retreat->isEnabled());
    EXPECT_EQ(multiple->text(), "Multiple Seam (Development)");
    Child<QRadioButton>(d, "optMining_0")->click();
    EXPECT_TRUE(retreat->isEnabled());
    EXPECT_FALSE(retreat->isChecked());
    EXPECT_EQ(multiple->text(), "Multiple Seam");

    check7->setChecked(true);
    // With Check5 cleared, Check7 is disabled but keeps its tick.
    check5->setChecked(false);
    EXPECT_FALSE(check7->isEnabled());
    EXPECT_TRUE(check7->isChecked());
    // Without an estimator window its button stays disabled.
    EXPECT_FALSE(Child<QAbstractButton>(d, "cmdTULK1")->isEnabled());
    // The accepted dialog is expected to store PlotSingleXcutDims 1 and PlotXcutDims 0 from these
    // two boxes.
    ASSERT_TRUE(d->AcceptOptions());
    EXPECT_EQ(settings.options.PlotSingleXcutDims, 1);
    EXPECT_EQ(settings.options.PlotXcutDims, 0);
}

TEST_F(UtilityWindowsTest, FileAssociationButtonsRunTheProgramsWithTheirArgumentLists) {
    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    // Yes answers the confirmation asked before the association runs.
    box.answers = {mb::AnsYes};
    Child<QAbstractButton>(d, "cmdFileAssocCurUser")->click();
    // Two processes are expected: update-mime-database on the mime folder under the user data
    // folder, then a call that makes kesp.desktop the default for the project MIME type.
    ASSERT_EQ(processCalls.size(), 2u);
    EXPECT_EQ(processCalls[0].program, "update-mime-database");
    EXPECT_EQ(processCalls[0].args, std::vector<std::string>{Path("xdg-data") + "/mime"});
    EXPECT_EQ(processCalls[1].args,
              (std::vector<std::string>{"default", "kesp.desktop", "application/x-kesp-project"}));
    // The desktop entry is written under the same data folder, and its Exec line quotes the
    // program path because it contains a space.
    std::ifstream entry(Path("xdg-data") + "/applications/kesp.desktop");
    std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Exec=\"/opt/kesp tools/kesp\" %f"), std::string::npos);

    // The extension of the settings is the one associated; none is refused.
    processCalls.clear();
    // An empty extension is refused with a message, and no process is run.
    settings.app.FileExtension = "";
    box.shown.clear();
    Child<QAbstractButton>(d, "cmdFileAssoc")->click();
    EXPECT_TRUE(processCalls.empty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_NE(box.shown[0].prompt.find("No project-file extension is set"), std::string::npos);
    d->reject();
}

// The real programs, into a temporary XDG data folder: the desktop's MIME database then knows a
// project file by its extension and, without one, by its first tag.
TEST_F(UtilityWindowsTest, AssociationMakesTheDesktopRecogniseProjectFiles) {
    const QString data = QString::fromStdString(Path("data"));
    const QString config = QString::fromStdString(Path("config"));
    // Points both the data and config homes into the temporary directory, so the real programs
    // change nothing outside it.
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    // Uses the real process runner and data folder; Connect is called again so the windows use
    // them.
    services.run = [](const ProcessCall& c) { return RunProcess(c); };
    services.userDataFolder = UserDataFolder;
    Connect();
    // Confirms that UserDataFolder follows XDG_DATA_HOME before anything is written.
    ASSERT_EQ(UserDataFolder(), data.toStdString());

    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    box.answers = {mb::AnsYes};
    Child<QAbstractButton>(d, "cmdFileAssocCurUser")->click();
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown.back().prompt, "The KSP file extensions has been associated to /opt/kesp tools/kesp")
        << box.shown.back().prompt;
    d->reject();

    const std::string named = rig->WriteProject("mine.KSP", 0, settings);
    // A copy without the extension must still be recognised, which it can only be by its contents.
    const std::string bare = Path("mine-copy");
    std::ifstream in(named, std::ios::binary);
    std::ofstream(bare, std::ios::binary) << in.rdbuf();
    QMimeDatabase db;
    EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(named)).name(), "application/x-kesp-project");
    EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(bare)).name(), "application/x-kesp-project");
    // MatchExtension with a file that does not exist tests the extension rule alone.
    EXPECT_EQ(db.mimeTypeForFile(QString::fromStdString(Path("other.KSP")), QMimeDatabase::MatchExtension).name(),
              "application/x-kesp-project");
    // The default application for the type is recorded in mimeapps.list under the config home.
    std::ifstream apps(config.toStdString() + "/mimeapps.list");
    std::string list((std::istreambuf_iterator<char>(apps)), std::istreambuf_iterator<char>());
    EXPECT_NE(list.find("application/x-kesp-project=kesp.desktop"), std::string::npos);
}

TEST_F(UtilityWindowsTest, SettingsShowTheHiddenHistoryWindowAndTakeThePickedFolder) {
    // Hides the history window and disables Utilities item 7, so the settings dialog is what
    // brings them back.
    settings.app.DisplayHistoryWin = 0;
    window->ApplyMainSettings();
    ASSERT_FALSE(window->HistoryShown());
    EXPECT_FALSE(window->mnuUtilItem[7]->isEnabled());
    // The fake picker returns this folder, which ends with a separator.
    pickerAnswer = dir.path().toStdString() + "/";
    settings.app.DataPath = rig->folders.DataFolder;

    // The history size box and Command5 stay disabled until the display-history box is ticked.
    WithModal(0, [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmSet");
        auto* size = Child<QLineEdit>(&d, "Text3");
        auto* history = Child<QCheckBox>(&d, "chkDispHist");
        EXPECT_FALSE(size->isEnabled());
        EXPECT_FALSE(Child<QAbstractButton>(&d, "Command5")->isEnabled());
        QStringList labels;
        for (auto* l : d.findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains("Viewer spec:")) << labels.join(" | ").toStdString();
        history->click();
        EXPECT_TRUE(size->isEnabled());
        Child<QAbstractButton>(&d, "cmdSetPath")->click();
        // The picker starts in the current data path, and shortcut 2, captioned "Current" in the
        // picker, points at the same folder.
        EXPECT_EQ(pickerCurrent, rig->folders.DataFolder);
        EXPECT_EQ(pickerShortcuts[2].path, rig->folders.DataFolder);
        EXPECT_EQ(Child<QLineEdit>(&d, "Text2")->text().toStdString(), *pickerAnswer);
        auto* ext = Child<QLineEdit>(&d, "Text1");
        ext->clear();
        // Typed lowercase, stored uppercase: "dat" becomes "DAT".
        QTest::keyClicks(ext, "dat");
        EXPECT_EQ(ext->text(), "DAT");
        test::SaveSnapshot(d, "settings_dialog");
        Child<QAbstractButton>(&d, "cmdOK")->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(window->HistoryShown());
    EXPECT_TRUE(window->mnuUtilItem[7]->isEnabled());
    EXPECT_EQ(settings.app.DisplayHistoryWin, 1);
    EXPECT_EQ(settings.app.DataPath, *pickerAnswer);
    EXPECT_EQ(settings.app.FileExtension, "DAT");
    // OK writes the App section once and applies the history setting to the main window at once.
    EXPECT_EQ(sections, std::vector<int>{IniSection::App});
    EXPECT_TRUE(HistoryHas("Settings Modified"));
}

// A usual data path shows whole in the path box at the dialog's own size: the box takes the
// width of its group beside its label.
TEST_F(UtilityWindowsTest, SettingsPathBoxShowsAUsualPathWhole) {
    settings.app.DataPath = "/home/someone/Documents/Orvalis/KESP/";
    WithModal(0, [&](QDialog& d) {
        auto* path = Child<QLineEdit>(&d, "Text2");
        auto* group = qobject_cast<QWidget*>(path->parent());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(path->text().toStdString(), settings.app.DataPath);
        // The box must be wide enough for the whole text plus its margins.
        const QMargins frame = path->textMargins() + QMargins(6, 0, 6, 0);  // the box's own frame and padding
        EXPECT_GE(path->width(), path->fontMetrics().horizontalAdvance(path->text()) + frame.left() + frame.right());
        const QRect inside = group->contentsRect();
        // The box's right edge must come within twice the layout's right margin of the group's
        // inner right side, so it fills the group's width.
        EXPECT_GE(path->geometry().right(), inside.right() - 2 * group->layout()->contentsMargins().right())
            << "the box reaches the group's right side";
        test::SaveSnapshot(d, "settings_dialog_path");
        Child<QAbstractButton>(&d, "cmdCancel")->click();
    });
}

TEST_F(UtilityWindowsTest, SettingsRefuseAMissingFolderAndCancelKeepsEverything) {
    const AppSettings before = settings.app;
    WithModal(0, [&](QDialog& d) {
        auto* path = Child<QLineEdit>(&d, "Text2");
        path->setText(QString::fromStdString(Path("missing")));
        Child<QCheckBox>(&d, "chkMaxMenu")->click();
        box.shown.clear();
        // AcceptSettings returns false for a folder that does not exist, shows one error, and
        // keeps the dialog open.
        EXPECT_FALSE(static_cast<SettingsDialog&>(d).AcceptSettings());
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt, "Invalid Path for Data Files");
        EXPECT_EQ(box.shown[0].title, "Settings: Error");
        EXPECT_TRUE(d.isVisible());
        // The path box is left with a final separator added to the typed path.
        EXPECT_EQ(path->text().toStdString(), Path("missing") + "/");
        Child<QAbstractButton>(&d, "cmdCancel")->click();
    });
    // Cancel drops the menu-size change too, writes no section, and logs that nothing changed.
    EXPECT_EQ(settings.app.MaxMainMenu, before.MaxMainMenu);
    EXPECT_EQ(settings.app.DataPath, before.DataPath);
    EXPECT_TRUE(sections.empty());
    EXPECT_TRUE(HistoryHas("Settings Not Modified"));
}

TEST_F(UtilityWindowsTest, FolderPickerStartsInTheCurrentPathWithItsCaptionedShortcuts) {
    QDir(dir.path()).mkpath("temp");
    QDir(dir.path()).mkpath("mines/a folder with a long name");
    QDir(dir.path()).mkpath("mines/b");
    UserFolders folders;
    folders.DataFolder = dir.path().toStdString() + "/";
    // The application folder does not exist, so choosing its shortcut must leave the picker where
    // it is.
    folders.AppPath = Path("nowhere") + "/";
    folders.DataTempFolder = Path("temp") + "/";
    const std::string current = Path("mines") + "/";
    const auto shortcuts = FolderPickerShortcuts(folders, current);
    int helpAsked = 0;
    // With a help function the picker gets a Help button; the check at the next MakeFolderPicker
    // call shows none without one.
    auto picker = MakeFolderPicker(shortcuts, current, window.get(), [&helpAsked] { ++helpAsked; });
    EXPECT_EQ(picker->windowTitle(), "Select Path");

    // Its buttons by their names; Help asks for help and leaves the picker open.
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"Command3", "Help"}, {"Command1", "Cancel"}, {"Command2", "OK"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = picker->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
    }
    picker->show();
    picker->findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(helpAsked, 1);
    EXPECT_TRUE(picker->isVisible()) << "Help leaves the picker open";
    picker->hide();
    EXPECT_EQ(MakeFolderPicker(shortcuts, current, window.get())->findChild<QPushButton*>("Command3"), nullptr)
        << "no Help without a help function";
    EXPECT_EQ(picker->fileMode(), QFileDialog::Directory);
    // The picker opens in the current path given, without its final separator.
    EXPECT_EQ(picker->directory().absolutePath().toStdString(), Path("mines"));

    // The shortcuts under their own captions, "Current" chosen; a missing folder moves nothing.
    const QStringList captions = {"User home", "Application ", "Current", "User temporary"};
    for (int i = 0; i < 4; ++i) {
        auto* option = picker->findChild<QRadioButton*>(QString("Option1_%1").arg(i));
        ASSERT_NE(option, nullptr) << i;
        EXPECT_EQ(option->text(), captions[i]);
        EXPECT_EQ(option->isChecked(), i == 2);
    }
    // Option1_1 points at the missing folder, so the directory stays at mines; Option1_3 moves it
    // to temp; Option1_2 goes back to current.
    picker->findChild<QRadioButton*>("Option1_1")->click();
    EXPECT_EQ(picker->directory().absolutePath().toStdString(), Path("mines"));
    picker->findChild<QRadioButton*>("Option1_3")->click();
    EXPECT_EQ(picker->directory().absolutePath().toStdString(), Path("temp"));
    picker->findChild<QRadioButton*>("Option1_2")->click();

    // Every column of the folder list as wide as its widest entry: no elided name or date.
    picker->show();
    kesp::testing::ExpectColumnsShowWhole(*picker, 2);
    kesp::testing::SaveSnapshot(*picker, "folder_picker");
    picker->hide();

    // Run for real: OK on the folder shown gives it with a final separator; Cancel gives nothing.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    EXPECT_EQ(PickFolder(shortcuts, current, window.get()), current);
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_EQ(PickFolder(shortcuts, current, window.get()), std::nullopt);
}

// The picker's side bar and columns are its own: the state the toolkit's file dialogs share, with
// other programs too, is as the picker found it, and the program's Open dialog afterwards shows
// the shortcuts and the side bar the user left it with.
TEST_F(UtilityWindowsTest, FolderPickerLeavesTheSharedDialogStateAsItFoundIt) {
    QDir(dir.path()).mkpath("temp");
    UserFolders folders;
    folders.DataFolder = dir.path().toStdString() + "/";
    folders.AppPath = Path("nowhere") + "/";
    folders.DataTempFolder = Path("temp") + "/";
    const std::string current = dir.path().toStdString() + "/";
    const auto shortcuts = FolderPickerShortcuts(folders, current);
    // The picker moved to another shortcut and left with Esc, then once more with OK.
    const auto pickTwice = [&] {
        kesp::testing::AnswerNextFileDialog([](QFileDialog& d) { d.findChild<QRadioButton*>("Option1_3")->click(); });
        EXPECT_EQ(PickFolder(shortcuts, current, window.get()), std::nullopt);
        kesp::testing::AnswerNextFileDialog([](QFileDialog&) {}, true);
        EXPECT_EQ(PickFolder(shortcuts, current, window.get()), current);
    };

    {
        kesp::testing::TemporaryConfigHome home;
        pickTwice();
        EXPECT_FALSE(home.SharedStateExists()) << home.SharedState().toStdString();
    }

    kesp::testing::TemporaryConfigHome home;
    // The program's own Open dialog, which does save the shared state.
    QtFileDialogService files(window.get());
    FileDialogService::Request open;
    open.mode = FileDialogService::Open;
    open.filter = "KESP Files (*.KSP)|*.KSP";
    open.initialPath = current;
    // The user's Open dialog: a shortcut of their own and a side bar of their width.
    const QUrl own = QUrl::fromLocalFile(QString::fromStdString(Path("temp")));
    QList<QUrl> shortcutsBefore;
    kesp::testing::AnswerNextFileDialog([&](QFileDialog& d) {
        d.setSidebarUrls(d.sidebarUrls() << own);
        auto* splitter = d.findChild<QSplitter*>("splitter");
        // Sets the side bar to 150 while keeping the splitter's total; for example, 200 and 600
        // become 150 and 650.
        splitter->setSizes({150, splitter->sizes().value(1) + splitter->sizes().value(0) - 150});
        shortcutsBefore = d.sidebarUrls();
    });
    EXPECT_FALSE(files.Show(open).has_value());
    const QByteArray before = home.SharedState();
    ASSERT_TRUE(before.contains("shortcuts=")) << before.toStdString();

    pickTwice();
    // After two picks the shared state is byte for byte what the Open dialog saved.
    EXPECT_EQ(home.SharedState().toStdString(), before.toStdString());

    QList<QUrl> shortcutsAfter;
    int sidebarAfter = 0;
    kesp::testing::AnswerNextFileDialog([&](QFileDialog& d) {
        shortcutsAfter = d.sidebarUrls();
        // The next Open dialog gets back the user's shortcuts, including the extra one, and the
        // 150-pixel side bar.
        sidebarAfter = kesp::testing::SidebarWidth(d);
    });
    EXPECT_FALSE(files.Show(open).has_value());
    EXPECT_EQ(shortcutsAfter, shortcutsBefore);
    EXPECT_TRUE(shortcutsAfter.contains(own));
    EXPECT_EQ(sidebarAfter, 150);
}

TEST_F(UtilityWindowsTest, ConversionMakesAMetricProjectBesideTheSavedOriginal) {
    // A project in English units (0) is written, then opened, so the conversion has a saved
    // original.
    const std::string original = rig->WriteProject("mine.KSP", 0, settings);
    const std::string originalText = [&] {
        std::ifstream in(original, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    ASSERT_TRUE(rig->commands.OpenNamed(original));
    ASSERT_EQ(project.Units, 0);
    const double depth = project.proj.ProjTORVA.EntryHeight;

    // Cancel converts nothing.
    WithModal(4, [&](QDialog& d) { Child<QAbstractButton>(&d, "Command1")->click(); });
    EXPECT_EQ(project.FileName, original);
    EXPECT_EQ(project.Units, 0);

    WithModal(4, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "File Conversion Utility");
        // For an English project only the conversion to metric can be chosen, and it is
        // preselected.
        EXPECT_FALSE(Child<QRadioButton>(&d, "Option1_0")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(&d, "Option1_1")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(&d, "Option2_1")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(&d, "Option2_0")->isChecked());
        box.shown.clear();
        Child<QAbstractButton>(&d, "Command2")->click();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt, "Conversion Completed: The conversion form will be closed");
    });
    // The converted project is renamed with a "Metric_" prefix in the same folder, marked unsaved,
    // and shown with a star in the title.
    EXPECT_EQ(project.FileName, rig->Path("Metric_mine.KSP"));
    EXPECT_EQ(project.Units, 1);
    EXPECT_EQ(project.Saved, 0);
    // Lengths are converted and rounded to two decimals; with FtPerM near 3.2808, a value of 6
    // becomes 1.8288, then 182.88 rounded to 183, giving 1.83.
    EXPECT_DOUBLE_EQ(project.proj.ProjTORVA.EntryHeight, std::round(depth / FtPerM * 100) / 100);
    EXPECT_TRUE(window->windowTitle().endsWith("Metric_mine.KSP*")) << window->windowTitle().toStdString();
    EXPECT_TRUE(HistoryHas("Loading File Conversion Form"));

    // Saved, it lands beside the original, which is left as it was.
    rig->dialogs.answers = {project.FileName};
    window->mnuFileItem_Click(2);
    ASSERT_FALSE(rig->dialogs.requests.empty());
    EXPECT_EQ(rig->dialogs.requests.back().fileName, "Metric_mine.KSP");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(rig->Path("Metric_mine.KSP"))));
    std::ifstream in(original, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), originalText);

    // A metric project is offered the way back only.
    WithModal(4, [&](QDialog& d) {
        EXPECT_TRUE(Child<QRadioButton>(&d, "Option1_0")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(&d, "Option1_1")->isEnabled());
    });
}

TEST_F(UtilityWindowsTest, HistoryFontStaysAfterCancelAndTickingCopyExamplesExplainsItOnce) {
    const QString family = QFontDatabase::families().value(0);
    ASSERT_FALSE(family.isEmpty());
    // The fake font chooser always returns the first installed family, bold at 13 points; Connect
    // is called again so the settings dialog uses it.
    services.chooseFont = [family](const QFont&, QWidget*) -> std::optional<QFont> {
        QFont f(family);
        f.setPointSizeF(13);
        f.setBold(true);
        return f;
    };
    Connect();
    settings.app.CopyExampleFiles = 0;
    WithModal(0, [&](QDialog& d) {
        Child<QAbstractButton>(&d, "Command5")->click();
        auto* copy = Child<QCheckBox>(&d, "chkCopyExamples");
        box.shown.clear();
        // Ticking and then clearing the box shows the explanation only once, on ticking.
        copy->click();
        copy->click();
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].prompt.rfind("When this option is enabled, every time the program runs", 0), 0u);
        Child<QAbstractButton>(&d, "cmdCancel")->click();
    });
    // The font is stored and applied to the history text as soon as it is chosen, and stays after
    // Cancel. Bold is stored as -1. The copy-examples setting is not kept.
    EXPECT_EQ(settings.app.DisplayFontName, family.toStdString());
    EXPECT_FLOAT_EQ(settings.app.DisplayFontSize, 13);
    EXPECT_EQ(settings.app.DisplayFontBold, -1);
    EXPECT_EQ(window->txtMain->font().family(), family);
    EXPECT_EQ(settings.app.CopyExampleFiles, 0);
    EXPECT_TRUE(HistoryHas("Settings Not Modified"));
}

// The history font dialog opens on the history's own font, upright; OK without a change leaves
// the settings as they were (the real font dialog of the toolkit).
TEST_F(UtilityWindowsTest, HistoryFontDialogOpensUprightAndOkUnchangedKeepsTheFont) {
    settings.app.DisplayFontName = "MS Sans Serif";
    settings.app.DisplayFontSize = 8.25f;
    settings.app.DisplayFontBold = 0;
    settings.app.DisplayFontItalic = 0;
    const AppSettings before = settings.app;
    kesp::testing::FontDialogAnswer answer;
    WithModal(0, [&](QDialog& d) {
        // Prepares the toolkit's real font dialog to accept without a change before Command5 opens
        // it.
        answer.AcceptNextUnchanged();
        Child<QAbstractButton>(&d, "Command5")->click();
        Child<QAbstractButton>(&d, "cmdOK")->click();
    });
    ASSERT_TRUE(answer.seen);
    EXPECT_FALSE(answer.shown.italic()) << answer.shown.styleName().toStdString();
    EXPECT_FALSE(answer.shown.bold()) << answer.shown.styleName().toStdString();
    // The stored size 8.25 appears as whole point size 8.
    EXPECT_EQ(answer.shown.pointSize(), 8);
    // Compared with the family InstalledFont gives for that name, not the raw name.
    EXPECT_EQ(answer.shown.family(), InstalledFont("MS Sans Serif").family());
    EXPECT_EQ(settings.app.DisplayFontName, before.DisplayFontName);
    EXPECT_FLOAT_EQ(settings.app.DisplayFontSize, before.DisplayFontSize);
    EXPECT_EQ(settings.app.DisplayFontBold, 0);
    EXPECT_EQ(settings.app.DisplayFontItalic, 0);
    EXPECT_FALSE(window->txtMain->font().italic());
}

// The hidden CSV batch of the options dialog: the question, the current project offered for
// saving, the file dialog, then one project file per development case and the results file,
// and one summary at the end.
TEST_F(UtilityWindowsTest, OptionsDialogRunsTheCsvBatchOverTheChosenCaseFile) {
    // The first 31 columns of a development record; the loop adds zeros for columns 32 to 36, and
    // column 37 then names the case type.
    std::string dev = "7,North,Title,6,500,20,80,90,4,80,80,80,0,0,0,0,0,0,1,0,0,0,0,0,0,0,21,21,21,900,162.5";
    for (int c = 32; c <= 36; ++c) dev += ",0";
    std::string notDev = dev;
    dev += ",Development,0,0,0,0,0,0,0\r\n";
    // Replaces the 7-character "7,North" with "8,South", giving a second record whose column 37 is
    // "Retreat" and so is not a development case.
    notDev.replace(0, 7, "8,South");
    notDev += ",Retreat,0,0,0,0,0,0,0\r\n";
    const std::string cases = Path("cases.csv");
    {
        std::ofstream out(cases, std::ios::binary);
        out << "heading\r\n" << dev << notDev;
    }
    // Leaves the project unsaved, so the batch asks about saving it first.
    project.Saved = FlagClear;

    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    auto* run = Child<QAbstractButton>(d, "cmdImportProcCSV");
    // Both batch buttons are hidden, yet clicking them still runs the commands.
    EXPECT_TRUE(run->isHidden());
    EXPECT_TRUE(Child<QWidget>(d, "cmdImport")->isHidden());
    EXPECT_EQ(Child<QLineEdit>(d, "Text3")->text(), "0");

    // No at the save question stops the command before the file dialog.
    box.answers = {mb::AnsYes, mb::AnsCancel};
    run->click();
    EXPECT_TRUE(rig->dialogs.requests.empty());
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].prompt, "Save changes to: Untitled?");

    // Yes, then No to saving: the batch runs.
    box.shown.clear();
    box.answers = {mb::AnsYes, mb::AnsNo};
    rig->dialogs.answers = {cases};
    run->click();
    ASSERT_EQ(rig->dialogs.requests.size(), 1u);
    const auto& request = rig->dialogs.requests[0];
    EXPECT_EQ(request.filter, "All Files (*.*)|*.*|Excel Files (*.CSV)|*.CSV");
    // Filter index 2 preselects the second filter, the CSV one.
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_TRUE(request.mustExist);

    // The results file is named after the case file with a "Results-" prefix, in the same folder;
    // each record gets a row, including the record skipped as not a development case.
    std::ifstream in(Path("Results-cases.csv"), std::ios::binary);
    std::string results((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(results.find("\r\n7,North,0,0,0,0,0,0,0,0,0,0,0,4.82,0,0.4375,0,0.79, 0 \r\n"), std::string::npos);
    EXPECT_NE(results.find("\r\n8,South,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 0 \r\n"), std::string::npos);
    // The analysed record is saved in the data folder under its ID padded to three digits and its
    // title.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(rig->folders.DataFolder + "007-North.ksp")));
    ASSERT_EQ(box.shown.size(), 3u);
    // The closing summary counts the records, names the results file and gives the line and ID of
    // each skipped record.
    EXPECT_EQ(box.shown[2].prompt,
              "2 records: 1 analysed, 1 not development cases, 0 failed.\nResults: " + Path("Results-cases.csv") +
                  "\nline 3 (ID 8): not a development case (column 37 does not begin with "
                  "\"Devel\")");
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "cases.csv:completed");
    EXPECT_EQ(project.ProjectTitle, "");  // the last record was not a development case

    // The next file dialog proposes the file last chosen.
    rig->dialogs.answers = {""};
    box.answers = {mb::AnsYes};
    run->click();
    ASSERT_EQ(rig->dialogs.requests.size(), 2u);
    EXPECT_EQ(rig->dialogs.requests[1].fileName, "cases.csv");
    d->reject();
}

// The hidden workbook import: a cancelled file dialog shows "0:canceled"; a workbook's row 3
// becomes a project file in the data folder and the current project, under a progress window
// whose Cancel stops the import.
TEST_F(UtilityWindowsTest, OptionsDialogImportsAWorkbookRow) {
    const std::string book = Path("cases.xlsx");
    {
        int err = 0;
        // Builds a minimal workbook by hand: a sheet list, its relationship to the sheet file, and
        // row 3 holding ID 7, title North and a few numbers.
        zip_t* z = zip_open(book.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(z, nullptr);
        static const std::pair<const char*, const char*> parts[] = {
            {"xl/workbook.xml", "<workbook><sheets><sheet name=\"Cases\" id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet><sheetData><row><c r=\"A3\"><v>7</v></c><c r=\"C3\" t=\"inlineStr\"><is><t>North</t></is>"
             "</c><c r=\"E3\"><v>500</v></c><c r=\"I3\"><v>3</v></c><c r=\"J3\"><v>80</v></c>"
             "<c r=\"K3\"><v>80</v></c></row></sheetData></worksheet>"},
        };
        for (const auto& [name, text] : parts)
            ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, text, std::strlen(text), 0), 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    OptionsDialog* d = OpenOptions();
    ASSERT_NE(d, nullptr);
    auto* import = Child<QAbstractButton>(d, "cmdImport");
    // An empty answer cancels the file dialog, and the status label reads "0:canceled".
    rig->dialogs.answers = {""};
    import->click();
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "0:canceled");
    ASSERT_EQ(rig->dialogs.requests.size(), 1u);
    EXPECT_EQ(rig->dialogs.requests[0].filter, "All Files (*.*)|*.*|Excel Files (*.XLS)|*.XLS");

    // While it reads and imports, a progress window over the dialog offers Cancel; it is gone at
    // the end.
    QString seen;
    // With d as context, the timer runs once the event loop turns during the import, while the
    // window-modal progress window is up, and records its label.
    QTimer::singleShot(0, d, [&] {
        auto* progress = d->findChild<QProgressDialog*>("importProgress");
        if (progress && progress->isVisible() && progress->windowModality() == Qt::WindowModal) {
            seen = progress->labelText();
            kesp::testing::SaveSnapshot(*progress, "workbook_import_progress");
        }
    });
    rig->dialogs.answers = {book};
    import->click();
    EXPECT_EQ(seen, QString::fromStdString("Reading " + book));
    // The progress window is removed when the import ends; the row becomes 007-North.KSP and the
    // current project, with the title from C3 and 3 entries from I3.
    EXPECT_EQ(d->findChild<QProgressDialog*>("importProgress"), nullptr);
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "3:completed");
    const QString saved = QString::fromStdString(rig->folders.DataFolder + "007-North.KSP");
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(project.ProjectTitle, "North");
    EXPECT_EQ(project.proj.ProjTORVA.NumberEntries, 3);

    // Cancel while the workbook is read: nothing is written and the project stays.
    ASSERT_TRUE(QFile::remove(saved));
    project.ProjectTitle = "Kept";
    const std::size_t shown = box.shown.size();
    // Cancelling the progress window stops the import before anything is written, and the current
    // project keeps its title.
    QTimer::singleShot(0, d, [&] {
        if (auto* progress = d->findChild<QProgressDialog*>("importProgress")) progress->cancel();
    });
    rig->dialogs.answers = {book};
    import->click();
    EXPECT_EQ(Child<QLabel>(d, "Label4")->text(), "0:canceled");
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(project.ProjectTitle, "Kept");
    EXPECT_EQ(box.shown.size(), shown + 1) << "the question only";
    d->reject();
}

namespace {

// Settings and Options open centred on the screen with the size they show, inside its free area.
TEST_F(UtilityWindowsTest, SettingsAndOptionsOpenCentredOnTheScreen) {
    // A window counts as centred when its frame lies inside the screen's free area and its centre
    // is within 2 pixels of the area's centre on both axes.
    auto expectCentred = [](QWidget& d, const char* name) {
        const QRect area = d.screen()->availableGeometry();
        const QRect frame = d.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << name;
        EXPECT_NEAR(frame.center().x(), area.center().x(), 2) << name;
        EXPECT_NEAR(frame.center().y(), area.center().y(), 2) << name;
    };
    // Settings is modal and checked from inside its loop; Options is not modal and is checked
    // after it opens.
    WithModal(0, [&](QDialog& d) { expectCentred(d, "settings"); });
    OptionsDialog* options = OpenOptions();
    ASSERT_NE(options, nullptr);
    expectCentred(*options, "options");
    options->close();
}

}  // namespace
