// The GAFE pillar-stability engine: a longwall gate-road system of two to six entries checked
// under five loading cases (development, headgate, bleeder, tailgate and isolated). It applies
// the pillar mechanics it shares with the TORVA engine; the engine object owns its model and its
// results, and the report pages read them.
#pragma once

#include <cstdint>
#include <string>

#include "core/records.h"
#include "engines/pillar_model.h"

namespace kesp {

struct Settings;
class Messages;

constexpr int GafeMaxPillars = 5;

// The loading cases, in the numbering of the result arrays.
enum GAFE_LoadingCase : std::int16_t {
    CaseDevelopment = 1,
    CaseHeadgate = 2,
    CaseBleeder = 3,
    CaseTailgate = 4,
    CaseIsolated = 5,
};

// Case factor and last loading stage of each loading case.
struct GAFE_CaseParameters {
    std::int16_t Case = CaseDevelopment;
    float CaseFactor = 1.0f;
    std::int16_t LoadingCode = 1;
};
GAFE_CaseParameters GAFE_CaseOf(std::int16_t loadingCase);

// The GAFE engine's own state. It carries the field names of the TORVA model with per-pillar
// arrays of five (1-based, pillar i between entry i and entry i + 1). Per-side arrays of 2 are
// [1] first panel, [2] second panel; arrays of 3 are [1] active gob, [2] first panel, [3] second
// panel. A gate-road system has no barriers, slab cuts, side rows or pillars left in place, so
// those fields stay 0; they exist so that the display and unit steps treat both models alike.
struct GAFE_Model {
    std::int16_t MultiSeamFirstPass = 0;  // -1 during the first pass of a multiple-seam solve
    std::int16_t StagedGradUnits = 0;     // OutputStrGradUnits at staging
    double UnitWeightM = 0;
    double S1 = 0;                        // in-situ coal strength, psf or kPa
    double EntryWidthM = 0;
    double Breadth = 0;                   // breadth B of the pillar system
    std::int16_t NumberEntriesM = 0;
    std::int16_t NumberRows = 0;          // pillars = entries - 1
    double PanelWidth = 0;                // W, first to last entry centre line
    Arr1<double, GafeMaxPillars> RowEntryCenter{};
    Arr1<double, GafeMaxPillars> RowPillarWidth{};
    Arr1<double, 3> GobExtent{};          // active gob 0; each panel's width plus two entry widths
    Arr1<double, 2> SlabCutM{};
    Arr1<double, 3> AbutmentAngleRad{};
    std::int16_t LoadingCode = 1;         // last loading stage of the current case, 1..4
    Arr1<double, 2> PhaseCapacity{};
    double SystemArea = 0;
    double SystemPillarArea = 0;
    double RetreatPillarArea = 0;
    Arr1<double, GafeMaxPillars> PillarLengthA{};
    Arr1<double, GafeMaxPillars> PillarWidthA{};
    Arr1<double, GafeMaxPillars> PillarArea{};
    double SystemCapacity = 0;
    Arr1<double, GafeMaxPillars> PillarMinDim{};
    Arr1<double, GafeMaxPillars> PillarMaxDim{};
    Arr1<double, 2> BarrierStrength{};
    Arr1<double, 2> BarrierCapacity{};
    PhaseSideTable BarrierArchLoad;
    double AMZGobWidth = 0;
    double RemnantLength = 0;
    Arr1<double, 14> RowLeftFlag{};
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
    Arr1<double, 2> FrontTan{};
    Arr1<double, 3> UnitAbutmentLoad{};   // per unit length of gate road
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
    Arr1<double, 2> ExtractionRatio{};
    std::int16_t LeadingLeftRows = 0;
    std::int16_t TrailingLeftStart = 0;
    double RetreatWidth = 0;
    double RetreatCapacity = 0;
    double RetreatArea = 0;
    double RetreatTributaryLoad = 0;
    std::string LoadUnitLabel;
    std::string StressUnitLabel;
    Arr1<double, 5> GAFE_DesignLoadings{};  // total load per unit length of gate road, by case
    std::int16_t ReportLoadingCode = 1;     // side-gob lines of the pillar-system page: 1, 3 or 4
    bool operator==(const GAFE_Model&) const = default;
};

// One GAFE engine. It reads the working GAFE record and the unit system of the project it was
// made for, the settings it needs, and shows its check messages and history lines through
// `messages`. Progress lines of multiple-seam passes go to the optional progress sink.
class GAFE_Engine {
public:
    GAFE_Engine(const Project& project, const Settings& settings, Messages& messages,
                ProgressSink* progress = nullptr);

    // Stages the working record into the model, then checks it. False after the first failing
    // check has been shown; the model is staged either way.
    bool GAFE_SetInputs();
    // The input checks alone; shows the first failing check's message.
    bool GAFE_CheckInputs();
    // One loading case (GAFE_LoadingCase with its case factor and loading code) of the staged
    // and prepared model.
    void GAFE_CalcLoadingCase(bool trace);
    // All five loading cases with the pressure arch factor of the inputs (development and
    // headgate only when the record is a multiple-seam one); the tailgate case runs last.
    void GAFE_SolveSingleSeam(bool trace);
    // The cases with arch factor 1 (single-seam stresses), then again with the real factor.
    // The model must be in English units and avgMultiSeamStress set.
    void GAFE_SolveMultipleSeam(bool trace);
    // Pressure arch factor of the staged gate-road system.
    float GAFE_GetArchFactor() const;

    void SetProgressSink(ProgressSink* progress) { progress_ = progress; }

    // Model and results.
    PillarModel Pillar;
    GAFE_Model Model;
    std::int16_t MiningPhase = PhaseDevelopment;  // always development
    std::int16_t GAFE_LoadingCase = CaseDevelopment;
    float GAFE_CaseFactor = 1.0f;
    float EquivLength = 0;
    Arr1<double, 5> GAFE_StabilityFactors{};  // by loading case 1..5
    Arr1<double, 5> GAFE_MultiSeamSF{};       // by loading case 1..5
    MultiSeamStress MultiSeam;
    // Input of the multiple-seam passes: the stress the previous seam adds (psi), set by the run.
    float avgMultiSeamStress = 0;

private:
    void ClearRunResults();
    void RunCase(std::int16_t loadingCase, bool trace);
    void CalcMultiSeam(bool trace);

    const Project& project_;
    const Settings& settings_;
    Messages& messages_;
    ProgressSink* progress_;
};

}  // namespace kesp
