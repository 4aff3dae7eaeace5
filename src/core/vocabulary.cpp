// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include "core/vocabulary.h"

#include <utility>

namespace kesp {

namespace vocab {

// One intro file name per example group, in the same order as ExampleTabNames, and read through
// ExampleIntroFiles(group).
const std::array<std::string_view, ExampleGroupCount> ExampleIntroFiles = {
    "1A-KESP Development Input-Results Problems for Web Ver4.4",
    "1B-KESP Side Gob Bleeder Input-Results Problems for Web Ver4.4",
    "1C-KESP Longwall Gate Input-Results Problems for Web Ver4.6",
    "1D-KESP Well Pad Input-Results Problems for Web Ver4.4",
    "2-KESP Pillar Recovery Input-Results Problems For Web Ver4.3",
    "3-KESP Multiple Seam Input-Results Problems for Web Ver4.4",
};

// Each group has ExampleRowCount slots. A group with fewer names leaves its remaining slots as
// empty views. The names given per group match ExampleCounts: 8, 6, 5, 4, 7 and 20.
const std::array<std::array<std::string_view, ExampleRowCount>, ExampleGroupCount> ExampleNames = {{
    {"Dev-1A", "Dev-1B", "Dev-1C", "Dev-1D", "Dev-1E", "Dev-1F", "Dev-2 LW Development", "Dev-3 Adjacent Panels"},
    {"B-1 LW Bleeder", "B-2 LW Bleeder Abut-Yld", "B-3A LW Bleeder Y-Abut-Y as R_P", "B-3B LW Bleeder Y-Abut-Y as LW",
     "B-3C LW Bleeder Y-Barrier as R_P", "B-4 Dev-Side Gob"},
    {"LW-1", "LW-2 - v2", "LW-3 - v2", "LW-4", "LW-5 YP LBC"},
    {"WP-1 Room & Pillar", "WP-2 LW", "WP-3 Room & Pillar", "WP-4 Room & Pillar - v2"},
    {"RT-1", "RT-2", "RT-3", "RT-4", "RT-5", "RT-6", "RT-7"},
    {"MS-3A", "MS-3B", "MS-4A Room and Pillar with Gob-solid", "MS-4B Longwall with Gob-solid",
     "MS-4C Room and Pillar with Remnant", "MS-5", "MS-6", "MS-7", "MS-8A", "MS-8B", "MS-8C as Remnant",
     "MS-8C with Gob-Solid", "MS-9", "MS-10", "MS-11", "MS-12 - v2", "MS-13", "MS-14A", "MS-14B", "MS-15"},
}};

}  // namespace vocab

namespace {

// This is the single bounds check behind the name readers. A negative index, or one at or past the
// table size, gives an empty text; for example, RegionNames(6) on the six-entry table gives "". A
// valid entry is copied into a new std::string.
template <typename Table>
std::string At(const Table& t, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= t.size()) return {};
    return std::string(t[static_cast<std::size_t>(i)]);
}

}  // namespace

// Each reader passes its own vocab table to At, so a bad index read from a file yields an empty
// text instead of reading out of range.
std::string LoadingConditionNames(int i) { return At(vocab::LoadingConditionNames, i); }
std::string GAFE_LoadingNames(int i) { return At(vocab::GAFE_LoadingNames, i); }
std::string PrevMiningNames(int i) { return At(vocab::PrevMiningNames, i); }
std::string VerticalNames(int i) { return At(vocab::VerticalNames, i); }
std::string InteractionNames(int i) { return At(vocab::InteractionNames, i); }
std::string RegionNames(int i) { return At(vocab::RegionNames, i); }
std::string BarrierNames(int i) { return At(vocab::BarrierNames, i); }
std::string PhaseNames(int i) { return At(vocab::PhaseNames, i); }
std::string PhaseNames2(int i) { return At(vocab::PhaseNames2, i); }
std::string BleederNotes(int i) { return At(vocab::BleederNotes, i); }
std::string GobLoadNotes(int i) { return At(vocab::GobLoadNotes, i); }
std::string YesNoNames(int i) { return At(vocab::YesNoNames, i); }
std::string OrdinalNames(int i) { return At(vocab::OrdinalNames, i); }
std::string RowNames(int i) { return At(vocab::RowNames, i); }

// This reader does its own range check because it returns a count rather than a text, and it gives
// 0 outside the groups.
int ExampleCounts(int group) {
    if (group < 0 || group >= vocab::ExampleGroupCount) return 0;
    return vocab::ExampleCounts[static_cast<std::size_t>(group)];
}
// These two tables have one entry per group, so At alone bounds the group.
std::string ExampleTabNames(int group) { return At(vocab::ExampleTabNames, group); }
std::string ExampleIntroFiles(int group) { return At(vocab::ExampleIntroFiles, group); }
// The group is checked before the outer array is indexed. At then bounds the row against
// ExampleRowCount, not the group's count. A row inside 20 but past the group's names hits an empty
// slot, so ExampleNames(3, 5) gives "".
std::string ExampleNames(int group, int row) {
    if (group < 0 || group >= vocab::ExampleGroupCount) return {};
    return At(vocab::ExampleNames[static_cast<std::size_t>(group)], row);
}

}  // namespace kesp
