// The tool windows through their real controls: the unit calculator from Utilities > Unit
// Conversions, and the example library from Help > Examples, whose loaded example the main window
// opens as the current project after its save question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "forms/engine_file_viewer.h"
#include "forms/help_topics.h"
#include "shell/shell_test_support.h"
#include "tools/ExamplesWindow.h"
#include "shell/ToolWiring.h"
#include "tools/UnitsDialog.h"

using namespace kesp;
namespace fs = std::filesystem;

namespace {

// Stands in for the program's launcher. Starting a program always fails. Desktop opens are
// recorded and answered from `answer`. `laterFails` calls the failure callback before returning,
// and only when `answer` is true, so a test can reach the opener's late failure without its
// refusal.
class RecordingLauncher : public FileViewerLauncher {
public:
    // Leaves `error` untouched and returns false, so any path that starts a program itself sees a
    // failure.
    bool StartProgram(const std::string&, const std::vector<std::string>&, std::string&) override { return false; }
    bool OpenWithDesktop(const std::string& path, std::function<void()> failed) override {
        opened.push_back(path);
        if (answer && laterFails && failed) failed();
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true, laterFails = false;
};

// Finds a child by object name. A missing one records a non-fatal failure naming it and returns
// nullptr.
template <typename T = QWidget>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ToolWindowsTest : public ::testing::Test, protected test::ShellFixture {
protected:
    // The order matters: the application exists before any widget, the rig takes the window it
    // will serve, and the window is given the rig's file commands and the tool wiring before
    // `Load` and `FileNew`.
    void SetUp() override {
        kesp::testing::GuiApp();
        ASSERT_TRUE(dir.isValid());
        messages.InitTitleContexts();
        window = std::make_unique<MainWindow>(project, settings, messages);
        rig = std::make_unique<test::FileRig>(project, settings, messages, *window);
        window->SetFileCommands(&rig->commands, &rig->recent);
        // The program folder holds the source tree's example library as "examples/".
        const fs::path app = fs::path(dir.path().toStdString()) / "app";
        fs::create_directories(app);
        // The library is reached through a link rather than copied. Copies made by loading an
        // example go to the data folder inside the temporary directory, so they vanish with it.
        fs::create_directory_symlink(fs::path(KESP_SOURCE_DIR) / "examples" / "library", app / "examples");
        rig->folders.AppPath = app.string() + "/";
        rig->folders.DataFolder = dir.path().toStdString() + "/data/";
        ShellWindows w;
        ConnectToolWindows(w, *window, messages, rig->folders, launcher);
        window->SetWindows(w);
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    // The window holds pointers to the rig's commands and recent list, so it is closed before the
    // rig is destroyed.
    void TearDown() override {
        test::CloseMainWindow(window);
        rig.reset();
    }
    // Runs `step` on the modal window T once it is shown by `open`.
    template <typename T>
    void WhileOpen(const std::function<void()>& open, const std::function<void(T&)>& step) {
        // The zero-delay timer is queued before `open()`. It fires from the modal dialog's own
        // event loop, while the dialog is shown.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            T* w = test::Visible<T>();
            // A failed ASSERT only leaves this lambda, so `seen` stays false and the check after
            // `open()` reports it.
            ASSERT_NE(w, nullptr);
            seen = true;
            step(*w);
            // Rejecting a dialog the step left open ends its modal loop, so `open()` returns.
            if (w->isVisible()) w->reject();
        });
        open();
        EXPECT_TRUE(seen);
    }

