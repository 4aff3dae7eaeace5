// Where the keyboard focus stands in the parameter dialogs: on opening, and after a case-history
// warning raised by leaving a box with the Tab key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

// Tab out of the box as a user would, and let the deferred focus moves run.
void TabOutOf(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

template <typename Fixture>
void ExpectOpensInEntryHeight(Fixture& f) {
    f.Open();
    EXPECT_EQ(FocusName(), "txtEntryHeight");
    // Typing goes into the box at once.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(f.template Find<QLineEdit>("txtEntryHeight")->text(), "9");
}

TEST(ParmDialogFocus, BothDialogsOpenInTheirFirstInput) {
    {
        TorvaDialogFixture f;
        ExpectOpensInEntryHeight(f);
    }
    {
        ParmDialogFixture<frmGAFEParm> f;
        f.project.proj.ProjHeader.Mining = 1;
        ExpectOpensInEntryHeight(f);
    }
}

TEST(ParmDialogFocus, AWarningGivesTheFocusBackToItsBoxAndTabThenMovesOn) {
    ParmDialogFixture<frmGAFEParm> f;
    f.project.proj.ProjHeader.Mining = 1;
    auto& d = f.Open();
    d.SSTab1()->setCurrentIndex(2);  // Longwall Retreat
    f.Type("txtAbutmentAngleFirstGob", "25");
    QLineEdit* angle = f.Find("txtAbutmentAngleFirstGob");
    TabOutOf(angle);
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_NE(f.box.shown[0].prompt.find("abutment angles of 21 degrees"), std::string::npos);
    EXPECT_EQ(FocusName(), "txtAbutmentAngleFirstGob") << "back in the box the warning names";
    EXPECT_EQ(angle->selectedText(), "25") << "ready to be typed over";

    // The user has seen the warning: Tab now leaves the box without a second one.
    TabOutOf(angle);
    EXPECT_EQ(f.box.shown.size(), 1u);
    EXPECT_NE(FocusName(), "txtAbutmentAngleFirstGob");

    // Coming back and leaving again with the same value warns again.
    angle->setFocus(Qt::TabFocusReason);
    TabOutOf(angle);
    EXPECT_EQ(f.box.shown.size(), 2u);
    EXPECT_EQ(FocusName(), "txtAbutmentAngleFirstGob");
    // A changed value is a new one to warn about.
    f.Type("txtAbutmentAngleFirstGob", "30");
    TabOutOf(angle);
    EXPECT_EQ(f.box.shown.size(), 3u);
}

TEST(ParmDialogFocus, TheRoomAndPillarDialogGivesTheFocusBackAsWell) {
    TorvaDialogFixture f;
    auto& d = f.Open();
    d.SSTab1()->setCurrentIndex(1);  // Defaults
    f.Type("txtUnitWeight", "150");
    TabOutOf(f.Find("txtUnitWeight"));
    ASSERT_EQ(f.box.shown.size(), 1u);
    EXPECT_EQ(FocusName(), "txtUnitWeight");
    EXPECT_TRUE(d.WarningShown);
}

}  // namespace
