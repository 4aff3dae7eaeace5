/*
 * Works out where windows open on the screen. IntoRange and InsideArea keep a frame inside the
 * available area, and CentredInside centres a frame on an anchor before doing the same.
 * CountedMargins and AddMargins turn a client area into a frame, using a like window's margins or
 * an assumed title bar when the frame read is not yet finished. PairPlacementSchedule steps
 * through the stages that decide when the results pair is placed again. PlaceWithPlot scores the
 * plot below and beside the window with ScaleToFit, picks the side and scale, then positions both
 * frames through InsideArea.
 */
#include "forms/window_placement.h"

#include <algorithm>

#include "forms/results_logic.h"

namespace kesp {

namespace {
// One axis of InsideArea. For start 900, size 300 and an area from 0 of size 1000, the result is
// clamp(900, 0, 700) = 700. The early return also keeps std::clamp from getting an upper bound
// below its lower one.
int IntoRange(int start, int size, int areaStart, int areaSize) {
    if (size >= areaSize) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaSize - size);
}
}  // namespace

WindowSpot InsideArea(const ScreenRect& area, int left, int top, int width, int height) {
    return {IntoRange(left, width, area.left, area.width), IntoRange(top, height, area.top, area.height)};
}

WindowSpot CentredInside(const ScreenRect& area, const ScreenRect& anchor, int width, int height) {
    // A window larger than its anchor gets a negative offset here. Integer division drops the odd
    // pixel, so InsideArea only has to pull back what crosses the area.
    const int left = anchor.left + (anchor.width - width) / 2;
    const int top = anchor.top + (anchor.height - height) / 2;
    return InsideArea(area, left, top, width, height);
}

bool KnownFrame(const ScreenRect& client, const ScreenRect& frame) {
    const int left = client.left - frame.left;
    const int top = client.top - frame.top;
    const int right = frame.Right() - client.Right();
    const int bottom = frame.Bottom() - client.Bottom();
    // The top margin must be strictly positive. A frame read before the window manager has framed
    // the window equals the client area, and that has a zero top.
    const auto border = [](int m) { return m >= 0 && m <= MaxFrameBorder; };
    // A window manager that draws no frame at all leaves nothing to wait for either; the margins
    // of a like window are counted then.
    return top > 0 && top <= MaxTitleBarHeight && border(left) && border(right) && border(bottom);
}

FrameMargins CountedMargins(const ScreenRect& client, const ScreenRect& frame, const FrameMargins& like) {
    // The fallback order is the frame's own margins, then `like`, then a bare title bar of
    // AssumedTitleBarHeight with no borders.
    if (!KnownFrame(client, frame)) return like.IsNull() ? FrameMargins{0, AssumedTitleBarHeight, 0, 0} : like;
    return {client.left - frame.left, client.top - frame.top, frame.Right() - client.Right(),
            frame.Bottom() - client.Bottom()};
}

ScreenRect AddMargins(const ScreenRect& client, const FrameMargins& m) {
    return {client.left - m.left, client.top - m.top, client.width + m.left + m.right,
            client.height + m.top + m.bottom};
}

WindowSpot ClientSpot(const ScreenRect& area, const WindowSpot& frame, const FrameMargins& m) {
    // Only the top is lifted. A frame at top -10 in an area starting at 0, with a top margin of
    // 32, gives a client top of 32.
    return {frame.left + m.left, std::max(frame.top, area.top) + m.top};
}

// After a placement with frames unknown, the stage stays at or moves to WaitingForFrames. Once
// they are known it moves to WaitingForManager, and the placement after that settles it, so there
// are at most three placements.
void PairPlacementSchedule::Placed(bool framesKnown) {
    switch (stage_) {
        case Stage::Settled:
        case Stage::WaitingForFrames:
            stage_ = framesKnown ? Stage::WaitingForManager : Stage::WaitingForFrames;
            break;
        case Stage::WaitingForManager: stage_ = Stage::Settled; break;
    }
}

