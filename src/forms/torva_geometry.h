// The quantities the room-and-pillar dialog derives from its Development and Defaults tabs
// (extraction ratio, automatic pillar-system breadth and pressure arch factor) and the rules
// that keep the per-pillar boxes filled, each as a step on the plain form.
#pragma once

#include <cstdint>
#include <string>

#include "forms/torva_form.h"

namespace kesp {

// Boxes whose change runs a rule.
enum class TorvaBox {
    EntryHeight,
    DepthCover,
    XcutAngle,
    EntryWidth,
    XcutSpacing,
    EntryCenters,
    AdvXcutSpacing,
    AdvXcutAngles,
};

// The three equal-value check boxes.
enum class TorvaEqualBox { Centers, Spacing, Angles };

// Automatic breadth of the pillar system for depth of cover H, in the project's length unit.
std::int32_t CalcAMZ(double depth, std::int16_t units);

// Automatic pressure arch factor from the Development tab: 0.28 to 1, two decimals. The
// depth and width thresholds (25 and 80) are feet in either unit system.
float CalcArch(const TorvaForm& f, std::int16_t units);

// Average extraction ratio in percent as the ratio box shows it ("##0.0"), or "" when the
// panel width, the breadth, a crosscut spacing or a crosscut angle is 0.
std::string ExtractionRatioText(const TorvaForm& f);

// Entry-count fill: for each per-pillar array whose first box is not 0, boxes 2..n-1 holding 0
// receive the first box's text.
void FillPillarBoxes(TorvaForm& f, int entries);

// With advanced geometry ticked, shown angle boxes holding 0 get "90" and spacing boxes
// holding 0 the uniform crosscut spacing.
void FillAdvancedBoxes(TorvaForm& f);

// Copies box 1 of the array of an equal-value box into boxes 2..n-1.
void CopyEqualValues(TorvaForm& f, TorvaEqualBox which);

// An equal-value box was ticked: the copy, and the changes of the boxes it writes (not while
// loading): the extraction ratio and, for the entry spacing, the automatic arch factor.
void TorvaEqualTicked(TorvaForm& f, TorvaEqualBox which, bool loading, std::int16_t units);

// While automatic: the breadth box := CalcAMZ of the depth, the arch box := CalcArch.
void RefreshBreadth(TorvaForm& f, std::int16_t units);
void RefreshArch(TorvaForm& f, std::int16_t units);

// Row A / row B are unticked when their barrier width is 0.
void ApplyRowBarriers(TorvaForm& f);

// Event rules (the dialog calls these only when it is not loading, unless said otherwise).
// A box's text changed (k: the pillar of a per-pillar box).
void TorvaBoxChanged(TorvaForm& f, TorvaBox box, int k, std::int16_t units);
// An entry of the number-of-entries list was chosen; while loading only the fill runs.
void TorvaEntriesChosen(TorvaForm& f, const std::string& itemText, bool loading, std::int16_t units);
// Advanced geometry clicked (runs while loading too).
void TorvaAdvancedClicked(TorvaForm& f);
// Automatic breadth / arch factor clicked (run while loading too).
void TorvaAutoBreadthClicked(TorvaForm& f, std::int16_t units);
void TorvaAutoArchClicked(TorvaForm& f, std::int16_t units);

// What the dialog's load step leaves in the form after the records are loaded: the pillar fill,
// the extraction ratio, the advanced fill, the automatic arch factor and breadth and the rows
// of side-gob pillars whose barrier is 0.
void TorvaLoadStep(TorvaForm& f, std::int16_t units);

}  // namespace kesp
