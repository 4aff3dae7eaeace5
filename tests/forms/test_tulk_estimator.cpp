// The roof-rating estimator without its window: the rock table by region, the rows it lists,
// the answer it gives, and what the dialogs do with that answer.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "forms/roof_rock_table.h"

using namespace kesp;

namespace {

// Each region's list ends with "Unknown" and then "Manual Setting", and the two rows share one
// TULK text. Regions 0 to 3 list 8 rows and regions 4 and 5 list 7. Region 6 lies outside the
// table, so its count is 0. A region or row outside the table reads as an empty string.
TEST(RoofRockTable, RegionsListTheirRocksWithManualSettingLast) {
    EXPECT_EQ(RockRowCount(0), 8);
    EXPECT_EQ(RockRowCount(3), 8);
    EXPECT_EQ(RockRowCount(4), 7);
    EXPECT_EQ(RockRowCount(5), 7);
    EXPECT_EQ(RockRowCount(6), 0);
    EXPECT_EQ(RockType(1, 2), "Stackrock (laminated sandstone/shale)");
    EXPECT_EQ(RockTULK(3, 5), "65");
    for (int r = 0; r < RockRegions; ++r) {
        // With 8 rows, last is 7, the manual row, and "Unknown" sits at 6.
        const int last = RockRowCount(r) - 1;
        EXPECT_EQ(RockType(r, last), "Manual Setting") << r;
        EXPECT_EQ(RockType(r, last - 1), "Unknown") << r;
        // In region 0, for example, rows 6 and 7 both read "38", as the estimator test below
        // shows.
        EXPECT_EQ(RockTULK(r, last), RockTULK(r, last - 1)) << r;
    }
    // Region 4 has only 7 rows, so row index 7 is past its end.
    EXPECT_EQ(RockType(4, 7), "");
    EXPECT_EQ(RockTULK(-1, 0), "");
}

// The estimator works on the caller's record itself. Its constructor already rewrites ManualRow,
// and Close(true) writes the shown TULK into Value along with Region and RockRow.
TEST(TulkEstimator, OpensOnTheCallersRegionAndRowAndAnswersOnOk) {
    TULKEstimate x{.Value = 0, .Region = 1, .RockRow = 3, .ManualRow = 1, .ManualValue = 0};
    TulkEstimator e(x);
    EXPECT_FALSE(e.OpenedOutOfRange());
    EXPECT_EQ(e.RowCount(), 8);
    // Row numbers are shown one-based: index 3 displays "4".
    EXPECT_EQ(e.RowNumberText(3), "4");
    EXPECT_EQ(e.RowTypeText(3), "Siltstone");
    EXPECT_EQ(e.ShownTULK(), "50");
    // The constructor cleared ManualRow because row 3 is not the manual row, before any Close.
    EXPECT_EQ(x.ManualRow, 0);
    EXPECT_TRUE(e.Close(true));
    EXPECT_EQ(x.Value, 50);
    EXPECT_EQ(x.Region, 1);
    EXPECT_EQ(x.RockRow, 3);
}

// On the manual row, a nonzero ManualValue (42) replaces the table value. The "Unknown" row above
// it keeps the table's "38".
TEST(TulkEstimator, TheManualRowShowsTheCallersValue) {
    TULKEstimate x{.Value = 0, .Region = 0, .RockRow = 7, .ManualRow = 0, .ManualValue = 42};
    TulkEstimator e(x);
    EXPECT_EQ(e.RowTULKText(7), "42");
    EXPECT_EQ(e.RowTULKText(6), "38");
    EXPECT_EQ(x.ManualRow, 1);
    EXPECT_TRUE(e.Close(true));
    EXPECT_EQ(x.Value, 42);

    TULKEstimate none{.Value = 0, .Region = 0, .RockRow = 7, .ManualRow = 0, .ManualValue = 0};
    EXPECT_EQ(TulkEstimator(none).ShownTULK(), "38") << "the table's value without a caller's value";
}

// A region change keeps the row index when the new list has it. Region 0 row 7 becomes row 6 in
// region 4, which is again the manual row there. ManualRow is updated at each selection, not at
// close.
TEST(TulkEstimator, RegionsWithShorterListsKeepTheRowWhereTheyCan) {
    TULKEstimate x{.Value = 0, .Region = 0, .RockRow = 7, .ManualRow = 0, .ManualValue = 0};
    TulkEstimator e(x);
    e.SelectRegion(4);  // Utah: seven rows, the seventh the manual one
    EXPECT_EQ(e.RowCount(), 7);
    EXPECT_EQ(e.CurrentRow(), 6);
    EXPECT_EQ(e.RowNumberText(6), "7");
    EXPECT_EQ(x.ManualRow, 1);
    e.SelectRow(2);
    EXPECT_EQ(e.ShownTULK(), "55");
    EXPECT_EQ(x.ManualRow, 0);
    e.SelectRegion(2);
    EXPECT_EQ(e.CurrentRow(), 2);
    EXPECT_EQ(e.ShownTULK(), "50");
    // Row 9 is past the 8 rows of region 2, and region 6 has no rows, so both calls change
    // nothing: region 2, row 2 remain.
    e.SelectRow(9);  // outside the list: ignored
    e.SelectRegion(6);
    EXPECT_EQ(e.Region(), 2);
    EXPECT_EQ(e.CurrentRow(), 2);
}

// Taking an estimate clears Saved and FileEmpty and logs "TULK Form Modified" to the history, here
// with the history window setting on.
TEST(TulkEstimator, AnAcceptedEstimateMarksTheProjectModified) {
    Settings settings;
    settings.app.DisplayHistoryWin = 1;
    HistoryLog history(settings.app);
    Project p;
    NoteTulkEstimateTaken(p, history);
    EXPECT_EQ(p.Saved, FlagClear);
    EXPECT_EQ(p.FileEmpty, FlagClear);
    EXPECT_NE(history.Text().find("TULK Form Modified"), std::string::npos);
}

// Close(false) returns false and leaves Value, Region and RockRow alone. ManualRow is 1 because
// SelectRow(7) set it as soon as the manual row was chosen.
TEST(TulkEstimator, CancelWritesNothingButTheManualRowFlag) {
    TULKEstimate x{.Value = 0, .Region = 2, .RockRow = 1, .ManualRow = 0, .ManualValue = 0};
    TulkEstimator e(x);
    e.SelectRow(7);
    EXPECT_FALSE(e.Close(false));
    EXPECT_EQ(x.Value, 0);
    EXPECT_EQ(x.Region, 2);
    EXPECT_EQ(x.RockRow, 1);
    EXPECT_EQ(x.ManualRow, 1);
}

// Region 9 falls back to region 0, keeping row 2. Row 7 in the 7-row region 5 moves to the last
// row, 6, which is the manual one, so ManualRow becomes 1. OpenedOutOfRange reports either
// fallback.
TEST(TulkEstimator, StoredIndexesOutsideTheTableOpenSafely) {
    TULKEstimate badRegion{.Value = 0, .Region = 9, .RockRow = 2, .ManualRow = 0, .ManualValue = 0};
    TulkEstimator a(badRegion);
    EXPECT_TRUE(a.OpenedOutOfRange());
    EXPECT_EQ(a.Region(), 0);
    EXPECT_EQ(a.CurrentRow(), 2);

    TULKEstimate badRow{.Value = 0, .Region = 5, .RockRow = 7, .ManualRow = 0, .ManualValue = 0};
    TulkEstimator b(badRow);
    EXPECT_TRUE(b.OpenedOutOfRange());
    EXPECT_EQ(b.CurrentRow(), 6);
    EXPECT_EQ(badRow.ManualRow, 1);
}

// Preparing clears Value to 0 and reads the boxes as numbers rounded half to even: "2.5" gives row
// 2, and "47.5" gives 48 for ManualValue.
TEST(TulkEstimateCaller, PrepareThenApplyEachOutcome) {
    TULKEstimate x;
    x.Value = 33;
    TulkBoxes boxes{.tulk = "47.5", .region = "1", .option = "2.5", .manual = 0};
    PrepareTulkEstimate(x, boxes);
    EXPECT_EQ(x.Value, 0);
    EXPECT_EQ(x.Region, 1);
    EXPECT_EQ(x.RockRow, 2) << "halves go to the even neighbour";
    EXPECT_EQ(x.ManualValue, 48);

    // Cancelled on an ordinary row.
    TulkBoxes same = boxes;
    x.ManualRow = 0;
    // With Value still 0 and ManualRow 0, as a cancel leaves them, Apply reports Unchanged and the
    // boxes keep their text.
    EXPECT_EQ(ApplyTulkEstimate(x, same), TulkEstimateOutcome::Unchanged);
    EXPECT_EQ(same.tulk, "47.5");

    // An estimate taken on row "Siltstone" of Central Appalachia.
    x = {.Value = 50, .Region = 1, .RockRow = 3, .ManualRow = 0, .ManualValue = 48};
    TulkBoxes taken = boxes;
    // Estimated writes Value, Region and RockRow into the boxes as text and clears the manual box.
    EXPECT_EQ(ApplyTulkEstimate(x, taken), TulkEstimateOutcome::Estimated);
    EXPECT_EQ(taken.tulk, "50");
    EXPECT_EQ(taken.region, "1");
    EXPECT_EQ(taken.option, "3");
    EXPECT_EQ(taken.manual, 0);

    // The manual row, however the estimator closed: manual entry, the roof rating kept.
    x = {.Value = 0, .Region = 4, .RockRow = 6, .ManualRow = 1, .ManualValue = 48};
    TulkBoxes manual = boxes;
    // ManualRow 1 takes precedence even with Value 0. The roof rating box keeps "47.5", region and
    // row are written, and the manual box is set to 1.
    EXPECT_EQ(ApplyTulkEstimate(x, manual), TulkEstimateOutcome::SwitchedToManual);
    EXPECT_EQ(manual.tulk, "47.5");
    EXPECT_EQ(manual.region, "4");
    EXPECT_EQ(manual.option, "6");
    EXPECT_EQ(manual.manual, 1);
}

// Activation copies Value, Region and RockRow into the boxes but leaves the manual box untouched.
// Once PrepareTulkEstimate has cleared Value to 0, it returns false and writes nothing.
TEST(TulkEstimateCaller, ActivationRewritesTheLastEstimateUntilTheNextOpening) {
    TULKEstimate x{.Value = 45, .Region = 2, .RockRow = 1, .ManualRow = 0, .ManualValue = 0};
    TulkBoxes boxes{.tulk = "60", .region = "0", .option = "0", .manual = 1};
    EXPECT_TRUE(ApplyTulkEstimateAtActivation(x, boxes));
    EXPECT_EQ(boxes.tulk, "45");
    EXPECT_EQ(boxes.region, "2");
    EXPECT_EQ(boxes.option, "1");
    EXPECT_EQ(boxes.manual, 1) << "the manual box is not touched";
    PrepareTulkEstimate(x, boxes);
    boxes.tulk = "60";
    EXPECT_FALSE(ApplyTulkEstimateAtActivation(x, boxes));
    EXPECT_EQ(boxes.tulk, "60");
}

}  // namespace
