/*
 * Works out what the layout-grid window's table shows for a grid: which cells become columns in
 * the full or detail view, which rows mark the critical cell, how wide a column is, how tall rows
 * and window open, and each cell's text and colours. LayoutGridTable keeps references to the grid
 * and the colour table, so both must outlive it. Fill must run before Text, Colors or InArrowhead,
 * because they read the shown range, band, critical cell and per-seam colour vectors that Fill
 * sets. Changing the view needs another Fill.
 */
#include "forms/layout_grid_view.h"

#include <algorithm>

#include "core/messages.h"

namespace kesp {

int RoundHalfToEven(long long numerator, long long denominator) {
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    // C++ division truncates toward zero, so a negative remainder is shifted to floor form: -3/2
    // gives q=-1, r=-1, then q=-2, r=1.
    if (r < 0) {  // floor division
        --q;
        r += denominator;
    }
    // Exactly half rounds to the even neighbour: 5/2 stays 2, 7/2 becomes 4, and -3/2 stays -2.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

ShownCells ShownCellRange(const Zub2DGrid& grid, GridView view) {
    const int count = grid.CellCount;
    // A grid without cells yields the empty range {1, 0}, so Count() and Columns() are 0.
    if (count <= 0) return {1, 0};
    if (view == GridView::Full) return {1, count};
    const int critical = grid.CriticalEdgeCell;
    // A critical cell of 5 gives first = round(2.5) = 2. A critical cell of 1 gives round(0.5) =
    // 0, which the clamp lifts to 1.
    const int first = std::clamp(RoundHalfToEven(critical, 2), 1, count);
    // With a critical cell of 5, last = round(7.5) = 8, so cells 2..8 show. The lower bound
    // `first` keeps the range from inverting.
    const int last = std::clamp(RoundHalfToEven(3LL * critical, 2), first, count);
    return {first, last};
}

MarkedBand MarkedBandOf(int activeRow) {
    // Only an active row of 2 picks the interburden band; any other value falls back to the band
    // above the upper seam.
    return activeRow == 2 ? MarkedBand{InterburdenTopRow, LowerSeamTableRow - 1} : MarkedBand{0, UpperSeamTableRow - 1};
}

bool CriticalMarkShown(int markedColumn, int leftmostVisible, int rightmostVisible) {
    // Strict comparisons, so a marked column sitting exactly on either visible edge shows no mark.
    return markedColumn > leftmostVisible && markedColumn < rightmostVisible;
}

int ColumnWidthTwips(const ShownCells& cells, int fontSize) {
    if (fontSize <= 1) return 4;
    // At most ten shown cells measure the width as if for "10", so the width never drops below two
    // digits. For example, cells 2..15 take the digits of 15.
    int n = cells.Count() > 10 ? cells.last : 10;
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    // For 2 digits at font size 8, the width is 15 * 2 * 8 = 240 twips.
    return 15 * digits * fontSize;
}

GridOpening OpeningGridSize(int lineHeight, int padding, int chromeHeight, int designHeight, int roomHeight) {
    const int padded = lineHeight + std::max(0, padding);
    const int room = std::max(0, roomHeight - chromeHeight);
    // Example: lineHeight 16, padding 4, chrome 100, room 600. That leaves 500 / 22 = 22 per row,
    // which clamps to 20. A tight screen drops to 16 but never below it.
    const int rowHeight = std::clamp(room / GridTableRows, lineHeight, padded);
    const int needed = chromeHeight + GridTableRows * rowHeight;
    // Continuing the example with design 400: needed = 100 + 22 * 20 = 540, so the window opens at
    // max(400, 540) = 540. It is capped at the room either way.
    return {rowHeight, std::max(std::min(designHeight, roomHeight), std::min(needed, roomHeight))};
}

LayoutGridTable::LayoutGridTable(const Zub2DGrid& grid, const GridColors& colors) : grid_(grid), colors_(colors) {}

void LayoutGridTable::Fill(GridView view, HistoryLog* history) {
    cells_ = ShownCellRange(grid_, view);
    band_ = MarkedBandOf(grid_.ActiveRow);
    critical_ = grid_.CriticalEdgeCell;
    for (int seam : {1, 2}) {
        auto& out = seam == 1 ? upper_ : lower_;
        out.assign(static_cast<std::size_t>(Columns()), CellColorPair{});
        const std::string& row = grid_.Row(seam);
        for (int k = 0; k < Columns(); ++k) {
            // Column k shows 1-based cell first + k, which is string index first + k - 1.
            const std::size_t i = static_cast<std::size_t>(cells_.first + k - 1);
            // A seam row shorter than the range paints that column from an empty code.
            out[k] = CellColors(colors_, i < row.size() ? std::string_view(row).substr(i, 1) : std::string_view());
            if (out[k].blank && history) history->LogHistory(BlankCellHistoryLine);
        }
    }
}

std::string LayoutGridTable::Text(int row, int column) const {
    // Only the two seam rows carry codes; every other row and any column outside the table give an
    // empty string.
    if (column < 0 || column >= Columns() || (row != UpperSeamTableRow && row != LowerSeamTableRow)) return {};
    const std::string& codes = grid_.Row(row == UpperSeamTableRow ? 1 : 2);
    const std::size_t i = static_cast<std::size_t>(cells_.first + column - 1);
    return i < codes.size() ? codes.substr(i, 1) : std::string();
}

bool LayoutGridTable::InArrowhead(int row, int column) const {
    return MarkedColumnShown() && row == band_.ArrowRow() &&
           (column == MarkedColumn() - 1 || column == MarkedColumn() + 1);
}

CellColorPair LayoutGridTable::Colors(int row, int column, bool arrowShown) const {
    CellColorPair c;
    if (column < 0 || column >= Columns()) return c;
    if (row == UpperSeamTableRow) c = upper_[column];
    if (row == LowerSeamTableRow) c = lower_[column];
    // Cyan overrides the code's background; the arrowhead cells sit one column either side of the
    // marked column on the band's arrow row.
    if ((band_.Contains(row) && column == MarkedColumn()) || (arrowShown && InArrowhead(row, column)))
        c.back = GridColor::Cyan;
    return c;
}

}  // namespace kesp
