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
    int Right() const { return left + width; }   // one past the last column
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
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

// The results window and the critical-interburden plot never overlap. The plot goes below the
// window, the pair stacked and centred vertically (`PlaceCriticalPlot`) with the plot's left edge
// at the window's, when both fit one above the other; else beside it, the pair centred
// horizontally; else the plot is drawn smaller, below or beside the window, whichever lets it keep
// more of its size. Only on a screen too small for a plot at `MinPlotScale` does the plot cover
// the window's lower part. Both frames stay inside the area.
inline constexpr double MinPlotScale = 0.4;

// A window whose drawing can be scaled: its frame at full size and the part of the frame that
// keeps its size (the window frame, a menu bar, margins).
struct ScalableFrame {
    int width = 0;
    int height = 0;
    int fixedWidth = 0;
    int fixedHeight = 0;
};

// A length of the plot's drawing at `scale`, in whole pixels.
int ScaledLength(int length, double scale);

enum class PlotSide { Below, Beside };

struct PlotPlacement {
    WindowSpot window;  // the results window's frame
    ScreenRect plot;    // the plot's frame, at its scaled size
    double scale = 1;   // the plot's drawing scale, at most 1
    PlotSide side = PlotSide::Below;
};
PlotPlacement PlaceWithPlot(const ScreenRect& area, const ScreenRect& window, const ScalableFrame& plot);

}  // namespace kesp
