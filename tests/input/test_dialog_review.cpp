// Behaviours of the room-and-pillar parameter dialog and the project description dialog that
// the other suites leave open: derived values after an equal-value box copies, and the
// description dialog's help hint, its hidden retreat box and its fixed size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "input/DescDialog.h"
#include "forms/desc_logic.h"
#include "input/frmTORVAParm.h"
#include "support/gui_support.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

struct ReviewDialogs : ::testing::Test, TorvaDialogFixture {};

// Ticking an equal-value box copies item 1 into the other items; those copies are changes of the
// boxes, so the extraction ratio (and, for the entry spacing, the automatic arch factor) follow.
struct EqualBoxCase {
    const char* equalBox;
    bool advanced;
    const char* array;
    double item1;
    double others;
    const char* ratioBefore;
    const char* ratioAfter;
    const char* archAfter;  // nullptr: the arch factor does not depend on this array
};

class EqualBoxRefresh : public ReviewDialogs, public ::testing::WithParamInterface<EqualBoxCase> {};

TEST_P(EqualBoxRefresh, CopiesRefreshTheDerivedValues) {
    const EqualBoxCase& c = GetParam();
    FillGeometry(4);
    TORVA_Input& r = project.proj.ProjTORVA;
    r.Advanced = c.advanced ? 1 : 0;
    for (int i = 1; i <= 3; ++i) {
        r.AdvXcutSpacing[i] = 80;
        r.AdvXcutAngles[i] = 90;
    }
    auto& values = std::string(c.array) == "txtEntryCenters"     ? r.EntryCenters
                   : std::string(c.array) == "txtAdvXcutSpacing" ? r.AdvXcutSpacing
                                                                 : r.AdvXcutAngles;
    values[1] = c.item1;
    values[2] = values[3] = c.others;
    Open();
    EXPECT_EQ(Find("Text10")->text(), c.ratioBefore);
    const QString archBefore = Find("txtArchFactor")->text();

    Find<QCheckBox>(c.equalBox)->setChecked(true);

    EXPECT_EQ(Find(c.array, 3)->text(), Find(c.array, 1)->text());
    EXPECT_EQ(Find("Text10")->text(), c.ratioAfter);
    EXPECT_EQ(Find("txtArchFactor")->text(), c.archAfter ? QString(c.archAfter) : archBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EqualBoxRefresh,
    ::testing::Values(
        // Centres 60, 50, 50 -> 60, 60, 60: ratio 53.1 -> 50.0, arch factor 0.68 -> 0.71 at depth 500.
        EqualBoxCase{"chkEqualCenters", false, "txtEntryCenters", 60, 50, "53.1", "50.0", "0.71"},
        // Advanced crosscuts 80, 100, 100 -> 80, 80, 80.
        EqualBoxCase{"chkEqualSpacing", true, "txtAdvXcutSpacing", 80, 100, "47.8", "50.0", nullptr},
        // Advanced angles 90, 60, 60 -> 90, 90, 90.
        EqualBoxCase{"chkEqualAngles", true, "txtAdvXcutAngles", 90, 60, "51.7", "50.0", nullptr}));

// ---- project description dialog --------------------------------------------------------------

struct DescReview : ::testing::Test, WindowState {
    DescReview() {
        settings.app.DisplayHistoryWin = 1;
        messages.InitTitleContexts();
        FileNew(project, settings, true, true);
    }
    static DescDialogHooks Hooks() {
        return {[](int) {}, [](std::int16_t) {}, [](bool) {}};
    }
};

TEST_F(DescReview, HelpShowsTheContextHelpHint) {
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    d.findChild<QPushButton*>("Command3")->click();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt,
              "Position the cursor on any item on the form and press F1 for context-sensitive Help");
    EXPECT_EQ(box.shown[0].buttons, mb::Exclamation);
    EXPECT_EQ(box.shown[0].title, "Help");
    d.findChild<QPushButton*>("Command1")->click();
}

