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

// The GAFE engine's own state: the fields of the TORVA model with per-pillar arrays of five
// (1-based, pillar i between entry i and entry i + 1; NumberRows is the number of pillars, entries
// - 1, and PanelWidth the first to last entry centre line). Per-side arrays of 2 are [1] first
// panel, [2] second panel; arrays of 3 are [1] active gob, [2] first panel, [3] second panel; the
// active gob's extent is 0 and each panel's reaches over its width plus two entry widths. A
// gate-road system has no barriers, slab cuts, side rows or pillars left in place, so those fields
// stay 0; they exist so that the display and unit steps treat both models alike.
struct GAFE_Model : PillarSystemModel<GafeMaxPillars> {
    Arr1<double, 5> GAFE_DesignLoadings{};  // total load per unit length of gate road, by case
    std::int16_t ReportLoadingCode = 1;     // side-gob lines of the pillar-system page: 1, 3 or 4
    bool operator==(const GAFE_Model&) const = default;
};

// One GAFE engine. It reads the working GAFE record and the unit system of the project it was
// made for, the settings it needs, and shows its check messages and history lines through
// `messages`. Progress lines of multiple-seam passes go to the optional progress sink.
class GAFE_Engine {
public:
    GAFE_Engine(const Project& project, const Settings& settings, Messages& messages, ProgressSink* progress = nullptr);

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
