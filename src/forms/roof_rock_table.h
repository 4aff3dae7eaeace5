// Roof rock types and their default roof ratings by coalfield region, and the roof-rating
// estimator that offers them: its exchange record, the window's logic without its widgets, and
// what the callers do before opening it and with its answer.
#pragma once

#include <cstdint>
#include <string>

namespace kesp {

struct Project;
class HistoryLog;

constexpr int RockRegions = 6;
constexpr int RockRows = 8;

// Number of rows the region's list uses (8 for regions 0..3, 7 for 4 and 5); 0 outside 0..5.
int RockRowCount(int region);
// Rock-type name of (region, row); empty outside the region's list.
std::string RockType(int region, int row);
// Default roof rating of (region, row), as the text the table holds; empty outside the list.
std::string RockTULK(int region, int row);

// What the estimator and its callers exchange. Owned by main; the values stay between uses, so an
// input a caller does not set is the one the previous use left.
struct TULKEstimate {
    std::int16_t Value = 0;        // set 0 by the caller; on OK the roof rating of the chosen row
    std::int16_t Region = 0;       // in: region to open on; on OK: the chosen region
    std::int16_t RockRow = 0;      // in: row to open on; on OK: the chosen row
    std::int16_t ManualRow = 0;    // 1 while the current row shown is the region's "Manual Setting" row
    std::int16_t ManualValue = 0;  // in: the caller's present roof rating, shown on the manual row when not 0
};

// The estimator window's state: the chosen region, its rows and the current row.
class TulkEstimator {
public:
    // Opening: the exchange's region and row are chosen. A region outside 0..5 opens on region 0
    // and a row outside the region's list on its last row; OpenedOutOfRange() then tells the
    // window to report the stored index as an internal error.
    explicit TulkEstimator(TULKEstimate& exchange);

    bool OpenedOutOfRange() const { return outOfRange_; }
    int Region() const { return region_; }
    int CurrentRow() const { return row_; }
    int RowCount() const { return RockRowCount(region_); }

    // Region option clicked: its rows, the current row kept where the region's list reaches it,
    // else its last row. A region outside 0..5 is ignored.
    void SelectRegion(int region);
    // A grid row selected; a row outside the list is ignored.
    void SelectRow(int row);

    // The grid's three columns of a row: its number from 1, the rock type, the roof rating (the
    // caller's value on the manual row when that is not 0).
    std::string RowNumberText(int row) const;
    std::string RowTypeText(int row) const;
    std::string RowTULKText(int row) const;
    // The roof rating shown for the current row.
    std::string ShownTULK() const { return RowTULKText(row_); }

    // Closing. On OK the exchange receives the value of the current row (the nearest whole
    // number, halves to even), the region and the row; true is returned and the caller logs
    // "TULK Form Modified" and marks the project modified. Otherwise nothing is written.
    bool Close(bool accepted);

private:
    void ShowSelected();

    TULKEstimate& exchange_;
    int region_ = 0;
    int row_ = 0;
    bool outOfRange_ = false;
};

// What an accepted estimate does besides its answer, whichever window opened the estimator: the
// history line "TULK Form Modified", and the open project marked modified and no longer empty.
void NoteTulkEstimateTaken(Project& project, HistoryLog& history);

// The three boxes of a dialog's roof-rating group and its manual-setting check box.
struct TulkBoxes {
    std::string tulk;    // TORVA txtTULK, GAFE txtTULK1 (= txtTULK2)
    std::string region;  // hidden txtRegion
    std::string option;  // hidden txtOption
    std::int16_t manual = 0;
};

// Before the estimator opens: Value 0, the region and row from the hidden boxes and the present
// roof rating as the manual row's value, each as the nearest whole number.
void PrepareTulkEstimate(TULKEstimate& exchange, const TulkBoxes& boxes);

enum class TulkEstimateOutcome { Unchanged, SwitchedToManual, Estimated };

// After the estimator closed: the manual row switches the group to manual entry (the roof rating
// kept, the region and row written); an accepted value is written with its region and row;
// otherwise nothing changes.
TulkEstimateOutcome ApplyTulkEstimate(const TULKEstimate& exchange, TulkBoxes& boxes);

// Each time the room-and-pillar dialog becomes active: a value not 0 left in the exchange by the
// last accepted estimate, whichever window took it, is written with its region and row. True when
// the boxes were written. The manual box is not touched.
bool ApplyTulkEstimateAtActivation(const TULKEstimate& exchange, TulkBoxes& boxes);

}  // namespace kesp