TEST_F(DescReview, OpeningALongwallProjectKeepsItsRetreatFlag) {
    // Only choosing "Longwall Gate" in the dialog clears the flag; opening the dialog on a project
    // of that type carries the stored flag through unchanged.
    project.proj.ProjHeader.Mining = 1;
    project.proj.ProjHeader.PillarRec = 1;
    {
        DescDialog d(project, settings, messages, Hooks());
        d.show();
        auto* retreat = d.findChild<QCheckBox*>("chkPillarRec");
        EXPECT_TRUE(retreat->isChecked());
        EXPECT_FALSE(retreat->isEnabled());
        d.findChild<QPushButton*>("Command2")->click();
    }
    EXPECT_EQ(project.proj.ProjHeader.PillarRec, 1);

    // Choosing the type again does clear it.
    {
        DescDialog d(project, settings, messages, Hooks());
        d.show();
        d.findChild<QRadioButton*>("optMining_1")->click();
        d.findChild<QPushButton*>("Command2")->click();
    }
    EXPECT_EQ(project.proj.ProjHeader.PillarRec, 0);
}

TEST_F(DescReview, LineBreaksCountTowardsTheDescriptionLimit) {
    // Each line break is stored as CR LF: the box holds no more than is stored.
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    auto* text = d.findChild<QPlainTextEdit*>("Text2");
    QStringList lines;
    for (int i = 0; i < 12; ++i) lines << QString(99, QChar('a' + i));
    text->setPlainText(lines.join('\n'));  // 1188 characters, 11 line breaks
    const QString shown = text->toPlainText();
    EXPECT_EQ(shown.size() + shown.count('\n'), 1000);
    d.findChild<QPushButton*>("Command2")->click();
    QString stored = shown;
    stored.replace("\n", "\r\n");
    EXPECT_EQ(project.ProjectDesc, stored.toStdString());

    // Under the limit nothing is cut.
    DescDialog again(project, settings, messages, Hooks());
    auto* text2 = again.findChild<QPlainTextEdit*>("Text2");
    text2->setPlainText("one\ntwo");
    EXPECT_EQ(text2->toPlainText(), "one\ntwo");
    again.findChild<QPushButton*>("Command1")->click();
}

TEST_F(DescReview, StoredProjectTypeOutsideItsGroupIsReported) {
    project.proj.ProjHeader.Mining = 5;
    DescDialog d(project, settings, messages, Hooks());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].prompt, "Internal Error: SetArrayIndex. Check input/form data.");
    EXPECT_EQ(box.shown[0].title, "Project Description: Range Error");
    d.findChild<QPushButton*>("Command1")->click();

    box.shown.clear();
    project.proj.ProjHeader.Mining = 1;
    DescDialog fine(project, settings, messages, Hooks());
    EXPECT_TRUE(box.shown.empty());
    fine.findChild<QPushButton*>("Command1")->click();
}

TEST_F(DescReview, WindowHasAFixedSize) {
    DescDialog d(project, settings, messages, Hooks());
    d.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    d.findChild<QPushButton*>("Command1")->click();
}

}  // namespace

namespace {

TEST(DescriptionLimit, CountsCharactersNotBytes) {
    const std::string e = "\xC3\xA9";  // one character, two bytes
    std::string thousand;
    for (int i = 0; i < 1000; ++i) thousand += e;
    EXPECT_EQ(LimitDescription(thousand), thousand);
    EXPECT_EQ(LimitDescription(thousand + e + "x"), thousand);
    // A cut never splits a character.
    const std::string mixed = std::string(999, 'a') + e + "b";
    EXPECT_EQ(LimitDescription(mixed), std::string(999, 'a') + e);
    // CR LF are two characters, kept or cut together.
    EXPECT_EQ(LimitDescription(std::string(998, 'a') + "\r\nb"), std::string(998, 'a') + "\r\n");
    EXPECT_EQ(LimitDescription(std::string(999, 'a') + "\r\nb"), std::string(999, 'a'));
}

}  // namespace
