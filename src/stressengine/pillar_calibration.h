// The strength of each pillar of the section matched to the pillar model's.
//
// The strip law gives a coal cell at x from the nearest opening of its row the strength
// (1 - e) S1 (0.64 + 2.16 x / h): averaged over a run of coal l long that is (1 - e) S1
// (0.64 + 0.54 l / h), the strength of a strip, whatever the pillar's width across the section.
// The pillar model gives a pillar w wide and l long S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)),
// w the smaller and l the larger dimension of its plan between angled crosscuts, which is less;
// S1 is the row's coal strength. So each pillar of a row whose pillar
// width is known keeps the strip law's shape (weak at its ribs, strong in its core) scaled by one
// factor: its cells' average strength becomes (1 - e) times the pillar model's. The factor is
// found once per pillar, when the section is built, not in the solves.
#pragma once

#include <vector>

#include "stressengine/pillar_strength.h"
#include "stressengine/section_model.h"

namespace kesp::stress {

// A run of pillar coal cells of a row with an opening or gob cell on either side (a run at an end
// of its row, or one that holds unmined coal, is solid coal): 0-based first and last cell, left to
// right.
struct PillarRun {
    std::size_t first = 0, last = 0;
};
std::vector<PillarRun> FindPillarRuns(const std::vector<CellMaterial>& cells);

// The pillars of the rows with a pillar width: runs of pillar coal cells with an opening or gob
// cell on either side (a run at an end of its row, or one that holds unmined coal, is solid coal
// and keeps the strip law). Row order, left to right; w, l, target and factor not yet set.
std::vector<PillarSpan> FindPillarSpans(const SeamSection& section);

// The pillar model's plan dimensions (w the smaller, l the larger) of a pillar of the row: the
// row's pillar width across the section between crosscuts of the row's angle, width and spacing.
// Without a crosscut spacing the pillar is lengthInSection ft long between square crosscuts: the
// smaller and the larger of the width and that length. A Min of 0 or less: the crosscuts leave
// the pillar no length.
StrengthDims PillarPlan(const SeamRow& row, double lengthInSection);

// Finds every pillar of the section (FindPillarSpans) with its w, l, target average strength and
// factor, and stores them in section.pillars.
void CalibratePillars(SeamSection& section);

}  // namespace kesp::stress
