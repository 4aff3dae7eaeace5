/*
 * Takes a TORVA or GAFE form into the project's working copy, checking each stage before copying
 * it. A separate call then starts the matching controller's results entry with the form's
 * switches. The Mining type is set before any check, so it changes even when a check fails.
 */
#include "forms/run_inputs.h"

#include "analysis/gafe_run.h"
#include "analysis/torva_run.h"
#include "core/records.h"
#include "forms/gafe_form.h"
#include "forms/gafe_validation.h"
#include "forms/pimo_validation.h"
#include "forms/torva_form.h"

namespace kesp {

std::optional<ValidationFailure> TorvaTakeInputs(const TorvaForm& f, Project& p, LeaveBarrierFlags* ends) {
    p.work.WorkHeader.Mining = 0;
    if (auto failure = TorvaValidateInputs(f, ends)) return failure;
    TorvaCopyForRun(f, p);
    // The Multiple Seam tab is checked only after the main copy, so a failure there leaves
    // WorkTORVA already updated.
    if (f.chkMultiple == 1) {
        if (auto failure = TorvaValidatePIMOInputs(f, p.Units)) return failure;
        TorvaCopyPIMOToWorking(f, p);
    }
    return std::nullopt;
}

std::optional<ValidationFailure> GafeTakeInputs(const GafeForm& f, Project& p) {
    p.work.WorkHeader.Mining = 1;
    if (auto failure = GafeValidateInputs(f)) return failure;
    GafeCopyForRun(f, p);
    if (f.chkMultiple == 1) {
        if (auto failure = GafeValidatePIMOInputs(f, p.Units)) return failure;
        GafeCopyPIMOToWorking(f, p);
    }
    return std::nullopt;
}

void RunFormResults(TorvaRunController& run, const TorvaForm& f) {
    run.ResultsAfterValidation(f.chkArch == 1, f.chkAMZ == 1);
}

void RunFormResults(GafeRunController& run, const GafeForm& f) { run.ResultsAfterValidation(f.chkArch == 1); }

}  // namespace kesp
