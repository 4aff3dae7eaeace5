// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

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

struct PairCase {
    const char* name;
    ScreenRect area;
    ScreenRect window;  // the results window's frame
    ScreenRect plot;    // the plot's frame as it opened, centred on the window
    WindowSpot windowSpot, plotSpot;
};

TEST(StackInside, PutsThePlotBelowTheResultsWindowInsideTheScreen) {
    // Results window 673 x 437 with a 30-pixel title bar: 467 high; the plot 659 x 206 (one
    // bar) or 339 (two bars) plus the same title bar and a 22-pixel menu bar.
    const PairCase cases[] = {
        {"one bar on a full HD screen: stacked and centred, frames counted", {0, 0, 1920, 1050},
         {623, 300, 673, 467}, {630, 350, 659, 258}, {623, 162}, {623, 629}},
        {"panel at the top shifts the pair down", Laptop, {300, 150, 673, 467}, {307, 200, 659, 258},
         {300, 37}, {300, 504}},
        {"two bars on a laptop do not fit: plot at the bottom, window at the top", Laptop,
         {300, 150, 673, 467}, {307, 200, 659, 391}, {300, 32}, {300, 377}},
        {"window off the right edge is pulled in, the plot follows", {0, 0, 1920, 1050},
         {1500, 300, 673, 467}, {1507, 350, 659, 258}, {1247, 162}, {1247, 629}},
        {"plot taller than the screen keeps its title bar on it", Small, {100, 50, 673, 467},
         {107, 100, 659, 700}, {100, 0}, {100, 0}},
    };
    for (const auto& c : cases) {
        const PairSpots s = StackInside(c.area, c.window, c.plot);
        EXPECT_EQ(s.window, c.windowSpot) << c.name;
        EXPECT_EQ(s.plot, c.plotSpot) << c.name;
        // Whenever both fit, the plot starts where the window's frame ends.
        if (c.window.height + c.plot.height < c.area.height) {
            EXPECT_EQ(s.plot.top, s.window.top + c.window.height) << c.name;
        }
    }
}

}  // namespace
