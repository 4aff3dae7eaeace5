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

// The summary values a TORVA run leaves for the batch tools, at positions 1..20 of which 1..17
// are in use. The report pages record them as they print them; nothing but the CSV batch clears
// them, so a position a run does not fill keeps its value.
enum class BatchValue : int {
    MultiSeamSFDev = 1,
    MultiSeamSFRetreat,
    SingleSeamStressDev,
    MultiSeamStress,
    TotalStressDev,
    RetreatAbutmentStress,
    TotalStressRetreat,
    CIBDev,
    CIBDevSupported,
    CIBRetreat,
    CIBRetreatSupported,
    SingleSeamSFDev,
    SingleSeamSFRetreat,
    RetreatCapacity,
    ExtractionRatio,
    ArchFactor,
    DevAbutmentStress,
};
constexpr int BatchValuesInUse = 17;

struct BatchResults {
    Arr1<float, 20> v{};
    float& operator[](BatchValue k) { return v[static_cast<std::size_t>(k)]; }
    float operator[](BatchValue k) const { return v[static_cast<std::size_t>(k)]; }
    // Positions 1..17 := 0.
    void ClearInUse() {
        for (int i = 1; i <= BatchValuesInUse; ++i) v[static_cast<std::size_t>(i)] = 0;
    }
};

// The TORVA engine's own state over up to ten pillar rows. Per-side arrays of 2 are [1] first
// side gob, [2] second side gob; arrays of 3 are [1] active gob, [2] first side gob, [3] second
// side gob.
struct TORVA_Model : PillarSystemModel<MaxRows> {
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
    float EquivLength = 0;                     // equivalent pillar length of the last stage stress
    Arr1<double, 2> TORVA_StabilityFactors{};  // per phase 1..2
    Arr1<double, 2> TORVA_MultiSeamSF{};       // per phase 1..2
    MultiSeamStress MultiSeam;
    std::string BarrierSFText;  // barrier lines of the stability page
    BatchResults Batch;
    // Input of the multiple-seam passes: the stress the previous seam adds (psi), set by the run.
    float avgMultiSeamStress = 0;

private:
    void ClearRunResults();
    void PreparePhase(std::int16_t phase);
    // The slab cuts of the record, 0 where they do not load the system.
    Arr1<double, 2> StagedSlabCuts() const;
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
