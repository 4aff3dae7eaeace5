#include "forms/gafe_form.h"

#include <algorithm>

#include "forms/form_numbers.h"
#include "forms/input_field_table.h"

namespace kesp {

namespace {

int RecordPillarsOf(const GAFE_Input& r) { return std::clamp(r.NumberEntries - 1, 0, GafeFormPillars); }
int NoPillars(const PIMO_Input&) { return 0; }

// The Development and Defaults fields and the roof rating, shared by the save and the copy.
void WriteMainFields(const GafeForm& f, GAFE_Input& r) {
    WriteFormFields(GafeFormFields, f, r, RecordPillarsOf);
    r.LoadingCondition = 3;
}

// The roof-rating fields of the multiple-seam record, which the gate road uses as well.
void WriteRatingFields(const GafeForm& f, std::int16_t manual, PIMO_Input& m) {
    m.TULK = ToR4(BoxValue(f.txtTULK2));
    WriteFormFields(PimoRegionFormFields<GafeForm>(), f, m, NoPillars);
    m.TULKManual = manual;
}

void WritePIMOFields(const GafeForm& f, std::int16_t manual, PIMO_Input& m) {
    WriteFormFields(PimoLayoutFormFields<GafeForm>(), f, m, NoPillars);
    WriteRatingFields(f, manual, m);
}

}  // namespace

std::int16_t GafeFormEntries(const GafeForm& f) {
    return static_cast<std::int16_t>(std::clamp<int>(ToI2(BoxValue(f.txtNumberEntries)), 2, GafeMaxEntries));
}

bool GafeStoredValuesOutOfRange(const Project& p) {
    const GAFE_Input& r = p.proj.ProjGAFE;
    const PIMO_Input& m = p.proj.ProjPIMO2;
    return r.NumberEntries < 2 || r.NumberEntries > GafeMaxEntries || m.PrevMining < 0 || m.PrevMining > 1 ||
           m.Vertical < 0 || m.Vertical > 1;
}

GafeForm GafeLoadFromProject(const Project& p) {
    const GAFE_Input& r = p.proj.ProjGAFE;
    const PIMO_Input& m = p.proj.ProjPIMO2;
    GafeForm f;
    // The entries list shows 2..6 entries whatever the record holds.
    const std::int16_t n = std::clamp<std::int16_t>(r.NumberEntries, 2, GafeMaxEntries);
    LoadFormFields(GafeFormFields, f, r, n - 1);
    f.txtNumberEntries = ShowI2(n);
    LoadFormFields(GafeLongwallFormFields, f, r, 0);
    LoadFormFields(PimoLayoutFormFields<GafeForm>(), f, m, 0);
    LoadFormFields(PimoRegionFormFields<GafeForm>(), f, m, 0);
    // The gate-road rating is shown first and then replaced through the mirror by the
    // multiple-seam rating, so both boxes end up with the latter.
    f.txtTULK1 = f.txtTULK2 = ShowR4(m.TULK);
    f.chkTULKManual1 = f.chkTULKManual2 = m.TULKManual != 0 ? 1 : 0;
    return f;
}

bool GafeInputsChanged(const GafeForm& f, const Project& p) {
    const GAFE_Input& r = p.proj.ProjGAFE;
    const PIMO_Input& m = p.proj.ProjPIMO2;
    if (FormFieldsChanged(GafeFormFields, f, r, RecordPillarsOf(r)) ||
        FormFieldsChanged(GafeLongwallFormFields, f, r, 0) ||
        FormFieldsChanged(PimoRegionFormFields<GafeForm>(), f, m, 0) || f.chkTULKManual1 != m.TULKManual)
        return true;
    if (f.chkMultiple != 1) return false;
    return FormFieldsChanged(PimoLayoutFormFields<GafeForm>(), f, m, 0) || DiffR4(f.txtTULK2, m.TULK);
}

void GafeSaveToProject(const GafeForm& f, Project& p) {
    GAFE_Input& r = p.proj.ProjGAFE;
    WriteMainFields(f, r);
    WriteFormFields(GafeLongwallFormFields, f, r, RecordPillarsOf);
    WritePIMOFields(f, f.chkTULKManual1, p.proj.ProjPIMO2);
    p.Saved = FlagClear;
    p.FileEmpty = FlagClear;
}

void GafeCopyToWorking(const GafeForm& f, Project& p) {
    GAFE_Input& w = p.work.WorkGAFE;
    WriteMainFields(f, w);
    const int pillars = RecordPillarsOf(w);
    const bool advanced = w.Advanced != 0;
    for (int i = 1; i <= pillars; ++i) {
        p.work.GAFE_WorkXcutSpacing[i] = ToR4(advanced ? w.AdvXcutSpacing[i] : w.XcutSpacing);
        p.work.GAFE_WorkXcutAngle[i] = ToR4(advanced ? w.AdvXcutAngles[i] : w.XcutAngle);
    }
    // The dialog has no box for the active gob: its angle is the project's.
    w.ActiveGob.AbutmentAngle = p.proj.ProjGAFE.ActiveGob.AbutmentAngle;
    WriteFormFields(GafeLongwallFormFields, f, w, RecordPillarsOf);
    if (f.chkMultiple == 1) {
        // A multiple-seam run analyses development only: no panel beside the gate.
        w.SideGob1.Extent = 0.0;
        w.SideGob2.Extent = 0.0;
    }
    WriteRatingFields(f, f.chkTULKManual2, p.work.WorkPIMO2);
}

void GafeCopyForRun(const GafeForm& f, Project& p) {
    GafeCopyToWorking(f, p);
    if (f.chkMultiple == 1) p.work.WorkGAFE.LoadingCondition = 0;
}

void GafeCopyPIMOToWorking(const GafeForm& f, Project& p) { WritePIMOFields(f, f.chkTULKManual2, p.work.WorkPIMO2); }

std::vector<std::pair<std::string, std::string>> GafeUnitLabelCaptions(std::int16_t units) {
    std::vector<std::pair<std::string, std::string>> captions;
    AppendUnitLabelCaptions(GafeFormFields, units, captions);
    AppendUnitLabelCaptions(GafeLongwallFormFields, units, captions);
    AppendUnitLabelCaptions(PimoLayoutFormFields<GafeForm>(), units, captions);
    return captions;
}

}  // namespace kesp
