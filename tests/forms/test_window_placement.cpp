// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/window_placement.h"

using namespace kesp;

namespace {

// A 1366 x 768 screen with a 32-pixel panel at the top; a 1024 x 600 netbook screen with one
// at the bottom.
constexpr ScreenRect Laptop{0, 32, 1366, 736};
constexpr ScreenRect Small{0, 0, 1024, 568};

struct CentreCase {
    const char* name;
    ScreenRect area;
    ScreenRect anchor;
    int width, height;
    WindowSpot spot;
};

TEST(CentredInside, CentresOnTheAnchorAndStaysOnTheScreen) {
    const CentreCase cases[] = {
        {"centred on the screen", Laptop, Laptop, 500, 400, {433, 200}},
        {"centred on an owner in the middle", Laptop, {300, 200, 700, 500}, 400, 300, {450, 300}},
        {"owner at the bottom-right edge", Laptop, {900, 500, 466, 268}, 600, 450, {766, 318}},
        {"owner half off the left and top", Laptop, {-300, -100, 500, 300}, 400, 300, {0, 32}},
        {"taller than a small screen", Small, Small, 700, 640, {162, 0}},
        {"wider and taller than the screen", Small, Small, 1200, 700, {0, 0}},
        {"exactly the area", Small, Small, 1024, 568, {0, 0}},
        {"second screen on the right", {1366, 0, 1920, 1050}, {1366, 0, 1920, 1050}, 920, 650, {1866, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredInside(c.area, c.anchor, c.width, c.height), c.spot) << c.name;
}

// The results window's frame as the desktop's fonts make it, and the plot's: its drawing (641 x
// 140 for one bar, 641 x 265 for two) plus a frame, margins and a menu bar that keep their size.
constexpr ScreenRect ResultsSmall{300, 150, 673, 467};
constexpr ScreenRect ResultsLarge{300, 150, 740, 520};
constexpr ScalableFrame OneBar{661, 210, 20, 70};
constexpr ScalableFrame TwoBars{661, 335, 20, 70};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const ScreenRect& area, const ScreenRect& r) {
    return r.left >= area.left && r.top >= area.top && r.Right() <= area.Right() && r.Bottom() <= area.Bottom();
}

struct PlotCase {
    const char* name;
    ScreenRect area;
    ScreenRect window;
    ScalableFrame plot;
    PlotSide side;
    WindowSpot windowSpot;
    ScreenRect plotFrame;
};

TEST(PlaceWithPlot, StacksSetsBesideOrShrinksThePlot) {
    const PlotCase cases[] = {
        {"full HD: stacked and centred, the plot's left edge at the window's", {0, 0, 1920, 1040},
         ResultsSmall, TwoBars, PlotSide::Below, {300, 119}, {300, 586, 661, 335}},
        {"a panel at the top shifts the pair down", {0, 32, 1366, 736}, ResultsSmall, OneBar,
         PlotSide::Below, {300, 61}, {300, 528, 661, 210}},
        {"window off the right edge is pulled in, the plot follows", {0, 0, 1920, 1040},
         {1500, 300, 673, 467}, TwoBars, PlotSide::Below, {1247, 119}, {1247, 586, 661, 335}},
        {"1280 x 800: beside the window, a little smaller", {0, 0, 1280, 760}, ResultsSmall, TwoBars,
         PlotSide::Beside, {0, 150}, {673, 150, 607, 312}},
        {"1024 x 768: below the window at three quarters, filling the height", {0, 32, 1024, 736},
         ResultsSmall, TwoBars, PlotSide::Below, {300, 32}, {300, 499, 501, 269}},
        {"exactly the room below: stacked from the top", {0, 0, 1024, 802}, ResultsSmall, TwoBars,
         PlotSide::Below, {300, 0}, {300, 467, 661, 335}},
    };
    for (const auto& c : cases) {
        const PlotPlacement p = PlaceWithPlot(c.area, c.window, c.plot);
        EXPECT_EQ(p.side, c.side) << c.name;
        EXPECT_EQ(p.window, c.windowSpot) << c.name;
        EXPECT_EQ(p.plot, c.plotFrame) << c.name;
    }
}

// On every screen from 1024 x 768 up, with the panel at the top or at the bottom, the plot (one
// or two bars) lies beside or below the results window, never over it, both inside the screen,
// and at full size whenever one of the two ways has room for that.
TEST(PlaceWithPlot, NeverCoversTheResultsWindowFrom1024x768Up) {
    struct Screen {
        int width, height;
    };
    const Screen screens[] = {{1024, 768}, {1280, 800}, {1280, 900}, {1920, 1080}};
    for (const Screen& s : screens)
        for (const int panel : {0, 40, -40})  // none, at the top, at the bottom
            for (const ScreenRect& window : {ResultsSmall, ResultsLarge})
                for (const ScalableFrame& plot : {OneBar, TwoBars}) {
                    const ScreenRect area{0, panel > 0 ? panel : 0, s.width, s.height - (panel > 0 ? panel : -panel)};
                    const PlotPlacement p = PlaceWithPlot(area, window, plot);
                    const ScreenRect placed{p.window.left, p.window.top, window.width, window.height};
                    const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height) + " panel " +
                                             std::to_string(panel) + ", window " + std::to_string(window.width) +
                                             "x" + std::to_string(window.height) + ", plot " +
                                             std::to_string(plot.height);
                    EXPECT_FALSE(Overlap(placed, p.plot)) << name;
                    EXPECT_TRUE(Inside(area, placed)) << name;
                    EXPECT_TRUE(Inside(area, p.plot)) << name;
                    EXPECT_GE(p.scale, MinPlotScale) << name;
                    const bool roomBelow = window.height + plot.height <= area.height;
                    const bool roomBeside = window.width + plot.width <= area.width;
                    if (roomBelow || roomBeside) {
                        EXPECT_EQ(p.scale, 1) << name;
                        EXPECT_EQ(p.plot.width, plot.width) << name;
                        EXPECT_EQ(p.plot.height, plot.height) << name;
                    }
                    if (roomBelow) {
                        EXPECT_EQ(p.side, PlotSide::Below) << name;
                        EXPECT_EQ(p.plot.left, p.window.left) << name;
                        EXPECT_EQ(p.plot.top, p.window.top + window.height) << name;
                    }
                }
}

// A results window's client area and the frames the window system may report for it while the
// window manager frames it: none yet, one being made, one from another place, and the finished
// one (a 20-pixel title bar and 1-pixel borders). The main window's finished frame is the like.
constexpr ScreenRect Client{300, 150, 712, 470};
constexpr FrameMargins Openbox{1, 20, 1, 1};
constexpr FrameMargins Thick{4, 30, 4, 4};

TEST(CountedMargins, CountsOnlyAFinishedFrameAroundTheWindow) {
    struct Case { const char* name; ScreenRect frame; FrameMargins like; bool known; FrameMargins counted; };
    const Case cases[] = {
        {"finished frame", {299, 130, 714, 491}, Thick, true, Openbox},
        {"a thicker finished frame", {296, 120, 720, 504}, Openbox, true, Thick},
        {"not framed yet: the client area itself", Client, Openbox, false, Openbox},
        {"not framed, nothing framed to go by: a usual title bar", Client, {}, false, {0, AssumedTitleBarHeight, 0, 0}},
        {"a frame being made, 448 pixels above", {299, -298, 714, 919}, Openbox, false, Openbox},
        {"a frame from where the window was before", {99, -20, 714, 491}, Openbox, false, Openbox},
        {"a frame smaller than the window", {310, 160, 700, 450}, Openbox, false, Openbox},
        {"borders without a title bar", {299, 150, 714, 471}, Openbox, false, Openbox},
        {"a border wider than any frame's", {200, 130, 912, 491}, Openbox, false, Openbox},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KnownFrame(Client, c.frame), c.known) << c.name;
        EXPECT_EQ(CountedMargins(Client, c.frame, c.like), c.counted) << c.name;
    }
}

