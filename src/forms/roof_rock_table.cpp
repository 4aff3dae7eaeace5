#include "forms/roof_rock_table.h"

#include <array>

namespace kesp {

namespace {

struct Rock {
    const char* type;
    const char* tulk;
};

using Region = std::array<Rock, RockRows>;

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

bool InList(int region, int row) { return row >= 0 && row < RockRowCount(region); }

}  // namespace

int RockRowCount(int region) {
    if (region < 0 || region >= RockRegions) return 0;
    return region <= 3 ? 8 : 7;
}

std::string RockType(int region, int row) { return InList(region, row) ? kTable[region][row].type : ""; }

std::string RockTULK(int region, int row) { return InList(region, row) ? kTable[region][row].tulk : ""; }

}  // namespace kesp
