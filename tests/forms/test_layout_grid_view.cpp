// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include "analysis/zub2d_support.h"
#include "forms/layout_grid_view.h"

using namespace kesp;

namespace {

// A grid of `count` cells: row 1 all `upper`, row 2 all `lower`.
Zub2DGrid MakeGrid(int count, int critical, int activeRow, char upper = 'A', char lower = 'J') {
    Zub2DGrid g;
    g.CellCount = static_cast<std::int16_t>(count);
    g.CriticalEdgeCell = static_cast<std::int16_t>(critical);
    g.ActiveRow = static_cast<std::int16_t>(activeRow);
    // Index 0 is row 1 and index 1 is row 2, each exactly `count` characters long.
    g.GridCells = {std::string(count, upper), std::string(count, lower)};
    return g;
}

// The quotient n/d is rounded with exact halves going to the even neighbour: 101/2 = 50.5 gives
// 50, 303/2 = 151.5 gives 152, and -3/2 = -1.5 gives -2.
TEST(LayoutGridView, RoundsHalvesToEven) {
    struct Case { long long n, d; int want; };
    for (const Case& c : {Case{101, 2, 50}, {303, 2, 152}, {1, 2, 0}, {3, 2, 2}, {5, 2, 2}, {7, 2, 4},
                          {100, 2, 50}, {7, 3, 2}, {8, 3, 3}, {-1, 2, 0}, {-3, 2, -2}})
        EXPECT_EQ(RoundHalfToEven(c.n, c.d), c.want) << c.n << "/" << c.d;
}

// Detail spans critical/2 to critical*1.5, both rounded half to even and held to cells 1 to count.
// For 103 that is 51.5 to 154.5, so 52 to 154. For critical 1, 0.5 rounds to 0, raised to 1, and
// 1.5 gives 2. Full view with no cells gives the empty range {1, 0}.
TEST(LayoutGridView, ShownCellsOfFullAndDetailViews) {
    struct Case { int count, critical; GridView view; ShownCells want; const char* why; };
    const Case cases[] = {
        {400, 101, GridView::Full, {1, 400}, "full view: every cell"},
        {400, 101, GridView::Detail, {50, 152}, "50.5 rounds to 50, 151.5 to 152"},
        {400, 103, GridView::Detail, {52, 154}, "51.5 rounds to 52, 154.5 to 154"},
        {400, 100, GridView::Detail, {50, 150}, "exact halves"},
        {130, 101, GridView::Detail, {50, 130}, "stops at the last cell"},
        {400, 1, GridView::Detail, {1, 2}, "a critical cell of 1 starts at cell 1"},
        {400, 0, GridView::Detail, {1, 1}, "a grid without a critical cell shows its first cell"},
        {0, 0, GridView::Full, {1, 0}, "no cells"},
    };
    for (const Case& c : cases) {
        const ShownCells got = ShownCellRange(MakeGrid(c.count, c.critical, 1), c.view);
        EXPECT_EQ(got, c.want) << c.why;
    }
}

// Each band's arrow row is one above the band's last row: 9 gives 8 and 18 gives 17.
TEST(LayoutGridView, MarkedBandEndsAboveTheActiveSeam) {
    EXPECT_EQ(MarkedBandOf(1), (MarkedBand{0, 9}));
    EXPECT_EQ(MarkedBandOf(1).ArrowRow(), 8);
    EXPECT_EQ(MarkedBandOf(2), (MarkedBand{11, 18}));
    EXPECT_EQ(MarkedBandOf(2).ArrowRow(), 17);
}

// The mark shows only when the column is greater than the left column and less than the right one.
TEST(LayoutGridView, CriticalMarkOnlyStrictlyInsideTheVisibleColumns) {
    EXPECT_TRUE(CriticalMarkShown(5, 0, 10));
    EXPECT_FALSE(CriticalMarkShown(0, 0, 10)) << "leftmost";
    EXPECT_FALSE(CriticalMarkShown(10, 0, 10)) << "rightmost";
    EXPECT_FALSE(CriticalMarkShown(12, 0, 10)) << "off screen";
    EXPECT_FALSE(CriticalMarkShown(-1, 0, 10));
}

TEST(LayoutGridView, ColumnWidthFollowsTheFontAndTheLastCellsDigits) {
    // Width is 15 times the digit count times the font size. Here the last cell 350 gives 3
    // digits, so 15*3*6 = 270.
    EXPECT_EQ(ColumnWidthTwips({1, 350}, 6), 15 * 3 * 6);
    EXPECT_EQ(ColumnWidthTwips({340, 350}, 6), 15 * 3 * 6) << "11 cells: digits of the last one";
    // The ten-cell range and the five-cell range both count 2 digits, and a font size of 1 gives
    // 4, not 30.
    EXPECT_EQ(ColumnWidthTwips({341, 350}, 6), 15 * 2 * 6) << "10 cells: digits of 10";
    EXPECT_EQ(ColumnWidthTwips({1, 16000}, 2), 15 * 5 * 2);
    EXPECT_EQ(ColumnWidthTwips({1, 350}, 1), 4);
    EXPECT_EQ(ColumnWidthTwips({1, 5}, 36), 15 * 2 * 36);
}

// A 15-pixel text line with 2 pixels of padding, 140 pixels of controls around the rows and a
// window designed 430 pixels high: the 22 rows need 374 pixels, the window 514.
TEST(LayoutGridView, OpensTallEnoughForEveryRowOrGivesUpTheRowsPadding) {
    // Each row needs line plus padding, so full padding takes 22*17 = 374 pixels plus 140 of
    // chrome, which is 514. With 492 pixels of room, one pixel of padding gives 22*16+140 = 492.
    // With 470, no padding gives 22*15+140 = 470. Below that the height is the room itself. Rows
    // of 12 pixels need 22*12+100 = 364, under the design's 430, which is kept.
    struct Case { int line, padding, chrome, design, room; GridOpening want; const char* why; };
    const Case cases[] = {
        {15, 2, 140, 430, 700, {17, 514}, "1024 x 768: the window grows to show every row"},
        {15, 2, 140, 430, 1040, {17, 514}, "a large screen: no taller than the rows need"},
        {10, 2, 100, 430, 700, {12, 430}, "rows that fit the design height keep it"},
        {15, 2, 140, 430, 514, {17, 514}, "exactly the room needed"},
        {15, 2, 140, 430, 492, {16, 492}, "one pixel of padding less where the room runs short"},
        {15, 2, 140, 430, 470, {15, 470}, "no padding left: rows one text line high"},
        {15, 2, 140, 430, 400, {15, 400}, "a screen too small even for that: the whole room, rows scroll"},
        {15, 2, 140, 800, 600, {17, 600}, "a design taller than the screen takes the room"},
        {15, 0, 140, 430, 700, {15, 470}, "no padding asked"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningGridSize(c.line, c.padding, c.chrome, c.design, c.room), c.want) << c.why;
}

// Critical cell 6 shows cells 3 to 9, so column k holds cell 3+k. The upper text is characters 3
// to 9 of "AAA1AAA1AAA1".
TEST(LayoutGridView, TableHoldsTheSeamCodesInRowsTenAndNineteen) {
    Zub2DGrid g = MakeGrid(12, 6, 1);
    g.GridCells[0] = "AAA1AAA1AAA1";
    g.GridCells[1] = "JJSSSSSSSSJJ";
    GridColors colors;
    LayoutGridTable t(g, colors);
    t.Fill(GridView::Detail, nullptr);  // cells 3 to 9
    ASSERT_EQ(t.Columns(), 7);
    EXPECT_EQ(t.Rows(), 22);
    std::string upper, lower;
    for (int k = 0; k < t.Columns(); ++k) {
        upper += t.Text(UpperSeamTableRow, k);
        lower += t.Text(LowerSeamTableRow, k);
        for (int r : {0, 9, 11, 18, 20, 21}) EXPECT_EQ(t.Text(r, k), "") << r;
    }
    EXPECT_EQ(upper, "A1AAA1A");
    EXPECT_EQ(lower, "SSSSSSS");
    EXPECT_EQ(t.MarkedColumn(), 3) << "cell 6 in the column showing cells from 3";
}

TEST(LayoutGridView, CellsTakeTheColoursOfTheirCodesAndTheBandIsCyan) {
    Zub2DGrid g = MakeGrid(5, 3, 2);
    g.GridCells[0] = "A1SJZ";
    g.GridCells[1] = "JJAJJ";
    GridColors colors;
    colors.Entries[26] = {0x123456, 0x654321};  // Z
    LayoutGridTable t(g, colors);
    t.Fill(GridView::Full, nullptr);

    EXPECT_EQ(t.Colors(UpperSeamTableRow, 0, false).back, 0x0000FFu) << "A red";
    EXPECT_EQ(t.Colors(UpperSeamTableRow, 1, false).back, GridColor::White) << "1 white";
    EXPECT_EQ(t.Colors(UpperSeamTableRow, 2, false).back, 0xFC3654u) << "S blue-violet";
    EXPECT_EQ(t.Colors(UpperSeamTableRow, 3, false).back, 0xFD29FDu) << "J magenta";
    EXPECT_EQ(t.Colors(UpperSeamTableRow, 4, false), (CellColorPair{0x123456, 0x654321, false}))
        << "edited entries are used";

    // Active lower seam: rows 11 to 18 of the critical column, the arrowhead in row 17.
    const int m = t.MarkedColumn();
    // In full view column 0 shows cell 1, so critical cell 3 is column 2.
    EXPECT_EQ(m, 2);
    for (int r = 0; r < GridTableRows; ++r) {
        const bool band = r >= 11 && r <= 18;
        EXPECT_EQ(t.Colors(r, m, true).back == GridColor::Cyan, band) << "row " << r;
    }
    EXPECT_EQ(t.Colors(LowerSeamTableRow, m, true).back, 0x0000FFu) << "the seam cell keeps its colour";
    // The arrowhead row is painted only in the neighbouring columns 1 and 3 and only when marking
    // is on. Column 0, two away, stays white.
    for (int k : {1, 3}) {
        EXPECT_EQ(t.Colors(17, k, true).back, GridColor::Cyan) << "arrowhead, column " << k;
        EXPECT_EQ(t.Colors(17, k, false).back, GridColor::White) << "arrowhead hidden, column " << k;
        EXPECT_EQ(t.Colors(16, k, true).back, GridColor::White);
    }
    EXPECT_EQ(t.Colors(17, 0, true).back, GridColor::White);
}

// Critical cell 9 lies past the grid's 5 cells, so no column is marked and rows 0 to 9 stay white
// even with marking on.
TEST(LayoutGridView, ACriticalCellOutsideTheGridMarksNothing) {
    Zub2DGrid g = MakeGrid(5, 9, 1);
    GridColors colors;
    LayoutGridTable t(g, colors);
    t.Fill(GridView::Full, nullptr);
    EXPECT_FALSE(t.MarkedColumnShown());
    for (int k = 0; k < t.Columns(); ++k)
        for (int r = 0; r < 10; ++r) EXPECT_EQ(t.Colors(r, k, true).back, GridColor::White);
}

TEST(LayoutGridView, EveryBlankCodePaintedWritesAHistoryLine) {
    test::MessageHarness h;
    h.settings.app.DisplayHistoryWin = 1;
    Zub2DGrid g = MakeGrid(6, 3, 1);
    g.GridCells[0] = "A A AA";
    g.GridCells[1] = "JJJJJ ";
    GridColors colors;
    LayoutGridTable t(g, colors);
    // Each blank painted writes one line: two in the upper row and one in the lower row give three
    // lines.
    t.Fill(GridView::Full, &h.history);
    EXPECT_EQ(t.Colors(UpperSeamTableRow, 1, false), (CellColorPair{GridColor::White, GridColor::Black, true}));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = h.history.Text().find(BlankCellHistoryLine, at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 3u);
}

TEST(LayoutGridView, AGeneratedGridShowsItsCriticalPillarEdgeInBothViews) {
    test::MessageHarness h;
    Zub2DGrid g;
    ASSERT_TRUE(h.Build(test::GobSolidOverExample(), g));
    GridColors colors;
    LayoutGridTable t(g, colors);
    t.Fill(GridView::Full, nullptr);
    EXPECT_EQ(t.Columns(), g.CellCount);
    // Full view starts at cell 1, so the marked column is the critical cell less one.
    EXPECT_EQ(t.MarkedColumn(), g.CriticalEdgeCell - 1);
    t.Fill(GridView::Detail, nullptr);
    // In detail view the first shown cell plus the marked column gives back the critical cell, and
    // that column's active seam row holds the grid's own character.
    EXPECT_EQ(t.Cells().first + t.MarkedColumn(), g.CriticalEdgeCell);
    EXPECT_EQ(t.Text(g.ActiveRow == 1 ? UpperSeamTableRow : LowerSeamTableRow, t.MarkedColumn()),
              std::string(1, g.Cell(g.ActiveRow, g.CriticalEdgeCell)));
}

}  // namespace
