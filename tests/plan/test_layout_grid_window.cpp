/*
 * Drives LayoutGridWindow, the modal window that shows a Zub2DGrid as a table of cell codes, with
 * a zoom bar, a full and a detail view, and a marked critical column. Section builds synthetic
 * two-seam grids. The fixture opens the window over a results widget with a GridColors table. Each
 * test reads the model's display and background roles, the marked column, the arrowhead flag and
 * the label positions after changing the view, zoom or window size. Widths are given in twips and
 * turned into pixels with Px.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_support.h"
#include "core/projectfile.h"
#include "plan/LayoutGridWindow.h"
#include "platform/Drawing.h"
#include "support/gui_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// A two-seam section of `count` cells: entries of 2 cells every 10 in the active seam, a gob in
// the middle of the previous seam.
Zub2DGrid Section(int count, int critical, int activeRow) {
    Zub2DGrid g;
    // The three counts are cast to std::int16_t with no range check, so callers keep them small.
    g.CellCount = static_cast<std::int16_t>(count);
    g.CriticalEdgeCell = static_cast<std::int16_t>(critical);
    g.ActiveRow = static_cast<std::int16_t>(activeRow);
    std::string active, previous;
    for (int i = 1; i <= count; ++i) {
        // Cells 1, 2, 11, 12, 21, 22 and so on get '1'; all other cells of the active seam get
        // 'A'.
        active += (i % 10 == 1 || i % 10 == 2) ? '1' : 'A';
        // For count 350, count / 3 is 116 and 2 * count / 3 is 233: those two cells get '1', cells
        // 117 to 232 get 'S' and the rest 'J'.
        previous += (i == count / 3 || i == 2 * count / 3) ? '1' : (i > count / 3 && i < 2 * count / 3) ? 'S' : 'J';
    }
    // GridCells counts from 0 and ActiveRow from 1. With ActiveRow 1 the active string goes to
    // index 0 and the previous one to index 1; with ActiveRow 2 it is the other way round.
    g.GridCells[activeRow - 1] = active;
    g.GridCells[2 - activeRow] = previous;
    return g;
}

struct LayoutGridFixture : ::testing::Test, WindowState {
    GridColors colors;
    QWidget results;  // the results window the grid opens over

    void SetUp() override { settings.app.DisplayHistoryWin = 1; }

    // The window is shown, then pending events are handled once, so the initial layout and zoom
    // are applied before a test reads sizes or positions.
    std::unique_ptr<LayoutGridWindow> Open(const Zub2DGrid& g) {
        auto w = std::make_unique<LayoutGridWindow>(g, colors, messages, &results);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Reads the colour the model hands the view for a cell, not the painted pixels.
    static QColor Back(const LayoutGridWindow& w, int row, int column) {
        return w.Model().data(w.Model().index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    static QLabel* Label(LayoutGridWindow& w, const char* name) { return w.findChild<QLabel*>(name); }
    // Rounds twips to the nearest pixel at the logical DPI, never below 1. At 96 DPI: 270 twips
    // give (25920 + 720) / 1440 = 18; 4 twips give (384 + 720) / 1440 = 0, raised to 1.
    static int Px(const QWidget& w, int twips) { return std::max(1, (twips * w.logicalDpiX() + 720) / 1440); }
};

// With ActiveRow 1 the active seam is model row 10. With CriticalEdgeCell 101 the marked column is
// 100, and the band is painted over rows 0 to 9 above the seam while row 11 stays white.
TEST_F(LayoutGridFixture, OpensOnTheFullGridWithTheCriticalColumnMarked) {
    auto w = Open(Section(350, 101, 1));
    EXPECT_EQ(w->windowTitle(), "Display Grid");
    EXPECT_EQ(w->objectName(), "frmGrid");
    EXPECT_TRUE(w->isModal());
    EXPECT_TRUE(w->findChild<QRadioButton*>("optGrid_0")->isChecked());
    // The zoom starts at 6; until it is moved the table keeps its own size, no smaller than the
    // desktop's small font, and Label1 shows that size.
    const int size = w->FontSize();
    EXPECT_GE(size, 6);
    EXPECT_GE(QFontInfo(w->TableView()->font()).pixelSize(), SmallTextPixels()) << "readable cell codes";
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), QString::number(size));
    auto* zoom = w->findChild<QScrollBar*>("zoom");
    EXPECT_EQ(zoom->value(), 6);
    EXPECT_EQ(zoom->minimum(), 1);
    EXPECT_EQ(zoom->maximum(), 36);
    EXPECT_EQ(zoom->pageStep(), 2);

    // 22 model rows and one column per cell; row 5 holds no seam code, so it shows an empty
    // string.
    EXPECT_EQ(w->Model().rowCount(), 22);
    EXPECT_EQ(w->Model().columnCount(), 350);
    EXPECT_EQ(w->Table().MarkedColumn(), 100) << "column CriticalEdgeCell - 1";
    EXPECT_EQ(w->Model().data(w->Model().index(10, 0), Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(w->Model().data(w->Model().index(10, 2), Qt::DisplayRole).toString(), "A");
    EXPECT_EQ(w->Model().data(w->Model().index(5, 2), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(Back(*w, 10, 2), QColor(255, 0, 0)) << "pillar coal red";
    for (int r = 0; r <= 9; ++r) EXPECT_EQ(Back(*w, r, 100), QColor(0, 255, 255)) << "band row " << r;
    EXPECT_EQ(Back(*w, 11, 100), QColor(255, 255, 255));
    // Columns are 15 * 3 * FontSize twips wide; for a font size of 8 that is 360 twips.
    EXPECT_EQ(w->DoCalcColWidth(), 15 * 3 * size);
    EXPECT_EQ(w->TableView()->columnWidth(0), Px(*w, 15 * 3 * size));

    // Column 100 lies far right of the first screen: no arrowhead, no label.
    EXPECT_FALSE(w->Model().ArrowShown());
    EXPECT_FALSE(Label(*w, "lblCritical")->isVisible());
    EXPECT_TRUE(Label(*w, "lblOverburden")->isVisible());
    EXPECT_EQ(Label(*w, "lblOverburden")->text(), "Overburden (not to scale)");
    SaveSnapshot(*w, "layout_grid_full");

    // Scrolled to it, the arrowhead and "Critical Pillar Edge" show beside it.
    w->TableView()->scrollTo(w->Model().index(0, 100), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    EXPECT_TRUE(w->Model().ArrowShown());
    EXPECT_EQ(Back(*w, 8, 99), QColor(0, 255, 255));
    EXPECT_EQ(Back(*w, 8, 101), QColor(0, 255, 255));
    auto* critical = Label(*w, "lblCritical");
    ASSERT_TRUE(critical->isVisible());
    const QRect next = w->TableView()->visualRect(w->Model().index(0, 101));
    // The label sits at column 101's cell rectangle, shifted by the viewport's offset inside the
    // table view.
    EXPECT_EQ(critical->pos(), w->TableView()->viewport()->geometry().topLeft() + next.topLeft());
    SaveSnapshot(*w, "layout_grid_full_at_critical_edge");
}

// Example MS-4A (pillar recovery 100 ft over a gob-solid boundary) as its run builds the grid:
// both seams and the band between them, rows 0 to 21, are in view when the window opens, in the
// full and the detail view, in text no smaller than the desktop's small font, and the window lies
// on the screen. ctest runs this test once more on a 1024 x 768 screen (tests/CMakeLists.txt).
TEST_F(LayoutGridFixture, ATwoSeamExampleOpensWithBothSeamsInView) {
    Project example;
    ItemReader file = ItemReader::FromFile(std::string(KESP_SOURCE_DIR) +
                                           "/examples/library/3/MS-4A Room and Pillar with Gob-solid.ksp");
    ReadProjectFile(file, 104, example);
    // Build reads the working set, so the project's header and the two parameter blocks are copied
    // into it first.
    example.work.WorkHeader = example.proj.ProjHeader;
    example.work.WorkTORVA = example.proj.ProjTORVA;
    example.work.WorkPIMO1 = example.proj.ProjPIMO1;
    test::MessageHarness h;
    Zub2DGrid g;
    ASSERT_TRUE(h.Build(example.work, g));
    ASSERT_GT(g.CellCount, 100);

    // The available screen size goes into each snapshot name, so runs on screens of different
    // sizes keep separate pictures.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QString screen = QString("%1x%2").arg(area.width()).arg(area.height());
    // A fresh window is opened for each view; the detail view is chosen through optGrid_1 after
    // opening.
    for (const GridView view : {GridView::Full, GridView::Detail}) {
        SCOPED_TRACE(view == GridView::Full ? "full grid" : "detail grid");
        results.show();  // the grid opens over its results window
        auto w = Open(g);
        if (view == GridView::Detail) {
            w->findChild<QRadioButton*>("optGrid_1")->click();
            QApplication::processEvents();
        }
        const QTableView& table = *w->TableView();
        const QRect viewport = table.viewport()->rect();
        // All 22 rows of column 0 must lie wholly inside the viewport, with no vertical scroll
        // range left.
        for (int row = 0; row < 22; ++row) {
            const QRect cell = table.visualRect(w->Model().index(row, 0));
            EXPECT_TRUE(viewport.contains(cell)) << "row " << row << " at " << cell.top() << ".." << cell.bottom()
                                                 << " in a viewport " << viewport.height() << " high";
        }
        EXPECT_EQ(table.verticalScrollBar()->maximum(), 0) << "nothing to scroll to";
        EXPECT_GE(QFontInfo(table.font()).pixelSize(), SmallTextPixels());
        EXPECT_GE(table.rowHeight(0), QFontMetrics(table.font()).height()) << "rows a whole text line high";
        EXPECT_TRUE(area.contains(w->frameGeometry())) << "frame " << w->frameGeometry().top() << ".."
                                                       << w->frameGeometry().bottom();
        SaveSnapshot(*w, QString("layout_grid_ms4a_%1_%2").arg(view == GridView::Full ? "full" : "detail", screen));
    }
}

// With 350 cells and CriticalEdgeCell 101 the detail covers cells 50 to 152, which is 103 columns.
// The mark moves to column 51, which is 101 minus the first shown cell.
TEST_F(LayoutGridFixture, DetailShowsHalfToOneAndAHalfTimesTheCriticalCell) {
    auto w = Open(Section(350, 101, 1));
    w->findChild<QRadioButton*>("optGrid_1")->click();
    EXPECT_EQ(w->Table().Cells(), (ShownCells{50, 152}));
    EXPECT_EQ(w->Model().columnCount(), 103);
    EXPECT_EQ(w->Table().MarkedColumn(), 51);
    EXPECT_EQ(Back(*w, 0, 51), QColor(0, 255, 255));
    // A zoom that fits the whole detail on screen shows the arrowhead at once.
    w->findChild<QScrollBar*>("zoom")->setValue(2);
    QApplication::processEvents();
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "2");
    // Zoom 2 makes columns 90 twips wide, 6 pixels at 96 DPI.
    EXPECT_EQ(w->TableView()->columnWidth(0), Px(*w, 15 * 3 * 2));
    EXPECT_TRUE(w->Model().ArrowShown());
    EXPECT_TRUE(Label(*w, "lblCritical")->isVisible());
    SaveSnapshot(*w, "layout_grid_detail");

    // Going back to the full view restores one column per cell.
    w->findChild<QRadioButton*>("optGrid_0")->click();
    EXPECT_EQ(w->Model().columnCount(), 350);
}

// With ActiveRow 2 the active seam is model row 19. At column 29 (cell 30) the band fills rows 11
// to 18 between the seams instead of the rows above. Row 17 of columns 28 and 30 carries the
// arrowhead, and the labels sit at row 11 of columns 30 and 0.
TEST_F(LayoutGridFixture, AnActiveLowerSeamIsMarkedInTheInterburden) {
    auto w = Open(Section(60, 30, 2));
    w->findChild<QScrollBar*>("zoom")->setValue(4);
    QApplication::processEvents();
    ASSERT_TRUE(w->Model().ArrowShown()) << "60 narrow columns fit the window";
    for (int r = 0; r < 22; ++r) {
        const bool band = r >= 11 && r <= 18;
        EXPECT_EQ(Back(*w, r, 29) == QColor(0, 255, 255), band) << r;
    }
    EXPECT_EQ(Back(*w, 17, 28), QColor(0, 255, 255));
    EXPECT_EQ(Back(*w, 17, 30), QColor(0, 255, 255));
    EXPECT_EQ(Back(*w, 8, 28), QColor(255, 255, 255));
    const QPoint origin = w->TableView()->viewport()->geometry().topLeft();
    EXPECT_EQ(Label(*w, "lblCritical")->pos(), origin + w->TableView()->visualRect(w->Model().index(11, 30)).topLeft());
    EXPECT_EQ(Label(*w, "lblInterBurden")->pos(),
              origin + w->TableView()->visualRect(w->Model().index(11, 0)).topLeft());
    SaveSnapshot(*w, "layout_grid_lower_seam_active");
}

TEST_F(LayoutGridFixture, TheMarkAtTheTableEdgeShowsNoArrowhead) {
    // Cell 40 of 40 maps to column 39, the last one: the band is painted, but no column lies
    // beyond it for the arrowhead or the label.
    auto w = Open(Section(40, 40, 1));  // the critical cell is the last column
    w->findChild<QScrollBar*>("zoom")->setValue(3);
    QApplication::processEvents();
    EXPECT_EQ(w->Table().MarkedColumn(), 39);
    EXPECT_EQ(Back(*w, 0, 39), QColor(0, 255, 255)) << "the band itself is painted";
    EXPECT_FALSE(w->Model().ArrowShown());
    EXPECT_FALSE(Label(*w, "lblCritical")->isVisible());
}

TEST_F(LayoutGridFixture, ZoomOneGivesNarrowestColumnsAndSmallWindowsKeepTheTable) {
    auto w = Open(Section(350, 101, 1));
    w->findChild<QScrollBar*>("zoom")->setValue(1);
    QApplication::processEvents();
    // At zoom 1 the width is 4 twips, not 15 * 3 * size, and the column comes out as 1 pixel.
    EXPECT_EQ(w->DoCalcColWidth(), 4);
    EXPECT_EQ(w->TableView()->columnWidth(0), 1);
    EXPECT_EQ(w->findChild<QLabel*>("Label1")->text(), "1");
    SaveSnapshot(*w, "layout_grid_full_zoom1");

    // Shrunk to 40 by 40 pixels, the window still keeps the table view at least 500 by 100 twips.
    w->resize(40, 40);
    QApplication::processEvents();
    EXPECT_GE(w->TableView()->width(), Px(*w, 500));
    EXPECT_GE(w->TableView()->height(), Px(*w, 100));
}

TEST_F(LayoutGridFixture, BlankCodesAreLoggedAndCloseEndsTheWindow) {
    Zub2DGrid g = Section(20, 10, 1);
    // Index 1 holds the previous seam when ActiveRow is 1, so the space lands in cell 5: model row
    // 19, column 4, which is logged and painted white.
    g.GridCells[1][4] = ' ';
    auto w = Open(g);
    EXPECT_TRUE(HistoryHas("Blank cell detected in Grid"));
    EXPECT_EQ(Back(*w, 19, 4), QColor(255, 255, 255));
    // cmdClose hides the window; Escape does the same on a second window.
    w->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_FALSE(w->isVisible());

    auto again = Open(g);
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
}

TEST_F(LayoutGridFixture, EditedColoursAreUsedAtTheNextOpening) {
    // GridColorEntryOfCode picks the entry for a code. Cell 6 of the active seam holds 'A' (6 % 10
    // is 6), so row 10, column 5 turns green.
    colors.Entries[GridColorEntryOfCode('A')].GridBackColor = 0x00FF00;  // green
    auto w = Open(Section(20, 10, 1));
    EXPECT_EQ(Back(*w, 10, 5), QColor(0, 255, 0));
}

// The grid is built from RemnantUnderExample. In the detail view, the first shown cell plus the
// marked column gives CriticalEdgeCell, and the active seam's row (10 for ActiveRow 1, otherwise
// 19) shows that cell's code.
TEST_F(LayoutGridFixture, ABuiltGridShowsItsSeamsAndCriticalEdge) {
    test::MessageHarness h;
    Zub2DGrid g;
    ASSERT_TRUE(h.Build(test::RemnantUnderExample(), g));
    auto w = Open(g);
    w->findChild<QRadioButton*>("optGrid_1")->click();
    const int seamRow = g.ActiveRow == 1 ? 10 : 19;
    const int m = w->Table().MarkedColumn();
    EXPECT_EQ(w->Table().Cells().first + m, g.CriticalEdgeCell);
    EXPECT_EQ(w->Model().data(w->Model().index(seamRow, m), Qt::DisplayRole).toString(),
              QString(QChar(g.Cell(g.ActiveRow, g.CriticalEdgeCell))));
    w->TableView()->scrollTo(w->Model().index(0, m), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    EXPECT_TRUE(w->Model().ArrowShown());
    SaveSnapshot(*w, "layout_grid_built_detail");
}

}  // namespace
