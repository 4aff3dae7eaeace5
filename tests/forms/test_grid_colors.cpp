/*
 * These tests pin down the grid colour table, whose entries are numbered 1 to 30. They cover the
 * default and black-and-white sets, which touch only entries 1 to 28. They check that a cell's
 * text picks its entry by its first character, and how entries map to codes and to cells of a
 * ten-column colour table. Finally they check how a colour applied to a rectangular block of that
 * table reaches only the entries that have a code.
 */
#include <gtest/gtest.h>

#include "forms/grid_colors.h"

using namespace kesp;

namespace {

// Entries 1 to 11 and 12 to 22 repeat the same eleven-value ramp, and 23 to 28 take the tail
// values. Every entry from 1 to 28 has a black foreground.
TEST(GridColors, DefaultSetIsARepeatedRampThenTheLastCodes) {
    const GridColors c;
    const std::uint32_t ramp[] = {0x0000FF, 0x3676FC, 0x4ECEFA, 0x36FCF2, 0x29FD99, 0xBAFB43,
                                  0xFBCD43, 0xFC3654, 0xFD29B2, 0xFD29FD, 0x845BF9};
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(c.Entries[i].GridBackColor, ramp[i - 1]) << i;
        EXPECT_EQ(c.Entries[i + 11].GridBackColor, ramp[i - 1]) << i + 11;
    }
    const std::uint32_t tail[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xFFFFFF};
    for (int i = 23; i <= 28; ++i) EXPECT_EQ(c.Entries[i].GridBackColor, tail[i - 23]) << i;
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(c.Entries[i].GridForeColor, GridColor::Black) << i;
}

// Entries 29 and 30 get distinctive pairs first, so that an overwrite by either reset would show
// up in the last two checks.
TEST(GridColors, DefaultSetAndBlackAndWhiteLeaveEntries29And30) {
    GridColors c;
    c.Entries[29] = {1, 2};
    c.Entries[30] = {3, 4};
    SetBlackAndWhite(c);
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(c.Entries[i], (GridColorEntry{GridColor::White, GridColor::Black}));
    SetDefaultGridColors(c);
    EXPECT_EQ(c.Entries[1].GridBackColor, 0x0000FFu);
    EXPECT_EQ(c.Entries[29], (GridColorEntry{1, 2}));
    EXPECT_EQ(c.Entries[30], (GridColorEntry{3, 4}));
}

// Only the first character counts, so "Cx" colours as "C". Empty text, a lowercase letter and a
// digit with no entry all fall back to white on black. Of these cases, only text opening with a
// space sets the third member of the pair.
TEST(GridColors, CellColorsByTheFirstCharacter) {
    GridColors c;
    c.Entries[3] = {0x111111, 0x222222};   // C
    c.Entries[27] = {0x333333, 0x444444};  // 0
    c.Entries[28] = {0x555555, 0x666666};  // 1
    struct Case {
        const char* text;
        CellColorPair want;
    };
    const Case cases[] = {
        {"C", {0x111111, 0x222222, false}},
        {"Cx", {0x111111, 0x222222, false}},
        {"0", {0x333333, 0x444444, false}},
        {"1", {0x555555, 0x666666, false}},
        {"", {GridColor::White, GridColor::Black, false}},
        {" A", {GridColor::White, GridColor::Black, true}},
        {"a", {GridColor::White, GridColor::Black, false}},
        {"7", {GridColor::White, GridColor::Black, false}},
    };
    for (const Case& k : cases) EXPECT_EQ(CellColors(c, k.text), k.want) << '"' << k.text << '"';
}

// Code and entry convert both ways for 1 to 28, while 29 has no code and a space has entry 0. The
// colour table holds ten entries a row: entry i sits at row (i-1)/10, column (i-1)%10, so entry 11
// is {1,0} and entry 30 is {2,9}.
TEST(GridColors, CodesAndEntriesMatchBothWays) {
    for (int i = 1; i <= 28; ++i) EXPECT_EQ(GridColorEntryOfCode(GridCodeOfEntry(i)), i);
    EXPECT_EQ(GridCodeOfEntry(29), '\0');
    EXPECT_EQ(GridColorEntryOfCode(' '), 0);
    EXPECT_EQ(ColorTableCellOf(1), (TableCell{0, 0}));
    EXPECT_EQ(ColorTableCellOf(10), (TableCell{0, 9}));
    EXPECT_EQ(ColorTableCellOf(11), (TableCell{1, 0}));
    EXPECT_EQ(ColorTableCellOf(30), (TableCell{2, 9}));
    for (int i = 1; i <= 30; ++i) EXPECT_EQ(ColorTableEntryAt(ColorTableCellOf(i).row, ColorTableCellOf(i).column), i);
}

// Row 1, column 7 is entry 1*10+7+1 = 18, and row 2, column 7 is entry 28. Entries 29 and 30 lie
// inside the block but have no code, so they stay as they were.
TEST(GridColors, AColourGoesToTheWholeBlockButNeverToTheUncodedCells) {
    GridColors t;
    const GridColors before = t;
    // Corners given bottom-right first: rows 1 to 2, columns 7 to 9 (entries 18-20, 28-30).
    const CellBlock block = BlockBetween({2, 9}, {1, 7});
    EXPECT_EQ(block, (CellBlock{1, 7, 2, 9}));
    ApplyColorToBlock(t, block, ColorTarget::Background, 0xABCDEF);
    for (int i = 1; i <= 30; ++i) {
        const bool inside = (i >= 18 && i <= 20) || i == 28;
        EXPECT_EQ(t.Entries[i].GridBackColor, inside ? 0xABCDEFu : before.Entries[i].GridBackColor) << i;
        EXPECT_EQ(t.Entries[i].GridForeColor, before.Entries[i].GridForeColor) << i;
    }
    // A single-cell block at {0,0} is entry 1; the Foreground target leaves its back colour alone.
    ApplyColorToBlock(t, BlockBetween({0, 0}, {0, 0}), ColorTarget::Foreground, 0x00FF00);
    EXPECT_EQ(t.Entries[1].GridForeColor, 0x00FF00u);
    EXPECT_EQ(t.Entries[1].GridBackColor, before.Entries[1].GridBackColor);
}

}  // namespace
