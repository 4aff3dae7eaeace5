#include "analysis/torva_run.h"

#include "analysis/run_host.h"
#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"
#include "engines/torva_engine.h"
#include "engines/torva_pages.h"

namespace kesp {

TorvaRunController::TorvaRunController(Project& project, const Settings& settings, Messages& messages,
                                       TORVA_Engine& engine, RunHost& host)
    : RunController(project, settings, messages, host), engine_(engine) {}

void TorvaRunController::cmdResults_Click(const TorvaResultsCommand& cmd) {
    RunTorvaResults(
        [&] {
            if (cmd.validateInputs && !cmd.validateInputs()) return false;
            if (cmd.copyToWorking) cmd.copyToWorking();
            if (!cmd.pillarRecTicked) project_.work.WorkTORVA.LoadingCondition = 0;
            if (cmd.multipleTicked) {
                if (cmd.validatePIMOInputs && !cmd.validatePIMOInputs()) return false;
                if (cmd.copyPIMOToWorking) cmd.copyPIMOToWorking();
            }
            return true;
        },
        cmd.archAutomatic, cmd.breadthAutomatic);
}

void TorvaRunController::ResultsAfterValidation(bool archAutomatic, bool breadthAutomatic) {
    RunTorvaResults([] { return true; }, archAutomatic, breadthAutomatic);
}

void TorvaRunController::RunTorvaResults(const std::function<bool()>& takeInputs, bool archAutomatic,
                                         bool breadthAutomatic) {
    std::vector<const char*> warnings;
    if (!archAutomatic) warnings.push_back(ArchFactorWarning);
    if (!breadthAutomatic) warnings.push_back(BreadthWarning);
    RunResults(0, engine_.MultiSeam.DevAbutmentStress, takeInputs, warnings);
}

bool TorvaRunController::Solve() {
    const auto& t = project_.work.WorkTORVA;
    host_.SetFormHeightSolve(t.MultiSeam != 0 && settings_.options.Zub2DViewProgress == 1);
    engine_.BarrierSFText.clear();
    if (t.MultiSeam != 0) {
        project_.OutBufLast = t.PillarRec == 1 ? 6 : 4;
        return MultipleSeamUnavailable();
    }
    project_.OutBufLast = t.PillarRec == 1 ? 5 : 3;
    return TORVA_RunSingleSeam();
}

bool TorvaRunController::TORVA_RunSingleSeam() {
    if (!engine_.TORVA_SetInputs()) return false;
    engine_.TORVA_SolveSingleSeam(true);

    TORVA_Pages pages(project_, engine_, settings_, messages_.History());
    std::int16_t page = 1;
    pages.TORVA_WriteStabilityPage(page);
    page = 2;
    pages.TORVA_WritePillarSystemPage(page);
    page = 3;
    pages.TORVA_WritePillarParametersPage(page);
    if (project_.work.WorkTORVA.PillarRec == 1) {
        page = 4;
        pages.TORVA_WriteBarrierPage(page);
        page = 5;
        pages.TORVA_WriteRemnantPage(page);
    }
    return FinishSingleSeamRun();
}

}  // namespace kesp
