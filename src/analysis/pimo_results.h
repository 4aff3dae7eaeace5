// What a multiple-seam run leaves behind for the pages, the critical-interburden plot and the
// sweeps: the two average stresses read from the stress engine, and the critical interburdens of
// the interaction model. The run controller owns one of each; every multiple-seam run overwrites
// them.
#pragma once

#include <array>
#include <cstdint>

namespace kesp {

// The stresses of one stress-engine run (psi), read from its `.pm1` file.
struct PIMO_StressResults {
    float avgSingleSeamStress = 0;  // average single-seam stress of the critical pillar; shown only
    float avgMultiSeamStress = 0;   // the stress the previous seam adds to the active seam's pillars
    float peakMultiSeamStress = 0;  // the critical pillar's multiple-seam peak: read, not used
    bool operator==(const PIMO_StressResults&) const = default;
};

// Critical interburdens (ft) and allowable total vertical stresses (psi) of the interaction
// model; index 0 without, 1 with a pattern of supplemental roof support.
struct PIMO_CriticalInterburden {
    std::array<float, 2> DevCIB{};
    std::array<float, 2> SecondCIB{};
    // True when the last page printed the second pair (a TORVA page with a retreat stage).
    bool SecondCIBShown = false;
    std::array<float, 2> DevAllowableStress{};
    std::array<float, 2> SecondAllowableStress{};
    bool operator==(const PIMO_CriticalInterburden&) const = default;
};

}  // namespace kesp