    QTemporaryDir dir;
    RecordingLauncher launcher;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<test::FileRig> rig;
};

// Traced values: 2 in is 5.08 cm, 25 in is 63.5 cm, and the same "25" as feet is 300 in and 762
// cm. 144 psf is 1 psi, which is 6894.757293 Pa.
TEST_F(ToolWindowsTest, UnitCalculatorRecomputesOnEveryKeyAndUnitChange) {
    ASSERT_TRUE(window->mnuUtilItem[3]->isEnabled());
    WhileOpen<UnitsDialog>(
        [this] { window->mnuUtilItem_Click(3); },
        [this](UnitsDialog& d) {
            EXPECT_EQ(d.parentWidget(), window.get()) << "owned by the main window";
            EXPECT_EQ(d.windowTitle(), "Unit Conversions");
            QApplication::setActiveWindow(&d);
            EXPECT_EQ(d.Tabs()->currentIndex(), 0);
            auto* input = Child<QLineEdit>(&d, "txtLength");
            auto* cm = Child<QLineEdit>(&d, "Text9");
            auto* inches = Child<QLineEdit>(&d, "Text7");
            EXPECT_EQ(cm->text(), "0");
            EXPECT_TRUE(cm->isReadOnly());

            input->setFocus();
            // Selecting the "0" first makes the key replace it, so the text reads "2" and not
            // "02".
            input->selectAll();
            QTest::keyClick(input, Qt::Key_2);
            EXPECT_EQ(cm->text(), "5.08") << "after the first key the results are those of 2 in";
            QTest::keyClick(input, Qt::Key_5);
            EXPECT_EQ(cm->text(), "63.5");
            Child<QRadioButton>(&d, "Option2_1")->click();  // the same text read as feet
            EXPECT_EQ(inches->text(), "300");
            EXPECT_EQ(cm->text(), "762");

            // Another tab: the focus goes to its input box with the whole text selected.
            d.Tabs()->setCurrentIndex(3);
            auto* stress = Child<QLineEdit>(&d, "txtStress");
            EXPECT_EQ(QApplication::focusWidget(), stress);
            EXPECT_EQ(stress->selectedText(), "0");
            QTest::keyClicks(stress, "144");
            Child<QRadioButton>(&d, "Option1_2")->click();  // psf
            EXPECT_EQ(Child<QLineEdit>(&d, "Text5")->text(), "6894.757293");
            // A click into the box selects its whole value again.
            QTest::mouseClick(stress, Qt::LeftButton, {}, QPoint(4, stress->height() / 2));
            QApplication::processEvents();
            EXPECT_EQ(stress->selectedText(), "144");
            // Switching units or tabs leaves the length box at "25", the text typed on the first
            // tab.
            EXPECT_EQ(Child<QLineEdit>(&d, "txtLength")->text(), "25") << "each tab keeps its own input";

            // F1 opens the calculator's help, from a box and from the Help button alike.
            std::vector<int> helped;
            messages.SetHelpHandler([&helped](int context) { helped.push_back(context); });
            QTest::keyClick(stress, Qt::Key_F1);
            Child<QPushButton>(&d, "Command3")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            // One help call per F1, both with the calculator's context.
            EXPECT_EQ(helped, (std::vector<int>{help_context::UnitCalculator, help_context::UnitCalculator}));

            test::SaveSnapshot(d, "frmUnits");
            QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    // `FileNew` set this flag, and it is still set, so nothing was written into the project.
    EXPECT_TRUE(project.FileEmpty == FlagSet) << "the calculator leaves the project alone";
}

TEST_F(ToolWindowsTest, LoadingAnExampleOpensItsCopyAfterTheSaveQuestion) {
    ASSERT_TRUE(window->mnuHelpItem[4]->isEnabled());
    // With the project unsaved, the open step asks the save question. The scripted No goes on
    // without saving.
    project.Saved = FlagClear;  // a modified project: the open step asks first
    box.answers = {mb::AnsNo};
    const std::string copy = rig->folders.DataFolder + "examples/1C/LW-1.ksp";
    WhileOpen<ExamplesWindow>([this] { window->mnuHelpItem_Click(4); },
                              [](ExamplesWindow& w) {
                                  EXPECT_EQ(w.parentWidget(), nullptr) << "shown without an owner";
                                  // Rows per family tab. The last row's first cell holding the
                                  // count shows the numbering runs from 1 without gaps.
                                  const int counts[] = {8, 6, 5, 4, 7, 20};
                                  ASSERT_EQ(w.Tabs()->count(), 6);
                                  EXPECT_EQ(w.Tabs()->currentIndex(), 0);
                                  for (int f = 0; f < 6; ++f) {
                                      QTableWidget* list = w.List(f);
                                      ASSERT_EQ(list->rowCount(), counts[f]) << f;
                                      EXPECT_EQ(list->item(counts[f] - 1, 0)->text(), QString::number(counts[f]));
                                      EXPECT_EQ(list->currentRow(), 0) << "the first example of every list is selected";
                                  }
                                  EXPECT_EQ(w.List(2)->item(0, 1)->text(), "LW-1");
                                  test::SaveSnapshot(w, "frmExamples");
                                  w.Tabs()->setCurrentIndex(2);
                                  // Button 2 of family 2 loads the selected example, LW-1. The
                                  // copy lands under the data folder at examples/1C/LW-1.ksp,
                                  // which the checks below expect.
                                  QTest::mouseClick(w.Button(2, 2), Qt::LeftButton);
                                  EXPECT_FALSE(w.isVisible()) << "loading closes the window";
                              });
    ASSERT_FALSE(box.shown.empty());
    // `rfind` from position 0 returns 0 only when the prompt starts with this text.
    EXPECT_EQ(box.shown[0].prompt.rfind("Save changes to: ", 0), 0u);
    EXPECT_EQ(project.FileName, copy);
    EXPECT_EQ(project.proj.ProjHeader.Mining, 1) << "the gate-road example is the current project";
    EXPECT_EQ(project.Saved, FlagSet);
    EXPECT_TRUE(fs::exists(copy));
}

// Only two PDFs exist, so every other action finds its file missing.
TEST_F(ToolWindowsTest, ExamplesWindowActionsOnMissingAndPresentFiles) {
    // A program folder of its own with only a few of the library's files.
    const std::string app = dir.path().toStdString() + "/own/";
    fs::create_directories(app + "examples/3");
    fs::create_directories(app + "examples/1B");
    const std::string ms3a = app + "examples/3/MS-3A.pdf";
    const std::string b3b = app + "examples/1B/B-3B LW Bleeder Y-Abut-Y as LW.pdf";
    std::ofstream(ms3a) << "%PDF";
    std::ofstream(b3b) << "%PDF";
    const std::string data = dir.path().toStdString() + "/owndata/";

    ExamplesWindow w({app, data}, messages, launcher);
    w.show();
    std::vector<int> helped;
    messages.SetHelpHandler([&helped](int context) { helped.push_back(context); });
    QApplication::setActiveWindow(&w);
    w.List(0)->setFocus();
    QTest::keyClick(w.List(0), Qt::Key_F1);
    EXPECT_EQ(helped, std::vector<int>{help_context::Examples}) << "F1 opens the examples' help";
    // The folder exists right after construction and show, before any load.
    EXPECT_TRUE(fs::is_directory(data + "examples")) << "the folder of the copies is made at opening";
    // Tab leaves the list for the family's first button; the arrows move within the list.
    QTest::keyClick(w.List(0), Qt::Key_Down);
    EXPECT_EQ(w.List(0)->currentRow(), 1);
    QTest::keyClick(w.List(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.Button(0, 0));

    // The explanation of the first, unclicked example of "Multiple Seam".
    w.Tabs()->setCurrentIndex(5);
    QTest::mouseClick(w.Button(5, 1), Qt::LeftButton);
    // The fourth example of "Side Gob Bleeder", chosen by a click; the name keeps its blanks.
    w.Tabs()->setCurrentIndex(1);
    QTableWidget* list = w.List(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3, 1)).center());
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(list->selectedItems().size(), 1) << "one whole example row stays marked";
    QTest::mouseClick(w.Button(1, 1), Qt::LeftButton);
    // The opens come in click order. The Multiple Seam button opened MS-3A.pdf for the preselected
    // first row; the Side Gob Bleeder button opened the file of row 3. Neither showed a message.
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{ms3a, b3b}));
    EXPECT_TRUE(box.shown.empty());

