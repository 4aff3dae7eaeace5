// Roof rock types and their default roof ratings by coalfield region.
#pragma once

#include <string>

namespace kesp {

constexpr int RockRegions = 6;
constexpr int RockRows = 8;

// Number of rows the region's list uses (8 for regions 0..3, 7 for 4 and 5); 0 outside 0..5.
int RockRowCount(int region);
// Rock-type name of (region, row); empty outside the region's list.
std::string RockType(int region, int row);
// Default roof rating of (region, row), as the text the table holds; empty outside the list.
std::string RockTULK(int region, int row);

}  // namespace kesp
