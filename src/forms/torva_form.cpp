#include "forms/torva_form.h"

#include <algorithm>

#include "forms/form_numbers.h"

namespace kesp {

namespace {

std::int16_t CheckOf(std::int16_t field) { return field != 0 ? 1 : 0; }

std::int16_t Clamp16(std::int16_t v, std::int16_t lo, std::int16_t hi) {
    return std::clamp<std::int16_t>(v, lo, hi);
}

// Number of pillars whose per-pillar fields the form's number of entries covers.
int PillarsOf(double entries) {
    const int n = ToI2(entries);
    return std::clamp(n - 1, 0, TorvaMaxPillars);
}

bool DiffCheck(std::int16_t box, std::int16_t field) { return box != field; }

// The fields shared by the save and the copy to the working copy.
void WriteMainFields(const TorvaForm& f, TORVA_Input& r) {
    r.EntryHeight = BoxValue(f.txtEntryHeight);
    r.DepthCover = BoxValue(f.txtDepthCover);
    r.XcutAngle = BoxValue(f.txtXcutAngle);
    r.EntryWidth = BoxValue(f.txtEntryWidth);
    r.XcutSpacing = BoxValue(f.txtXcutSpacing);
    r.NumberEntries = ToI2(BoxValue(f.txtNumberEntries));
    r.Advanced = f.chkAdvanced;
    r.PillarRec = f.chkPillarRec;
    r.MultiSeam = f.chkMultiple;
    r.CoalStrength = BoxValue(f.txtCoalStrength);
    r.UnitWeight = BoxValue(f.txtUnitWeight);
    r.BreadthAMZ = BoxValue(f.txtBreadthAMZ);
    r.AutoAMZ = f.chkAMZ;
    r.ArchFactor = ToR4(BoxValue(f.txtArchFactor));
    r.AutoArch = f.chkArch;
    const int pillars = PillarsOf(BoxValue(f.txtNumberEntries));
    for (int i = 1; i <= pillars; ++i) {
        r.EntryCenters[i] = BoxValue(f.txtEntryCenters[i]);
        r.AdvXcutSpacing[i] = BoxValue(f.txtAdvXcutSpacing[i]);
        r.AdvXcutAngles[i] = BoxValue(f.txtAdvXcutAngles[i]);
    }
    r.LoadingCondition = f.optAnal;
    r.ActiveGob.Extent = BoxValue(f.txtExtentActiveGob);
    r.ActiveGob.AbutmentAngle = BoxValue(f.txtAbutmentAngleActiveGob);
    r.SideGob1.Extent = BoxValue(f.txtExtentFirstGob);
    r.SideGob1.AbutmentAngle = BoxValue(f.txtAbutmentAngleFirstGob);
    r.SideGob1.BarrierWidth = BoxValue(f.txtBarrierFirstGob);
    r.SideGob1.SlabCut = BoxValue(f.txtSlabcutFirstGob);
    r.SideGob2.Extent = BoxValue(f.txtExtentSecondGob);
    r.SideGob2.AbutmentAngle = BoxValue(f.txtAbutmentAngleSecondGob);
    r.SideGob2.BarrierWidth = BoxValue(f.txtBarrierSecondGob);
    r.SideGob2.SlabCut = BoxValue(f.txtSlabcutSecondGob);
    r.LeftPillars.RowA = f.chkRowA;
    r.LeftPillars.RowB = f.chkRowB;
    r.LeftPillars.WidthA = ToR4(BoxValue(f.txtWidthA));
    r.LeftPillars.WidthB = ToR4(BoxValue(f.txtWidthB));
    for (int i = 1; i <= pillars; ++i) r.LeftPillars.PillarLeft[i] = f.chkPillarLeft[i];
}

void WritePIMOFields(const TorvaForm& f, PIMO_Input& m) {
    m.PrevMining = f.optPrevMining;
    m.Vertical = f.optVertical;
    m.Interburden = ToR4(BoxValue(f.txtInter));
    m.SeamThickness = ToR4(BoxValue(f.txtSeam));
    m.GobWidth = ToR4(BoxValue(f.txtGobWidth));
    m.RemnantWidth = ToR4(BoxValue(f.txtRemnant));
    m.GobWidth1 = ToR4(BoxValue(f.txtGobWidth1));
    m.GobWidth2 = ToR4(BoxValue(f.txtGobWidth2));
    m.TULK = ToR4(BoxValue(f.txtTULK));
    m.TULKRegion = ToI2(BoxValue(f.txtRegion));
    m.TULKOption = ToI2(BoxValue(f.txtOption));
    m.TULKManual = f.chkTULKManual1;
}

}  // namespace

std::int16_t FormEntries(const TorvaForm& f) {
    return static_cast<std::int16_t>(std::clamp<int>(ToI2(BoxValue(f.txtNumberEntries)), 2, TorvaMaxEntries));
}

bool TorvaStoredValuesOutOfRange(const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    const PIMO_Input& m = p.proj.ProjPIMO1;
    return r.NumberEntries < 2 || r.NumberEntries > TorvaMaxEntries || r.LoadingCondition < 0 ||
           r.LoadingCondition > 3 || m.PrevMining < 0 || m.PrevMining > 1 || m.Vertical < 0 ||
           m.Vertical > 1;
}

TorvaForm TorvaLoadFromProject(const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    const PIMO_Input& m = p.proj.ProjPIMO1;
    TorvaForm f;
    f.txtEntryHeight = ShowR8(r.EntryHeight);
    f.txtDepthCover = ShowR8(r.DepthCover);
    f.txtXcutAngle = ShowR8(r.XcutAngle);
    f.txtEntryWidth = ShowR8(r.EntryWidth);
    f.txtXcutSpacing = ShowR8(r.XcutSpacing);
    const std::int16_t n = Clamp16(r.NumberEntries, 2, TorvaMaxEntries);
    f.txtNumberEntries = ShowI2(n);
    f.chkAdvanced = CheckOf(r.Advanced);
    f.chkPillarRec = CheckOf(r.PillarRec);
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
    f.optAnal = Clamp16(r.LoadingCondition, 0, 3);
    f.txtExtentActiveGob = ShowR8(r.ActiveGob.Extent);
    f.txtAbutmentAngleActiveGob = ShowR8(r.ActiveGob.AbutmentAngle);
    f.txtExtentFirstGob = ShowR8(r.SideGob1.Extent);
    f.txtAbutmentAngleFirstGob = ShowR8(r.SideGob1.AbutmentAngle);
    f.txtBarrierFirstGob = ShowR8(r.SideGob1.BarrierWidth);
    f.txtSlabcutFirstGob = ShowR8(r.SideGob1.SlabCut);
    f.txtExtentSecondGob = ShowR8(r.SideGob2.Extent);
    f.txtAbutmentAngleSecondGob = ShowR8(r.SideGob2.AbutmentAngle);
    f.txtBarrierSecondGob = ShowR8(r.SideGob2.BarrierWidth);
    f.txtSlabcutSecondGob = ShowR8(r.SideGob2.SlabCut);
    f.chkRowA = CheckOf(r.LeftPillars.RowA);
    f.chkRowB = CheckOf(r.LeftPillars.RowB);
    f.txtWidthA = ShowR4(r.LeftPillars.WidthA);
    f.txtWidthB = ShowR4(r.LeftPillars.WidthB);
    for (int i = 1; i <= n - 1; ++i) f.chkPillarLeft[i] = CheckOf(r.LeftPillars.PillarLeft[i]);
    f.optPrevMining = Clamp16(m.PrevMining, 0, 1);
    f.optVertical = Clamp16(m.Vertical, 0, 1);
    f.txtInter = ShowR4(m.Interburden);
    f.txtSeam = ShowR4(m.SeamThickness);
    f.txtGobWidth = ShowR4(m.GobWidth);
    f.txtRemnant = ShowR4(m.RemnantWidth);
    f.txtGobWidth1 = ShowR4(m.GobWidth1);
    f.txtGobWidth2 = ShowR4(m.GobWidth2);
    f.txtTULK = ShowR4(m.TULK);
    f.txtRegion = ShowI2(m.TULKRegion);
    f.txtOption = ShowI2(m.TULKOption);
    f.chkTULKManual1 = CheckOf(m.TULKManual);
    return f;
}

bool TorvaInputsChanged(const TorvaForm& f, const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    if (DiffR8(f.txtEntryHeight, r.EntryHeight) || DiffR8(f.txtDepthCover, r.DepthCover) ||
        DiffR8(f.txtXcutAngle, r.XcutAngle) || DiffR8(f.txtEntryWidth, r.EntryWidth) ||
        DiffR8(f.txtXcutSpacing, r.XcutSpacing) || DiffI2(f.txtNumberEntries, r.NumberEntries) ||
        DiffCheck(f.chkAdvanced, r.Advanced) || DiffCheck(f.chkPillarRec, r.PillarRec) ||
        DiffCheck(f.chkMultiple, r.MultiSeam))
        return true;
    const int pillars = PillarsOf(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i)
        if (DiffR8(f.txtEntryCenters[i], r.EntryCenters[i]) ||
            DiffR8(f.txtAdvXcutSpacing[i], r.AdvXcutSpacing[i]) ||
            DiffR8(f.txtAdvXcutAngles[i], r.AdvXcutAngles[i]))
            return true;
    if (DiffR8(f.txtCoalStrength, r.CoalStrength) || DiffR8(f.txtUnitWeight, r.UnitWeight) ||
        DiffR8(f.txtBreadthAMZ, r.BreadthAMZ) || DiffCheck(f.optAnal, r.LoadingCondition) ||
        DiffCheck(f.chkAMZ, r.AutoAMZ) || DiffCheck(f.chkArch, r.AutoArch) ||
        DiffR4(f.txtArchFactor, r.ArchFactor))
        return true;
    if (DiffR8(f.txtExtentActiveGob, r.ActiveGob.Extent) ||
        DiffR8(f.txtAbutmentAngleActiveGob, r.ActiveGob.AbutmentAngle) ||
        DiffR8(f.txtExtentFirstGob, r.SideGob1.Extent) ||
        DiffR8(f.txtAbutmentAngleFirstGob, r.SideGob1.AbutmentAngle) ||
        DiffR8(f.txtBarrierFirstGob, r.SideGob1.BarrierWidth) ||
        DiffR8(f.txtSlabcutFirstGob, r.SideGob1.SlabCut) ||
        DiffR8(f.txtExtentSecondGob, r.SideGob2.Extent) ||
        DiffR8(f.txtAbutmentAngleSecondGob, r.SideGob2.AbutmentAngle) ||
        DiffR8(f.txtBarrierSecondGob, r.SideGob2.BarrierWidth) ||
        DiffR8(f.txtSlabcutSecondGob, r.SideGob2.SlabCut))
        return true;
    if (DiffCheck(f.chkRowA, r.LeftPillars.RowA) || DiffCheck(f.chkRowB, r.LeftPillars.RowB) ||
        DiffR4(f.txtWidthA, r.LeftPillars.WidthA) || DiffR4(f.txtWidthB, r.LeftPillars.WidthB))
        return true;
    for (int i = 1; i <= pillars; ++i)
        if (DiffCheck(f.chkPillarLeft[i], r.LeftPillars.PillarLeft[i])) return true;
    if (f.chkMultiple != 1) return false;
    const PIMO_Input& m = p.proj.ProjPIMO1;
    return DiffCheck(f.optPrevMining, m.PrevMining) || DiffCheck(f.optVertical, m.Vertical) ||
           DiffR4(f.txtInter, m.Interburden) || DiffR4(f.txtSeam, m.SeamThickness) ||
           DiffR4(f.txtGobWidth, m.GobWidth) || DiffR4(f.txtRemnant, m.RemnantWidth) ||
           DiffR4(f.txtGobWidth1, m.GobWidth1) || DiffR4(f.txtGobWidth2, m.GobWidth2) ||
           DiffR4(f.txtTULK, m.TULK) || DiffI2(f.txtRegion, m.TULKRegion) ||
           DiffI2(f.txtOption, m.TULKOption) || DiffCheck(f.chkTULKManual1, m.TULKManual);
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
    const int pillars = PillarsOf(w.NumberEntries);
    for (int i = 1; i <= pillars; ++i) {
        const bool advanced = w.Advanced != 0;
        p.work.TORVA_WorkXcutSpacing[i] = ToR4(advanced ? w.AdvXcutSpacing[i] : w.XcutSpacing);
        p.work.TORVA_WorkXcutAngle[i] = ToR4(advanced ? w.AdvXcutAngles[i] : w.XcutAngle);
    }
}

void TorvaCopyForRun(const TorvaForm& f, Project& p) {
    TorvaCopyToWorking(f, p);
    if (f.chkPillarRec != 1) p.work.WorkTORVA.LoadingCondition = 0;
}

void TorvaCopyPIMOToWorking(const TorvaForm& f, Project& p) {
    WritePIMOFields(f, p.work.WorkPIMO1);
}

std::vector<std::pair<std::string, std::string>> TorvaUnitLabelCaptions(std::int16_t units) {
    const int u = std::clamp<int>(units, 0, 1);
    const auto& t = UnitLabels();
    auto unit = [&](int q) { return t[u][q]; };
    // The table is read at [Units + 4 x q]: row Units, column q.
    return {
        {"Label1", "Entry height" + unit(0)},
        {"Label2", "Depth of cover" + unit(0)},
        {"Label4", "Entry width" + unit(0)},
        {"lblXcutSpacingA", "Crosscut spacing" + unit(0)},
        {"Label7", "In situ coal strength" + unit(1)},
        {"Label8", "Overburden unit weight" + unit(2)},
        {"label9", "Breadth of AMZ" + unit(0)},
        {"lblExtActive", "Extent of active gob" + unit(0)},
        {"Label16", "Extent of first side gob" + unit(0)},
        {"Label18", "Barrier pillar width for first side gob" + unit(0)},
        {"lblSlabcutFirstGob", "Depth of slab cut in barrier pillar" + unit(0)},
        {"Label26", "Extent of second side gob" + unit(0)},
        {"Label28", "Barrier pillar width for second side gob" + unit(0)},
        {"lblSlabcutSecondGob", "Depth of slab cut in barrier pillar" + unit(0)},
        {"lblwidRowA", "Rib-to-Rib Width of row A" + unit(0)},
        {"lblwidRowB", "Rib-to-Rib Width of row B" + unit(0)},
        {"lblInter", "Interburden thickness" + unit(0)},
        {"lblSeam", "Seam thickness" + unit(0)},
        {"lblGobWidth", "Width of gob" + unit(0)},
        {"lblRemnant", "Width of remnant" + unit(0)},
        {"lblGobWidth1", "Width of gob 1" + unit(0)},
        {"lblGobWidth2", "Width of gob 2" + unit(0)},
    };
}

}  // namespace kesp
