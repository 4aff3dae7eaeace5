// What the layout-grid window shows, without a widget: the schematic section table of the two
// seams (22 rows, one column per shown cell), the cells of the full and the detail view, the
// marked band over the critical pillar edge, the column width of a font size and every table
// cell's colours from the colour table.
#pragma once

#include <string>
#include <vector>

#include "analysis/zub2d_grid.h"
#include "forms/grid_colors.h"

namespace kesp {

class HistoryLog;

// Rows of the table: 0 to 9 the ground above the upper seam, 10 the upper seam, 11 to 18 the
// interburden, 19 the lower seam, 20 and 21 empty.
constexpr int GridTableRows = 22;
constexpr int UpperSeamTableRow = 10;
constexpr int LowerSeamTableRow = 19;
constexpr int InterburdenTopRow = 11;

enum class GridView { Full = 0, Detail = 1 };

// The grid cells shown, one table column each: cells first to last (1-based). Empty
// (last < first) for a grid without cells.
struct ShownCells {
    int first = 1;
    int last = 0;
    int Count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const ShownCells&) const = default;
};

// numerator / denominator rounded to the nearest whole number, halves to the even one
// (denominator > 0).
int RoundHalfToEven(long long numerator, long long denominator);

// Full view: every cell. Detail view: from half the critical cell to one and a half times it,
// both rounded halves to even, kept within the grid's cells (a critical cell of 1 starts at 1).
ShownCells ShownCellRange(const Zub2DGrid& grid, GridView view);

// The band of rows above the active seam that marks the critical column, and the row of its
// arrowhead (the band's last row but one).
struct MarkedBand {
    int top = 0;
    int bottom = 0;
    int ArrowRow() const { return bottom - 1; }
    bool Contains(int row) const { return row >= top && row <= bottom; }
    bool operator==(const MarkedBand&) const = default;
};
// Rows 0 to 9 over an active upper seam (row 1), 11 to 18 over an active lower seam.
MarkedBand MarkedBandOf(int activeRow);

// The arrowhead and the "Critical Pillar Edge" label show when the marked column lies strictly
// between the leftmost and the rightmost visible column.
bool CriticalMarkShown(int markedColumn, int leftmostVisible, int rightmostVisible);

// Column width in twips: 15 x (digits of the last shown cell when more than 10 cells are shown,
// else of 10) x the font size; 4 twips at font size 1 or less.
int ColumnWidthTwips(const ShownCells& cells, int fontSize);

// The table's row height and the window's height at opening, so that the whole section (both
// seams and the band between them) is in view without scrolling. Heights in pixels:
// `lineHeight` is a text line of the table's font and `padding` the room rows keep around it;
// `chromeHeight` is the window's height less the rows (controls, margins, the table's frame and
// its scroll bar); `designHeight` the window's own height and `roomHeight` the most the screen
// gives the window. The window grows to show every row; where the screen has no room for that,
// the rows give up their padding (never the text line) and the window takes the whole room.
struct GridOpening {
    int rowHeight = 0;
    int windowHeight = 0;
    bool operator==(const GridOpening&) const = default;
};
GridOpening OpeningGridSize(int lineHeight, int padding, int chromeHeight, int designHeight, int roomHeight);

// The table of one view of a layout grid.
class LayoutGridTable {
public:
    LayoutGridTable(const Zub2DGrid& grid, const GridColors& colors);

    // Takes the cells of the view and paints every cell by the colour table; each blank cell
    // code painted writes a history line (when `history` is given).
    void Fill(GridView view, HistoryLog* history);

    int Rows() const { return GridTableRows; }
    int Columns() const { return cells_.Count(); }
    const ShownCells& Cells() const { return cells_; }
    // Column of the critical cell; may lie outside the table when the grid's critical cell does.
    int MarkedColumn() const { return cells_.first <= cells_.last ? critical_ - cells_.first : -1; }
    const MarkedBand& Band() const { return band_; }
    bool MarkedColumnShown() const { return MarkedColumn() >= 0 && MarkedColumn() < Columns(); }

    // The code of a seam row's cell as text; "" elsewhere.
    std::string Text(int row, int column) const;
    // The cell's colours: the code's colours, cyan in the marked band's column, and in the
    // arrowhead cells beside it when `arrowShown`.
    CellColorPair Colors(int row, int column, bool arrowShown) const;
    bool InArrowhead(int row, int column) const;

private:
    const Zub2DGrid& grid_;
    const GridColors& colors_;
    ShownCells cells_;
    MarkedBand band_;
    int critical_ = 0;
    std::vector<CellColorPair> upper_, lower_;  // colours of the shown cells of each seam row
};

}  // namespace kesp
