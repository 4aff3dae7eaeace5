#include "forms/echo_gafe.h"

#include "core/records.h"
#include "core/settings.h"
#include "engines/gafe_engine.h"

namespace kesp {

std::string BuildGAFEEcho(const Project& p, const Settings& s, int echoMode, const EchoContext& ctx) {
    const GAFE_Input& g = p.work.WorkGAFE;
    const PIMO_Input& m = p.work.WorkPIMO2;
    EchoPage pg(p.Units);
    const std::string ft = pg.Unit(0);

    WriteEchoHeading(pg, p, s, ctx, {"Development / Room and Pillar", "Longwall Gate"});
    // The gate-entry page lists the uniform crosscuts in advanced geometry mode too.
    WriteDevelopmentSection(pg, g, GafeMaxPillars, true);

    pg.Line("[DEFAULT PARAMETERS]");
    pg.Value("In Situ Coal Strength", g.CoalStrength, pg.Unit(1));
    pg.Value("Unit Weight of Overburden", g.UnitWeight, pg.Unit(2));
    pg.Value("Pressure Arch Factor", g.ArchFactor, "");
    pg.Leader("Pressure Arch Factor Mode", ModeText(g.AutoArch));
    pg.Value("TULK", static_cast<int>(g.RoofTULK), "");
    if (g.MultiSeam == 0) WriteTulkRegionLines(pg, m);
    pg.Blank();

    if (g.MultiSeam == 0) {
        pg.Line("[LONGWALL MINING PARAMETERS]");
        pg.Value("Width of First Panel", g.SideGob1.Extent, ft);
        pg.Value("Abutment Angle of First Panel", g.SideGob1.AbutmentAngle, " (deg)");
        pg.Value("Width of Second Panel", g.SideGob2.Extent, ft);
        pg.Value("Abutment Angle of Second Panel", g.SideGob2.AbutmentAngle, " (deg)");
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
