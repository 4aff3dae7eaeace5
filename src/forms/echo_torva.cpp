#include "forms/echo_torva.h"

#include "core/numtext.h"
#include "core/projectfile.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"
#include "forms/roof_rock_table.h"

namespace kesp {

namespace {

constexpr int kLabelWidth = 55;
constexpr int kLoadingLabelWidth = 35;
constexpr int kFileWrapWidth = 70;
const char* const kCrLf = "\r\n";

class Page {
public:
    explicit Page(std::int16_t units) : units_(units == 1 ? 1 : 0) {}

    void Line(const std::string& s) { text_ += s + kCrLf; }
    void Blank() { text_ += kCrLf; }
    void Raw(const std::string& s) { text_ += s; }
    std::string Unit(int q) const { return UnitLabels()[units_][q]; }

    void Value(const std::string& label, double v, const std::string& suffix) {
        Line(PadRightDots(label, kLabelWidth) + GeneralNumber(v) + suffix);
    }
    void Value(const std::string& label, float v, const std::string& suffix) {
        Line(PadRightDots(label, kLabelWidth) + GeneralNumber(v) + suffix);
    }
    void Value(const std::string& label, int v, const std::string& suffix) {
        Line(PadRightDots(label, kLabelWidth) + std::to_string(v) + suffix);
    }
    void Word(const std::string& label, const std::string& word) {
        Line(PadRightDots(label, kLabelWidth) + word);
    }
    void Leader(const std::string& label, const std::string& text) {
        Line(FormatDotLeader(label, text, kLabelWidth));
    }

    std::string Take() { return std::move(text_); }

private:
    int units_;
    std::string text_;
};

std::string YesNo(int flag) { return YesNoNames(flag); }

void SideGobBlock(Page& pg, const TORVA_Input& t, bool first) {
    const std::string n = first ? "First" : "Second";
    const std::string row = first ? "A" : "B";
    const SideGobInput& g = first ? t.SideGob1 : t.SideGob2;
    const int left = first ? t.LeftPillars.RowA : t.LeftPillars.RowB;
    const float width = first ? t.LeftPillars.WidthA : t.LeftPillars.WidthB;
    const std::string ft = pg.Unit(0);

    pg.Line("[" + n + " Gob]");
    pg.Value("Extent of " + n + " Gob", g.Extent, ft);
    pg.Value("Abutment Angle of " + n + " Gob", g.AbutmentAngle, " (deg)");
    pg.Value("Barrier Pillar Width of " + n + " Gob", g.BarrierWidth, ft);
    pg.Value("Depth of Slab Cut in Barrier Pillar of " + n + " Gob", g.SlabCut, ft);
    pg.Word("Leave Pillar Row '" + row + "' in Place", YesNo(left));
    if (left == 1) {
        pg.Value("Rib-to-Rib Width of Pillars in Row '" + row + "'", width, ft);
        double length = t.XcutSpacing;
        if (t.Advanced != 0) {
            // Row A lies beside the last pillar row, row B beside the first.
            const int idx = first ? t.NumberEntries - 1 : 1;
            length = (idx >= 1 && idx <= 10) ? t.AdvXcutSpacing[idx] : 0.0;
        }
        pg.Value("Center-to-Center Length of Pillars in Row '" + row + "'", length, ft);
    } else {
        pg.Blank();
    }
}

}  // namespace

std::string BuildTORVAEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    const TORVA_Input& t = p.work.WorkTORVA;
    const PIMO_Input& m = p.work.WorkPIMO1;
    Page pg(p.Units);
    const std::string ft = pg.Unit(0);
    const int pillars = std::min<int>(t.NumberEntries - 1, 10);

    if (s.options.PrintModuleHeader == 1) {
        pg.Line("KESP module build: " + ctx.versionLong);
        pg.Raw(WrapText("Project File: " + p.FileName, kFileWrapWidth));
        pg.Blank();
        pg.Line("[PROJECT SETTINGS]");
        if (p.proj.ProjHeader.Mining == 0) {
            pg.Line("Project Type: Development / Room-and-Pillar Mining");
            pg.Line(std::string("Pillar Recovery: ") + (t.PillarRec != 0 ? "YES" : "NO"));
            pg.Line(std::string("Multiple Seam Conditions: ") + (t.MultiSeam != 0 ? "YES" : "NO"));
        } else {
            pg.Line("Project Type: Longwall Gate");
            pg.Line(std::string("Multiple Seam Conditions (for Development Only): ") +
                    (p.work.WorkGAFE.MultiSeam != 0 ? "YES" : "NO"));
        }
        std::string stress, load;
        if (p.Units == 1) {
            stress = UnitLabels()[1][4];
            load = UnitLabels()[1][5];
        } else {
            stress = UnitLabels()[0][s.options.OutputStrUnits == 0 ? 1 : 4];
            load = UnitLabels()[0][s.options.OutputStrGradUnits == 0 ? 5 : 6];
        }
        pg.Line("Units: " + ft + stress + load);
        pg.Blank();
    }

