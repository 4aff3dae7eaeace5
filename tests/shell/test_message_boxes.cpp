// The program's real message box: which window it belongs to, how wide it is, and where the
// keyboard goes once it has closed. Each box is answered from inside its own event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "forms/torva_validation.h"
#include "input/frmTORVAParm.h"
#include "widgets/ShellServices.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

struct SeenBox {
    QPointer<QWidget> owner;
    QString title;
    int width = 0;
};

class MessageBoxTest : public ::testing::Test, protected test::ShellFixture {
protected:
    void SetUp() override {
        kesp::testing::GuiApp();
        messages.SetBox(&qtBox);
        messages.InitTitleContexts();
        qtBox.SetParent(&main);
        // Each box is seen, then answered as Esc answers it (No to a question).
        qtBox.SetShownHook([this](QWidget& w) {
            auto& mbox = static_cast<QMessageBox&>(w);
            seen.push_back({mbox.parentWidget(), mbox.windowTitle(), mbox.width()});
            if (QAbstractButton* b = mbox.escapeButton()) b->click();
            else mbox.close();
        });
        FileNew(project, settings, true, true);
        main.show();
    }
    void TearDown() override {
        if (dialog) {
            dialog->BatchMode = 1;
            dialog->close();
        }
        QApplication::processEvents();
        messages.SetBox(&box);
    }

    // The room-and-pillar dialog over the disabled main window, as the Input menu opens it.
    frmTORVAParm& OpenDialog() {
        main.setEnabled(false);
        dialog = new frmTORVAParm(project, settings, messages, &main);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        QApplication::processEvents();
        seen.clear();
        return *dialog;
    }

    QMainWindow main;
    QtMessageBoxService qtBox;
    QPointer<frmTORVAParm> dialog;
    std::vector<SeenBox> seen;
};

TEST_F(MessageBoxTest, AFailedCheckBelongsToTheDialogAndGivesItsFieldTheKeyboard) {
    frmTORVAParm& d = OpenDialog();
    const auto failure = TorvaValidateInputs(d.ReadControls());
    ASSERT_TRUE(failure.has_value()) << "a new project's empty geometry fails the check";
    d.findChild<QPushButton*>("cmdCancel")->setFocus();

    QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].owner, &d) << "not the disabled main window";
    EXPECT_EQ(seen[0].title.toStdString(), messages.TitleRangeError);
    EXPECT_EQ(QApplication::activeWindow(), &d);
    EXPECT_EQ(QApplication::focusWidget(), d.Control(QString::fromStdString(failure->control), failure->index));
    EXPECT_EQ(d.SSTab1()->currentIndex(), failure->tab);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(MessageBoxTest, TheDialogsOwnBoxesBelongToItWhicheverWindowIsActive) {
    frmTORVAParm& d = OpenDialog();
    // The main window's close asks the dialog while the main window is the active one.
    qobject_cast<QLineEdit*>(d.Control("txtDepthCover"))->setText("640");
    QApplication::setActiveWindow(&main);
    EXPECT_FALSE(d.close()) << "No keeps the dialog";
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].owner, &d);

    // Help, from the dialog's own button.
    QApplication::setActiveWindow(&d);
    seen.clear();
    d.cmdHelp_Click();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].owner, &d);
}

TEST_F(MessageBoxTest, ABoxWithoutADialogBelongsToTheMainWindowWhileItTakesInput) {
    QApplication::setActiveWindow(&main);
    messages.ShowMessage("Current file is empty", mb::OKOnly, std::string());
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].owner, &main);
}

TEST_F(MessageBoxTest, TheBoxIsWideEnoughForItsTitle) {
    for (const char* title : {"Project Parameters: Range Error", "Project Description: Invalid Character",
                              "Program Options: Logic Error"}) {
        seen.clear();
        messages.ShowMessage("x", mb::OKOnly + mb::Critical, std::string(title));
        ASSERT_EQ(seen.size(), 1U);
        QFont bold = QApplication::font("QMessageBox");
        bold.setBold(true);
        EXPECT_GE(seen[0].width, QFontMetrics(bold).horizontalAdvance(QString::fromLatin1(title)) + 60) << title;
    }
}

}  // namespace
