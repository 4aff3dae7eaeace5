// What the critical-interburden plot draws, without a widget: for the development case (and the
// retreat case when the multiple-seam page showed it) a bar of three zones whose boundaries are
// the two critical interburdens, their labels, and where the actual interburden stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kesp {

struct MultiSeamRunState;
struct Project;

// The values the plot is drawn from, read once when it opens.
struct CritPlotInputs {
    std::array<float, 2> DevCIB{};     // ft: [0] without, [1] with supplemental roof support
    std::array<float, 2> SecondCIB{};  // ft, the retreat pair
    bool SecondCIBShown = false;
    std::int16_t MultiSeamRunUnits = 0;  // 1: the thresholds are shown in metres
    float Interburden = 0;               // the actual interburden, in the project's length unit
    std::int16_t Units = 0;              // the project's unit system, for the unit label
};

// The last run's critical interburdens and the interburden of the project type's record.
CritPlotInputs CritPlotInputsOf(const MultiSeamRunState& run, const Project& project);

// Drawing constants, in pixels of the plot.
namespace CritPlot {
inline constexpr int BarLeft = 50;
inline constexpr int ZoneWidth = 150;
inline constexpr int BarHeight = 50;
inline constexpr int DevelopmentTop = 50;
inline constexpr int RetreatTop = 180;
inline constexpr int Width = 641;
inline constexpr int HeightOneBar = 140;
inline constexpr int HeightTwoBars = 265;
}  // namespace CritPlot

// The marker's offset from the bar's left end (0 to 450 pixels) for the interburden `ib` on the
// scale through t0 (at 150) and t1 (at 300). A scale of no width (t0 = t1) puts an interburden
// equal to both in the middle, at 225, and one on either side at that end.
float CritMarkerOffset(float ib, float t0, float t1);

// One bar as drawn.
struct CritPlotBar {
    int top = 0;
    std::string t0Label, t1Label;  // "120 (ft)"
    float markerX = 0;             // the star's centre; its y is top + 25
    std::string caseLabel;         // "- Development", "- Retreat"
};

// The bars of the plot, the development bar first.
std::vector<CritPlotBar> CritPlotBars(const CritPlotInputs& in);

}  // namespace kesp
