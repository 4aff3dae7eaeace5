/*
 * Drives a TORVA run. The Results command adds the warnings, Solve picks the single- or
 * multiple-seam path and sets the last report page, and each path sets the engine's inputs, solves
 * and writes the method pages. The multiple-seam path hands RunMultipleSeam a set of callbacks on
 * this engine. The parametric graph hands RunGraphRequest the swept inputs, a solve step and a
 * reader of each point's values.
 */
#include "analysis/torva_run.h"

#include "analysis/graph_sweeps.h"
#include "analysis/multi_seam_run.h"
#include "analysis/pimo_pages.h"
#include "analysis/run_host.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/convert.h"
#include "engines/torva_engine.h"
#include "engines/torva_pages.h"

namespace kesp {

TorvaRunController::TorvaRunController(Project& project, Settings& settings, Messages& messages, TORVA_Engine& engine,
                                       RunHost& host, MultiSeamContext* multiSeam)
    : RunController(project, settings, messages, host), engine_(engine), multiSeam_(multiSeam) {}

void TorvaRunController::ResultsAfterValidation(bool archAutomatic, bool breadthAutomatic) {
    std::vector<const char*> warnings;
    if (!archAutomatic) warnings.push_back(ArchFactorWarning);
    if (!breadthAutomatic) warnings.push_back(BreadthWarning);
    // Project type 0; the engine's development abutment stress is the value cleared before the
    // solve.
    RunResults(0, engine_.MultiSeam.DevAbutmentStress, warnings);
}

bool TorvaRunController::Solve() {
    const auto& t = project_.work.WorkTORVA;
    // The progress box shows only for a multiple-seam run with the option set to 1.
    host_.SetFormHeightSolve(t.MultiSeam != 0 && settings_.options.Zub2DViewProgress == 1);
    engine_.BarrierSFText.clear();
    if (t.MultiSeam != 0) {
        // The multiple-seam report takes page 1 and moves the method pages to page 2 on, so the
        // last page is one higher. That gives 4 or 6 here, against 3 or 5 for a single-seam run;
        // the barrier and remnant pages come only with PillarRec 1.
        project_.OutBufLast = t.PillarRec == 1 ? 6 : 4;
        return TORVA_RunMultipleSeam();
    }
    project_.OutBufLast = t.PillarRec == 1 ? 5 : 3;
    return TORVA_RunSingleSeam();
}

void TorvaRunController::WritePages(std::int16_t first) {
    TORVA_Pages pages(project_, engine_, settings_, messages_.History());
    // Each writer gets the page by reference. Resetting it to first plus an offset before each
    // writer keeps the numbering fixed, whatever a writer does to it.
    std::int16_t page = first;
    pages.TORVA_WriteStabilityPage(page);
    page = static_cast<std::int16_t>(first + 1);
    pages.TORVA_WritePillarSystemPage(page);
    page = static_cast<std::int16_t>(first + 2);
    pages.TORVA_WritePillarParametersPage(page);
    if (project_.work.WorkTORVA.PillarRec == 1) {
        page = static_cast<std::int16_t>(first + 3);
        pages.TORVA_WriteBarrierPage(page);
        page = static_cast<std::int16_t>(first + 4);
        pages.TORVA_WriteRemnantPage(page);
    }
}

bool TorvaRunController::TORVA_RunSingleSeam() {
    // A refused input ends the run with no pages written.
    if (!engine_.TORVA_SetInputs()) return false;
    engine_.TORVA_SolveSingleSeam(true);
    WritePages(1);
    return FinishSingleSeamRun();
}

bool TorvaRunController::TORVA_RunMultipleSeam() {
    if (!multiSeam_) return MultipleSeamUnavailable();
    MultiSeamMethod m;
    m.record = &project_.work.WorkPIMO1;
    m.methodFlag = 1;
    m.errorPrefix = "Error TORVAParm: ";
    m.toEnglish = TORVA_ConvertToEnglish;
    m.toMetric = [this] { TORVA_ConvertToMetric(project_.work, engine_); };
    m.clearResults = [this] {
        // Clears the previous run's multiple-seam stresses before a new run fills them.
        engine_.MultiSeam = MultiSeamStress{};
        engine_.avgMultiSeamStress = 0;
    };
    m.setInputs = [this] { return engine_.TORVA_SetInputs(); };
    m.solve = [this](float stress) {
        // The stress engine's value is stored on the engine before the multiple-seam solve.
        engine_.avgMultiSeamStress = stress;
        engine_.TORVA_SolveMultipleSeam(true);
    };
    m.writePages = [this](std::int16_t runUnits, const PIMO_StressResults& stress, PIMO_CriticalInterburden& cib) {
        // The method pages go from page 2 on, then the multiple-seam report goes on page 1.
        WritePages(2);
        std::int16_t page = 1;
        PIMO_Pages(project_, settings_, messages_.History())
            .TORVA_MultiSeamReport(page, engine_, stress, runUnits, cib);
    };
    return RunMultipleSeam(project_, settings_, messages_, host_, *multiSeam_, m);
}

void TorvaRunController::TORVA_ParametricGraph(std::int16_t code, GraphRequestHost& resultsWindow) {
    auto& w = project_.work;
    GraphRequestMethod m;
    m.methodNumber = GraphMethodNumber::TORVA;
    m.sweptInput = [&w](GraphCode c) -> std::optional<SweptInput> {
        auto& t = w.WorkTORVA;
        switch (c) {
            case GraphCode::GraphSFvsFirstBarrierWidth:
                return SweptInput{&t.SideGob1.BarrierWidth, nullptr, "First Barrier Width", &t.SideGob1.SlabCut};
            case GraphCode::GraphSFvsSecondBarrierWidth:
                return SweptInput{&t.SideGob2.BarrierWidth, nullptr, "Second Barrier Width", &t.SideGob2.SlabCut};
            default: return SharedSweptInput(c, t.DepthCover, t.EntryHeight, t.XcutSpacing, w.WorkPIMO1);
        }
    };
    m.solve = [this] {
        TORVA_Solve();
        return LastRunSucceeded();
    };
    m.readPoint = [this](GraphCode c, std::array<float, 4>& y) -> std::int16_t {
        const auto& t = project_.work.WorkTORVA;
        const bool retreat = t.LoadingCondition > 0;
        switch (c) {
            case GraphCode::GraphSFvsFirstBarrierWidth:
            case GraphCode::GraphSFvsSecondBarrierWidth: {
                // Sides 3 and 4 are the first and second barriers. The retreat curve is added only
                // when LoadingCondition is above 0.
                const int side = c == GraphCode::GraphSFvsFirstBarrierWidth ? 3 : 4;
                y[0] = static_cast<float>(engine_.Pillar.BarrierSF(PhaseDevelopment, side));
                if (!retreat) return 1;
                y[1] = static_cast<float>(engine_.Pillar.BarrierSF(PhaseRetreat, side));
                return 2;
            }
            case GraphCode::GraphCIBvsDepth:
                // Without a context there is no point, so 0 values are returned.
                return multiSeam_ ? CriticalInterburdenPoint(multiSeam_->state, project_.Units, retreat, y) : 0;
            case GraphCode::GraphMSStressvsInterburden:
            case GraphCode::GraphMSStressvsRemnantWidth:
                // Without a context the point is still counted, with the value 0.
                y[0] = multiSeam_ ? MultiSeamStressPoint(multiSeam_->state, project_.Units, t.ArchFactor) : 0;
                return 1;
            default: {
                // Uses the multiple-seam stability factors when MultiSeam is 1. There is a second
                // curve only with PillarRec 1.
                const auto& sf = t.MultiSeam == 1 ? engine_.TORVA_MultiSeamSF : engine_.TORVA_StabilityFactors;
                y[0] = static_cast<float>(sf[PhaseDevelopment]);
                if (t.PillarRec != 1) return 1;
                y[1] = static_cast<float>(sf[PhaseRetreat]);
                return 2;
            }
        }
    };
    // fillProfile is set only when there is a multiple-seam context.
    if (multiSeam_)
        m.fillProfile = [this](GraphTable& table, GraphCode c) {
            // Only the full average-stress profile scales the model's single-seam stress by the
            // arch factor.
            return FillRunStressProfile(table, c, project_, settings_, *multiSeam_,
                                        engine_.MultiSeam.SingleSeamStressDev, project_.work.WorkTORVA.ArchFactor);
        };
    RunGraphRequest(code, resultsWindow, Graph(), settings_, messages_, m);
}

}  // namespace kesp
