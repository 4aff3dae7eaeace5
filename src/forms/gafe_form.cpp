#include "forms/gafe_form.h"

#include <algorithm>

#include "forms/form_numbers.h"
#include "forms/parm_form_fields.h"

namespace kesp {

namespace {

using parm_fields::CheckOf;
using parm_fields::Clamp16;

// The Development and Defaults fields and the roof rating, shared by the save and the copy.
void WriteMainFields(const GafeForm& f, GAFE_Input& r) {
    parm_fields::WriteDevelopment<GafeFormPillars>(f, r);
    r.RoofTULK = ToI2(BoxValue(f.txtTULK1));
    r.SuggestedSF = ToR4(BoxValue(f.txtSF));
    r.LoadingCondition = 3;
}

// The roof-rating fields of the multiple-seam record, which the gate road uses as well.
void WriteRatingFields(const GafeForm& f, std::int16_t manual, PIMO_Input& m) {
    m.TULK = ToR4(BoxValue(f.txtTULK2));
    m.TULKRegion = ToI2(BoxValue(f.txtRegion));
    m.TULKOption = ToI2(BoxValue(f.txtOption));
    m.TULKManual = manual;
}

void WritePIMOFields(const GafeForm& f, std::int16_t manual, PIMO_Input& m) {
    parm_fields::WritePimoLayout(f, m);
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
    const std::int16_t n = Clamp16(r.NumberEntries, 2, GafeMaxEntries);
    parm_fields::LoadDevelopment(f, r, n);
    // The gate-road rating is shown first and then replaced through the mirror by the
    // multiple-seam rating, so both boxes end up with the latter.
    f.txtTULK1 = f.txtTULK2 = ShowR4(m.TULK);
    f.txtSF = ShowR4(r.SuggestedSF);
    f.txtExtentFirstGob = ShowR8(r.SideGob1.Extent);
    f.txtAbutmentAngleFirstGob = ShowR8(r.SideGob1.AbutmentAngle);
    f.txtExtentSecondGob = ShowR8(r.SideGob2.Extent);
    f.txtAbutmentAngleSecondGob = ShowR8(r.SideGob2.AbutmentAngle);
    parm_fields::LoadPimoLayout(f, m);
    f.chkTULKManual1 = f.chkTULKManual2 = CheckOf(m.TULKManual);
    return f;
}

bool GafeInputsChanged(const GafeForm& f, const Project& p) {
    const GAFE_Input& r = p.proj.ProjGAFE;
    const PIMO_Input& m = p.proj.ProjPIMO2;
    if (parm_fields::DevelopmentChanged<GafeFormPillars>(f, r) || DiffI2(f.txtTULK1, r.RoofTULK) ||
        DiffI2(f.txtRegion, m.TULKRegion) || DiffI2(f.txtOption, m.TULKOption) ||
        f.chkTULKManual1 != m.TULKManual || DiffR4(f.txtSF, r.SuggestedSF))
        return true;
    if (DiffR8(f.txtExtentFirstGob, r.SideGob1.Extent) ||
        DiffR8(f.txtAbutmentAngleFirstGob, r.SideGob1.AbutmentAngle) ||
        DiffR8(f.txtExtentSecondGob, r.SideGob2.Extent) ||
        DiffR8(f.txtAbutmentAngleSecondGob, r.SideGob2.AbutmentAngle))
        return true;
    if (f.chkMultiple != 1) return false;
    return parm_fields::PimoLayoutChanged(f, m) || DiffR4(f.txtTULK2, m.TULK);
}

void GafeSaveToProject(const GafeForm& f, Project& p) {
    GAFE_Input& r = p.proj.ProjGAFE;
    WriteMainFields(f, r);
    r.SideGob1.Extent = BoxValue(f.txtExtentFirstGob);
    r.SideGob1.AbutmentAngle = BoxValue(f.txtAbutmentAngleFirstGob);
    r.SideGob2.Extent = BoxValue(f.txtExtentSecondGob);
    r.SideGob2.AbutmentAngle = BoxValue(f.txtAbutmentAngleSecondGob);
    WritePIMOFields(f, f.chkTULKManual1, p.proj.ProjPIMO2);
    p.Saved = FlagClear;
    p.FileEmpty = FlagClear;
}

void GafeCopyToWorking(const GafeForm& f, Project& p) {
    GAFE_Input& w = p.work.WorkGAFE;
    WriteMainFields(f, w);
    const int pillars = parm_fields::PillarsOf<GafeFormPillars>(w.NumberEntries);
    const bool advanced = w.Advanced != 0;
    for (int i = 1; i <= pillars; ++i) {
        p.work.GAFE_WorkXcutSpacing[i] = ToR4(advanced ? w.AdvXcutSpacing[i] : w.XcutSpacing);
        p.work.GAFE_WorkXcutAngle[i] = ToR4(advanced ? w.AdvXcutAngles[i] : w.XcutAngle);
    }
    // The dialog has no box for the active gob: its angle is the project's.
    w.ActiveGob.AbutmentAngle = p.proj.ProjGAFE.ActiveGob.AbutmentAngle;
    const bool multiple = f.chkMultiple == 1;
    w.SideGob1.Extent = multiple ? 0.0 : BoxValue(f.txtExtentFirstGob);
    w.SideGob1.AbutmentAngle = BoxValue(f.txtAbutmentAngleFirstGob);
    w.SideGob2.Extent = multiple ? 0.0 : BoxValue(f.txtExtentSecondGob);
    w.SideGob2.AbutmentAngle = BoxValue(f.txtAbutmentAngleSecondGob);
    WriteRatingFields(f, f.chkTULKManual2, p.work.WorkPIMO2);
}

void GafeCopyPIMOToWorking(const GafeForm& f, Project& p) {
    WritePIMOFields(f, f.chkTULKManual2, p.work.WorkPIMO2);
}

std::vector<std::pair<std::string, std::string>> GafeUnitLabelCaptions(std::int16_t units) {
    const int u = std::clamp<int>(units, 0, 1);
    const auto& t = UnitLabels();
    auto unit = [&](int q) { return t[u][q]; };
    return {
        {"Label1", "Entry height" + unit(0)},
        {"Label2", "Depth of cover" + unit(0)},
        {"Label4", "Entry width" + unit(0)},
        {"lblXcutSpacingA", "Crosscut spacing" + unit(0)},
        {"Label7", "In situ coal strength" + unit(1)},
        {"Label8", "Overburden unit weight" + unit(2)},
        {"label9", "Breadth of AMZ" + unit(0)},
        {"lblExtentFirstGob", "First panel width" + unit(0)},
        {"lblExtentSecondGob", "Second panel width" + unit(0)},
        {"lblInter", "Interburden thickness" + unit(0)},
        {"lblSeam", "Seam thickness" + unit(0)},
        {"lblGobWidth", "Width of gob" + unit(0)},
        {"lblRemnant", "Width of remnant" + unit(0)},
        {"lblGobWidth1", "Width of gob 1" + unit(0)},
        {"lblGobWidth2", "Width of gob 2" + unit(0)},
    };
}

}  // namespace kesp