    struct Step {
        int family;
        int button;
        bool launcherAnswer;
        std::string message;
        bool openerFails = false;  // the opener starts, then finds no program for the file
    };
    // The cases: a missing help file is reported even though the opener would succeed. The opener
    // refusing, or starting and then failing through the callback, both give "Operation Failed". A
    // missing example file is reported by its path.
    const Step steps[] = {
        {0, 0, true,
         "Help file (" + app + "examples/1A-KESP Development Input-Results Problems for Web Ver4.4.pdf) not available"},
        {5, 1, false, "Operation Failed"},
        {5, 1, true, "Operation Failed", true},
        {2, 2, true, "KSP example file (" + app + "examples/1C/LW-1.ksp) not available"},
    };
    for (const Step& s : steps) {
        box.shown.clear();
        launcher.answer = s.launcherAnswer;
        launcher.laterFails = s.openerFails;
        w.Tabs()->setCurrentIndex(s.family);
        QTest::mouseClick(w.Button(s.family, s.button), Qt::LeftButton);
        // Each case shows exactly one message box. `ASSERT` stops the test before indexing an
        // empty list.
        ASSERT_EQ(box.shown.size(), 1u) << s.message;
        EXPECT_EQ(box.shown[0].prompt, s.message);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the default pointer is back";
    }
    // The failed load neither requests opening an example nor creates the copy's family folder.
    EXPECT_FALSE(w.ExampleLoadRequested());
    EXPECT_FALSE(fs::exists(data + "examples/1C"));
}

}  // namespace
