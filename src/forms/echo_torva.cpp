#include "forms/echo_torva.h"

#include "core/records.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"

namespace kesp {

namespace {

constexpr int kLoadingLabelWidth = 35;

std::string YesNo(int flag) { return YesNoNames(flag); }

void SideGobBlock(EchoPage& pg, const TORVA_Input& t, bool first) {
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
    EchoPage pg(p.Units);
    const std::string ft = pg.Unit(0);
    const int pillars = std::min<int>(t.NumberEntries - 1, 10);

    WriteEchoHeading(pg, p, s, ctx,
                     {"Project Type: Development / Room-and-Pillar Mining", "Project Type: Longwall Gate"});
    WriteDevelopmentSection(pg, t, 10, false);

    pg.Line("[DEFAULT PARAMETERS]");
    pg.Value("In Situ Coal Strength", t.CoalStrength, pg.Unit(1));
    pg.Value("Unit Weight of Overburden", t.UnitWeight, pg.Unit(2));
    pg.Value("Breadth of Pillar System", t.BreadthAMZ, ft);
    pg.Leader("Breadth of Pillar System Mode", ModeText(t.AutoAMZ));
    pg.Value("Pressure Arch Factor", t.ArchFactor, "");
    if (ctx.batchArchFactor) *ctx.batchArchFactor = t.ArchFactor;
    pg.Leader("Pressure Arch Factor Mode", ModeText(t.AutoArch));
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

    if (t.MultiSeam == 1) WriteMultipleSeamSections(pg, p.work.WorkPIMO1, echoMode);

    pg.Blank();
    return pg.Take();
}

void TORVA_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    p.OutBuf[0] = BuildTORVAEcho(p, s, echoMode, ctx);
}

}  // namespace kesp
