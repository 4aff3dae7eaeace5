/*
 * Window-free helpers for the results windows. Apart from the help hint, which shows a message
 * through Messages, each is a pure function of its arguments. GraphListItems builds the graph
 * list, and GraphListGeometry sizes it from the item count. The rest build the copy-page history
 * text, run pages together, place the critical-interburden plot, and save and restore the GAFE
 * working record around the plan view.
 */
#include "forms/results_logic.h"

#include <algorithm>

#include "core/messages.h"
#include "core/numtext.h"

namespace kesp {

void ShowContextHelpHint(Messages& messages) {
    messages.ShowMessage("Position the cursor on any item on the form and press F1 for context-sensitive Help",
                         mb::Exclamation, std::string("Help"));
}

// Each code is fixed to its graph, so codes skip where an item is left out. With advanced set and
// a one-seam GAFE run, only codes 0 and 1 are listed.
std::vector<GraphListItem> GraphListItems(ResultsMethod method, const GraphListInputs& in) {
    std::vector<GraphListItem> items;
    items.push_back({"Stability Factor vs Depth of Cover", 0});
    items.push_back({"Stability Factor vs Entry Height", 1});
    if (in.advanced == 0) items.push_back({"Stability Factor vs Crosscut Spacing", 2});
    if (method == ResultsMethod::TORVA) {
        if (in.loadingCondition >= 2) items.push_back({"Stability Factor vs First Barrier Width", 3});
        if (in.loadingCondition >= 3) items.push_back({"Stability Factor vs Second Barrier Width", 4});
    }
    if (in.multiSeam == 1) {
        items.push_back({"Critical Interburden vs Depth of Cover", 5});
        items.push_back({"Average Vertical Stress vs Pillar Location", 6});
        items.push_back({"Average Vertical Stress vs Pillar Location - Detail", 7});
        items.push_back({"Vertical Stress vs Pillar Location", 8});
        items.push_back({"Vertical Stress vs Pillar Location - Detail", 9});
        items.push_back({"Multiple Seam Stress vs Interburden Thickness", 10});
        if (in.prevMining == 1) items.push_back({"Multiple Seam Stress vs Remnant Pillar Width", 11});
    }
    return items;
}

ListGeometry GraphListGeometry(std::size_t itemCount) {
    // An empty list is sized like one item: both give height 255. Three items give 195 * 2 + 255 =
    // 645 and top 5355.
    const int last = itemCount == 0 ? 0 : static_cast<int>(itemCount) - 1;
    const int height = 195 * last + 255;
    return {height, 6000 - height};
}

std::string CopyPageHistoryLine(int page) { return "Output page #" + StrNumber(page) + "copied to clipboard"; }

std::string JoinPages(const std::array<std::string, 7>& pages, int first, int last) {
    std::string text;
    // Indices are clamped to 0..6, so only existing pages are joined. A first above last yields an
    // empty string.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(pages.size()) - 1);
    for (int i = first; i <= last; ++i) text += pages[i];
    return text;
}

PairPlacement PlaceCriticalPlot(int screenHeight, int windowLeft, int windowTop, int windowHeight, int plotTop,
                                int plotHeight) {
    PairPlacement p{windowTop, plotTop, windowLeft};
    // d is half the screen height the pair leaves over. Screen 9000, window 4000 and plot 3000
    // give window top 1000 and plot top 5000. When d <= 0, both tops stay as passed.
    const int d = (screenHeight - (windowHeight + plotHeight)) / 2;
    if (d > 0) {
        p.windowTop = d;
        p.plotTop = d + windowHeight;
    }
    return p;
}

SavedGafeInput SaveGafeInput(const GAFE_Input& work) { return SavedGafeInput{work}; }

void RestoreGafeInput(GAFE_Input& work, const SavedGafeInput& saved) {
    // The saved record is copied whole, then its four gob sub-records are taken from the live
    // record, so gob edits made meanwhile survive.
    GAFE_Input restored = saved.fields;
    restored.ActiveGob = work.ActiveGob;
    restored.SideGob1 = work.SideGob1;
    restored.SideGob2 = work.SideGob2;
    restored.LeftPillars = work.LeftPillars;
    work = restored;
}

}  // namespace kesp