    pg.Line("[PROJECT TITLE]");
    pg.Line(p.ProjectTitle);
    pg.Blank();
    pg.Line("[PROJECT DESCRIPTION]");
    std::string desc = p.ProjectDesc;  // the stored description is left as it is
    NormalizeDescription(desc);
    pg.Line(desc);
    pg.Blank();

    pg.Line("[DEVELOPMENT GEOMETRY PARAMETERS]");
    pg.Value("Entry Height", t.EntryHeight, ft);
    pg.Value("Depth of Cover", t.DepthCover, ft);
    if (t.Advanced == 0) pg.Value("Crosscut Angle", t.XcutAngle, " (deg)");
    pg.Value("Entry Width", t.EntryWidth, ft);
    pg.Value("Number of Entries", static_cast<int>(t.NumberEntries), "");
    if (t.Advanced == 0) pg.Value("Crosscut Spacing", t.XcutSpacing, ft);
    pg.Word("Advanced Geometry Mode", t.Advanced != 0 ? "ON" : "OFF");
    for (int i = 1; i <= pillars; ++i)
        pg.Value("Center to Center Distance #" + std::to_string(i), t.EntryCenters[i], ft);
    if (t.Advanced == 1) {
        for (int i = 1; i <= pillars; ++i)
            pg.Value("Advanced Crosscut Spacing #" + std::to_string(i), t.AdvXcutSpacing[i], ft);
        for (int i = 1; i <= pillars; ++i)
            pg.Value("Advanced Crosscut Angle #" + std::to_string(i), t.AdvXcutAngles[i], " (deg)");
    }
    pg.Blank();

    pg.Line("[DEFAULT PARAMETERS]");
    pg.Value("In Situ Coal Strength", t.CoalStrength, pg.Unit(1));
    pg.Value("Unit Weight of Overburden", t.UnitWeight, pg.Unit(2));
    pg.Value("Breadth of Pillar System", t.BreadthAMZ, ft);
    pg.Leader("Breadth of Pillar System Mode", t.AutoAMZ == 1 ? "Set automatically" : "Set by the User");
    pg.Value("Pressure Arch Factor", t.ArchFactor, "");
    if (ctx.batchArchFactor) *ctx.batchArchFactor = t.ArchFactor;
    pg.Leader("Pressure Arch Factor Mode", t.AutoArch == 1 ? "Set automatically" : "Set by the User");
    pg.Blank();

    if (t.PillarRec == 1) {
        pg.Line("[RETREAT MINING PARAMETERS]");
        pg.Line(PadRightDots("Loading Condition", kLoadingLabelWidth) + LoadingConditionNames(t.LoadingCondition));
        if (t.LoadingCondition >= 1 && t.LoadingCondition <= 3) {
            pg.Line("[Active Gob]");
            pg.Value("Extent of Active Gob", t.ActiveGob.Extent, ft);
            pg.Value("Abutment Angle of Active Gob", t.ActiveGob.AbutmentAngle, " (deg)");
            for (int i = 1; i <= pillars; ++i)
                pg.Word("Leave Pillar Row #" + std::to_string(i), YesNo(t.LeftPillars.PillarLeft[i]));
        }
        if (t.LoadingCondition >= 2 && t.LoadingCondition <= 3) SideGobBlock(pg, t, true);
        if (t.LoadingCondition == 3) SideGobBlock(pg, t, false);
        pg.Blank();
    }

    if (t.MultiSeam == 1) {
        pg.Line("[MULTIPLE SEAM PARAMETERS]");
        pg.Leader("Previous Mining", PrevMiningNames(m.PrevMining));
        pg.Leader("Vertical Position", VerticalNames(m.Vertical));
        pg.Value("Interburden Thickness", m.Interburden, ft);
        pg.Value("TULK", m.TULK, "");
        if (m.TULKManual == 1) {
            pg.Leader("TULK Region", "Manual Selection");
            pg.Leader("TULK Rock Type", "Manual Selection");
        } else {
            pg.Leader("TULK Region", RegionNames(m.TULKRegion));
            pg.Leader("TULK Rock Type", RockType(m.TULKRegion, m.TULKOption));
        }
        pg.Blank();
        pg.Line("[PREVIOUS SEAM PARAMETERS]");
        pg.Value("Seam Thickness", m.SeamThickness, ft);
        if (echoMode == EchoMode::MultiSeamRun) {
            if (m.PrevMining == 0) {
                pg.Value("Width of Gob", m.GobWidth, ft);
            } else if (m.PrevMining == 1) {
                pg.Value("Width of Remnant", m.RemnantWidth, ft);
                pg.Value("Width of Gob 1", m.GobWidth1, ft);
                pg.Value("Width of Gob 2", m.GobWidth2, ft);
            }
        }
    }

    pg.Blank();
    return pg.Take();
}

void TORVA_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    p.OutBuf[0] = BuildTORVAEcho(p, s, echoMode, ctx);
}

}  // namespace kesp
