// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include "forms/roof_rock_table.h"

#include <array>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/records.h"
#include "forms/form_numbers.h"

namespace kesp {

namespace {

// A table row: the rock-type name and its default roof rating, both held as text and shown as they
// are.
struct Rock {
    const char* type;
    const char* tulk;
};

using Region = std::array<Rock, RockRows>;

// Regions 4 and 5 use seven rows, and their empty eighth entry lies outside RockRowCount. The last
// used row of every region is "Manual Setting".
const std::array<Region, RockRegions> kTable = {{
    {{{"Claystone", "35"}, {"Coal/Claystone", "38"}, {"Shale", "40"}, {"Siltstone", "45"},
      {"Sandstone", "55"}, {"Limestone", "55"}, {"Unknown", "38"}, {"Manual Setting", "38"}}},
    {{{"Thick Claystone", "40"}, {"Thick Shale", "45"}, {"Stackrock (laminated sandstone/shale)", "45"},
      {"Siltstone", "50"}, {"Bedded Sandstone", "55"}, {"Massive Sandstone", "65"}, {"Unknown", "45"},
      {"Manual Setting", "45"}}},
    {{{"Thick Claystone", "40"}, {"Shale/Coal", "45"}, {"Shale", "50"}, {"Siltstone", "50"},
      {"Bedded Sandstone", "55"}, {"Massive Sandstone", "65"}, {"Unknown", "45"}, {"Manual Setting", "45"}}},
    {{{"Thick Claystone", "35"}, {"Gray Shale", "38"}, {"Black Shale", "40"}, {"Siltstone/Sandstone", "45"},
      {"Thin Limestone (1-2ft)", "50"}, {"Thick Limestone (>4 ft)", "65"}, {"Unknown", "35"},
      {"Manual Setting", "35"}}},
    {{{"Carbonaceous Mudstone", "40"}, {"Thick Shale", "45"}, {"Siltstone", "55"}, {"Bedded Sandstone", "55"},
      {"Massive Sandstone", "65"}, {"Unknown", "45"}, {"Manual Setting", "45"}, {"", ""}}},
    {{{"Mudstone/Claystone", "35"}, {"Thick Shale", "45"}, {"Siltstone", "55"}, {"Bedded Sandstone", "55"},
      {"Massive Sandstone", "65"}, {"Unknown", "35"}, {"Manual Setting", "35"}, {"", ""}}},
}};

// An invalid region counts 0 rows, so every row is outside its list.
bool InList(int region, int row) { return row >= 0 && row < RockRowCount(region); }

}  // namespace

int RockRowCount(int region) {
    if (region < 0 || region >= RockRegions) return 0;
    return region <= 3 ? 8 : 7;
}

std::string RockType(int region, int row) { return InList(region, row) ? kTable[region][row].type : ""; }

std::string RockTULK(int region, int row) { return InList(region, row) ? kTable[region][row].tulk : ""; }

// The region is fixed first so that the row is judged against the list actually opened. Region 7
// with row 7 opens region 0 row 7. Region 5 with row 7 opens region 5 row 6.
TulkEstimator::TulkEstimator(TULKEstimate& exchange) : exchange_(exchange) {
    region_ = exchange.Region;
    if (region_ < 0 || region_ >= RockRegions) {
        outOfRange_ = true;
        region_ = 0;
    }
    row_ = exchange.RockRow;
    if (!InList(region_, row_)) {
        outOfRange_ = true;
        row_ = RowCount() - 1;
    }
    // ManualRow is set on opening too, so it is correct even if the user selects nothing.
    ShowSelected();
}

void TulkEstimator::SelectRegion(int region) {
    if (region < 0 || region >= RockRegions) return;
    region_ = region;
    // Going from an eight-row region to a seven-row one while on row 7 drops to row 6, that
    // region's manual row.
    if (row_ >= RowCount()) row_ = RowCount() - 1;
    ShowSelected();
}

void TulkEstimator::SelectRow(int row) {
    if (!InList(region_, row)) return;
    row_ = row;
    ShowSelected();
}

// The manual row is row 7 or row 6 depending on the region, so ManualRow is recomputed on every
// change.
void TulkEstimator::ShowSelected() { exchange_.ManualRow = row_ == RowCount() - 1 ? 1 : 0; }

std::string TulkEstimator::RowNumberText(int row) const {
    return InList(region_, row) ? std::to_string(row + 1) : "";
}

std::string TulkEstimator::RowTypeText(int row) const { return RockType(region_, row); }

std::string TulkEstimator::RowTULKText(int row) const {
    // A ManualValue of 0 means none, so the table default is shown instead.
    if (row == RowCount() - 1 && exchange_.ManualValue != 0) return std::to_string(exchange_.ManualValue);
    return RockTULK(region_, row);
}

bool TulkEstimator::Close(bool accepted) {
    if (!accepted) return false;
    // The rating comes from the shown text, so on the manual row it is the caller's ManualValue
    // when that is not 0.
    exchange_.Value = RoundHalfEven16(ValNumber(ShownTULK()));
    exchange_.Region = static_cast<std::int16_t>(region_);
    exchange_.RockRow = static_cast<std::int16_t>(row_);
    return true;
}

void NoteTulkEstimateTaken(Project& project, HistoryLog& history) {
    history.LogHistory("TULK Form Modified");
    project.Saved = FlagClear;
    project.FileEmpty = FlagClear;
}

// Value is zeroed because the exchange keeps its last answer, and ApplyTulkEstimateAtActivation
// takes any Value other than 0 as an estimate.
void PrepareTulkEstimate(TULKEstimate& exchange, const TulkBoxes& boxes) {
    exchange.Value = 0;
    exchange.Region = RoundHalfEven16(BoxValue(boxes.region));
    exchange.RockRow = RoundHalfEven16(BoxValue(boxes.option));
    exchange.ManualValue = RoundHalfEven16(BoxValue(boxes.tulk));
}

TulkEstimateOutcome ApplyTulkEstimate(const TULKEstimate& exchange, TulkBoxes& boxes) {
    // The manual row takes precedence, whether or not the window closed with OK. The tulk box
    // keeps its text even when OK set Value.
    if (exchange.ManualRow != 0) {
        boxes.region = std::to_string(exchange.Region);
        boxes.option = std::to_string(exchange.RockRow);
        boxes.manual = 1;
        return TulkEstimateOutcome::SwitchedToManual;
    }
    return ApplyTulkEstimateAtActivation(exchange, boxes) ? TulkEstimateOutcome::Estimated
                                                          : TulkEstimateOutcome::Unchanged;
}

bool ApplyTulkEstimateAtActivation(const TULKEstimate& exchange, TulkBoxes& boxes) {
    // Value 0 marks no accepted estimate, so the boxes keep their contents.
    if (exchange.Value == 0) return false;
    boxes.tulk = std::to_string(exchange.Value);
    boxes.region = std::to_string(exchange.Region);
    boxes.option = std::to_string(exchange.RockRow);
    return true;
}

}  // namespace kesp
