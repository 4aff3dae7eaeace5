// Fixed name tables of the report pages, the input echo and the example and reference windows.
// The tables are constant; the accessors return an empty text for an index outside a table,
// since many indexes come from values read from files.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kesp {

namespace vocab {

inline constexpr std::array<std::string_view, 4> LoadingConditionNames = {
    "DEVELOPMENT LOAD (NO NEARBY GOB)", "ONE ACTIVE RETREAT SECTION", "ONE ACTIVE SECTION AND ONE SIDE GOB",
    "ONE ACTIVE SECTION AND TWO SIDE GOBS"};
inline constexpr std::array<std::string_view, 5> GAFE_LoadingNames = {
    "Development Loading", "Headgate Loading", "Bleeder Loading", "TAILGATE Loading", "Isolated"};
inline constexpr std::array<std::string_view, 2> PrevMiningNames = {"Gob Solid Layout", "Remnant Pillar Layout"};
inline constexpr std::array<std::string_view, 2> VerticalNames = {"Active OVER Previous", "Active UNDER Previous"};
inline constexpr std::array<std::string_view, 2> InteractionNames = {"Overmining", "Undermining"};
inline constexpr std::array<std::string_view, 6> RegionNames = {
    "Northern Appalachia", "Central Appalachia", "Southern Appalachia", "Illinois Basin", "Utah", "Other Western"};
inline constexpr std::array<std::string_view, 2> BarrierNames = {"FIRST SIDE GOB BARRIER", "SECOND SIDE GOB BARRIER"};
inline constexpr std::array<std::string_view, 2> PhaseNames = {"Development", "Retreat"};
inline constexpr std::array<std::string_view, 2> PhaseNames2 = {"Development", "Retreat"};
inline constexpr std::array<std::string_view, 2> BleederNotes = {" *Includes contribution from row 'A' bleeder pillar",
                                                                 "**Includes contribution from row 'B' bleeder pillar"};
inline constexpr std::array<std::string_view, 4> GobLoadNotes = {
    "*Development loading includes one side gob.", "*Development loading includes two side gobs.",
    "*Retreat loading includes one side gob.", "*Retreat loading includes two side gobs."};
inline constexpr std::array<std::string_view, 2> YesNoNames = {"no", "yes"};
inline constexpr std::array<std::string_view, 2> OrdinalNames = {"First", "Second"};
inline constexpr std::array<std::string_view, 2> RowNames = {"A", "B"};

// Example projects: one group per tab of the examples window.
inline constexpr int ExampleGroupCount = 6;
inline constexpr int ExampleRowCount = 20;
inline constexpr std::array<int, ExampleGroupCount> ExampleCounts = {8, 6, 5, 4, 7, 20};
inline constexpr std::array<std::string_view, ExampleGroupCount> ExampleTabNames = {
    "Development", "Side Gob Bleeder", "Longwall Gate", "Well Pad", "Pillar Recovery", "Multiple Seam"};
extern const std::array<std::string_view, ExampleGroupCount> ExampleIntroFiles;
extern const std::array<std::array<std::string_view, ExampleRowCount>, ExampleGroupCount> ExampleNames;

}  // namespace vocab

// Bounds-checked readers, named after their tables: LoadingConditionNames(3), RegionNames(5) ...
std::string LoadingConditionNames(int i);
std::string GAFE_LoadingNames(int i);
std::string PrevMiningNames(int i);
std::string VerticalNames(int i);
std::string InteractionNames(int i);
std::string RegionNames(int i);
std::string BarrierNames(int i);
std::string PhaseNames(int i);
std::string PhaseNames2(int i);
std::string BleederNotes(int i);
std::string GobLoadNotes(int i);
std::string YesNoNames(int i);
std::string OrdinalNames(int i);
std::string RowNames(int i);

// The number of examples of a group (0 outside 0..5).
int ExampleCounts(int group);
std::string ExampleTabNames(int group);
std::string ExampleIntroFiles(int group);
// Entry (group, row); empty for rows at or beyond the group's count.
std::string ExampleNames(int group, int row);

}  // namespace kesp
