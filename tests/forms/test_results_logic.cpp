/*
 * Tests the pure helpers behind the results window. They cover which graph codes a run is offered
 * for its method and inputs, the list geometry sized from how many graphs there are, the clipboard
 * history line, page joining, placing the critical plot, and saving then restoring the leading
 * GAFE input fields. Each test calls a helper directly with fixed numbers and compares exact
 * results.
 */
#include <gtest/gtest.h>

#include "forms/results_logic.h"

using namespace kesp;

namespace {

// Reduces the offered items to their codes, so the table checks only which graphs are offered and
// in what order.
std::vector<int> Codes(const std::vector<GraphListItem>& items) {
    std::vector<int> c;
    for (const auto& i : items) c.push_back(i.code);
    return c;
}

struct GraphCase {
    const char* name;
    ResultsMethod method;
    GraphListInputs in;
    std::vector<int> codes;
    // Expected list height and top. Across the table every extra graph adds 195 to the height and
    // takes 195 from the top, so the two always sum to 6000 (3 graphs: 645 + 5355).
    int height, top;
};

class GraphListTable : public ::testing::TestWithParam<GraphCase> {};

TEST_P(GraphListTable, OffersTheGraphsThatFitTheRun) {
    const auto& c = GetParam();
    const auto items = GraphListItems(c.method, c.in);
    EXPECT_EQ(Codes(items), c.codes);
    // The geometry depends only on the item count, so it is checked separately from the codes.
    const auto g = GraphListGeometry(items.size());
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GraphListTable,
    ::testing::Values(
        GraphCase{"TorvaSingleDevelopment", ResultsMethod::TORVA, {0, 0, 0, 0}, {0, 1, 2}, 645, 5355},
        GraphCase{"TorvaAdvancedTwoSideGobs", ResultsMethod::TORVA, {1, 3, 0, 0}, {0, 1, 3, 4}, 840, 5160},
        GraphCase{"TorvaMultiSeamRemnant",
                  ResultsMethod::TORVA,
                  {0, 3, 1, 1},
                  {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                  2400,
                  3600},
        GraphCase{"GafeMultiSeamGobSolid", ResultsMethod::GAFE, {0, 3, 1, 0}, {0, 1, 2, 5, 6, 7, 8, 9, 10}, 1815, 4185},
        GraphCase{"GafeNeverOffersBarrierGraphs", ResultsMethod::GAFE, {0, 3, 0, 0}, {0, 1, 2}, 645, 5355}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsLogic, CopyPageLineHasSignPositionAndNoBlankBeforeText) {
    // The expected text has no blank between the page number and "copied", and page 0 is formatted
    // like any other page.
    EXPECT_EQ(CopyPageHistoryLine(2), "Output page # 2copied to clipboard");
    EXPECT_EQ(CopyPageHistoryLine(0), "Output page # 0copied to clipboard");
}

TEST(ResultsLogic, JoinPagesRunsPagesTogetherInOrder) {
    std::array<std::string, 7> pages{"a\r\n", "b\r\n", "c\r\n", "d\r\n", "e", "f", "g"};
    // Pages are joined as they stand, with no separator added. Pages that already end in CRLF keep
    // their own line breaks.
    EXPECT_EQ(JoinPages(pages, 0, 3), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(JoinPages(pages, 2, 2), "c\r\n");
    EXPECT_EQ(JoinPages(pages, 5, 9), "fg") << "an index past the last page is ignored";
}

TEST(ResultsLogic, CriticalPlotPlacement) {
    auto p = PlaceCriticalPlot(11520, 500, 2000, 6555, 100, 3085);
    EXPECT_EQ(p.windowTop, 940);
    // When the pair fits, the plot sits directly under the moved window: 940 + 6555 = 7495.
    EXPECT_EQ(p.plotTop, 7495);
    EXPECT_EQ(p.plotLeft, 500);

    p = PlaceCriticalPlot(11520, 500, 2000, 6555, 100, 5085);
    EXPECT_EQ(p.windowTop, 2000) << "a pair that does not fit keeps its tops";
    EXPECT_EQ(p.plotTop, 100);
    EXPECT_EQ(p.plotLeft, 500);
}

}  // namespace

namespace {

TEST(SavedGafeInput, RestoresTheLeadingFieldsAndKeepsTheGobRecords) {
    GAFE_Input run;
    run.EntryHeight = 7;
    run.NumberEntries = 3;
    run.RoofTULK = 45;
    run.SuggestedSF = 1.28f;
    run.SideGob1.Extent = 1000;
    // Taken before the working record is overwritten, because this snapshot is what the restore
    // puts back.
    const kesp::SavedGafeInput saved = kesp::SaveGafeInput(run);

    GAFE_Input work = run;  // then the File menu's print copies the project record in
    work.EntryHeight = 9;
    work.NumberEntries = 5;
    work.RoofTULK = 60;
    work.SuggestedSF = 1.04f;
    work.SideGob1.Extent = 500;
    work.ActiveGob.AbutmentAngle = 25;
    // Only the scalar fields set before saving are expected back. Fields edited only on the
    // working copy, such as the active gob's angle, stay edited.
    kesp::RestoreGafeInput(work, saved);
    EXPECT_EQ(work.EntryHeight, 7);
    EXPECT_EQ(work.NumberEntries, 3);
    EXPECT_EQ(work.RoofTULK, 45);
    EXPECT_EQ(work.SuggestedSF, 1.28f);
    EXPECT_EQ(work.SideGob1.Extent, 500) << "the gob sub-records keep the values they hold";
    EXPECT_EQ(work.ActiveGob.AbutmentAngle, 25);
}

}  // namespace
