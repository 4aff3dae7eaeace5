#include "forms/torva_form.h"

#include <algorithm>

#include "forms/form_numbers.h"
#include "forms/parm_form_fields.h"

namespace kesp {

namespace {

using parm_fields::CheckOf;
using parm_fields::Clamp16;

int PillarsOf(double entries) { return parm_fields::PillarsOf<TorvaMaxPillars>(entries); }

// The fields shared by the save and the copy to the working copy.
void WriteMainFields(const TorvaForm& f, TORVA_Input& r) {
    parm_fields::WriteDevelopment<TorvaMaxPillars>(f, r);
    r.PillarRec = f.chkPillarRec;
    const int pillars = PillarsOf(r.NumberEntries);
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
    parm_fields::WritePimoLayout(f, m);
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
    const std::int16_t n = Clamp16(r.NumberEntries, 2, TorvaMaxEntries);
    parm_fields::LoadDevelopment(f, r, n);
    f.chkPillarRec = CheckOf(r.PillarRec);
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
    parm_fields::LoadPimoLayout(f, m);
    f.txtTULK = ShowR4(m.TULK);
    f.chkTULKManual1 = CheckOf(m.TULKManual);
    return f;
}

bool TorvaInputsChanged(const TorvaForm& f, const Project& p) {
    const TORVA_Input& r = p.proj.ProjTORVA;
    if (parm_fields::DevelopmentChanged<TorvaMaxPillars>(f, r) || f.chkPillarRec != r.PillarRec ||
        f.optAnal != r.LoadingCondition)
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
    if (f.chkRowA != r.LeftPillars.RowA || f.chkRowB != r.LeftPillars.RowB ||
        DiffR4(f.txtWidthA, r.LeftPillars.WidthA) || DiffR4(f.txtWidthB, r.LeftPillars.WidthB))
        return true;
    const int pillars = PillarsOf(r.NumberEntries);
    for (int i = 1; i <= pillars; ++i)
        if (f.chkPillarLeft[i] != r.LeftPillars.PillarLeft[i]) return true;
    if (f.chkMultiple != 1) return false;
    const PIMO_Input& m = p.proj.ProjPIMO1;
    return parm_fields::PimoLayoutChanged(f, m) || DiffR4(f.txtTULK, m.TULK) || DiffI2(f.txtRegion, m.TULKRegion) ||
           DiffI2(f.txtOption, m.TULKOption) || f.chkTULKManual1 != m.TULKManual;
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
