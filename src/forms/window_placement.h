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

// What a window manager's frame adds around a window's client area, in pixels.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// The most a frame adds on each side: a title bar above, a border elsewhere. A frame read with
// more is one the window manager has not finished.
inline constexpr int MaxTitleBarHeight = 96;
inline constexpr int MaxFrameBorder = 48;

// A window's frame is read from the window system, which learns it some time after the window is
// shown: before that the frame read is the client area itself, and while the window manager is
// making the frame it may be an odd rectangle (not around the client area, or with a margin no
// frame has). Whether `frame` is a finished frame around `client`:
bool KnownFrame(const ScreenRect& client, const ScreenRect& frame);
// The margins to count for a window: those of its frame when known, else those of `like` (another
// framed window of the program; null when there is none), else a title bar of the usual height.
inline constexpr int AssumedTitleBarHeight = 32;
FrameMargins CountedMargins(const ScreenRect& client, const ScreenRect& frame, const FrameMargins& like);
ScreenRect AddMargins(const ScreenRect& client, const FrameMargins& m);

// The client area's top-left for a frame placed at `frame`. A window is moved by its client area:
// where the window manager has not framed it yet, a move of the frame is taken for a move of the
// client area, or shifted by margins that are not the frame's. The client area is kept below the
// area's top by at least the counted title bar, so that the window's title bar stays on the
// screen whatever frame was read.
WindowSpot ClientSpot(const ScreenRect& area, const WindowSpot& frame, const FrameMargins& m);

// When the results window and its plot are placed: at once, from the frames as they are read
// then; again once both frames are known (the window manager frames a window some time after it
// is shown, the plot always after it was first placed); and again on the first move or resize the
// window manager makes after that, which may put a window it has just framed where it likes.
// Moves after that are the user's, and so are moves once `Settle` has been called.
enum class PairEvent {
    FramesRead,   // the frames were read again, nothing having moved
    WindowMoved,  // a window of the pair was moved or resized, other than by the placement
};
class PairPlacementSchedule {
public:
    // The pair was placed; `framesKnown` when both frames were known (KnownFrame).
    void Placed(bool framesKnown);
    // Whether to place the pair again on `event`, the frames being known or not.
    bool PlaceAgainOn(PairEvent event, bool framesKnown) const;
    // No more placements: the window manager has had its time.
    void Settle() { stage_ = Stage::Settled; }
    bool Waiting() const { return stage_ != Stage::Settled; }
    bool AwaitsFrames() const { return stage_ == Stage::WaitingForFrames; }

private:
    enum class Stage { Settled, WaitingForFrames, WaitingForManager };
    Stage stage_ = Stage::Settled;
};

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
