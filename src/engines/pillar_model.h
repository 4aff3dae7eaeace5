// Model state shared by the two pillar-stability engines: the per-row pillar block, the
// phase-indexed load tables, the staged inputs and results of a solve, the multiple-seam
// stresses and the progress-box interface.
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
    double Height = 0;  // entry (seam) height h
    double Depth = 0;   // depth of cover H
    Arr1<double, MaxRows> PillarXcutSpacing{};
    Arr1<double, MaxRows> PillarXcutAngle{};  // radians
    Arr1<double, MaxRows> PillarRibLength{};  // crosscut spacing minus entry width
    Arr1<double, 2> SideRibLength{};          // [rib length of the last row, of row 1]
    Arr1<double, 2> SideXcutSpacing{};        // [spacing of the last row, of row 1]
    Arr1<double, 2> BarrierWidths{};
    Arr1<double, MaxRows> PillarUnitStrength{};
    Arr1<double, MaxRows> PillarLBC{};  // load-bearing capacity of one pillar of the row
    PhaseSideTable BarrierSF;           // stability factor of each side barrier per phase
    bool operator==(const PillarModel&) const = default;
};

// The staged inputs and the results of one pillar-system solve, common to both engines, with
// per-row arrays of `Rows` (1-based). Per-side arrays of 2 are [1] first side, [2] second side;
// arrays of 3 are [1] active gob, [2] first side, [3] second side. The engines' models add their
// own fields; the display and unit steps treat both alike through these names.
template <int Rows>
struct PillarSystemModel {
    std::int16_t MultiSeamFirstPass = 0;  // -1 during the first pass(es) of a multiple-seam solve
    std::int16_t StagedGradUnits = 0;     // OutputStrGradUnits at staging
    double UnitWeightM = 0;
    double S1 = 0;  // in-situ coal strength, psf or kPa
    double EntryWidthM = 0;
    double Breadth = 0;  // breadth B of the pillar system
    std::int16_t NumberEntriesM = 0;
    std::int16_t NumberRows = 0;
    double PanelWidth = 0;  // W, sum of the rows' entry centres
    Arr1<double, Rows> RowEntryCenter{};
    Arr1<double, Rows> RowPillarWidth{};
    Arr1<double, 3> GobExtent{};
    Arr1<double, 2> SlabCutM{};
    Arr1<double, 3> AbutmentAngleRad{};
    std::int16_t LoadingCode = 1;     // last loading stage that applies, 1..4
    Arr1<double, 2> PhaseCapacity{};  // [SystemCapacity, RetreatCapacity]
    double SystemArea = 0;
    double SystemPillarArea = 0;
    double RetreatPillarArea = 0;
    Arr1<double, Rows> PillarLengthA{};
    Arr1<double, Rows> PillarWidthA{};
    Arr1<double, Rows> PillarArea{};
    double SystemCapacity = 0;
    Arr1<double, Rows> PillarMinDim{};
    Arr1<double, Rows> PillarMaxDim{};
    Arr1<double, 2> BarrierStrength{};
    Arr1<double, 2> BarrierCapacity{};
    PhaseSideTable BarrierArchLoad;
    double AMZGobWidth = 0;
    double RemnantLength = 0;
    Arr1<double, 14> RowLeftFlag{};  // rows 1..NumberRows; 13 row A; 14 row B
    Arr1<double, 2> SideRowCapacity{};
    Arr1<double, 2> SideRowStrength{};
    Arr1<double, 2> SideRowLoad{};
    Arr1<double, 2> SideRowExcess{};
    Arr1<double, 2> SideRFactor{};
    Arr1<double, 2> SideRowWidth{};
    Arr1<double, 2> RemnantCapacity{};
    Arr1<double, 2> RemnantOwnCapacity{};
    float FpaM = 0;  // pressure arch factor of the current pass
    double TributaryLoad = 0;
    double AbutmentExtent = 0;  // D
    double FrontRFactor = 0;
    Arr1<double, 2> FrontTan{};  // [tan b, H x tan b] of the active gob
    Arr1<double, 3> UnitAbutmentLoad{};
    PhaseSideTable BarrierTribLoad;
    PhaseSideTable LFBar;
    PhaseSideTable BarrierSideLoad;
    PhaseSideTable FrontCornerLoad;
    PhaseSideTable SlabCutLoad;
    PhaseSideTable RemnantLoad;
    PhaseSideTable BarrierTotalLoad;
    PhaseStageTable StageLoad;
    PhaseStageTable LTransBar;
    PhaseStageTable LTransRem;
    Arr1<double, 2> RemnantBarrierWidth{};
    Arr1<double, 2> RemnantStrength{};
    Arr1<double, 2> RemnantSF{};
    PhaseStageTable TotalLoad;
    Arr1<double, 2> ExtractionRatio{};  // [pillar system, retreat subsystem]
    std::int16_t LeadingLeftRows = 0;
    std::int16_t TrailingLeftStart = 0;
    double RetreatWidth = 0;
    double RetreatCapacity = 0;
    double RetreatArea = 0;
    double RetreatTributaryLoad = 0;
    std::string LoadUnitLabel;
    std::string StressUnitLabel;
    bool operator==(const PillarSystemModel&) const = default;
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