// The final return is only reached for a stage value outside the enum.
bool PairPlacementSchedule::PlaceAgainOn(PairEvent event, bool framesKnown) const {
    switch (stage_) {
        case Stage::WaitingForFrames: return framesKnown;
        case Stage::WaitingForManager: return event == PairEvent::WindowMoved;
        case Stage::Settled: return false;
    }
    return false;
}

namespace {

// The largest scale, at most 1, at which the plot's frame fits a room of the given size.
double ScaleToFit(const ScalableFrame& plot, int roomWidth, int roomHeight) {
    // The max(1, …) avoids a division by zero for a frame that is all fixed part. A room smaller
    // than the fixed part gives a negative ratio, which PlaceWithPlot raises to MinPlotScale.
    const int contentWidth = std::max(1, plot.width - plot.fixedWidth);
    const int contentHeight = std::max(1, plot.height - plot.fixedHeight);
    const double across = static_cast<double>(roomWidth - plot.fixedWidth) / contentWidth;
    const double down = static_cast<double>(roomHeight - plot.fixedHeight) / contentHeight;
    return std::min({1.0, across, down});
}

ScreenRect ScaledFrame(const ScalableFrame& plot, double scale) {
    return {0, 0, plot.fixedWidth + ScaledLength(plot.width - plot.fixedWidth, scale),
            plot.fixedHeight + ScaledLength(plot.height - plot.fixedHeight, scale)};
}

}  // namespace

int ScaledLength(int length, double scale) {
    // The epsilon keeps a product such as 299.9999… from truncating to 299 when the scale was
    // derived so that exactly 300 fits.
    if (scale >= 1) return length;
    // The room a scale was computed from must hold the scaled length, rounding errors aside.
    return static_cast<int>(length * scale + 1e-9);
}

PlotPlacement PlaceWithPlot(const ScreenRect& area, const ScreenRect& window, const ScalableFrame& plot) {
    // Take an area of 1920×1040, a window of 800×600 and a plot of 1000×800 with a fixed part of
    // 20×60. Below gives min(1.94, 0.51) = 0.51, and beside gives min(1.12, 1.32, 1) = 1, so the
    // plot goes beside at full size. A tie goes below.
    const double below = ScaleToFit(plot, area.width, area.height - window.height);
    const double beside = ScaleToFit(plot, area.width - window.width, area.height);
    PlotPlacement p;
    p.side = below >= beside ? PlotSide::Below : PlotSide::Beside;
    p.scale = std::max(MinPlotScale, std::max(below, beside));  // ScaleToFit gives at most 1
    p.plot = ScaledFrame(plot, p.scale);
    const int plotWidth = p.plot.width;
    const int plotHeight = p.plot.height;
    if (p.side == PlotSide::Below) {
        // The pair's rule, counted from the top of the area: stacked and centred when there is
        // room to spare, else from the area's top.
        const PairPlacement pair = PlaceCriticalPlot(area.height, window.left, 0, window.height, 0, plotHeight);
        // The window's left comes from pair.plotLeft, the two sharing a left edge. The pair's tops
        // are counted from 0, so area.top is added back.
        p.window = InsideArea(area, pair.plotLeft, area.top + pair.windowTop, window.width, window.height);
        const bool fits = window.height + plotHeight <= area.height;
        // When the pair cannot be stacked, the plot is pinned to the area's bottom and may cover
        // the window's lower part.
        const int plotTop = fits ? p.window.top + window.height : area.Bottom() - plotHeight;
        const WindowSpot q = InsideArea(area, p.window.left, plotTop, plotWidth, plotHeight);
        p.plot.left = q.left;
        p.plot.top = q.top;
    } else {
        // A pair wider than the area gives a left edge left of the area; InsideArea moves it back.
        const int pairLeft = area.left + (area.width - (window.width + plotWidth)) / 2;
        p.window = InsideArea(area, pairLeft, window.top, window.width, window.height);
        // The plot starts at the window's right edge. When that would cross the area, InsideArea
        // pulls the plot back over the window.
        const WindowSpot q = InsideArea(area, p.window.left + window.width, p.window.top, plotWidth, plotHeight);
        p.plot.left = q.left;
        p.plot.top = q.top;
    }
    return p;
}

}  // namespace kesp
