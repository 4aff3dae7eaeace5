// The TORVA pillar-stability engine: development, room-and-pillar and retreat mining against an
// active gob and up to two side gobs, with barrier pillars, slab cuts, remnant barriers and rows
// left in place. The engine object owns its model and its results; the report pages read them.
#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "engines/pillar_model.h"

namespace kesp {

struct Settings;
class Messages;

// The TORVA engine's own state. Row arrays are 1-based (rows 1..NumberRows); per-side arrays of
// 2 are [1] first side gob, [2] second side gob; arrays of 3 are [1] active gob, [2] first side
// gob, [3] second side gob.
struct TORVA_Model {
    std::int16_t MultiSeamFirstPass = 0;  // -1 during the first pair of passes of a multiple-seam solve
    std::int16_t StagedGradUnits = 0;     // OutputStrGradUnits at staging
    double UnitWeightM = 0;
    double S1 = 0;                        // in-situ coal strength, psf or kPa
    double EntryWidthM = 0;
    double Breadth = 0;                   // breadth B of the pillar system
    std::int16_t NumberEntriesM = 0;
    std::int16_t NumberRows = 0;
    double PanelWidth = 0;                // W, sum of the rows' entry centres
    Arr1<double, MaxRows> RowEntryCenter{};
    Arr1<double, MaxRows> RowPillarWidth{};
    Arr1<double, 3> GobExtent{};
    Arr1<double, 2> SlabCutM{};
    Arr1<double, 3> AbutmentAngleRad{};
    std::int16_t LoadingCode = 1;         // last loading stage that applies, 1..4
    Arr1<double, 2> PhaseCapacity{};      // [SystemCapacity, RetreatCapacity]
    double SystemArea = 0;
    double SystemPillarArea = 0;
    double RetreatPillarArea = 0;
    Arr1<double, MaxRows> PillarLengthA{};
    Arr1<double, MaxRows> PillarWidthA{};
    Arr1<double, MaxRows> PillarArea{};
    double SystemCapacity = 0;
    Arr1<double, MaxRows> PillarMinDim{};
    Arr1<double, MaxRows> PillarMaxDim{};
    Arr1<double, 2> BarrierStrength{};
    Arr1<double, 2> BarrierCapacity{};
    PhaseSideTable BarrierArchLoad;
    double AMZGobWidth = 0;
    double RemnantLength = 0;
    Arr1<double, 14> RowLeftFlag{};       // rows 1..NumberRows; 13 row A; 14 row B
    Arr1<double, 2> SideRowCapacity{};
    Arr1<double, 2> SideRowStrength{};
    Arr1<double, 2> SideRowLoad{};
    Arr1<double, 2> SideRowExcess{};
    Arr1<double, 2> SideRFactor{};
    Arr1<double, 2> SideRowWidth{};
    Arr1<double, 2> RemnantCapacity{};
    Arr1<double, 2> RemnantOwnCapacity{};
    float FpaM = 0;                       // pressure arch factor of the current pass
    double TributaryLoad = 0;
    double AbutmentExtent = 0;            // D
    double FrontRFactor = 0;
    Arr1<double, 2> FrontTan{};           // [tan b, H x tan b] of the active gob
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
    Arr1<double, 2> ExtractionRatio{};    // [pillar system, retreat subsystem]
    std::int16_t LeadingLeftRows = 0;
    std::int16_t TrailingLeftStart = 0;
    double RetreatWidth = 0;
    double RetreatCapacity = 0;
    double RetreatArea = 0;
    double RetreatTributaryLoad = 0;
    std::string LoadUnitLabel;
    std::string StressUnitLabel;
    bool operator==(const TORVA_Model&) const = default;
};

// One TORVA engine. It reads the working TORVA record and the unit system of the project it was
// made for, the settings it needs, and shows its check messages and history lines through
// `messages`. Progress lines of multiple-seam passes go to the optional progress sink.
class TORVA_Engine {
public:
    TORVA_Engine(const Project& project, const Settings& settings, Messages& messages,
                 ProgressSink* progress = nullptr);

    // Stages the working record into the model, then checks it. False after the first failing
    // check has been shown; the model is staged either way.
    bool TORVA_SetInputs();
    // The input checks alone; shows the first failing check's message.
    bool TORVA_CheckInputs();
    // One mining phase (MiningPhase) of the staged and prepared model.
    void TORVA_CalcPhase(bool trace);
    // Development then retreat phase with the pressure arch factor of the inputs.
    void TORVA_SolveSingleSeam(bool trace);
    // Both phases with arch factor 1 (single-seam stresses), then both with the real factor.
    // The model must be in English units and avgMultiSeamStress set.
    void TORVA_SolveMultipleSeam(bool trace);
    // Pressure arch factor of the staged panel.
    float TORVA_GetArchFactor() const;

    void SetProgressSink(ProgressSink* progress) { progress_ = progress; }

    // Model and results.
    PillarModel Pillar;
    TORVA_Model Model;
    std::int16_t MiningPhase = PhaseDevelopment;
    float EquivLength = 0;                  // equivalent pillar length of the last stage stress
    Arr1<double, 2> TORVA_StabilityFactors{};  // per phase 1..2
    Arr1<double, 2> TORVA_MultiSeamSF{};       // per phase 1..2
    MultiSeamStress MultiSeam;
    std::string BarrierSFText;              // barrier lines of the stability page
    // Input of the multiple-seam passes: the stress the previous seam adds (psi), set by the run.
    float avgMultiSeamStress = 0;

private:
    void ClearRunResults();
    void PreparePhase(std::int16_t phase);
    void CalcSideRows();
    void CalcBarrierCapacities();
    void CalcSlabCutAndCornerLoads(int p, bool narrowGob);
    void CalcRemnantsAndBarriers(int p);
    void CalcMultiSeam(int p, bool trace);

    const Project& project_;
    const Settings& settings_;
    Messages& messages_;
    ProgressSink* progress_;
};

}  // namespace kesp
