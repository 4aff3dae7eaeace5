// The colour table of the layout grid's cell codes: one background and one text colour per code,
// the default set every start begins with, the rule that turns a cell's text into its colours,
// and the cell layout of the colour editor's 3 x 10 table.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace kesp {

// Colours are stored as blue-green-red bytes (red in the low byte).
namespace GridColor {
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Cyan = 0xFFFF00;
}  // namespace GridColor

// Entries 1 to 26 belong to the codes A to Z, 27 to "0", 28 to "1"; 29 and 30 to no code.
constexpr int GridColorEntryCount = 30;
constexpr int GridColorCodeCount = 28;

struct GridColorEntry {
    std::uint32_t GridBackColor = GridColor::White;
    std::uint32_t GridForeColor = GridColor::Black;
    bool operator==(const GridColorEntry&) const = default;
};

// The program's colour table; a new one holds the default set. It lives for the whole run and is
// not stored in the settings file.
struct GridColors {
    GridColors();
    Arr1<GridColorEntry, GridColorEntryCount> Entries{};  // [1..30]
    bool operator==(const GridColors&) const = default;
};

// The default set: a colour ramp in entries 1 to 11, repeated in 12 to 22, then W to Z, "0" and
// "1"; black text for entries 1 to 28. Entries 29 and 30 are left as they are.
void SetDefaultGridColors(GridColors& colors);
// Entries 1 to 28: white background, black text.
void SetBlackAndWhite(GridColors& colors);

// The entry of a cell code (1..28), 0 for a character that has none.
int GridColorEntryOfCode(char code);
// The code of entry 1..28 ('A'..'Z', '0', '1'); '\0' for entries without a code.
char GridCodeOfEntry(int entry);

struct CellColorPair {
    std::uint32_t back = GridColor::White;
    std::uint32_t fore = GridColor::Black;
    bool blank = false;  // the text began with a blank
    bool operator==(const CellColorPair&) const = default;
};

// The colours of a cell by the first character of its text: the code's entry; white with black
// text for an empty text, a blank (flagged, the caller logs it) or a character without an entry.
CellColorPair CellColors(const GridColors& colors, std::string_view text);

// The history line of a blank cell painted.
constexpr const char* BlankCellHistoryLine = "Blank cell detected in Grid";

// The colour editor's table: 3 rows of 10 cells, entry i at row (i - 1) / 10, column (i - 1) % 10.
constexpr int ColorTableRows = 3;
constexpr int ColorTableColumns = 10;
struct TableCell {
    int row = 0;
    int column = 0;
    bool operator==(const TableCell&) const = default;
};
TableCell ColorTableCellOf(int entry);
int ColorTableEntryAt(int row, int column);

// A block of table cells between two corners given in any order.
struct CellBlock {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const CellBlock&) const = default;
};
CellBlock BlockBetween(TableCell a, TableCell b);

enum class ColorTarget { Background = 0, Foreground = 1 };

// Gives every coded entry inside the block the colour as its background or text colour; entries
// 29 and 30 are never touched.
void ApplyColorToBlock(GridColors& table, const CellBlock& block, ColorTarget target, std::uint32_t color);

}  // namespace kesp
