// What every dialog of the program shares: F1 always answers, naming the dialog, and every window
// with a fixed border has neither minimise nor maximise button and keeps its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "forms/form_text.h"
#include "analysis/zub2d_files.h"
#include "forms/grid_colors.h"
#include "forms/roof_rock_table.h"
#include "forms/settings_form.h"
#include "forms/text_browse.h"
#include "help/frmTextBrow.h"
#include "input/DescDialog.h"
#include "input/ParmDialogFrame.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "input/frmTULKEst.h"
#include "plan/GridColorsDialog.h"
#include "results/EngineFileViewer.h"
#include "results/PreviewWindow.h"
#include "results/ResultsWindow.h"
#include "shell/DisclaimerDialog.h"
#include "shell/FileConversionDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/SettingsDialog.h"
#include "widgets/FormHelpers.h"
#include "shell_test_support.h"
#include "support/recording_launcher.h"
#include "support/recording_printing.h"

using namespace kesp;

namespace {

// A named factory. name is the objectName the window must have, and make builds the window
// parented to the test's main window.
struct DialogCase {
    const char* name;
    std::function<QWidget*(test::ShellFixture&, QWidget& main, ResultsPrinting&)> make;
};

// These windows get the F1 test and also appear in the fixed-border test.
const DialogCase Dialogs[] = {
    {"frmTORVAParm",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         return new frmTORVAParm(f.project, f.settings, f.messages, &main);
     }},
    {"frmKESPDesc",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         return new DescDialog(f.project, f.settings, f.messages, {}, &main);
     }},
    {"frmResTxtPltTORVA",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting& p) -> QWidget* {
         return new ResultsWindow(ResultsMethod::TORVA, f.project, f.settings, f.messages, p, nullptr, nullptr, &main);
     }},
    {"frmDisclaimer",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         return new DisclaimerDialog(&main, &f.messages);
     }},
    {"frmPreview",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting& p) -> QWidget* {
         return new PreviewWindow("echo\r\n", f.messages, p, &main);
     }},
};

// ShellFixture supplies the project, settings, messages and recording box that each factory uses.
class DialogKeysTest : public ::testing::TestWithParam<DialogCase>, protected test::ShellFixture {
protected:
    void SetUp() override {
        messages.InitTitleContexts();
        FileNew(project, settings, true, true);
        project.OutBuf = {"echo\r\n", "stability\r\n", "system\r\n", "parameters\r\n", "", "", ""};
        project.OutBufLast = 3;
        // main is shown first so that the window under test has a visible parent.
        main.show();
        window.reset(GetParam().make(*this, main, printing));
        // The unique_ptr owns the window. If it deleted itself on close, the later reset would
        // delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // The window is made active and events are processed so that focus and key events reach
        // it.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        // Messages raised while opening are dropped, so only the F1 answers are counted.
        box.shown.clear();
    }
    void TearDown() override {
        if (auto* d = qobject_cast<ParmDialogFrame*>(window.get())) d->BatchMode = 1;
        window.reset();
    }

    // window is declared after main and is destroyed first. Otherwise main, as its Qt parent,
    // would delete it underneath the unique_ptr.
    QMainWindow main;
    kesp::testing::RecordingPrinting printing;
    std::unique_ptr<QWidget> window;
};

TEST_P(DialogKeysTest, F1NamesTheDialogAndTheTopicOfTheFocusedControl) {
    QWidget& w = *window;
    EXPECT_EQ(w.objectName(), GetParam().name);
    // A button first, then (in a window with tabs) a control of the second tab.
    auto* button = w.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_EQ(box.shown.size(), 1U) << "F1 always answers";
    EXPECT_EQ(box.shown[0].title, "Help");
    // The expected text is built from the window title and the topic of whichever control has
    // focus.
    EXPECT_EQ(box.shown[0].prompt, HelpNotInstalledText(w.windowTitle().toStdString(), FocusedHelpTopic(w)));
    EXPECT_NE(box.shown[0].prompt.find(w.windowTitle().toStdString()), std::string::npos);

    // Only windows with tabs take this branch. Index 1 is the second tab, and switching to it
    // moves focus into that tab.
    if (auto* tabs = w.findChild<QTabWidget*>()) {
        box.shown.clear();
        tabs->setCurrentIndex(1);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_EQ(box.shown.size(), 1U);
        EXPECT_EQ(box.shown[0].prompt, HelpNotInstalledText(w.windowTitle().toStdString(), 2202))
            << "the focused box has no topic of its own: its tab's";
    }
}

// Every window whose border is fixed, the dialogs above and the others.
const DialogCase OtherFixedDialogs[] = {
    {"frmGAFEParm",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         return new frmGAFEParm(f.project, f.settings, f.messages, &main);
     }},
    {"frmSet",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         // The static locals outlive the factory call, so the dialogs can keep using them after
         // the lambda returns.
         static const UserFolders folders;
         return new SettingsDialog(f.settings, f.messages, folders, {}, &main);
     }},
    {"frmPath",
     [](test::ShellFixture&, QWidget& main, ResultsPrinting&) -> QWidget* {
         // release() hands the picker to the test's own unique_ptr.
         return MakeFolderPicker(FolderPickerShortcuts(UserFolders{}, ""), "", &main).release();
     }},
    {"frmKESPOpts",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         return new OptionsDialog(f.settings, f.messages, {}, &main);
     }},
    {"frmConvert",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         static std::int16_t loadOption = 0;
         return new FileConversionDialog(f.project, f.messages, loadOption, {}, &main);
     }},
    {"frmTULKEst",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         static TULKEstimate exchange;
         return new frmTULKEst(exchange, f.project, f.messages, &main);
     }},
    {"frmGridColors",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         static GridColors colors;
         return new GridColorsDialog(colors, f.messages, {}, &main);
     }},
    {"frmZub2DOut",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         static const Zub2DFileSet files;
         static kesp::testing::RecordingLauncher launcher;
         return new EngineFileViewer(files, f.settings, f.messages, launcher, &main);
     }},
    {"frmTextBrow",
     [](test::ShellFixture& f, QWidget& main, ResultsPrinting&) -> QWidget* {
         static TextBrowseSession session;
         static kesp::testing::RecordingLauncher launcher;
         return new frmTextBrow(f.settings, session, "", f.messages, launcher, {}, &main);
     }},
};

// Both tables are joined, so the fixed-border test covers every listed window.
std::vector<DialogCase> FixedDialogs() {
    std::vector<DialogCase> all(std::begin(Dialogs), std::end(Dialogs));
    all.insert(all.end(), std::begin(OtherFixedDialogs), std::end(OtherFixedDialogs));
    return all;
}

// The class reuses DialogKeysTest's SetUp and TearDown under a separate parameter list.
class FixedBorderTest : public DialogKeysTest {};

TEST_P(FixedBorderTest, AFixedBorderDialogHasNoMinimiseOrMaximiseButtonAndKeepsItsSize) {
    EXPECT_EQ(window->objectName(), GetParam().name);
    const Qt::WindowFlags flags = window->windowFlags();
    // WindowType_Mask keeps only the window type bits from the flags.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "only the buttons asked for";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    // A window manager that draws a minimise button on every dialog finds the window back at once.
    window->setWindowState(Qt::WindowMinimized);
    // The window must restore itself from minimised within 1000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isMinimized(); }, 1000));
    EXPECT_TRUE(window->isVisible());
}

// Each case is named after its window, so a failure names the dialog.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, ::testing::ValuesIn(Dialogs),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Dialogs, FixedBorderTest, ::testing::ValuesIn(FixedDialogs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
