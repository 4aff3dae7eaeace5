#include "engines/gafe_engine.h"

#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/settings.h"
#include "engines/engine_common.h"
#include "engines/loaded_inputs.h"
#include "engines/pillar_mechanics.h"

namespace kesp {
std::string GeneralNumber(float v);
}

namespace kesp {

GAFE_CaseParameters GAFE_CaseOf(std::int16_t loadingCase) {
    switch (loadingCase) {
        case CaseHeadgate: return {CaseHeadgate, 0.5f, 3};
        case CaseBleeder: return {CaseBleeder, 1.0f, 3};
        case CaseTailgate: return {CaseTailgate, 0.7f, 4};
        case CaseIsolated: return {CaseIsolated, 1.0f, 4};
        default: return {CaseDevelopment, 1.0f, 1};
    }
}

GAFE_Engine::GAFE_Engine(const Project& project, const Settings& settings, Messages& messages, ProgressSink* progress)
    : project_(project), settings_(settings), messages_(messages), progress_(progress) {}

bool GAFE_Engine::GAFE_SetInputs() {
    // Staging overwrites the inputs only; the results of the last solve stay until the next
    // solve clears them.
    const GAFE_Input& w = project_.work.WorkGAFE;
    auto& m = Model;
    auto& pm = Pillar;

    const int rows = StageSharedInputs(w, project_.Units, settings_.options.OutputStrGradUnits, m, pm);
    // A panel's gob reaches over its own width and the two gate entries beside it.
    m.GobExtent = {0, w.ActiveGob.Extent, 2 * w.EntryWidth + w.SideGob1.Extent, 2 * w.EntryWidth + w.SideGob2.Extent};
    m.LeadingLeftRows = 0;
    m.TrailingLeftStart = static_cast<std::int16_t>(rows + 1);
    m.LoadingCode = 1;

    return GAFE_CheckInputs();
}

bool GAFE_Engine::GAFE_CheckInputs() {
    const GAFE_Input& w = project_.work.WorkGAFE;
    const int n = w.NumberEntries;

    auto fail = [this](const std::string& prompt) {
        messages_.ShowMessage(prompt, mb::OKOnly, std::string());
        return false;
    };

    // Only what loads the system is checked (engines/loaded_inputs.h): a single-seam solve
    // computes every loading case, so both panels load it whatever the loading condition says.
    const GafeLoadSwitches switches = GafeLoadSwitchesOf(w);
    auto loads = [&](InputGroup g) { return GafeLoads(g, switches); };

    // The arrays hold two to six entries; anything else cannot be staged.
    if (n < 2 || n > GafeMaxPillars + 1) return fail("Invalid number of entries");

    if (!(w.EntryHeight > 0)) return fail("Invalid entry height");
    if (!(w.DepthCover > 0)) return fail("Invalid depth of cover");
    if (loads(InputGroup::UniformCrosscuts) && !(w.XcutAngle >= 30 && w.XcutAngle <= 90))
        return fail("Crosscut angle(s) should be between 30 and 90 degrees");
    if (!(w.EntryWidth > 0)) return fail("Invalid entry width");
    if (loads(InputGroup::UniformCrosscuts) && !CrosscutsLeavePillar(w.XcutSpacing, w.EntryWidth, w.XcutAngle))
        return fail("Invalid crosscut spacing");
    if (!(w.CoalStrength > 0)) return fail("Invalid coal strength");
    if (!(w.BreadthAMZ > 0)) return fail("Invalid breadth of pillar system");
    if (!(w.UnitWeight > 0)) return fail("Invalid unit weight");
    // A factor of 0, entered or automatic, would leave the pillar system without load.
    if (!(w.ArchFactor > 0) || w.ArchFactor > 1) return fail("Invalid Arch Percent");
    if (loads(InputGroup::FirstGob)) {
        if (!(w.SideGob1.Extent >= 0)) return fail("Invalid extent of first gob");
        if (!LoadedAbutmentAngleValid(w.SideGob1.AbutmentAngle)) return fail("Invalid abutment angle of first gob");
    }
    if (loads(InputGroup::SecondGob)) {
        if (!(w.SideGob2.Extent >= 0)) return fail("Invalid extent of second gob");
        if (!LoadedAbutmentAngleValid(w.SideGob2.AbutmentAngle)) return fail("Invalid abutment angle of second gob");
    }

    // Staging takes the per-pillar crosscuts whenever the flag is non-zero, so they are checked
    // whenever it is.
    if (const std::string e = EntryGeometryError(w, loads(InputGroup::RowCrosscuts)); !e.empty()) return fail(e);
    return true;
}

float GAFE_Engine::GAFE_GetArchFactor() const {
    return kesp::GAFE_GetArchFactor(project_.work.WorkGAFE, Model.NumberEntriesM, Model.RowEntryCenter, project_.Units);
}

// Every result of an earlier solve goes, so that nothing of it can be read as this one's.
void GAFE_Engine::ClearRunResults() {
    ClearSolveResults(Model, Pillar);
    Model.GAFE_DesignLoadings = {};

    GAFE_StabilityFactors = {};
    GAFE_MultiSeamSF = {};
    MultiSeam = MultiSeamStress{};
    EquivLength = 0;
}

void GAFE_Engine::RunCase(std::int16_t loadingCase, bool trace) {
    const GAFE_CaseParameters p = GAFE_CaseOf(loadingCase);
    MiningPhase = PhaseDevelopment;
    GAFE_LoadingCase = p.Case;
    GAFE_CaseFactor = p.CaseFactor;
    Model.LoadingCode = p.LoadingCode;
    Model.GobExtent[1] = 0;
    Model.SlabCutM = {0, 0, 0};
    GAFE_CalcLoadingCase(trace);
}

void GAFE_Engine::GAFE_SolveSingleSeam(bool trace) {
    ClearRunResults();
    Model.FpaM = GAFE_GetArchFactor();
    RunCase(CaseDevelopment, trace);
    RunCase(CaseHeadgate, trace);
    if (project_.work.WorkGAFE.MultiSeam != 0) return;
    RunCase(CaseBleeder, false);
    RunCase(CaseIsolated, trace);
    RunCase(CaseTailgate, trace);
}

void GAFE_Engine::GAFE_SolveMultipleSeam(bool trace) {
    const bool allCases = project_.work.WorkGAFE.MultiSeam == 0;
    ClearRunResults();

    Model.MultiSeamFirstPass = -1;
    Model.FpaM = 1;
    RunCase(CaseDevelopment, trace);
    if (allCases) {
        RunCase(CaseHeadgate, trace);
        RunCase(CaseBleeder, false);
        RunCase(CaseIsolated, trace);
        RunCase(CaseTailgate, trace);
    }

    Model.MultiSeamFirstPass = 0;
    Model.FpaM = GAFE_GetArchFactor();
    RunCase(CaseDevelopment, trace);
    if (!allCases) return;
    RunCase(CaseHeadgate, trace);
    RunCase(CaseBleeder, false);
    RunCase(CaseIsolated, trace);
    RunCase(CaseTailgate, trace);
}

void GAFE_Engine::GAFE_CalcLoadingCase(bool trace) {
    auto& m = Model;
    auto& pm = Pillar;
    const int lc = m.LoadingCode;
    const double B = m.Breadth, W = m.PanelWidth, H = pm.Depth;
    const double g = m.UnitWeightM;
    const double fpa = m.FpaM;
    const double f = GAFE_CaseFactor;

    CalcPillarSystem(m, pm);

    for (int k = 2; k <= 4; ++k) {
        m.StageLoad(1, k) = 0;
        m.LTransBar(1, k) = 0;
        m.LTransRem(1, k) = 0;
    }

    m.TributaryLoad = g * H * m.SystemArea;
    const double lt = m.TributaryLoad;

    // The retreat subsystem is the whole gate-road system.
    m.RetreatWidth = W;
    m.RetreatCapacity = m.SystemCapacity;
    m.RetreatArea = m.SystemArea;
    m.RetreatPillarArea = m.SystemPillarArea;
    m.RetreatTributaryLoad = m.TributaryLoad;
    m.ExtractionRatio[2] = m.ExtractionRatio[1];

    if (lc > 1) {
        m.AbutmentExtent = AbutmentExtent(H, project_.Units);
        const double D = m.AbutmentExtent;

        // No active gob in front of a gate-road system.
        m.UnitAbutmentLoad[1] = 0;
        m.StageLoad(1, 2) = 0;

        for (int j = 1; j <= lc - 2; ++j) {
            const int k = j + 2;
            const auto gob = static_cast<std::size_t>(j + 1);
            m.UnitAbutmentLoad[gob] = UnitAbutmentLoad(g, H, m.GobExtent[gob], std::tan(m.AbutmentAngleRad[gob]));
            m.SideRFactor[j] = 0;
            m.StageLoad(1, k) = UnbarrieredSideLoad(lc, B, m.UnitAbutmentLoad[gob], D, W);
            m.StageLoad(1, lc) = f * m.StageLoad(1, k);
        }

        if (lc > 2) {
            const double u = PressureArchShare(fpa, H, W, m.StageLoad(1, 2), lt);
            m.BarrierArchLoad(1, 3) = u + m.StageLoad(1, 3) * (1 - fpa);
            if (lc == 4) m.BarrierArchLoad(1, 4) = u + m.StageLoad(1, 4) * (1 - fpa);
        }

        // Without a barrier the whole arch load of a loaded side returns to the pillar system.
        for (int k = 3; k <= 4; ++k) {
            pm.BarrierSF(1, k) = 0;
            m.LTransBar(1, k) = 0;
            if (lc >= k) m.LTransBar(1, k) = m.BarrierArchLoad(1, k);
        }
    }

    // Cumulative stage totals; no remnant passes load on, so only the barrier transfers add.
    CalcStageTotals(m, 1, lc, lt);

    m.PhaseCapacity = {0, m.SystemCapacity, m.SystemCapacity};

    const int c = GAFE_LoadingCase;
    if (c >= CaseDevelopment && c <= CaseIsolated) {
        const int stage = c == CaseDevelopment ? 1 : (c <= CaseBleeder ? 3 : 4);
        const double total = m.TotalLoad(1, stage);
        const auto ci = static_cast<std::size_t>(c);
        GAFE_StabilityFactors[ci] = total != 0 ? m.SystemCapacity / total : 0;
        m.GAFE_DesignLoadings[ci] = B != 0 ? total / B : 0;
    }

    if (project_.work.WorkGAFE.MultiSeam == 1) CalcMultiSeam(trace);
}

// Stage stress of the development loading with the previous seam's stress added, and the
// multiple-seam stability factor of the case.
void GAFE_Engine::CalcMultiSeam(bool trace) {
    auto& m = Model;
    const double we = project_.work.WorkGAFE.EntryWidth;
    const float wbar = MeanMinDim(m.PillarMinDim, m.NumberRows);
    const float avg = avgMultiSeamStress;

    const StageStress st = MultiSeamStageStress(wbar, we, m.ExtractionRatio[1], m.TotalLoad(1, 1), m.SystemArea);
    EquivLength = st.EquivLength;
    const float s = st.Stress;
    if (trace && progress_) progress_->AppendProgressLine("SS Stress (i=1) = " + GeneralNumber(s));
    const float ratio = MultiSeamStressRatio(s, m.FpaM, avg);
    messages_.History().LogHistory("1 " + GeneralNumber(s));

    const int c = GAFE_LoadingCase;
    if (c >= CaseDevelopment && c <= CaseIsolated)
        GAFE_MultiSeamSF[static_cast<std::size_t>(c)] = ratio * GAFE_StabilityFactors[static_cast<std::size_t>(c)];
    if (m.MultiSeamFirstPass != 0) {
        MultiSeam.SingleSeamStressDev = s;
        MultiSeam.TotalStressDev = static_cast<float>(static_cast<double>(avg) + MultiSeam.SingleSeamStressDev);
    }
}

}  // namespace kesp
