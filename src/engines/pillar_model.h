// Model state shared by the two pillar-stability engines: the per-row pillar block, the
// phase-indexed load tables, the multiple-seam stresses and the progress-box interface.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "core/records.h"

namespace kesp {

constexpr std::int16_t PhaseDevelopment = 1;
constexpr std::int16_t PhaseRetreat = 2;
constexpr int MaxRows = 10;

// A (phase, side) table: phase 1..2, side 3..4 (3 = first side gob, 4 = second side gob).
struct PhaseSideTable {
    std::array<double, 4> v{};
    double& operator()(int phase, int side) {
        assert(phase >= 1 && phase <= 2 && side >= 3 && side <= 4);
        return v[static_cast<std::size_t>((phase - 1) * 2 + (side - 3))];
    }
    double operator()(int phase, int side) const {
        assert(phase >= 1 && phase <= 2 && side >= 3 && side <= 4);
        return v[static_cast<std::size_t>((phase - 1) * 2 + (side - 3))];
    }
    void Clear() { v.fill(0.0); }
    bool operator==(const PhaseSideTable&) const = default;
};

// A (phase, stage) table: phase 1..2, stage 1..4.
struct PhaseStageTable {
    std::array<double, 8> v{};
    double& operator()(int phase, int stage) {
        assert(phase >= 1 && phase <= 2 && stage >= 1 && stage <= 4);
        return v[static_cast<std::size_t>((phase - 1) * 4 + (stage - 1))];
    }
    double operator()(int phase, int stage) const {
        assert(phase >= 1 && phase <= 2 && stage >= 1 && stage <= 4);
        return v[static_cast<std::size_t>((phase - 1) * 4 + (stage - 1))];
    }
    void Clear() { v.fill(0.0); }
    bool operator==(const PhaseStageTable&) const = default;
};

// The per-row block both engines compute on. Row arrays are 1-based (element 0 unused);
// the per-side arrays are [1] first side gob, [2] second side gob.
struct PillarModel {
    double Height = 0;                     // entry (seam) height h
    double Depth = 0;                      // depth of cover H
    Arr1<double, MaxRows> PillarXcutSpacing{};
    Arr1<double, MaxRows> PillarXcutAngle{};   // radians
    Arr1<double, MaxRows> PillarRibLength{};   // crosscut spacing minus entry width
    Arr1<double, 2> SideRibLength{};       // [rib length of the last row, of row 1]
    Arr1<double, 2> SideXcutSpacing{};     // [spacing of the last row, of row 1]
    Arr1<double, 2> BarrierWidths{};
    Arr1<double, MaxRows> PillarUnitStrength{};
    Arr1<double, MaxRows> PillarLBC{};     // load-bearing capacity of one pillar of the row
    PhaseSideTable BarrierSF;              // stability factor of each side barrier per phase
    bool operator==(const PillarModel&) const = default;
};

// Stresses (psi) that a multiple-seam solve records for the interaction model.
struct MultiSeamStress {
    float RetreatAbutmentStress = 0;
    float TotalStressRetreat = 0;
    float TotalStressDev = 0;
    float SingleSeamStressDev = 0;
    float DevAbutmentStress = 0;
    bool operator==(const MultiSeamStress&) const = default;
};

// The progress box of the parameter dialog. The engine appends lines; the sink adds the line
// break and keeps the newest line in view. Tests record the lines.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void AppendProgressLine(const std::string& line) = 0;
};

}  // namespace kesp
