#include "forms/window_placement.h"

#include <algorithm>

#include "forms/results_logic.h"

namespace kesp {

namespace {
int IntoRange(int start, int size, int areaStart, int areaSize) {
    if (size >= areaSize) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaSize - size);
}
}  // namespace

WindowSpot InsideArea(const ScreenRect& area, int left, int top, int width, int height) {
    return {IntoRange(left, width, area.left, area.width), IntoRange(top, height, area.top, area.height)};
}

WindowSpot CentredInside(const ScreenRect& area, const ScreenRect& anchor, int width, int height) {
    const int left = anchor.left + (anchor.width - width) / 2;
    const int top = anchor.top + (anchor.height - height) / 2;
    return InsideArea(area, left, top, width, height);
}

PairSpots StackInside(const ScreenRect& area, const ScreenRect& window, const ScreenRect& plot) {
    // The pair's rule counts from the top of the area.
    const PairPlacement p = PlaceCriticalPlot(area.height, window.left, window.top - area.top, window.height,
                                              plot.top - area.top, plot.height);
    int windowTop = p.windowTop + area.top;
    int plotTop = p.plotTop + area.top;
    if ((area.height - (window.height + plot.height)) / 2 <= 0) {
        // No room for both: the plot covers as little of the window as the area allows.
        windowTop = area.top;
        plotTop = std::max(area.top, std::min(windowTop + window.height, area.Bottom() - plot.height));
    }
    const WindowSpot w = InsideArea(area, p.plotLeft, windowTop, window.width, window.height);
    const WindowSpot q = InsideArea(area, w.left, plotTop, plot.width, plot.height);
    return {w, q};
}

}  // namespace kesp
