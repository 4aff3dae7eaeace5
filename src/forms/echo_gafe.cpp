/*
 * Builds the GAFE (longwall gate entry) input echo from WorkGAFE and WorkPIMO2. The page holds the
 * heading, the development geometry with its uniform crosscuts always listed, and the default
 * parameters. A single-seam project then gets the longwall side-gob parameters and a multiple-seam
 * project the multiple-seam sections. GAFE_LoadOutBuf0 stores the result as report page 0.
 */
#include "forms/echo_gafe.h"

#include "core/records.h"
#include "core/settings.h"
#include "engines/gafe_engine.h"

namespace kesp {

std::string BuildGAFEEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    const GAFE_Input& g = p.work.WorkGAFE;
    const PIMO_Input& m = p.work.WorkPIMO2;
    EchoPage pg(p.Units);
    // value echoes a row of the gate-entry form and panel a row of its longwall panel; both read
    // the GAFE record g.
    const auto value = [&](std::string_view member) { EchoValue(pg, RowOf(GafeFormFields, member), g); };
    const auto panel = [&](std::string_view member) { EchoValue(pg, RowOf(GafeLongwallFormFields, member), g); };

    WriteEchoHeading(pg, p, s, ctx, {"Development / Room and Pillar", "Longwall Gate"});
    // The gate-entry page lists the uniform crosscuts in advanced geometry mode too.
    WriteDevelopmentSection(pg, g, GafeMaxPillars, true);

    pg.Line("[DEFAULT PARAMETERS]");
    value("CoalStrength");
    value("UnitWeight");
    value("ArchFactor");
    pg.Leader(std::string(RowOf(GafeFormFields, "AutoArch").echo), ModeText(g.AutoArch));
    value("RoofTULK");
    // Single-seam projects get the TULK lines here; multiple-seam projects get them inside
    // WriteMultipleSeamSections instead, so they appear once either way.
    if (g.MultiSeam == 0) WriteTulkRegionLines(pg, m);
    pg.Blank();

    if (g.MultiSeam == 0) {
        pg.Line("[LONGWALL MINING PARAMETERS]");
        panel("SideGob1.Extent");
        panel("SideGob1.AbutmentAngle");
        panel("SideGob2.Extent");
        panel("SideGob2.AbutmentAngle");
        pg.Blank();
    }

    if (g.MultiSeam == 1) {
        WriteMultipleSeamSections(pg, m, echoMode);
        pg.Blank();
    }
    return pg.Take();
}

void GAFE_LoadOutBuf0(Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    p.OutBuf[0] = BuildGAFEEcho(p, s, echoMode, ctx);
}

}  // namespace kesp
