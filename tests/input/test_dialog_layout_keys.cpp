// Layout and keyboard of the input dialogs: the per-pillar columns of the Development tab, the
// frame caption, and Tab in the project description.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "input/DescDialog.h"
#include "parm_dialog_fixture.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// Centre of a control along the dialog's x axis.
int CentreX(QWidget* w, QWidget* dialog) { return w->mapTo(dialog, QPoint(w->width() / 2, 0)).x(); }

struct ColumnsTest : ::testing::TestWithParam<int>, TorvaDialogFixture {};

TEST_P(ColumnsTest, AdvancedCrosscutColumnsStandUnderThePillars) {
    const int entries = GetParam();
    FillGeometry(entries);
    frmTORVAParm& d = Open();
    // The width is taken before ticking, so the last check can tell whether showing the advanced
    // frame widened the dialog.
    const int widthBefore = d.width();
    Find<QCheckBox>("chkAdvanced")->setChecked(true);
    // Events are processed and the size is readjusted, so the shown frame has its final geometry
    // before any position is measured.
    QApplication::processEvents();
    d.adjustSize();
    ASSERT_TRUE(Find<QGroupBox>("frmAdvanced")->isVisible());

    // Pillar columns run from 1 to entries-1. With 6 entries, labels Text15 1 to 5 are compared,
    // each against the three boxes in its column.
    for (int k = 1; k < entries; ++k) {
        const int pillar = CentreX(Find("Text15", k), &d);
        EXPECT_EQ(CentreX(Find("txtEntryCenters", k), &d), pillar) << "P" << k;
        EXPECT_EQ(CentreX(Find("txtAdvXcutSpacing", k), &d), pillar) << "P" << k;
        EXPECT_EQ(CentreX(Find("txtAdvXcutAngles", k), &d), pillar) << "P" << k;
    }
    // Entry lines of both frames meet: each line of the advanced frame under its entry line.
    for (int j = 1; j <= entries; ++j) {
        QWidget* above = nullptr;
        QWidget* below = nullptr;
        // Line widgets are matched by their Index property rather than through Find. If two
        // widgets share an index, the last one found wins.
        for (QWidget* w : d.findChildren<QWidget*>("Line1"))
            if (w->property("Index").toInt() == j) above = w;
        for (QWidget* w : d.findChildren<QWidget*>("Line2"))
            if (w->property("Index").toInt() == j) below = w;
        // ASSERT ends the test when either line is missing, because centring cannot be compared
        // against a null widget.
        ASSERT_TRUE(above && below);
        EXPECT_EQ(CentreX(above, &d), CentreX(below, &d)) << "entry " << j;
    }
    EXPECT_EQ(d.width(), widthBefore) << "ticking advanced geometry does not widen the dialog";
    SaveSnapshot(d, QStringLiteral("torva_advanced_geometry_%1_entries").arg(entries));
}

// Each count also saves its own snapshot, named after the count.
INSTANTIATE_TEST_SUITE_P(Entries, ColumnsTest, ::testing::Values(2, 6, 11));

// Opens a throwaway fixture for any dialog type and returns the caption of Frame1. When no such
// group box exists it returns a marker text, so a failed EXPECT shows a readable value instead of
// dereferencing null.
template <class Dialog>
QString DevelopmentFrameCaption() {
    ParmDialogFixture<Dialog> f;
    f.Open();
    // The template keyword is needed because the type of dialog depends on the Dialog parameter.
    auto* frame = f.dialog->template findChild<QGroupBox*>("Frame1");
    return frame ? frame->title() : QString("(no Frame1)");
}

TEST(DevelopmentTab, FirstFrameCaptionNamesThePillarSystemOrThePanel) {
    EXPECT_EQ(DevelopmentFrameCaption<frmTORVAParm>(), "Pillar system specifications");
    EXPECT_EQ(DevelopmentFrameCaption<frmGAFEParm>(), "Panel specification");
}

struct DescTabTest : ::testing::Test, WindowState {
    DescTabTest() { FileNew(project, settings, true, true); }
};

TEST_F(DescTabTest, TabLeavesTheDescriptionAndATabCharacterIsStoredAsABlank) {
    DescDialog d(project, settings, messages, {});
    d.show();
    QApplication::setActiveWindow(&d);
    auto* text = d.findChild<QPlainTextEdit*>("Text2");
    ASSERT_NE(text, nullptr);

    // Both plain Tab and Ctrl+Tab are tried. The text and cursor are reset each round, so one
    // press cannot affect the next.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        text->setFocus();
        text->setPlainText("North mains");
        text->moveCursor(QTextCursor::End);
        QTest::keyClick(text, Qt::Key_Tab, mods);
        EXPECT_EQ(text->toPlainText(), "North mains") << "modifiers " << int(mods);
        EXPECT_NE(QApplication::focusWidget(), text) << "Tab moves on; modifiers " << int(mods);
    }
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), text);

    // Pasted or typed tabs show and are stored as blanks.
    text->setFocus();
    // Each tab in the pasted text must arrive as one blank, so belt, tab, entry, tab, 3 becomes
    // "belt entry 3" after "Panel ".
    QApplication::clipboard()->setText("belt\tentry\t3");
    text->setPlainText("Panel ");
    text->moveCursor(QTextCursor::End);
    text->paste();
    EXPECT_EQ(text->toPlainText(), "Panel belt entry 3");
    text->insertPlainText("\tend");
    EXPECT_EQ(text->toPlainText(), "Panel belt entry 3 end");
    // Checking ProjectDesc after Accept shows that the blanks reach the project record, not only
    // the box.
    d.Accept(false);
    EXPECT_EQ(project.ProjectDesc, "Panel belt entry 3 end");
}

}  // namespace
