// The strength of each pillar of the section matched to the pillar model's.
//
// The strip law gives a coal cell at x from the nearest opening of its row the strength
// (1 - e) S1 (0.64 + 2.16 x / h): averaged over a run of coal l long that is (1 - e) S1
// (0.64 + 0.54 l / h), the strength of a strip, whatever the pillar's width across the section.
// The pillar model gives a pillar w wide and l long S1 (0.64 + 0.54 w / h - 0.18 w^2 / (l h)),
// w the smaller and l the larger dimension, which is less. So each pillar of a row whose pillar
// width is known keeps the strip law's shape (weak at its ribs, strong in its core) scaled by one
// factor: its cells' average strength becomes (1 - e) times the pillar model's. The factor is
// found once per pillar, when the section is built, not in the solves.
#pragma once

#include <vector>

#include "stressengine/section_model.h"

namespace kesp::stress {

// The pillars of the rows with a pillar width: runs of pillar coal cells with an opening or gob
// cell on either side (a run at an end of its row, or one that holds unmined coal, is solid coal
// and keeps the strip law). Row order, left to right; w, l, target and factor not yet set.
std::vector<PillarSpan> FindPillarSpans(const SeamSection& section);

// Finds every pillar of the section (FindPillarSpans) with its w, l, target average strength and
// factor, and stores them in section.pillars.
void CalibratePillars(SeamSection& section);

}  // namespace kesp::stress
