/*
 * Holds the layout grid's per-code colour table and the pure functions around it. The constructor
 * fills the table with SetDefaultGridColors, and CellColors maps a cell's first character through
 * GridColorEntryOfCode to an entry. The editor's 3 x 10 table converts between entries and cells
 * with ColorTableCellOf and ColorTableEntryAt, and ApplyColorToBlock uses these to paint the
 * rectangle that BlockBetween gives. Only entries 1 to 28 are ever written.
 */
#include "forms/grid_colors.h"

#include <algorithm>
#include <array>

namespace kesp {

namespace {
// Backgrounds of the ramp shared by entries 1 to 11 and 12 to 22.
constexpr std::array<std::uint32_t, 11> Ramp = {0x0000FF, 0x3676FC, 0x4ECEFA, 0x36FCF2, 0x29FD99, 0xBAFB43,
                                                0xFBCD43, 0xFC3654, 0xFD29B2, 0xFD29FD, 0x845BF9};
// Entries 23 to 28: W, X, Y, Z, "0", "1".
constexpr std::array<std::uint32_t, 6> Tail = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xFFFFFF};
}  // namespace

// Entries first take the white/black member defaults, so entries 29 and 30 stay white with black
// text.
GridColors::GridColors() { SetDefaultGridColors(*this); }

void SetDefaultGridColors(GridColors& colors) {
    for (int i = 1; i <= GridColorCodeCount; ++i) {
        auto& e = colors.Entries[i];
        // Entry 12 wraps to Ramp[0] and entry 22 to Ramp[10]; entries 23 to 28 read Tail[0] to
        // Tail[5].
        if (i <= 22) e.GridBackColor = Ramp[(i - 1) % Ramp.size()];
        else e.GridBackColor = Tail[i - 23];
        e.GridForeColor = GridColor::Black;
    }
}

void SetBlackAndWhite(GridColors& colors) {
    for (int i = 1; i <= GridColorCodeCount; ++i) colors.Entries[i] = GridColorEntry{};
}

int GridColorEntryOfCode(char code) {
    // Only capitals have entries: 'C' gives 3, while 'c' falls through to 0.
    if (code >= 'A' && code <= 'Z') return code - 'A' + 1;
    if (code == '0') return 27;
    if (code == '1') return 28;
    return 0;
}

char GridCodeOfEntry(int entry) {
    if (entry >= 1 && entry <= 26) return static_cast<char>('A' + entry - 1);
    if (entry == 27) return '0';
    if (entry == 28) return '1';
    return '\0';
}

CellColorPair CellColors(const GridColors& colors, std::string_view text) {
    CellColorPair c;
    if (text.empty()) return c;
    if (text.front() == ' ') {
        c.blank = true;
        return c;
    }
    // Entry 0 keeps the white/black defaults of c.
    if (const int entry = GridColorEntryOfCode(text.front())) {
        c.back = colors.Entries[entry].GridBackColor;
        c.fore = colors.Entries[entry].GridForeColor;
    }
    return c;
}

// Entry 14 sits at row 1, column 3; ColorTableEntryAt(1, 3) turns it back into 14.
TableCell ColorTableCellOf(int entry) { return {(entry - 1) / ColorTableColumns, (entry - 1) % ColorTableColumns}; }

int ColorTableEntryAt(int row, int column) { return row * ColorTableColumns + column + 1; }

CellBlock BlockBetween(TableCell a, TableCell b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row), std::max(a.column, b.column)};
}

void ApplyColorToBlock(GridColors& table, const CellBlock& block, ColorTarget target, std::uint32_t color) {
    // The block is clipped to the 3 x 10 table, so corners outside it paint nothing there.
    for (int r = std::max(block.top, 0); r <= std::min(block.bottom, ColorTableRows - 1); ++r) {
        for (int c = std::max(block.left, 0); c <= std::min(block.right, ColorTableColumns - 1); ++c) {
            const int entry = ColorTableEntryAt(r, c);
            // Row 2, columns 8 and 9 map to entries 29 and 30, which are skipped.
            if (entry > GridColorCodeCount) continue;
            auto& e = table.Entries[entry];
            (target == ColorTarget::Background ? e.GridBackColor : e.GridForeColor) = color;
        }
    }
}

}  // namespace kesp
