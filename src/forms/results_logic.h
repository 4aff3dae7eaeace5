// Window-free rules of the results windows: which graphs a run offers, the graph list's size,
// the history texts of the copy commands and the placement of the critical-interburden plot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records.h"

namespace kesp {

class Messages;

// The "Help" button of the results and preview windows.
void ShowContextHelpHint(Messages& messages);

enum class ResultsMethod { TORVA, GAFE };

// The leading fields of the GAFE working record (everything before the gob sub-records) that the
// GAFE results window keeps while its plan view is open and writes back when it is active again.
struct SavedGafeInput {
    GAFE_Input fields;
};
SavedGafeInput SaveGafeInput(const GAFE_Input& work);
// Writes the saved leading fields back; the gob sub-records keep what they hold now.
void RestoreGafeInput(GAFE_Input& work, const SavedGafeInput& saved);

struct GraphListItem {
    std::string text;
    std::int16_t code;
};

struct GraphListInputs {
    std::int16_t advanced = 0;
    std::int16_t loadingCondition = 0;  // TORVA only
    std::int16_t multiSeam = 0;
    std::int16_t prevMining = 0;
};

// The graphs a results window offers, in list order.
std::vector<GraphListItem> GraphListItems(ResultsMethod method, const GraphListInputs& in);

// Height and top of the graph list in twips: 195 per item plus 60, bottom edge at 6000.
struct ListGeometry {
    int height;
    int top;
};
ListGeometry GraphListGeometry(std::size_t itemCount);

// "Output page # 2copied to clipboard".
std::string CopyPageHistoryLine(int page);

// Pages first..last run together without separator.
std::string JoinPages(const std::array<std::string, 7>& pages, int first, int last);

// Places the critical-interburden plot below the results window when the pair fits on the
// screen; otherwise only the left edge follows the window. Values in twips.
struct PairPlacement {
    int windowTop;
    int plotTop;
    int plotLeft;
};
PairPlacement PlaceCriticalPlot(int screenHeight, int windowLeft, int windowTop, int windowHeight, int plotTop,
                                int plotHeight);

}  // namespace kesp
