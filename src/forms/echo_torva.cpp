/*
 * Builds the TORVA (room-and-pillar) input echo from the working records. The page holds the
 * heading, the development geometry for at most 10 pillars and the default parameters. The retreat
 * mining block follows when pillar recovery is on, and the multiple-seam sections from WorkPIMO1
 * when multiple-seam conditions are on. The arch factor is also handed through the context to a
 * listening batch tool, and TORVA_LoadOutBuf0 stores the text as report page 0.
 */
#include "forms/echo_torva.h"

#include "core/records.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "core/vocabulary.h"

namespace kesp {

namespace {

constexpr int kLoadingLabelWidth = 35;

std::string YesNo(int flag) { return YesNoNames(flag); }

void Value(EchoPage& pg, const TORVA_Input& t, std::string_view member, int pillar = 0) {
    EchoValue(pg, RowOf(TorvaFormFields, member), t, pillar);
}

std::string Label(std::string_view member) { return std::string(RowOf(TorvaFormFields, member).echo); }

// One gob's block: extent, angle, barrier width, slab cut and whether its pillar row is left. A
// left row adds its width and centre-to-centre length; otherwise a blank line closes the block.
void SideGobBlock(EchoPage& pg, const TORVA_Input& t, bool first) {
    const std::string gob = first ? "SideGob1." : "SideGob2.";
    const std::string row = first ? "A" : "B";
    const int left = first ? t.LeftPillars.RowA : t.LeftPillars.RowB;

    pg.Line(first ? "[First Gob]" : "[Second Gob]");
    Value(pg, t, gob + "Extent");
    Value(pg, t, gob + "AbutmentAngle");
    Value(pg, t, gob + "BarrierWidth");
    Value(pg, t, gob + "SlabCut");
    pg.Word(Label(first ? "LeftPillars.RowA" : "LeftPillars.RowB"), YesNo(left));
    if (left == 1) {
        Value(pg, t, first ? "LeftPillars.WidthA" : "LeftPillars.WidthB");
        double length = t.XcutSpacing;
        if (t.Advanced != 0) {
            // Row A lies beside the last pillar row, row B beside the first.
            const int idx = first ? t.NumberEntries - 1 : 1;
            length = (idx >= 1 && idx <= 10) ? t.AdvXcutSpacing[idx] : 0.0;
        }
        pg.Value("Center-to-Center Length of Pillars in Row '" + row + "'", length, pg.Unit(0));
    } else {
        pg.Blank();
    }
}

}  // namespace

std::string BuildTORVAEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    const TORVA_Input& t = p.work.WorkTORVA;
    EchoPage pg(p.Units);
    // N entries bound N−1 pillars, capped at 10; with one entry or fewer, the per-pillar loops
    // write nothing.
    const int pillars = std::min<int>(t.NumberEntries - 1, 10);

    WriteEchoHeading(pg, p, s, ctx,
                     {"Project Type: Development / Room-and-Pillar Mining", "Project Type: Longwall Gate"});
    WriteDevelopmentSection(pg, t, 10, false);

    pg.Line("[DEFAULT PARAMETERS]");
    Value(pg, t, "CoalStrength");
    Value(pg, t, "UnitWeight");
    Value(pg, t, "BreadthAMZ");
    pg.Leader(Label("AutoAMZ"), ModeText(t.AutoAMZ));
    Value(pg, t, "ArchFactor");
    // The batch tools receive the arch factor as the record holds it, alongside the echoed line.
    if (ctx.batchArchFactor) *ctx.batchArchFactor = t.ArchFactor;
    pg.Leader(Label("AutoArch"), ModeText(t.AutoArch));
    pg.Blank();

    if (t.PillarRec == 1) {
        pg.Line("[RETREAT MINING PARAMETERS]");
        pg.Line(PadRightDots("Loading Condition", kLoadingLabelWidth) + LoadingConditionNames(t.LoadingCondition));
        // Loading conditions 1 to 3 add the active gob, 2 and 3 the first side gob and 3 the
        // second; any other value gives only the condition line.
        if (t.LoadingCondition >= 1 && t.LoadingCondition <= 3) {
            pg.Line("[Active Gob]");
            Value(pg, t, "ActiveGob.Extent");
            Value(pg, t, "ActiveGob.AbutmentAngle");
            for (int i = 1; i <= pillars; ++i)
                pg.Word(Label("LeftPillars.PillarLeft") + " #" + std::to_string(i), YesNo(t.LeftPillars.PillarLeft[i]));
        }
        if (t.LoadingCondition >= 2 && t.LoadingCondition <= 3) SideGobBlock(pg, t, true);
        if (t.LoadingCondition == 3) SideGobBlock(pg, t, false);
        pg.Blank();
    }

    if (t.MultiSeam == 1) WriteMultipleSeamSections(pg, p.work.WorkPIMO1, echoMode);

    // The closing blank line is written in every case, which also ends the multiple-seam sections,
    // since those stop without one.
    pg.Blank();
    return pg.Take();
}

void TORVA_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    p.OutBuf[0] = BuildTORVAEcho(p, s, echoMode, ctx);
}

}  // namespace kesp
