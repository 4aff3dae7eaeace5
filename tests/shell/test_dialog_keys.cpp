// What every dialog of the program shares: F1 always answers, naming the dialog, and a dialog
// with a fixed border has neither minimise nor maximise button and keeps its size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "forms/form_text.h"
#include "input/DescDialog.h"
#include "input/frmTORVAParm.h"
#include "results/PreviewWindow.h"
#include "results/ResultsWindow.h"
#include "shell/DisclaimerDialog.h"
#include "widgets/FormHelpers.h"
#include "shell_test_support.h"
#include "support/recording_printing.h"

using namespace kesp;

namespace {

struct DialogCase {
    const char* name;
    std::function<QWidget*(test::ShellFixture&, QWidget& main, ResultsPrinting&)> make;
};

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

class DialogKeysTest : public ::testing::TestWithParam<DialogCase>, protected test::ShellFixture {
protected:
    void SetUp() override {
        messages.InitTitleContexts();
        FileNew(project, settings, true, true);
        project.OutBuf = {"echo\r\n", "stability\r\n", "system\r\n", "parameters\r\n", "", "", ""};
        project.OutBufLast = 3;
        main.show();
        window.reset(GetParam().make(*this, main, printing));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        box.shown.clear();
    }
    void TearDown() override {
        if (auto* d = qobject_cast<frmTORVAParm*>(window.get())) d->BatchMode = 1;
        window.reset();
    }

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
    EXPECT_EQ(box.shown[0].prompt, HelpNotInstalledText(w.windowTitle().toStdString(), FocusedHelpTopic(w)));
    EXPECT_NE(box.shown[0].prompt.find(w.windowTitle().toStdString()), std::string::npos);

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

TEST_P(DialogKeysTest, AFixedBorderDialogHasNoMinimiseOrMaximiseButtonAndKeepsItsSize) {
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "only the buttons asked for";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, ::testing::ValuesIn(Dialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
