/*
 * Tests of the project description dialog, each built on a new project made in the fixture's
 * constructor. Each test clicks the dialog's controls by object name and checks the project
 * record, the history window and the calls the dialog makes through its three hooks. The shared
 * WindowState supplies the project, settings, messages and the recording message box, whose queued
 * answers stand in for the user's replies.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/records.h"
#include "core/settings.h"
#include "input/DescDialog.h"
#include "support/gui_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Each vector keeps, in order, the arguments of every call made through one hook, so a test can
// compare the whole call sequence afterwards.
struct DescDialogFixture : ::testing::Test, WindowState {
    std::vector<int> written;
    std::vector<std::int16_t> menus;
    std::vector<bool> next;

    // Title contexts are set up before any dialog is built, since the dialog's range-error title
    // is checked as soon as it is shown.
    DescDialogFixture() {
        settings.app.DisplayHistoryWin = 1;
        messages.InitTitleContexts();
        FileNew(project, settings, true, true);
    }
    // Each lambda captures the fixture and appends its argument to the matching vector.
    DescDialogHooks Hooks() {
        return {[this](int s) { written.push_back(s); }, [this](std::int16_t m) { menus.push_back(m); },
                [this](bool n) { next.push_back(n); }};
    }
};

TEST_F(DescDialogFixture, OkStoresTheEntriesAndLocksTheUnits) {
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    EXPECT_EQ(messages.TitleRangeError, "Project Description: Range Error");
    EXPECT_TRUE(HistoryHas("Editing Project Description"));
    d.findChild<QLineEdit*>("Text1")->setText("Mine 7, panel 2");
    d.findChild<QPlainTextEdit*>("Text2")->setPlainText("North mains\nsecond line");
    d.findChild<QRadioButton*>("optMining_1")->click();
    EXPECT_EQ(d.findChild<QCheckBox*>("chkMultiple")->text(), "Multiple Seam (Development)");
    SaveSnapshot(d, "project_description");
    d.findChild<QPushButton*>("Command2")->click();

    EXPECT_EQ(project.ProjectTitle, "Mine 7, panel 2");
    // The line break typed into the box is stored as a carriage return and line feed pair.
    EXPECT_EQ(project.ProjectDesc, "North mains\r\nsecond line");
    EXPECT_EQ(project.proj.ProjHeader.Mining, 1);
    // After OK the project is marked unsaved and its units are locked; Cancel leaves Saved at 255.
    EXPECT_EQ(project.Saved, 0);
    EXPECT_EQ(project.UnitsLocked, 255);
    // OK reports one menu state and a single false to the next-form hook.
    EXPECT_EQ(menus, std::vector<std::int16_t>{1});
    EXPECT_EQ(next, std::vector<bool>{false});
    EXPECT_TRUE(HistoryHas("Project Description Modified"));
}

TEST_F(DescDialogFixture, CancelLeavesTheProjectAlone) {
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    d.findChild<QLineEdit*>("Text1")->setText("changed");
    d.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(project.ProjectTitle, "");
    EXPECT_EQ(project.Saved, 255);
    EXPECT_TRUE(HistoryHas("Project Description Not Modified"));
    EXPECT_TRUE(menus.empty());
}

// A title longer than its box opens at its beginning, whole-selected as the focus selects it, in
// the window as it is shown and activated.
TEST_F(DescDialogFixture, ALongTitleOpensAtItsBeginning) {
    project.ProjectTitle =
        "Northern district, Mine 7, panel 2 west: development under the 1987 longwall gob, "
        "second review with the revised roof rating";
    // The dialog gets a shown owner, and is then activated and given an event pass, so it opens as
    // it would over the main window.
    QWidget owner;
    owner.show();
    DescDialog d(project, settings, messages, Hooks(), &owner);
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    auto* title = d.findChild<QLineEdit*>("Text1");
    // The check below is only meaningful when the title overflows the box, so the test stops if it
    // fits.
    ASSERT_GT(title->fontMetrics().horizontalAdvance(title->text()), title->width())
        << "the title is longer than its box";
    title->grab();  // painted: the box has scrolled to its cursor
    EXPECT_TRUE(title->hasFocus());
    EXPECT_EQ(title->cursorPosition(), 0);
    EXPECT_EQ(title->selectedText(), title->text());
    // What the box shows at its left edge: the title's first character.
    EXPECT_EQ(title->cursorPositionAt(QPoint(title->contentsRect().left() + 4, title->height() / 2)), 0);
    SaveSnapshot(d, "project_description_long_title");
}

TEST_F(DescDialogFixture, LockedUnitsShowOnlyTheCurrentSystemEnabled) {
    // With units locked to the metric system, only the metric button may be enabled.
    project.UnitsLocked = 255;
    project.Units = 1;
    DescDialog d(project, settings, messages, Hooks());
    auto* english = d.findChild<QRadioButton*>("Option1_0");
    auto* metric = d.findChild<QRadioButton*>("Option1_1");
    EXPECT_FALSE(english->isEnabled());
    EXPECT_TRUE(metric->isEnabled());
    EXPECT_TRUE(metric->isChecked());
}

TEST_F(DescDialogFixture, NextFormWithSetAsDefaultWritesTheOptionsTwice) {
    DescDialog d(project, settings, messages, Hooks());
    d.findChild<QCheckBox*>("chkDefault")->setChecked(true);
    d.findChild<QRadioButton*>("Option1_1")->click();
    d.findChild<QPushButton*>("cmdNextForm")->click();
    // With Set as Default checked, Next Form writes the options twice, each time with 6.
    EXPECT_EQ(written, (std::vector<int>{6, 6}));
    EXPECT_EQ(next, std::vector<bool>{true});
    EXPECT_EQ(project.Units, 1);
    // Switching the unit system converts the default unit weight, compared to within 1e-12.
    EXPECT_NEAR(project.proj.ProjTORVA.UnitWeight, 162 / 6.3663022639200495, 1e-12);
}

TEST_F(DescDialogFixture, DescriptionStopsAt1000Characters) {
    DescDialog d(project, settings, messages, Hooks());
    auto* text = d.findChild<QPlainTextEdit*>("Text2");
    // The 1100 characters set here are cut to 1000.
    text->setPlainText(QString(1100, 'a'));
    EXPECT_EQ(text->toPlainText().size(), 1000);
}

}  // namespace

namespace {

TEST_F(DescDialogFixture, SwitchingUnitsOverEnteredDataAsksFirst) {
    // A nonzero cover depth counts as entered data, so the unit switch must ask first.
    project.proj.ProjTORVA.DepthCover = 650;
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    d.findChild<QRadioButton*>("Option1_1")->click();
    // The answer is queued before the click because the box is consulted during the click.
    box.answers = {mb::AnsNo};
    d.findChild<QPushButton*>("Command2")->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, UnitSwitchQuestion);
    EXPECT_TRUE(d.isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(project.proj.ProjTORVA.DepthCover, 650);
    EXPECT_EQ(project.Units, 0);

    box.answers = {mb::AnsYes};
    d.findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(project.Units, 1);
    // Answering Yes switches the units and clears the entered depth.
    EXPECT_EQ(project.proj.ProjTORVA.DepthCover, 0);
}

}  // namespace
