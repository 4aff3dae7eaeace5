/*
 * Checks the fixed text tables read by index. Each table must answer in index order from 0 and
 * return an empty string for any index outside it. It also checks that the example catalog's six
 * groups carry names on exactly the number of rows each group counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/vocabulary.h"

using namespace kesp;

namespace {

// One table under test: its name for failure messages, the lookup wrapped in std::function so that
// free functions of one signature share one loop, and its entries in index order.
struct TableCase {
    const char* name;
    std::function<std::string(int)> at;
    std::vector<std::string> entries;
};

TEST(Vocabulary, EveryTableInIndexOrderAndEmptyOutside) {
    const std::vector<TableCase> tables = {
        {"LoadingConditionNames",
         LoadingConditionNames,
         {"DEVELOPMENT LOAD (NO NEARBY GOB)", "ONE ACTIVE RETREAT SECTION", "ONE ACTIVE SECTION AND ONE SIDE GOB",
          "ONE ACTIVE SECTION AND TWO SIDE GOBS"}},
        {"GAFE_LoadingNames",
         GAFE_LoadingNames,
         {"Development Loading", "Headgate Loading", "Bleeder Loading", "TAILGATE Loading", "Isolated"}},
        {"PrevMiningNames", PrevMiningNames, {"Gob Solid Layout", "Remnant Pillar Layout"}},
        {"VerticalNames", VerticalNames, {"Active OVER Previous", "Active UNDER Previous"}},
        {"InteractionNames", InteractionNames, {"Overmining", "Undermining"}},
        {"RegionNames",
         RegionNames,
         {"Northern Appalachia", "Central Appalachia", "Southern Appalachia", "Illinois Basin", "Utah",
          "Other Western"}},
        {"BarrierNames", BarrierNames, {"FIRST SIDE GOB BARRIER", "SECOND SIDE GOB BARRIER"}},
        {"PhaseNames", PhaseNames, {"Development", "Retreat"}},
        {"PhaseNames2", PhaseNames2, {"Development", "Retreat"}},
        {"BleederNotes",
         BleederNotes,
         {" *Includes contribution from row 'A' bleeder pillar",
          "**Includes contribution from row 'B' bleeder pillar"}},
        {"GobLoadNotes",
         GobLoadNotes,
         {"*Development loading includes one side gob.", "*Development loading includes two side gobs.",
          "*Retreat loading includes one side gob.", "*Retreat loading includes two side gobs."}},
        {"YesNoNames", YesNoNames, {"no", "yes"}},
        {"OrdinalNames", OrdinalNames, {"First", "Second"}},
        {"RowNames", RowNames, {"A", "B"}},
    };
    // Besides the listed entries, -1, the first index past the end and both limits of the 16-bit
    // range must give an empty string.
    for (const auto& t : tables) {
        for (std::size_t i = 0; i < t.entries.size(); ++i)
            EXPECT_EQ(t.at(static_cast<int>(i)), t.entries[i]) << t.name << "(" << i << ")";
        EXPECT_EQ(t.at(-1), "") << t.name;
        EXPECT_EQ(t.at(static_cast<int>(t.entries.size())), "") << t.name;
        EXPECT_EQ(t.at(32767), "") << t.name;
        EXPECT_EQ(t.at(-32768), "") << t.name;
    }
}

TEST(Vocabulary, ExamplesFillExactlyTheCountedRows) {
    // Rows per example group; group 5 fills all 20 rows, the most any group holds here.
    const int counts[] = {8, 6, 5, 4, 7, 20};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(ExampleCounts(g), counts[g]);
        // A name is empty exactly when its row is at or past the group's count.
        for (int r = 0; r < 20; ++r) EXPECT_EQ(ExampleNames(g, r).empty(), r >= counts[g]) << g << "," << r;
        EXPECT_FALSE(ExampleIntroFiles(g).empty());
    }
    EXPECT_EQ(ExampleNames(5, 19), "MS-15");
    EXPECT_EQ(ExampleNames(3, 4), "");
    EXPECT_EQ(ExampleNames(0, 0), "Dev-1A");
    EXPECT_EQ(ExampleNames(2, 4), "LW-5 YP LBC");
    EXPECT_EQ(ExampleIntroFiles(2), "1C-KESP Longwall Gate Input-Results Problems for Web Ver4.6");
    EXPECT_EQ(ExampleIntroFiles(4), "2-KESP Pillar Recovery Input-Results Problems For Web Ver4.3");
    EXPECT_EQ(ExampleTabNames(1), "Side Gob Bleeder");
    // Groups outside 0 to 5 count zero rows and have no names.
    EXPECT_EQ(ExampleCounts(6), 0);
    EXPECT_EQ(ExampleCounts(-1), 0);
    EXPECT_EQ(ExampleNames(6, 0), "");
    EXPECT_EQ(ExampleNames(0, 20), "");
    EXPECT_EQ(ExampleNames(-1, 0), "");
}

}  // namespace
