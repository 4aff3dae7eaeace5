/*
 * Moves the room-and-pillar form between the project's stored records and its working records.
 * Loading, change detection and both writes go through the shared field tables TorvaFormFields and
 * TorvaPimoFormFields. A pillar count (entries minus one, held in 0..10) tells them how many
 * per-pillar slots take part. The save marks the project modified. The working copy also derives
 * each pillar's crosscut spacing and angle. The run copy additionally forces development loading
 * unless retreat mining is ticked.
 */
#include "forms/torva_form.h"

#include <algorithm>

#include "forms/form_numbers.h"
#include "forms/input_field_table.h"

namespace kesp {

namespace {

// Entries minus one, clamped, so 1 entry gives 0 pillars and 20 entries give 10.
int PillarsOf(double entries) { return std::clamp(ToI2(entries) - 1, 0, TorvaMaxPillars); }
int RecordPillarsOf(const TORVA_Input& r) { return PillarsOf(r.NumberEntries); }

// The fields shared by the save and the copy to the working copy.
void WriteMainFields(const TorvaForm& f, TORVA_Input& r) { WriteFormFields(TorvaFormFields, f, r, RecordPillarsOf); }

void WritePIMOFields(const TorvaForm& f, PIMO_Input& m) {
    // The PIMO record has no per-pillar slots, so its pillar count is always 0.
    WriteFormFields(TorvaPimoFormFields, f, m, [](const PIMO_Input&) { return 0; });
}

}  // namespace

std::int16_t FormEntries(const TorvaForm& f) {
    // Out-of-range counts are clamped, so "1" gives 2 and "15" gives 11.
    return static_cast<std::int16_t>(std::clamp<int>(ToI2(BoxValue(f.txtNumberEntries)), 2, TorvaMaxEntries));
}

bool TorvaStoredValuesOutOfRange(const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    const PIMO_Input& m = p.proj.ProjPIMO1;
    return r.NumberEntries < 2 || r.NumberEntries > TorvaMaxEntries || r.LoadingCondition < 0 ||
           r.LoadingCondition > 3 || m.PrevMining < 0 || m.PrevMining > 1 || m.Vertical < 0 || m.Vertical > 1;
}

TorvaForm TorvaLoadFromProject(const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    TorvaForm f;
    // The entries list shows 2..11 entries whatever the record holds.
    const std::int16_t n = std::clamp<std::int16_t>(r.NumberEntries, 2, TorvaMaxEntries);
    LoadFormFields(TorvaFormFields, f, r, n - 1);
    f.txtNumberEntries = ShowI2(n);
    LoadFormFields(TorvaPimoFormFields, f, p.proj.ProjPIMO1, 0);
    return f;
}

bool TorvaInputsChanged(const TorvaForm& f, const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    // Only the pillars the stored record holds are compared, so per-pillar boxes past them never
    // count as a change.
    if (FormFieldsChanged(TorvaFormFields, f, r, RecordPillarsOf(r))) return true;
    return f.chkMultiple == 1 && FormFieldsChanged(TorvaPimoFormFields, f, p.proj.ProjPIMO1, 0);
}

void TorvaSaveToProject(const TorvaForm& f, Project& p) {
    WriteMainFields(f, p.proj.ProjTORVA);
    WritePIMOFields(f, p.proj.ProjPIMO1);
    p.Saved = FlagClear;
    p.FileEmpty = FlagClear;
}

void TorvaCopyToWorking(const TorvaForm& f, Project& p) {
    TORVA_Input& w = p.work.WorkTORVA;
    WriteMainFields(f, w);
    // The count comes from the working record just written, not from the form's box.
    const int pillars = PillarsOf(w.NumberEntries);
    for (int i = 1; i <= pillars; ++i) {
        const bool advanced = w.Advanced != 0;
        // With advanced geometry each pillar takes its own spacing and angle; otherwise every
        // pillar repeats the uniform crosscut spacing and angle.
        p.work.TORVA_WorkXcutSpacing[i] = ToR4(advanced ? w.AdvXcutSpacing[i] : w.XcutSpacing);
        p.work.TORVA_WorkXcutAngle[i] = ToR4(advanced ? w.AdvXcutAngles[i] : w.XcutAngle);
    }
}

void TorvaCopyForRun(const TorvaForm& f, Project& p) {
    TorvaCopyToWorking(f, p);
    if (f.chkPillarRec != 1) p.work.WorkTORVA.LoadingCondition = 0;
}

void TorvaCopyPIMOToWorking(const TorvaForm& f, Project& p) { WritePIMOFields(f, p.work.WorkPIMO1); }

std::vector<std::pair<std::string, std::string>> TorvaUnitLabelCaptions(std::int16_t units) {
    std::vector<std::pair<std::string, std::string>> captions;
    // The TORVA labels come first, then the multiple-seam ones.
    AppendUnitLabelCaptions(TorvaFormFields, units, captions);
    AppendUnitLabelCaptions(TorvaPimoFormFields, units, captions);
    return captions;
}

}  // namespace kesp
