/*
 * Runs the GAFE method on a project's work copy. Solve picks the single-seam or multiple-seam path
 * by the MultiSeam flag and sets OutBufLast to 3 or 4. The single-seam path sets the engine's
 * inputs, solves, writes three result pages in order and finishes the run. GAFE_ParametricGraph
 * builds a graph request whose callbacks give the swept input, re-solve through GAFE_Solve and
 * read one or two values per point. multiSeam_ may be null: a multiple-seam solve then goes to
 * MultipleSeamUnavailable, and the multiple-seam graph points read as zero.
 */
#include "analysis/gafe_run.h"

#include "analysis/graph_sweeps.h"
#include "analysis/multi_seam_run.h"
#include "analysis/run_host.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/gafe_engine.h"
#include "engines/gafe_pages.h"

namespace kesp {

GafeRunController::GafeRunController(Project& project, Settings& settings, Messages& messages, GAFE_Engine& engine,
                                     RunHost& host, MultiSeamContext* multiSeam)
    : RunController(project, settings, messages, host), engine_(engine), multiSeam_(multiSeam) {}

void GafeRunController::ResultsAfterValidation(bool archAutomatic) {
    std::vector<const char*> warnings;
    // A manually set arch factor adds a warning to the results.
    if (!archAutomatic) warnings.push_back(ArchFactorWarning);
    RunResults(1, engine_.MultiSeam.DevAbutmentStress, warnings);
}

bool GafeRunController::Solve() {
    const auto& g = project_.work.WorkGAFE;
    host_.SetFormHeightSolve(g.MultiSeam != 0 && settings_.options.Zub2DViewProgress == 1);
    if (g.MultiSeam != 0) {
        project_.OutBufLast = 4;
        // OutBufLast is already 4 when the multiple-seam context is missing.
        if (!multiSeam_) return MultipleSeamUnavailable();
        return GAFE_RunMultipleSeam(project_, settings_, messages_, engine_, host_, *multiSeam_);
    }
    project_.OutBufLast = 3;
    return GAFE_RunSingleSeam();
}

bool GafeRunController::GAFE_RunSingleSeam() {
    // When the inputs are refused, nothing is solved and no page is written.
    if (!engine_.GAFE_SetInputs()) return false;
    engine_.GAFE_SolveSingleSeam(false);

    GAFE_Pages pages(project_, engine_, settings_, messages_.History());
    std::int16_t page = 1;
    pages.GAFE_WriteStabilityPage(page);
    page = 2;
    pages.GAFE_WritePillarSystemPage(page);
    page = 3;
    pages.GAFE_WritePillarParametersPage(page);
    return FinishSingleSeamRun();
}

void GafeRunController::GAFE_ParametricGraph(std::int16_t code, GraphRequestHost& resultsWindow) {
    auto& w = project_.work;
    GraphRequestMethod m;
    m.methodNumber = GraphMethodNumber::GAFE;
    // Captures the work copy by reference, so each call sees the values as they stand then.
    m.sweptInput = [&w](GraphCode c) -> std::optional<SweptInput> {
        // No barrier-width sweeps.
        auto& g = w.WorkGAFE;
        return SharedSweptInput(c, g.DepthCover, g.EntryHeight, g.XcutSpacing, w.WorkPIMO2);
    };
    m.solve = [this] {
        GAFE_Solve();
        return LastRunSucceeded();
    };
    // Returns how many entries of y it filled. A project with no side-gob extent or with loading
    // condition 0 gives 1, the development factor; otherwise it gives 2, with the tailgate factor
    // in y[1].
    m.readPoint = [this](GraphCode c, std::array<float, 4>& y) -> std::int16_t {
        const auto& g = project_.work.WorkGAFE;
        switch (c) {
            case GraphCode::GraphCIBvsDepth:
                return multiSeam_ ? CriticalInterburdenPoint(multiSeam_->state, project_.Units, false, y) : 0;
            case GraphCode::GraphMSStressvsInterburden:
            case GraphCode::GraphMSStressvsRemnantWidth:
                y[0] = multiSeam_ ? MultiSeamStressPoint(multiSeam_->state, project_.Units, g.ArchFactor) : 0;
                return 1;
            default:
                if (g.MultiSeam == 1) {
                    y[0] = static_cast<float>(engine_.GAFE_MultiSeamSF[CaseDevelopment]);
                    return 1;
                }
                y[0] = static_cast<float>(engine_.GAFE_StabilityFactors[CaseDevelopment]);
                if ((g.SideGob1.Extent == 0 && g.SideGob2.Extent == 0) || g.LoadingCondition == 0) return 1;
                y[1] = static_cast<float>(engine_.GAFE_StabilityFactors[CaseTailgate]);
                return 2;
        }
    };
    // A stress profile is offered only when a multiple-seam context exists.
    if (multiSeam_)
        m.fillProfile = [this](GraphTable& table, GraphCode c) {
            return FillRunStressProfile(table, c, project_, settings_, *multiSeam_,
                                        engine_.MultiSeam.SingleSeamStressDev, 1.0f);
        };
    RunGraphRequest(code, resultsWindow, Graph(), settings_, messages_, m);
}

}  // namespace kesp
