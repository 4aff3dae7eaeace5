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

// A box of a case-history default, its tab and a value other than the default.
struct WarnedBoxCase {
    const char* name;
    int tab;
    const char* value;
};

// Leaving each box with another value warns once and gives the focus back to it; the box then
// gets its default back, so that it does not warn again while the next one is tried.
template <typename Fixture>
void ExpectEachBoxWarns(Fixture& f, std::initializer_list<WarnedBoxCase> cases) {
    auto& d = f.Open();
    for (const WarnedBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        d.SSTab1()->setCurrentIndex(c.tab);
        const QString byDefault = f.Find(c.name)->text();
        f.Type(c.name, c.value);
        f.box.shown.clear();
        TabOutOf(f.Find(c.name));
        EXPECT_EQ(f.box.shown.size(), 1u);
        EXPECT_EQ(FocusName(), c.name);
        f.Type(c.name, byDefault);
    }
}

TEST(ParmDialogFocus, EveryCaseHistoryBoxOfBothDialogsWarns) {
    {
        TorvaDialogFixture f;
        f.project.proj.ProjTORVA.PillarRec = 1;
        f.project.proj.ProjTORVA.LoadingCondition = 3;  // the active gob and both side gobs
        ExpectEachBoxWarns(f, {{"txtCoalStrength", 1, "901"},
                               {"txtUnitWeight", 1, "150"},
                               {"txtAbutmentAngleActiveGob", 2, "25"},
                               {"txtAbutmentAngleFirstGob", 2, "25"},
                               {"txtAbutmentAngleSecondGob", 2, "25"}});
    }
    {
        ParmDialogFixture<frmGAFEParm> f;
        f.project.proj.ProjHeader.Mining = 1;
        f.project.proj.ProjGAFE.SideGob1 = {1000, 21, 0, 0};  // opens the second panel
        ExpectEachBoxWarns(f, {{"txtCoalStrength", 1, "901"},
                               {"txtUnitWeight", 1, "150"},
                               {"txtAbutmentAngleFirstGob", 2, "25"},
                               {"txtAbutmentAngleSecondGob", 2, "25"}});
    }
}

}  // namespace