// Whatever frame is read for the results window while the plot opens (the plot's not framed yet),
// the pair is placed with the client areas where the finished frames then lie inside the screen:
// the results window's title bar never above the screen's top, its frame never below its bottom.
TEST(CountedMargins, TheResultsWindowsTopStaysOnTheScreenWhateverFrameIsRead) {
    struct Read { const char* name; ScreenRect frame; FrameMargins like; };
    const Read reads[] = {
        {"finished", AddMargins(Client, Openbox), Openbox},
        {"not framed yet", Client, Openbox},
        {"not framed, nothing framed to go by", Client, {}},
        {"a frame being made, 448 pixels above", {299, -298, 714, 919}, Openbox},
        {"a frame from another place", {99, -20, 714, 491}, Openbox},
    };
    struct Screen { const char* name; ScreenRect area; };
    const Screen screens[] = {{"1024 x 768", {0, 0, 1024, 768}}, {"1280 x 800", {0, 0, 1280, 800}},
                              {"1024 x 768, panel at the top", {0, 32, 1024, 736}}};
    const ScalableFrame plot{661, 335, 20, 70};
    for (const Screen& s : screens)
        for (const Read& r : reads) {
            const FrameMargins m = CountedMargins(Client, r.frame, r.like);
            const PlotPlacement p = PlaceWithPlot(s.area, AddMargins(Client, m), plot);
            const WindowSpot client = ClientSpot(s.area, p.window, m);
            const ScreenRect real = AddMargins({client.left, client.top, Client.width, Client.height}, Openbox);
            EXPECT_GE(real.top, s.area.top) << s.name << ", " << r.name;
            EXPECT_LE(real.Bottom(), s.area.Bottom()) << s.name << ", " << r.name;
            EXPECT_GE(real.left, s.area.left) << s.name << ", " << r.name;
        }
}

