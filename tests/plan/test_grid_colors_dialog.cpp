/*
 * Drives the grid colour assignment dialog with the system colour picker replaced by a callback.
 * The callback passed to GridColorsDialog records the colour it was opened with in presets and
 * returns answer; an empty answer plays a cancelled picker. Each test opens the dialog over a
 * plain main window, edits cells in one of two ways: by selecting a block and calling
 * PickCellColor, or by clicking buttons found by object name. It then checks the dialog's cells,
 * the shared colors table, the history log and the recorded message boxes. Packed colours are
 * compared through Qc.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "plan/GridColorsDialog.h"
#include "support/gui_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

struct GridColorsFixture : ::testing::Test, WindowState {
    GridColors colors;
    QWidget mainWindow;
    std::vector<std::uint32_t> presets;              // what the colour dialog opened with
    // Starts as green so every pick succeeds; tests assign another value before the next pick, or
    // reset it to play Cancel.
    std::optional<std::uint32_t> answer = 0x00FF00;  // green, or cancelled

    // Switches the history display option on before any dialog is opened; the tests then look for
    // the dialog's log lines with HistoryHas.
    void SetUp() override { settings.app.DisplayHistoryWin = 1; }

    // Shows the dialog and handles pending events once, so the table is laid out before a test
    // reads cell rectangles or clicks; a test may open a second dialog over the same colors.
    std::unique_ptr<GridColorsDialog> Open() {
        auto d = std::make_unique<GridColorsDialog>(
            colors, messages,
            [this](std::uint32_t initial, QWidget*) {
                // Each call appends, so presets.size() counts how often the picker was opened and
                // presets.back() is the latest preset.
                presets.push_back(initial);
                return answer;
            },
            &mainWindow);
        d->show();
        QApplication::processEvents();
        return d;
    }
    // Red is in the low byte, green in the next and blue in the third: 0x0000FF gives QColor(255,
    // 0, 0) and 0x00FF00 gives QColor(0, 255, 0).
    static QColor Qc(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
    // Entries 1 to 30 fill the 3 by 10 table row by row, so entry = row * 10 + column + 1: entry 3
    // is row 0 column 2, entry 13 row 1 column 2, entry 28 row 2 column 7.
    static QTableWidgetItem* Cell(GridColorsDialog& d, int entry) {
        const TableCell at = ColorTableCellOf(entry);
        return d.Table()->item(at.row, at.column);
    }
    // Clears first so the new range is the only selection; the current cell becomes the top-left
    // corner, whose colour presets the picker.
    static void Select(GridColorsDialog& d, int top, int left, int bottom, int right) {
        d.Table()->clearSelection();
        d.Table()->setCurrentCell(top, left);
        d.Table()->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }
    // Uses a non-fatal check because gtest's fatal assertions only compile in functions returning
    // void; a missing child is still returned as null.
    template <typename T>
    static T* Find(QWidget& w, const char* name) {
        auto* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

// Entries 1 to 28 carry the codes with their colours from colors, entries 29 and 30 are blank in a
// default entry's colours, and the current cell starts on entry 30.
TEST_F(GridColorsFixture, ShowsOneCellPerCodeInTheProgramsColours) {
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "Color Assignments");
    EXPECT_TRUE(HistoryHas("Loading Grid Colors"));
    EXPECT_TRUE(Find<QRadioButton>(*d, "Option1_0")->isChecked());
    EXPECT_EQ(Find<QPushButton>(*d, "Command4")->text(), "Black && White");
    ASSERT_EQ(d->Table()->rowCount(), 3);
    ASSERT_EQ(d->Table()->columnCount(), 10);
    // Entry i shows codes[i - 1], so entry 27 shows '0' and entry 28 shows '1'.
    const QString codes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01";
    for (int i = 1; i <= 30; ++i) {
        auto* c = Cell(*d, i);
        EXPECT_EQ(c->text(), i <= 28 ? QString(codes[i - 1]) : QString()) << i;
        const GridColorEntry want = i <= 28 ? colors.Entries[i] : GridColorEntry{};
        EXPECT_EQ(c->background().color(), Qc(want.GridBackColor)) << i;
        EXPECT_EQ(c->foreground().color(), Qc(want.GridForeColor)) << i;
    }
    EXPECT_EQ(d->Table()->currentRow(), 2);
    EXPECT_EQ(d->Table()->currentColumn(), 9);
    SaveSnapshot(*d, "grid_colors_default");
}

// A pick colours every selected cell, but only in the dialog; Command2 (OK) then writes the edits
// into colors.
TEST_F(GridColorsFixture, AColourChoiceColoursTheWholeBlockAndOkKeepsIt) {
    const GridColors before = colors;
    auto d = Open();
    Select(*d, 0, 2, 1, 4);  // C D E, M N O
    // One picker call covers the whole 2 by 3 block, preset with entry 3's background because
    // entry 3 is the top-left and current cell.
    d->PickCellColor();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0], before.Entries[3].GridBackColor) << "preset with the current cell's background";
    for (int i : {3, 4, 5, 13, 14, 15}) EXPECT_EQ(Cell(*d, i)->background().color(), QColor(0, 255, 0)) << i;
    EXPECT_EQ(Cell(*d, 6)->background().color(), Qc(before.Entries[6].GridBackColor)) << "outside the block";
    const auto ranges = d->Table()->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 0);
    EXPECT_EQ(ranges[0].leftColumn(), 2);
    EXPECT_EQ(ranges[0].bottomRow(), 1);
    EXPECT_EQ(ranges[0].rightColumn(), 4);
    EXPECT_EQ(colors, before) << "nothing reaches the program's table before OK";

    // Text colour of one cell.
    Find<QRadioButton>(*d, "Option1_1")->click();
    // With Option1_1 the pick sets the text colour; 0x0000FF turns entry 1's text QColor(255, 0,
    // 0).
    answer = 0x0000FF;
    Select(*d, 0, 0, 0, 0);
    d->PickCellColor();
    EXPECT_EQ(presets.back(), 0x000000u) << "preset with the text colour";
    EXPECT_EQ(Cell(*d, 1)->foreground().color(), QColor(255, 0, 0));
    SaveSnapshot(*d, "grid_colors_edited");

    // Entry 2 was never selected, so OK leaves it as before while the six block entries and entry
    // 1's text take the picked colours.
    Find<QPushButton>(*d, "Command2")->click();
    EXPECT_TRUE(HistoryHas("Grid Colors Modified"));
    for (int i : {3, 4, 5, 13, 14, 15}) EXPECT_EQ(colors.Entries[i].GridBackColor, 0x00FF00u) << i;
    EXPECT_EQ(colors.Entries[1].GridForeColor, 0x0000FFu);
    EXPECT_EQ(colors.Entries[2], before.Entries[2]);
}

// Entries 29 and 30 have no code and stay white on black even inside a coloured selection. With
// answer empty the picker returns nothing: Shown() keeps its earlier copy and no message box
// appears.
TEST_F(GridColorsFixture, TheUncodedCellsStayWhiteAndACancelledDialogChangesNothing) {
    auto d = Open();
    Select(*d, 2, 7, 2, 9);  // entries 28, 29, 30
    d->PickCellColor();
    EXPECT_EQ(Cell(*d, 28)->background().color(), QColor(0, 255, 0));
    for (int i : {29, 30}) {
        EXPECT_EQ(Cell(*d, i)->background().color(), QColor(255, 255, 255)) << i;
        EXPECT_EQ(Cell(*d, i)->foreground().color(), QColor(0, 0, 0)) << i;
    }
    answer.reset();
    const GridColors shown = d->Shown();
    Select(*d, 0, 0, 1, 9);
    d->PickCellColor();
    EXPECT_EQ(d->Shown(), shown);
    EXPECT_TRUE(box.shown.empty()) << "a cancelled colour dialog is not an error";
}

TEST_F(GridColorsFixture, DefaultSetAndBlackAndWhiteAreKeptEvenAfterCancel) {
    // Starting from black and white makes the default set a visible change.
    SetBlackAndWhite(colors);
    auto d = Open();
    // Command5 writes the default set into colors at once, and Command1 (Cancel) does not take it
    // back.
    Find<QPushButton>(*d, "Command5")->click();
    EXPECT_EQ(colors, GridColors()) << "the default set is in force at once";
    Find<QPushButton>(*d, "Command1")->click();
    EXPECT_TRUE(HistoryHas("Grid Colors Not Modified"));
    EXPECT_EQ(colors, GridColors());

    auto again = Open();
    // Command4 (Black && White) whitens all 28 coded cells; after Escape closes this dialog,
    // colors holds default-constructed entries for them.
    Find<QPushButton>(*again, "Command4")->click();
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(Cell(*again, i)->background().color(), QColor(255, 255, 255)) << i;
    SaveSnapshot(*again, "grid_colors_black_and_white");
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(colors.Entries[i], GridColorEntry{}) << i;
}

TEST_F(GridColorsFixture, OkWithoutChangesCopiesTheSameTableBack) {
    const GridColors before = colors;
    auto d = Open();
    Find<QPushButton>(*d, "Command2")->click();
    EXPECT_TRUE(HistoryHas("Grid Colors Modified"));
    EXPECT_EQ(colors, before);
}

// A left click on entry 2, then Space with the table focused, each open the picker once; Command3
// shows a message box titled Help.
TEST_F(GridColorsFixture, AClickOrAKeyInTheTableOpensTheColourDialog) {
    auto d = Open();
    const QRect cell = d->Table()->visualItemRect(Cell(*d, 2));
    QTest::mouseClick(d->Table()->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(Cell(*d, 2)->background().color(), QColor(0, 255, 0));

    d->Table()->setFocus();
    QTest::keyClick(d->Table(), Qt::Key_Space);
    EXPECT_EQ(presets.size(), 2u);

    Find<QPushButton>(*d, "Command3")->click();
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown.back().title, "Help");
}

}  // namespace
