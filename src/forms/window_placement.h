// Where a window opens: centred on its owner or on the screen, and inside the screen's available
// area (the screen less its panels). All rectangles are a window's outer frame, title bar
// included, in screen pixels.
#pragma once

namespace kesp {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Bottom() const { return top + height; }  // one past the last row
};

struct WindowSpot {
    int left = 0;
    int top = 0;
    friend bool operator==(const WindowSpot&, const WindowSpot&) = default;
};

// Moves a frame of the given size at (left, top) the least distance that puts it inside `area`;
// a frame wider or taller than the area keeps the area's left or top edge, so its title bar and
// the start of its menu stay on the screen.
WindowSpot InsideArea(const ScreenRect& area, int left, int top, int width, int height);

// A frame of the given size centred on `anchor` (the owner's frame, or the area itself for a
// window centred on the screen), then moved inside `area`.
WindowSpot CentredInside(const ScreenRect& area, const ScreenRect& anchor, int width, int height);

// The results window and the critical-interburden plot below it: stacked and centred vertically
// on the area when the pair fits (`PlaceCriticalPlot`); otherwise the window goes to the area's
// top and the plot as far down below it as the area allows. The plot's left edge is the
// window's; both stay inside the area.
struct PairSpots {
    WindowSpot window;
    WindowSpot plot;
};
PairSpots StackInside(const ScreenRect& area, const ScreenRect& window, const ScreenRect& plot);

}  // namespace kesp