TEST(ClientSpot, PutsTheClientAreaInsideItsFrameAndTheTitleBarOnTheScreen) {
    constexpr ScreenRect area{0, 32, 1024, 736};
    EXPECT_EQ(ClientSpot(area, {100, 40}, Openbox), (WindowSpot{101, 60}));
    EXPECT_EQ(ClientSpot(area, {100, 0}, Openbox), (WindowSpot{101, 52})) << "a frame above the area";
    EXPECT_EQ(ClientSpot(area, {100, 40}, {}), (WindowSpot{100, 40}));
}

// The pair is placed at once, again when both frames are known, again on the first move the
// window manager makes after that, and then no more.
TEST(PairPlacementSchedule, FollowsTheWindowManagerUntilItHasFramedAndMovedThePair) {
    enum Op { Place, Ask, Settle };
    struct Step { Op op; PairEvent event; bool known; bool placeAgain; };
    struct Case { const char* name; std::vector<Step> steps; };
    const PairEvent read = PairEvent::FramesRead, moved = PairEvent::WindowMoved;
    const Case cases[] = {
        {"frames late, then the manager moves a window",
         {{Place, read, false, false}, {Ask, read, false, false}, {Ask, moved, false, false},
          {Ask, read, true, true}, {Place, read, true, false}, {Ask, read, true, false},
          {Ask, moved, true, true}, {Place, read, true, false}, {Ask, moved, true, false}}},
        {"frames known at once: only the manager's first move",
         {{Place, read, true, false}, {Ask, read, true, false}, {Ask, moved, true, true},
          {Place, read, true, false}, {Ask, moved, true, false}}},
        {"a move before the frames are known waits for them",
         {{Place, read, false, false}, {Ask, moved, false, false}, {Ask, moved, true, true}}},
        {"settled: later moves are the user's",
         {{Place, read, false, false}, {Settle, read, false, false}, {Ask, read, true, false},
          {Ask, moved, true, false}}},
        {"nothing placed yet", {{Ask, moved, true, false}, {Ask, read, true, false}}},
    };
    for (const Case& c : cases) {
        PairPlacementSchedule s;
        int i = 0;
        for (const Step& step : c.steps) {
            ++i;
            switch (step.op) {
                case Place: s.Placed(step.known); break;
                case Settle: s.Settle(); break;
                case Ask: EXPECT_EQ(s.PlaceAgainOn(step.event, step.known), step.placeAgain) << c.name << ", step " << i; break;
            }
        }
    }
}

}  // namespace
