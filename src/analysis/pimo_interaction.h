// The multiple-seam interaction model. From the total vertical stress on the active seam's
// pillars, the previous seam's stress included, it predicts the critical interburden above which
// a major interaction is unlikely, without and with a pattern of supplemental roof support, and
// judges the project's interburden against each pair (GREEN, YELLOW, RED). The room-and-pillar
// side also derives a suggested stability factor from the depth, the panel width and the barrier
// pillars, and tests the narrow-panel alternative.
//
// The model works in feet and thousands of psi whatever the project's unit system.
#pragma once

#include <cstdint>

#include "analysis/pimo_results.h"
#include "core/records.h"
#include "engines/pillar_model.h"

namespace kesp {

class TORVA_Engine;
class GAFE_Engine;

// Interburden judged against one pair of critical interburdens. None only when a value is not a
// number; for every finite input exactly one of the other three holds.
enum class PimoCondition { None, Green, Yellow, Red };

// Supplemental roof support term of the estimates.
enum class RoofSupport : int { Without = 0, With = 1 };

// One critical-interburden estimate: both regression forms, the one chosen (the larger below
// 60 ft, the linear one from 60 ft on) and the allowable total vertical stress (psi) of the
// chosen form at the interburden `ib`.
struct CibEstimate {
    float Linear = 0;
    float Exponential = 0;
    float Chosen = 0;
    bool ExponentialChosen = false;
    float Allowable = 0;
};

// s: stress in ksi; U: 1 when the active seam lies under the previous one; R: 1 for a remnant
// pillar layout; L: ln(TULK - 20); ib: interburden in ft. Raises the invalid-argument error when
// the exponential form is chosen and ib is not above 0 (its allowable stress needs ln ib).
CibEstimate PIMO_EstimateCIB(float s, std::int16_t U, RoofSupport k, std::int16_t R, float L, float ib);

PimoCondition PIMO_Condition(float cibWithout, float cibWith, float ib);

// Smallest barrier-pillar stability factor of the run (10000 when none is taken): side gobs
// from loading code c 3, both phases (the retreat phase only with an active gob), both sides at c 4.
float PIMO_SmallestBarrierSF(const PhaseSideTable& barrierSF, int c, double activeGobExtent);
// Suggested multiple-seam stability factor from the depth H and panel width W (ft).
float PIMO_SuggestedSF(float H, float W, float Bmin);
// The narrow-panel alternative: a retreat factor between 1.3 and 1.5, sound barriers (above 2),
// a panel no wider than 425 ft.
bool PIMO_NarrowPanel(double retreatSF, float Bmin, float W);

// Everything the model derives for one page.
struct PIMO_Interaction {
    bool Torva = true;
    std::int16_t U = 0;  // Vertical
    std::int16_t R = 0;  // PrevMining
    float IB = 0;        // interburden, ft
    float L = 0;         // ln(TULK - 20)
    int c = 1;           // TORVA loading code (LoadingCondition + 1); 1 on the GAFE page
    // A retreat stage was computed in this run (TORVA, loading code 2 or more). Without one the
    // second pair is judged on the development stress, so that it never reports a stress of 0.
    bool RetreatComputed = false;
    float Fpa = 1;
    float sDev = 0;  // ksi, arch factor applied
    float s2 = 0;    // ksi: retreat stress, or the development stress (see above)
    PimoCondition DevCondition = PimoCondition::None;
    PimoCondition SecondCondition = PimoCondition::None;

    // TORVA suggested-factor section.
    float H = 0;  // depth of cover, ft
    float W = 0;  // panel width, ft
    float Bmin = 10000;
    float S = 1.5f;
    float SFd = 0;
    float SFr = 0;
    bool LowFactor = false;
    bool NarrowPanel = false;

    // Warning quantities (ft, psi).
    float RemnantWidth = 0;
    float LowerSeamHeight = 0;
    float T = 0;  // total vertical stress of the second pair, psi
    float TULK = 0;
};

// The model of a room-and-pillar page: fills `cib` (DevCIB, SecondCIB and the allowable
// stresses; SecondCIBShown is the page's) and returns the derived values. The working records
// are in the project's unit system, the engine holds the run's results.
PIMO_Interaction TORVA_InteractionModel(const Project& project, const TORVA_Engine& engine,
                                        PIMO_CriticalInterburden& cib);
// The same for a gate-road page. The gate-road multiple-seam run computes the development loading
// only, so the second pair is the development pair.
PIMO_Interaction GAFE_InteractionModel(const Project& project, const GAFE_Engine& engine,
                                       PIMO_CriticalInterburden& cib);

}  // namespace kesp
