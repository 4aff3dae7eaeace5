#include "forms/gafe_form.h"

#include <algorithm>

#include "forms/form_numbers.h"

namespace kesp {

namespace {

std::int16_t CheckOf(std::int16_t field) { return field != 0 ? 1 : 0; }

std::int16_t Clamp16(std::int16_t v, std::int16_t lo, std::int16_t hi) {
    return std::clamp<std::int16_t>(v, lo, hi);
}

// Number of pillars whose per-pillar fields a number of entries covers.
int PillarsOf(double entries) { return std::clamp(ToI2(entries) - 1, 0, GafeFormPillars); }

bool DiffCheck(std::int16_t box, std::int16_t field) { return box != field; }

// The Development and Defaults fields and the roof rating, shared by the save and the copy.
void WriteMainFields(const GafeForm& f, GAFE_Input& r) {
    r.EntryHeight = BoxValue(f.txtEntryHeight);
    r.DepthCover = BoxValue(f.txtDepthCover);
    r.XcutAngle = BoxValue(f.txtXcutAngle);
    r.EntryWidth = BoxValue(f.txtEntryWidth);
    r.XcutSpacing = BoxValue(f.txtXcutSpacing);
    r.NumberEntries = ToI2(BoxValue(f.txtNumberEntries));
    r.Advanced = f.chkAdvanced;
    r.MultiSeam = f.chkMultiple;
    const int pillars = PillarsOf(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i) {
        r.EntryCenters[i] = BoxValue(f.txtEntryCenters[i]);
        r.AdvXcutSpacing[i] = BoxValue(f.txtAdvXcutSpacing[i]);
        r.AdvXcutAngles[i] = BoxValue(f.txtAdvXcutAngles[i]);
    }
    r.CoalStrength = BoxValue(f.txtCoalStrength);
    r.UnitWeight = BoxValue(f.txtUnitWeight);
    r.BreadthAMZ = BoxValue(f.txtBreadthAMZ);
    r.ArchFactor = ToR4(BoxValue(f.txtArchFactor));
    r.AutoAMZ = f.chkAMZ;
    r.AutoArch = f.chkArch;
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
    m.PrevMining = f.optPrevMining;
    m.Vertical = f.optVertical;
    m.Interburden = ToR4(BoxValue(f.txtInter));
    m.SeamThickness = ToR4(BoxValue(f.txtSeam));
    m.GobWidth = ToR4(BoxValue(f.txtGobWidth));
    m.RemnantWidth = ToR4(BoxValue(f.txtRemnant));
    m.GobWidth1 = ToR4(BoxValue(f.txtGobWidth1));
    m.GobWidth2 = ToR4(BoxValue(f.txtGobWidth2));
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
    f.txtEntryHeight = ShowR8(r.EntryHeight);
    f.txtDepthCover = ShowR8(r.DepthCover);
    f.txtXcutAngle = ShowR8(r.XcutAngle);
    f.txtEntryWidth = ShowR8(r.EntryWidth);
    f.txtXcutSpacing = ShowR8(r.XcutSpacing);
    const std::int16_t n = Clamp16(r.NumberEntries, 2, GafeMaxEntries);
    f.txtNumberEntries = ShowI2(n);
    f.chkAdvanced = CheckOf(r.Advanced);
    f.chkMultiple = CheckOf(r.MultiSeam);
    f.txtCoalStrength = ShowTwoDecimals(r.CoalStrength);
    f.txtUnitWeight = ShowTwoDecimals(r.UnitWeight);
    f.txtBreadthAMZ = ShowR8(r.BreadthAMZ);
    f.chkAMZ = CheckOf(r.AutoAMZ);
    f.txtArchFactor = ShowR4(r.ArchFactor);
    f.chkArch = CheckOf(r.AutoArch);
    for (int i = 1; i <= n - 1; ++i) {
        f.txtEntryCenters[i] = ShowR8(r.EntryCenters[i]);
        f.txtAdvXcutSpacing[i] = ShowR8(r.AdvXcutSpacing[i]);
        f.txtAdvXcutAngles[i] = ShowR8(r.AdvXcutAngles[i]);
    }
    // The gate-road rating is shown first and then replaced through the mirror by the
    // multiple-seam rating, so both boxes end up with the latter.
    f.txtTULK1 = f.txtTULK2 = ShowR4(m.TULK);
    f.txtSF = ShowR4(r.SuggestedSF);
    f.txtExtentFirstGob = ShowR8(r.SideGob1.Extent);
    f.txtAbutmentAngleFirstGob = ShowR8(r.SideGob1.AbutmentAngle);
    f.txtExtentSecondGob = ShowR8(r.SideGob2.Extent);
    f.txtAbutmentAngleSecondGob = ShowR8(r.SideGob2.AbutmentAngle);
    f.optPrevMining = Clamp16(m.PrevMining, 0, 1);
    f.optVertical = Clamp16(m.Vertical, 0, 1);
    f.txtInter = ShowR4(m.Interburden);
    f.txtSeam = ShowR4(m.SeamThickness);
    f.txtGobWidth = ShowR4(m.GobWidth);
    f.txtRemnant = ShowR4(m.RemnantWidth);
    f.txtGobWidth1 = ShowR4(m.GobWidth1);
    f.txtGobWidth2 = ShowR4(m.GobWidth2);
    f.txtRegion = ShowI2(m.TULKRegion);
    f.txtOption = ShowI2(m.TULKOption);
    f.chkTULKManual1 = f.chkTULKManual2 = CheckOf(m.TULKManual);
    return f;
}

bool GafeInputsChanged(const GafeForm& f, const Project& p) {
    const GAFE_Input& r = p.proj.ProjGAFE;
    const PIMO_Input& m = p.proj.ProjPIMO2;
    if (DiffR8(f.txtEntryHeight, r.EntryHeight) || DiffR8(f.txtDepthCover, r.DepthCover) ||
        DiffR8(f.txtXcutAngle, r.XcutAngle) || DiffR8(f.txtEntryWidth, r.EntryWidth) ||
        DiffR8(f.txtXcutSpacing, r.XcutSpacing) || DiffI2(f.txtNumberEntries, r.NumberEntries) ||
        DiffCheck(f.chkAdvanced, r.Advanced) || DiffCheck(f.chkMultiple, r.MultiSeam))
        return true;
    const int pillars = PillarsOf(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i)
        if (DiffR8(f.txtEntryCenters[i], r.EntryCenters[i]) ||
            DiffR8(f.txtAdvXcutSpacing[i], r.AdvXcutSpacing[i]) ||
            DiffR8(f.txtAdvXcutAngles[i], r.AdvXcutAngles[i]))
            return true;
    if (DiffR8(f.txtCoalStrength, r.CoalStrength) || DiffR8(f.txtUnitWeight, r.UnitWeight) ||
        DiffR8(f.txtBreadthAMZ, r.BreadthAMZ) || DiffCheck(f.chkAMZ, r.AutoAMZ) ||
        DiffCheck(f.chkArch, r.AutoArch) || DiffR4(f.txtArchFactor, r.ArchFactor) ||
        DiffI2(f.txtTULK1, r.RoofTULK) || DiffI2(f.txtRegion, m.TULKRegion) ||
        DiffI2(f.txtOption, m.TULKOption) || DiffCheck(f.chkTULKManual1, m.TULKManual) ||
        DiffR4(f.txtSF, r.SuggestedSF))
        return true;
    if (DiffR8(f.txtExtentFirstGob, r.SideGob1.Extent) ||
        DiffR8(f.txtAbutmentAngleFirstGob, r.SideGob1.AbutmentAngle) ||
        DiffR8(f.txtExtentSecondGob, r.SideGob2.Extent) ||
        DiffR8(f.txtAbutmentAngleSecondGob, r.SideGob2.AbutmentAngle))
        return true;
    if (f.chkMultiple != 1) return false;
    return DiffCheck(f.optPrevMining, m.PrevMining) || DiffCheck(f.optVertical, m.Vertical) ||
           DiffR4(f.txtInter, m.Interburden) || DiffR4(f.txtSeam, m.SeamThickness) ||
           DiffR4(f.txtGobWidth, m.GobWidth) || DiffR4(f.txtRemnant, m.RemnantWidth) ||
           DiffR4(f.txtGobWidth1, m.GobWidth1) || DiffR4(f.txtGobWidth2, m.GobWidth2) ||
           DiffR4(f.txtTULK2, m.TULK);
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
    const int pillars = PillarsOf(w.NumberEntries);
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
