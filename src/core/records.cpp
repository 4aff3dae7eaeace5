/*
 * Builds the unit-label table and the default input records a new project starts from, and resets
 * a Project to them. ResetCommon sets the fields TORVA and GAFE records share, the New functions
 * add the fields taken from the settings, and FileNew applies them to the project copies while
 * carrying a few values over from the previous project. The label table is built once and shared.
 */
#include "core/records.h"

#include "core/messages.h"
#include "core/settings.h"

namespace kesp {

const UnitLabelTable& UnitLabels() {
    // A function-local static, built on the first call only.
    static const UnitLabelTable table = [] {
        UnitLabelTable t;  // every label an empty text
        const char* english[18] = {" (ft)",      " (psi)",         " (pcf)",        " (in)",      " (psf)",
                                   " (lbs)",     " (tons)",        " (ft)",         " (ksi)",     " (tons)",
                                   " (tons/ft)", " (in)",          " (tons)",       " (tons/ft)", " (million psi)",
                                   " (kips/ft)", " (kip-ft/ft^2)", " (ton-ft/ft^2)"};
        const char* metric[18] = {" (m)",  " (MPa)",  " (kN/m3)", " (cm)",   " (kPa)",      " (kN)",
                                  " (tn)", " (cm)",   " (MPa)",   " (MN)",   " (MN/m)",     " (mm)",
                                  " (kN)", " (kN/m)", " (GPa)",   " (kN/m)", " (kN-m/m^2)", " (kN-m/m^2)"};
        // Row 0 holds the English labels and row 1 the metric ones, indexed by the same quantity
        // number q.
        for (int q = 0; q < 18; ++q) {
            t[0][q] = english[q];
            t[1][q] = metric[q];
        }
        return t;
    }();
    return table;
}

namespace {

// For units 1 the 900 psi and 162 pcf defaults are converted by PsiPerMPa and PcfPerKNm3; any
// other value keeps them as they are.
double NewCoalStrength(std::int16_t units) { return units == 1 ? 900.0 / PsiPerMPa : 900.0; }
double NewUnitWeight(std::int16_t units) { return units == 1 ? 162.0 / PcfPerKNm3 : 162.0; }

template <typename Rec>
void ResetCommon(Rec& r, std::int16_t units) {
    r.EntryHeight = 0;
    r.DepthCover = 0;
    r.EntryWidth = 0;
    r.XcutSpacing = 0;
    r.XcutAngle = 90;
    r.NumberEntries = 2;
    r.EntryCenters.fill(0);
    r.AdvXcutSpacing.fill(0);
    r.AdvXcutAngles.fill(0);
    r.CoalStrength = NewCoalStrength(units);
    r.UnitWeight = NewUnitWeight(units);
    r.BreadthAMZ = 0;
    r.LoadingCondition = 0;
    r.AutoAMZ = 1;
    r.ArchFactor = 1.0f;
    r.AutoArch = 1;
    r.Advanced = 0;
    // Each gob starts with extent 0 and abutment angle 21; the side gobs also get zero barrier
    // width and slab cut.
    r.ActiveGob = ActiveGobInput{0, 21};
    r.SideGob1 = SideGobInput{0, 21, 0, 0};
    r.SideGob2 = SideGobInput{0, 21, 0, 0};
    r.LeftPillars = {};
}

}  // namespace

// Only the TORVA record takes PillarRec from the settings; both take MultiSeam.
TORVA_Input NewTORVAInput(std::int16_t units, const Settings& s) {
    TORVA_Input r;
    ResetCommon(r, units);
    r.PillarRec = s.options.ProjectPillarRec;
    r.MultiSeam = s.options.ProjectMultiSeam;
    return r;
}

GAFE_Input NewGAFEInput(std::int16_t units, const Settings& s) {
    GAFE_Input r;
    ResetCommon(r, units);
    r.MultiSeam = s.options.ProjectMultiSeam;
    return r;
}

PIMO_Input NewPIMOInput(const Settings& s) {
    PIMO_Input r;
    r.TULK = static_cast<float>(s.options.DefaultTULK);
    r.TULKRegion = s.options.DefaultTULKRegion;
    r.TULKOption = s.options.DefaultTULKOption;
    return r;
}

void FileNew(Project& p, const Settings& s, bool resetName, bool resetUnits, HistoryLog* history,
             EditOptionsSink* menus) {
    // Units are set first because NewTORVAInput and NewGAFEInput pick their strength and weight
    // defaults from p.Units.
    if (resetUnits) p.Units = s.app.DefaultUnits;
    if (resetName) p.FileName = "Untitled";
    if (menus) menus->SetEditOptions();
    p.Saved = FlagSet;
    p.FileEmpty = FlagSet;
    p.FileKind = 1;
    p.UnitsLocked = FlagClear;
    // Page 0 of the output buffer is kept; only pages 1 onward are cleared.
    for (int i = 1; i < OutBufPages; ++i) p.OutBuf[i].clear();

    auto& h = p.proj.ProjHeader;
    h.Mining = s.options.ProjectMining;
    h.PillarRec = s.options.ProjectPillarRec;
    h.MultiSeam = s.options.ProjectMultiSeam;

    p.proj.ProjTORVA = NewTORVAInput(p.Units, s);

    // The GAFE roof rating and its suggested factor are not part of a fresh record's defaults:
    // they keep the values of the previous project.
    const auto roofTULK = p.proj.ProjGAFE.RoofTULK;
    const auto suggested = p.proj.ProjGAFE.SuggestedSF;
    p.proj.ProjGAFE = NewGAFEInput(p.Units, s);
    p.proj.ProjGAFE.RoofTULK = roofTULK;
    p.proj.ProjGAFE.SuggestedSF = suggested;

    // Each PIMO record keeps its Method across the reset; everything else comes from the settings
    // defaults.
    const auto m1 = p.proj.ProjPIMO1.Method;
    const auto m2 = p.proj.ProjPIMO2.Method;
    p.proj.ProjPIMO1 = NewPIMOInput(s);
    p.proj.ProjPIMO2 = NewPIMOInput(s);
    p.proj.ProjPIMO1.Method = m1;
    p.proj.ProjPIMO2.Method = m2;

    p.ProjectDesc.clear();
    p.ProjectTitle.clear();
    if (history) history->LogHistory("File initialized. Use Edit-Project Parameters to enter data");
}

}  // namespace kesp
