// The reference notes (help/reference/*.html) and their worked examples. A figure of an example
// is marked in the note as <span data-ex="key">text</span>; here the same input runs through the
// program's own engines and every marked figure must equal the engine's value, printed with the
// decimals (and thousands separators) the note shows. A note's figures therefore cannot drift
// from what the program computes: change an engine and this test names every figure to update.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "analysis/graph_sweeps.h"
#include "analysis/pimo_interaction.h"
#include "analysis/zub2d_grid.h"
#include "core/settings.h"
#include "engines/pillar_mechanics.h"
#include "engines/test_gafe_fixture.h"
#include "engines/torva_fixture.h"
#include "forms/gafe_retreat.h"
#include "forms/reference_documents.h"
#include "forms/roof_rock_table.h"
#include "forms/torva_geometry.h"
#include "stressengine/pillar_calibration.h"
#include "stressengine/section_model.h"
#include "stressengine/solver.h"
#include "support/worked_numbers.h"

namespace kesp {
namespace {

using test::GafeHarness;
using test::Harness;
// A figure: a number, compared in the form the note prints it, or a word compared as it is.
struct Figure {
    Figure(double v = 0) : value(v) {}
    Figure(std::string w) : word(std::move(w)) {}
    double value = 0;
    std::string word;
};
using Figures = std::map<std::string, Figure>;

constexpr double PsfPerPsi = 144;
constexpr double LbfPerTon = 2000;
const double Tan21 = std::tan(21 * DegToRad);

// ---------------------------------------------------------------------------------------------
// Inputs

// A room-and-pillar panel in English units: `entries` entries on equal centres, square crosscuts
// at 90 degrees, 900 psi coal, 162 pcf, automatic breadth and arch factor, development loading.
TORVA_Input Panel(int entries, double centers, double xcut, double height, double depth) {
    TORVA_Input r;
    r.EntryHeight = height;
    r.DepthCover = depth;
    r.EntryWidth = 20;
    r.XcutSpacing = xcut;
    r.XcutAngle = 90;
    r.NumberEntries = static_cast<std::int16_t>(entries);
    for (int i = 1; i <= 10; ++i) {
        r.EntryCenters[i] = centers;
        r.AdvXcutSpacing[i] = xcut;
        r.AdvXcutAngles[i] = 90;
    }
    r.CoalStrength = 900;
    r.UnitWeight = 162;
    r.AutoAMZ = 1;
    r.BreadthAMZ = CalcAMZ(depth, 0);
    r.AutoArch = 1;
    r.ArchFactor = 1;
    r.ActiveGob = {0, 21};
    r.SideGob1 = {0, 21, 0, 0};
    r.SideGob2 = {0, 21, 0, 0};
    return r;
}

// A retreat panel: five entries on 80 ft centres, 80 ft crosscuts, 6 ft seam under 700 ft, a
// 400 ft active gob; with `sideGob` a 600 ft side gob behind a barrier of `barrier` ft.
TORVA_Input RetreatPanel(bool sideGob, double barrier = 100, double slab = 0) {
    TORVA_Input r = Panel(5, 80, 80, 6, 700);
    r.PillarRec = 1;
    r.LoadingCondition = sideGob ? 2 : 1;
    r.ActiveGob = {400, 21};
    if (sideGob) r.SideGob1 = {600, 21, barrier, slab};
    return r;
}

// Runs a TORVA single-seam solve; the record must pass the engine's checks.
struct Torva {
    Harness h;
    explicit Torva(const TORVA_Input& r, std::int16_t units = 0) : h(r, units) {
        EXPECT_TRUE(h.SolveSingle()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    }
    const TORVA_Model& M() const { return h.engine->Model; }
    const PillarModel& P() const { return h.engine->Pillar; }
    double SF(int phase) const { return RoundStabilityFactor(h.engine->TORVA_StabilityFactors[phase], h.settings); }
};

struct Gafe {
    GafeHarness h;
    explicit Gafe(const GAFE_Input& r) : h(r) {
        EXPECT_TRUE(h.SolveSingle()) << (h.box.shown.empty() ? "" : h.box.shown[0].prompt);
    }
    const GAFE_Model& M() const { return h.engine->Model; }
    double SF(int c) const { return RoundStabilityFactor(h.engine->GAFE_StabilityFactors[c], h.settings); }
};

// Three entries on equal centres (two gate pillars), 100 ft crosscuts, a 7 ft seam under 900 ft,
// two 1000 ft panels at 21 degrees.
GAFE_Input GateRoad(double centers1, double centers2) {
    GAFE_Input r = test::GateRoadEnglish();
    r.EntryCenters[1] = centers1;
    r.EntryCenters[2] = centers2;
    return r;
}

// ---------------------------------------------------------------------------------------------
// The worked examples, one function per note: the figures the note prints, by key.

Figures PillarStrength() {
    Figures f;
    const TORVA_Input square = Panel(4, 80, 80, 6, 600);
    Torva sq(square);
    f["h"] = 6;
    f["w"] = sq.M().RowPillarWidth[1];
    f["l"] = sq.P().PillarRibLength[1];
    f["wh"] = sq.M().PillarMinDim[1] / sq.P().Height;
    f["sp"] = sq.P().PillarUnitStrength[1] / PsfPerPsi;
    f["lbc"] = sq.P().PillarLBC[1] / LbfPerTon;
    Torva rect(Panel(4, 80, 120, 6, 600));
    f["l_rect"] = rect.P().PillarRibLength[1];
    f["sp_rect"] = rect.P().PillarUnitStrength[1] / PsfPerPsi;
    f["lbc_rect"] = rect.P().PillarLBC[1] / LbfPerTon;
    f["gain_rect"] = (rect.P().PillarUnitStrength[1] / sq.P().PillarUnitStrength[1] - 1) * 100;
    for (int ratio : {2, 4, 6, 8, 10, 15, 20}) {
        const double w = ratio * 6.0;
        Torva t(Panel(4, w + 20, w + 20, 6, 600));
        f["tab_sp_" + std::to_string(ratio)] = t.P().PillarUnitStrength[1] / PsfPerPsi;
        f["tab_k_" + std::to_string(ratio)] = t.P().PillarUnitStrength[1] / (900 * PsfPerPsi);
    }
    // The same pillar in metric units: 1.8 m seam, 18 m pillar, the standard 6.21 MPa coal.
    TORVA_Input metric = Panel(4, 24, 24, 1.8, 180);
    metric.EntryWidth = 6;
    metric.CoalStrength = 6.21;
    metric.UnitWeight = 25.45;
    metric.BreadthAMZ = CalcAMZ(180, 1);
    Torva m(metric, 1);
    f["sp_metric"] = m.P().PillarUnitStrength[1] / 1000;
    return f;
}

Figures StabilityFactors() {
    Figures f;
    const TORVA_Input r = Panel(4, 80, 80, 6, 900);
    Torva t(r);
    const TORVA_Model& m = t.M();
    f["depth"] = r.DepthCover;
    f["b"] = m.Breadth;
    f["width"] = m.PanelWidth;
    f["fpa"] = m.FpaM;
    f["cap"] = m.SystemCapacity / LbfPerTon;
    f["trib"] = m.TributaryLoad / LbfPerTon;
    f["load"] = m.TotalLoad(1, 1) / LbfPerTon;
    f["sf"] = t.SF(1);
    f["sp"] = t.P().PillarUnitStrength[1] / PsfPerPsi;
    f["stress"] = m.TributaryLoad / m.SystemPillarArea / PsfPerPsi;
    f["sf_unreduced"] = m.SystemCapacity / m.TributaryLoad;
    f["sugg_900"] = RoundStabilityFactor(1.5 - 0.2 * (900.0 - 650) / 350, t.h.settings);
    f["sugg_800"] = RoundStabilityFactor(1.5 - 0.2 * (800.0 - 650) / 350, t.h.settings);
    f["tg_55"] = SuggestedTailgateSF(55);
    f["tg_40"] = SuggestedTailgateSF(40);
    f["ms_800"] = PIMO_SuggestedSF(800, 400, 10000);
    f["ms_1000"] = PIMO_SuggestedSF(1000, 400, 10000);
    f["round_a"] = RoundStabilityFactor(0.125, t.h.settings);
    f["round_b"] = RoundStabilityFactor(0.375, t.h.settings);
    // Sizing by runs: the entry centres changed in the dialog, one run each; the smallest centres
    // whose factor still reaches its suggested value at this depth (2.0 for slender pillars).
    const float suggested = RoundStabilityFactor(1.5 - 0.2 * (900.0 - 650) / 350, t.h.settings);
    double chosen = 0;
    bool passing = true;  // every larger centres passed
    for (int c : {80, 70, 60, 50, 45, 40}) {
        Torva run(Panel(4, c, 80, 6, 900));
        const std::string k = std::to_string(c);
        const double wh = run.M().PillarMinDim[1] / run.P().Height;
        f["size_wh_" + k] = wh;
        f["size_fpa_" + k] = run.M().FpaM;
        f["size_sf_" + k] = run.SF(1);
        passing = passing && run.SF(1) >= (wh < 4 ? 2.0f : suggested);
        if (passing) chosen = c;
    }
    f["size_choice"] = chosen;
    return f;
}

Figures AbutmentAngle() {
    Figures f;
    const double H = 900, g = 162;
    f["htan"] = H * Tan21;
    f["critical"] = 2 * H * Tan21;
    f["ual_1000"] = UnitAbutmentLoad(g, H, 1000, Tan21) / LbfPerTon;
    f["ual_600"] = UnitAbutmentLoad(g, H, 600, Tan21) / LbfPerTon;
    f["ual_400"] = UnitAbutmentLoad(g, H, 400, Tan21) / LbfPerTon;
    f["share_400"] = UnitAbutmentLoad(g, H, 400, Tan21) / UnitAbutmentLoad(g, H, 1000, Tan21) * 100;
    f["ual_15"] = UnitAbutmentLoad(g, H, 1000, std::tan(15 * DegToRad)) / LbfPerTon;
    f["ual_25"] = UnitAbutmentLoad(g, H, 1000, std::tan(25 * DegToRad)) / LbfPerTon;
    const double D = AbutmentExtent(H, 0);
    f["d"] = D;
    f["r_50"] = RFactor(D, 50);
    f["r_100"] = RFactor(D, 100);
    f["r_180"] = RFactor(D, 180);
    f["r_d"] = RFactor(D, D);
    f["d_metric"] = AbutmentExtent(300, 1);
    return f;
}

Figures GateEntryLoading() {
    Figures f;
    Gafe g(GateRoad(80, 100));
    const GAFE_Model& m = g.M();
    f["fpa"] = m.FpaM;
    f["cap"] = m.SystemCapacity / LbfPerTon;
    f["lt"] = m.TributaryLoad / LbfPerTon;
    f["ual"] = m.UnitAbutmentLoad[2] / LbfPerTon;
    f["d"] = m.AbutmentExtent;
    f["gob"] = m.GobExtent[2];
    f["w"] = m.PanelWidth;
    f["r_w"] = RFactor(m.AbutmentExtent, m.PanelWidth);
    f["u"] = (1 - m.FpaM) / 2 * m.TributaryLoad / LbfPerTon;
    f["hw"] = g.h.Work().DepthCover / m.PanelWidth;
    f["sugg"] = SuggestedTailgateSF(g.h.Work().RoofTULK);
    for (int c = CaseDevelopment; c <= CaseIsolated; ++c) {
        f["sf_" + std::to_string(c)] = g.SF(c);
        f["dl_" + std::to_string(c)] = m.GAFE_DesignLoadings[c] / LbfPerTon;
    }
    return f;
}

Figures LongwallPillarSizing() {
    Figures f;
    f["sugg"] = SuggestedTailgateSF(55);
    f["sugg_35"] = SuggestedTailgateSF(35);
    f["sugg_65"] = SuggestedTailgateSF(65);
    for (int c : {80, 100, 120, 140}) {
        Gafe g(GateRoad(c, c));
        f["tg_" + std::to_string(c)] = g.SF(CaseTailgate);
        f["hg_" + std::to_string(c)] = g.SF(CaseHeadgate);
        f["dev_" + std::to_string(c)] = g.SF(CaseDevelopment);
        f["er_" + std::to_string(c)] = g.M().ExtractionRatio[1] * 100;
    }
    // Sizing by runs: entry centres in 2 ft steps from 100 ft, the first whose tailgate factor
    // reaches the suggested value, and the one before it.
    const float suggested = SuggestedTailgateSF(55);
    for (int c = 100; c <= 120; c += 2) {
        Gafe g(GateRoad(c, c));
        if (g.SF(CaseTailgate) < suggested) {
            f["run_before"] = c;
            f["run_before_tg"] = g.SF(CaseTailgate);
            continue;
        }
        f["run_c"] = c;
        f["run_w"] = c - 20;
        f["run_tg"] = g.SF(CaseTailgate);
        f["run_hg"] = g.SF(CaseHeadgate);
        f["run_bl"] = g.SF(CaseBleeder);
        // The crosscut-spacing graph of that layout: its six points, as the program sweeps them.
        const SweepRange r = SweepRangeOf(100, 50, 150);
        float x = r.a;
        for (int i = 1; i <= 6; ++i, x = x + r.s) {
            GAFE_Input swept = GateRoad(c, c);
            swept.XcutSpacing = x;
            Gafe p(swept);
            f["xc_x_" + std::to_string(i)] = x;
            f["xc_tg_" + std::to_string(i)] = p.SF(CaseTailgate);
        }
        break;
    }
    // A yield-abutment layout: a narrow yield pillar beside the first panel, a wide abutment pillar.
    Gafe ya(GateRoad(50, 140));
    f["ya_tg"] = ya.SF(CaseTailgate);
    f["ya_hg"] = ya.SF(CaseHeadgate);
    return f;
}

Figures DevelopmentLoading() {
    Figures f;
    const TORVA_Input r = Panel(5, 70, 90, 7, 600);
    Torva t(r);
    const TORVA_Model& m = t.M();
    f["b"] = m.Breadth;
    f["width"] = m.PanelWidth;
    f["er"] = m.ExtractionRatio[1] * 100;
    f["trib_pillar"] = r.UnitWeight * r.DepthCover * 70 * 90 / LbfPerTon;
    f["stress"] = m.TributaryLoad / m.SystemPillarArea / PsfPerPsi;
    f["sigma_v"] = r.UnitWeight * r.DepthCover / PsfPerPsi;
    f["sp"] = t.P().PillarUnitStrength[1] / PsfPerPsi;
    f["cap"] = m.SystemCapacity / LbfPerTon;
    f["trib"] = m.TributaryLoad / LbfPerTon;
    f["fpa"] = m.FpaM;
    f["sf"] = t.SF(1);
    f["wh"] = t.M().PillarMinDim[1] / t.P().Height;
    f["hw"] = r.DepthCover / m.PanelWidth;
    TORVA_Input wide = r;
    wide.AutoAMZ = 0;
    wide.BreadthAMZ = 2 * r.BreadthAMZ;
    Torva t2(wide);
    f["b2"] = t2.M().Breadth;
    f["sf_b2"] = t2.SF(1);
    return f;
}

Figures ActiveMiningZone() {
    Figures f;
    Torva t(RetreatPanel(false));
    const TORVA_Model& m = t.M();
    f["b"] = m.Breadth;
    f["width"] = m.PanelWidth;
    f["d"] = m.AbutmentExtent;
    f["r_front"] = m.FrontRFactor;
    f["t"] = m.FrontTan[2];
    f["ual"] = m.UnitAbutmentLoad[1] / LbfPerTon;
    f["front"] = m.StageLoad(2, 2) / LbfPerTon;
    f["remnant"] = m.RemnantLength;
    f["trib"] = m.TributaryLoad / LbfPerTon;
    f["fpa"] = m.FpaM;
    f["total"] = m.TotalLoad(2, 2) / LbfPerTon;
    f["cap"] = m.SystemCapacity / LbfPerTon;
    f["sf_dev"] = t.SF(1);
    f["sf_ret"] = t.SF(2);
    // A panel wide enough for the full front abutment: ten entries.
    TORVA_Input wide = RetreatPanel(false);
    wide.NumberEntries = 10;
    wide.ActiveGob.Extent = 800;
    Torva w(wide);
    f["w_width"] = w.M().PanelWidth;
    f["w_front"] = w.M().StageLoad(2, 2) / LbfPerTon;
    f["w_remnant"] = w.M().RemnantLength;
    f["w_sf_ret"] = w.SF(2);
    return f;
}

Figures BarrierPillars() {
    Figures f;
    const TORVA_Input panel = RetreatPanel(true, 100);
    Torva t(panel);
    const TORVA_Model& m = t.M();
    f["sb"] = m.BarrierStrength[1] / PsfPerPsi;
    f["cb"] = m.BarrierCapacity[1] / LbfPerTon;
    f["b"] = m.Breadth;
    // The barrier takes the share of the abutment over half an entry and its own width.
    f["r_width"] = panel.EntryWidth / 2 + panel.SideGob1.BarrierWidth;
    f["r_side"] = m.SideRFactor[1];
    f["ual_side"] = m.UnitAbutmentLoad[2] / LbfPerTon;
    f["side_pillars"] = m.StageLoad(1, 3) / LbfPerTon;
    for (int p = 1; p <= 2; ++p) {
        const std::string s = std::to_string(p);
        f["trib_" + s] = m.BarrierTribLoad(p, 3) / LbfPerTon;
        f["side_" + s] = m.BarrierSideLoad(p, 3) / LbfPerTon;
        f["arch_" + s] = m.BarrierArchLoad(p, 3) / LbfPerTon;
        f["front_" + s] = (m.LFBar(p, 3) + m.SlabCutLoad(p, 3)) / LbfPerTon;
        f["total_" + s] = m.BarrierTotalLoad(p, 3) / LbfPerTon;
        f["bsf_" + s] = RoundStabilityFactor(t.P().BarrierSF(p, 3), t.h.settings);
        f["ltrans_" + s] = m.LTransBar(p, 3) / LbfPerTon;
        f["sf_" + s] = t.SF(p);
    }
    for (int wb : {60, 150}) {
        Torva other(RetreatPanel(true, wb));
        f["bsf_ret_" + std::to_string(wb)] = RoundStabilityFactor(other.P().BarrierSF(2, 3), other.h.settings);
        f["sf_ret_" + std::to_string(wb)] = other.SF(2);
    }
    return f;
}

Figures SlabCuts() {
    Figures f;
    Torva t(RetreatPanel(true, 100, 70));
    const TORVA_Model& m = t.M();
    f["slab_load"] = m.SlabCutLoad(2, 3) / LbfPerTon;
    f["front"] = m.StageLoad(2, 2) / LbfPerTon;
    f["corner"] = m.FrontCornerLoad(2, 3) / LbfPerTon;
    f["rem_width"] = m.RemnantBarrierWidth[1];
    f["rem_length"] = m.RemnantLength;
    f["rem_load"] = m.RemnantLoad(2, 3) / LbfPerTon;
    f["rem_cap"] = m.RemnantCapacity[1] / LbfPerTon;
    f["rem_sf"] = RoundStabilityFactor(m.RemnantSF[1], t.h.settings);
    f["ltransrem"] = m.LTransRem(2, 3) / LbfPerTon;
    f["lfbar"] = m.LFBar(2, 3) / LbfPerTon;
    f["bsf_ret"] = RoundStabilityFactor(t.P().BarrierSF(2, 3), t.h.settings);
    f["sf_ret"] = t.SF(2);
    f["er_amz"] = m.AMZGobWidth;
    Torva none(RetreatPanel(true, 100, 0));
    f["sf_ret_0"] = none.SF(2);
    f["bsf_ret_0"] = RoundStabilityFactor(none.P().BarrierSF(2, 3), none.h.settings);
    f["corner_0"] = none.M().FrontCornerLoad(2, 3) / LbfPerTon;
    f["rem_sf_0"] = RoundStabilityFactor(none.M().RemnantSF[1], none.h.settings);
    f["ltransrem_0"] = none.M().LTransRem(2, 3) / LbfPerTon;
    return f;
}

Figures PillarsLeft() {
    Figures f;
    TORVA_Input r = RetreatPanel(true, 100);
    r.LeftPillars.PillarLeft[1] = 1;
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 40;
    Torva t(r);
    const TORVA_Model& m = t.M();
    f["ret_width"] = m.RetreatWidth;
    f["er_1"] = m.ExtractionRatio[1] * 100;
    f["er_2"] = m.ExtractionRatio[2] * 100;
    f["cap"] = m.SystemCapacity / LbfPerTon;
    f["ret_cap"] = m.RetreatCapacity / LbfPerTon;
    f["share"] = m.RetreatArea / m.SystemArea;
    f["row_sp"] = m.SideRowStrength[1] / PsfPerPsi;
    f["row_cap"] = m.SideRowCapacity[1] / LbfPerTon;
    f["row_load"] = m.SideRowLoad[1] / LbfPerTon;
    f["row_excess"] = m.SideRowExcess[1] / LbfPerTon;
    f["cb"] = m.BarrierCapacity[1] / LbfPerTon;
    f["bsf_ret"] = RoundStabilityFactor(t.P().BarrierSF(2, 3), t.h.settings);
    f["sf_dev"] = t.SF(1);
    f["sf_ret"] = t.SF(2);
    Torva all(RetreatPanel(true, 100));
    f["cb_0"] = all.M().BarrierCapacity[1] / LbfPerTon;
    // Rows A and B with advanced geometry: crosscuts every 60 ft in the first row, 120 ft in the last.
    TORVA_Input adv = RetreatPanel(true, 100);
    adv.LoadingCondition = 3;
    adv.SideGob2 = adv.SideGob1;
    adv.Advanced = 1;
    const double spacings[] = {60, 80, 100, 120};
    for (int i = 1; i <= 4; ++i) adv.AdvXcutSpacing[i] = spacings[i - 1];
    adv.LeftPillars.RowA = adv.LeftPillars.RowB = 1;
    adv.LeftPillars.WidthA = adv.LeftPillars.WidthB = 40;
    Torva a(adv);
    f["adv_l_a"] = a.P().SideRibLength[1];
    f["adv_s_a"] = a.P().SideXcutSpacing[1];
    f["adv_l_b"] = a.P().SideRibLength[2];
    f["adv_s_b"] = a.P().SideXcutSpacing[2];
    f["bsf_ret_0"] = RoundStabilityFactor(all.P().BarrierSF(2, 3), all.h.settings);
    f["sf_ret_0"] = all.SF(2);
    return f;
}

Figures PressureArch() {
    Figures f;
    struct Case {
        const char* key;
        double H;
        int entries;
        double centers;
    };
    const Case cases[] = {{"a", 400, 3, 100}, {"b", 900, 4, 80}, {"c", 1500, 4, 60},
                          {"d", 1000, 2, 30}, {"e", 250, 4, 60}, {"f", 2000, 6, 100}};
    for (const Case& c : cases) {
        TORVA_Input r = Panel(c.entries, c.centers, 80, 6, c.H);
        const std::string k = c.key;
        f["h_" + k] = c.H;
        f["w_" + k] = (c.entries - 1) * c.centers;
        f["fpa_" + k] = ArchFactorFromGeometry(1, 1, c.H, r.NumberEntries, r.EntryCenters.data(), 0);
    }
    // A metric panel: one row 150 m wide under 200 m, compared in feet.
    const double metricCenters[] = {0, 150};
    f["fpa_metric"] = ArchFactorFromGeometry(1, 1, 200, 2, metricCenters, 1);
    // The same numbers taken as feet, as the program does not take them.
    f["fpa_metric_as_ft"] = ArchFactorFromGeometry(1, 1, 200, 2, metricCenters, 0);
    f["metric_w_ft"] = 150 * FtPerM;
    f["metric_h_ft"] = 200 * FtPerM;
    // Each doubling of H / W lowers the unrounded factor by 0.28 ln 2.
    f["step"] = 0.28 * std::log(2.0);
    Torva t(Panel(4, 80, 80, 6, 900));
    Torva unreduced([] {
        TORVA_Input r = Panel(4, 80, 80, 6, 900);
        r.AutoArch = 0;
        r.ArchFactor = 1;
        return r;
    }());
    f["sf_auto"] = t.SF(1);
    f["sf_one"] = unreduced.SF(1);
    Gafe g(GateRoad(80, 100));
    f["g_fpa"] = g.M().FpaM;
    f["g_u"] = (1 - g.M().FpaM) / 2 * g.M().TributaryLoad / LbfPerTon;
    f["g_shed"] = (1 - g.M().FpaM) * g.M().TributaryLoad / LbfPerTon;
    // A shallow gate road (H / W up to 2.7): the arch sheds nothing, yet each loaded side is charged.
    GAFE_Input shallow = GateRoad(120, 120);
    shallow.DepthCover = 300;
    shallow.BreadthAMZ = CalcAMZ(shallow.DepthCover, 0);  // the automatic breadth, as the dialog sets it
    Gafe s(shallow);
    f["s_b"] = shallow.BreadthAMZ;
    f["s_h"] = shallow.DepthCover;
    f["s_c"] = 120;
    f["s_w"] = 240;
    f["s_r"] = shallow.DepthCover / 240;
    f["s_panel"] = shallow.SideGob1.Extent;
    f["s_fpa"] = s.M().FpaM;
    const double u = s.M().BarrierArchLoad(1, 3) - s.M().StageLoad(1, 3) * (1 - s.M().FpaM);
    f["s_u"] = u / LbfPerTon;
    f["s_share"] = 100 * u / s.M().TributaryLoad;
    return f;
}

Figures ExtractionRatio() {
    Figures f;
    TORVA_Input r = Panel(4, 80, 100, 6, 600);
    r.XcutAngle = 60;
    Torva a(r);
    f["sin"] = std::sin(60 * DegToRad);
    f["l_a"] = a.M().PillarLengthA[1];
    f["w_a"] = a.M().PillarWidthA[1];
    f["area_a"] = a.M().PillarArea[1];
    f["min_a"] = a.M().PillarMinDim[1];
    f["max_a"] = a.M().PillarMaxDim[1];
    f["sp_a"] = a.P().PillarUnitStrength[1] / PsfPerPsi;
    f["er_a"] = a.M().ExtractionRatio[1] * 100;
    f["sf_a"] = a.SF(1);
    Torva s(Panel(4, 80, 100, 6, 600));
    f["area_s"] = s.M().PillarArea[1];
    f["sp_s"] = s.P().PillarUnitStrength[1] / PsfPerPsi;
    f["er_s"] = s.M().ExtractionRatio[1] * 100;
    f["sf_s"] = s.SF(1);
    f["stress_s"] = s.M().TributaryLoad / s.M().SystemPillarArea / PsfPerPsi;
    f["stress_a"] = a.M().TributaryLoad / a.M().SystemPillarArea / PsfPerPsi;
    return f;
}

std::string ConditionName(PimoCondition c) {
    switch (c) {
        case PimoCondition::Green: return "GREEN";
        case PimoCondition::Yellow: return "YELLOW";
        case PimoCondition::Red: return "RED";
        default: return "none";
    }
}

Figures MultipleSeamInteraction() {
    Figures f;
    const float L50 = std::log(50.0f - 20);
    const float L60 = std::log(60.0f - 20);
    f["l_50"] = L50;
    const CibEstimate a0 = PIMO_EstimateCIB(2.0f, 0, RoofSupport::Without, 0, L50, 100);
    const CibEstimate a1 = PIMO_EstimateCIB(2.0f, 0, RoofSupport::With, 0, L50, 100);
    f["a_lin0"] = a0.Linear;
    f["a_exp0"] = a0.Exponential;
    f["a_cib0"] = a0.Chosen;
    f["a_cib1"] = a1.Chosen;
    f["a_allow0"] = a0.Allowable;
    f["a_allow1"] = a1.Allowable;
    f["a_cond"] = ConditionName(PIMO_Condition(a0.Chosen, a1.Chosen, 100));
    const CibEstimate b0 = PIMO_EstimateCIB(1.0f, 1, RoofSupport::Without, 0, L60, 40);
    const CibEstimate b1 = PIMO_EstimateCIB(1.0f, 1, RoofSupport::With, 0, L60, 40);
    f["b_lin0"] = b0.Linear;
    f["b_cib0"] = b0.Chosen;
    f["b_cib1"] = b1.Chosen;
    f["b_cond"] = ConditionName(PIMO_Condition(b0.Chosen, b1.Chosen, 40));
    const CibEstimate c0 = PIMO_EstimateCIB(2.0f, 0, RoofSupport::Without, 1, L50, 100);
    f["c_cib0"] = c0.Chosen;
    f["s_800"] = PIMO_SuggestedSF(800, 400, 10000);
    f["s_1000"] = PIMO_SuggestedSF(1000, 400, 10000);
    f["s_1000_wide"] = PIMO_SuggestedSF(1000, 500, 10000);
    return f;
}

Figures LayoutGrid() {
    Figures f;
    WorkingCopy work;
    work.WorkHeader.Mining = 0;
    work.WorkTORVA = Panel(4, 80, 80, 6, 500);
    work.WorkPIMO1.Vertical = 0;
    work.WorkPIMO1.PrevMining = 0;
    work.WorkPIMO1.Interburden = 100;
    work.WorkPIMO1.SeamThickness = 5;
    work.WorkPIMO1.GobWidth = 500;
    ProgramOptions options;
    options.CellSizeEnglish = 2;
    Settings settings;
    HistoryLog history{settings.app};
    test::RecordingBox box;
    Messages messages{history, &box};
    Zub2DGrid g;
    EXPECT_TRUE(GenerateGrid(work, options, messages, g, 0));
    f["margin"] = g.SolidMargin;
    f["section"] = g.SectionWidth;
    f["cell"] = g.CellSize;
    f["cells"] = g.CellCount;
    f["margin_cells"] = g.MarginCells;
    f["half_entry"] = g.HalfEntryCells;
    f["critical"] = g.CriticalEdgeCell;
    f["entry_cells"] = g.EntryCells;
    f["pillar_cells"] = g.PillarCells;
    f["entry_fraction"] = g.EntryFraction;
    f["depth2"] = g.Seam2Depth;
    f["gob_first"] = static_cast<double>(g.Row(2).find('S') + 1);
    f["gob_last"] = static_cast<double>(g.Row(2).rfind('S') + 1);
    // The open cells at the gob's edges, the opening over the critical edge, and the rows and width
    // the active seam's extraction fraction comes from.
    f["open_left"] = static_cast<double>(g.Row(2).find('S'));
    f["open_right"] = static_cast<double>(g.Row(2).rfind('S') + 2);
    f["edge_open_first"] = g.CriticalEdgeCell + 1;
    f["edge_open_last"] = g.CriticalEdgeCell + g.EntryCells;
    f["rows"] = work.WorkTORVA.NumberEntries - 1;
    f["width"] = (work.WorkTORVA.NumberEntries - 1) * work.WorkTORVA.EntryCenters[1];
    // A remnant-pillar layout under the previous seam.
    work.WorkPIMO1.Vertical = 1;
    work.WorkPIMO1.PrevMining = 1;
    work.WorkPIMO1.Interburden = 150;
    work.WorkPIMO1.GobWidth1 = 300;
    work.WorkPIMO1.GobWidth2 = 300;
    work.WorkPIMO1.RemnantWidth = 60;
    EXPECT_TRUE(GenerateGrid(work, options, messages, g, 0));
    f["r_margin"] = g.RemnantMargin;
    f["r_section"] = g.SectionWidth;
    f["r_cells"] = g.CellCount;
    f["r_critical"] = g.CriticalEdgeCell;
    f["r_depth1"] = g.Seam1Depth;
    EXPECT_TRUE(box.shown.empty());
    return f;
}

Figures StressEngine() {
    Figures f;
    using namespace stress;
    // A panel of seven 60 ft pillars between 20 ft entries in the upper seam, 600 ft deep, 6 ft
    // high, crosscuts every 80 ft smeared into the pillars; solid coal 200 ft below.
    SeamSection s;
    s.cellSize = 2;
    const int solid = 150, pillar = 30, entry = 10, pillars = 7;
    std::vector<CellMaterial> upper(static_cast<std::size_t>(solid), CellMaterial::Coal);
    for (int p = 0; p < pillars; ++p) {
        upper.insert(upper.end(), entry, CellMaterial::Open);
        upper.insert(upper.end(), pillar, CellMaterial::PillarCoal);
    }
    upper.insert(upper.end(), entry, CellMaterial::Open);
    upper.insert(upper.end(), solid, CellMaterial::Coal);
    s.rows[0] = {upper, 600, 6, 0.25, 60};  // pillars 60 ft wide across the section
    s.rows[1] = {std::vector<CellMaterial>(upper.size(), CellMaterial::Coal), 800, 6, 0};
    CalibratePillars(s);
    EXPECT_EQ(s.pillars.size(), static_cast<std::size_t>(pillars));
    const SectionSolution sol = SolveSection(s);
    EXPECT_TRUE(sol.report.converged);
    auto pillarAverage = [&](int p) {
        const std::size_t first = static_cast<std::size_t>(solid + entry + p * (pillar + entry));
        double sum = 0;
        for (int i = 0; i < pillar; ++i) sum += sol.stress[first + static_cast<std::size_t>(i)];
        return sum / pillar / (1 - 0.25);
    };
    f["sigma0"] = kStressGradient * 600;
    f["trib"] = kStressGradient * 600 * 80 * 80 / (60 * 60);
    f["centre"] = pillarAverage(pillars / 2);
    f["edge"] = pillarAverage(0);
    const double factor = s.pillars[0].factor;
    f["factor"] = factor;
    f["strength"] = factor * CoalPeakStrength(s.CoalStrength(0), 0, 6, 30);
    f["strip_centre"] = CoalPeakStrength(s.CoalStrength(0), 0, 6, 30);
    f["strip_average"] = kCoalStrength * (0.64 + 0.54 * 60 / 6);
    f["pillar_strength"] = kesp::PillarStrength(kCoalStrength, 6, 60, 60);
    f["eprime"] = s.constants.PlaneStrainModulus();
    f["cells"] = static_cast<double>(upper.size());
    // What the calibration of a gob aims at: the side abutment load of the pillar model at 21
    // degrees with the engine's stress gradient (1.125 psi/ft is 162 pcf).
    f["target_600"] = UnitAbutmentLoad(162, 600, 600, Tan21) / LbfPerTon;
    f["target_300"] = UnitAbutmentLoad(162, 600, 300, Tan21) / LbfPerTon;
    return f;
}

Figures RoofRating() {
    Figures f;
    f["ca_massive"] = std::stod(RockTULK(1, 5));
    f["ca_shale"] = std::stod(RockTULK(1, 1));
    f["na_claystone"] = std::stod(RockTULK(0, 0));
    f["ib_thick_limestone"] = std::stod(RockTULK(3, 5));
    for (int t : {35, 50, 65}) {
        const std::string k = std::to_string(t);
        const float L = std::log(static_cast<float>(t) - 20);
        f["l_" + k] = L;
        f["cib_" + k] = PIMO_EstimateCIB(2.0f, 0, RoofSupport::Without, 0, L, 100).Chosen;
        f["cibs_" + k] = PIMO_EstimateCIB(2.0f, 0, RoofSupport::With, 0, L, 100).Chosen;
        f["tg_" + k] = SuggestedTailgateSF(t);
    }
    f["tg_100"] = SuggestedTailgateSF(100);
    return f;
}

// ---------------------------------------------------------------------------------------------

struct NoteExample {
    int index;  // the note's button number
    std::function<Figures()> figures;
};

void PrintTo(const NoteExample& note, std::ostream* os) { *os << "note " << note.index; }

const std::vector<NoteExample>& Notes() {
    static const std::vector<NoteExample> notes = {
        {11, PillarStrength},     {12, StabilityFactors},   {21, AbutmentAngle},
        {22, GateEntryLoading},   {23, LongwallPillarSizing}, {31, DevelopmentLoading},
        {32, ActiveMiningZone},   {33, BarrierPillars},     {34, SlabCuts},
        {35, PillarsLeft},        {36, PressureArch},       {37, ExtractionRatio},
        {41, MultipleSeamInteraction}, {42, LayoutGrid},    {43, StressEngine},
        {44, RoofRating},
    };
    return notes;
}

std::string NoteSource(int index) {
    std::string file = ResourceFiles(index);
    file = file.substr(0, file.rfind('.')) + ".html";
    std::ifstream in(std::string(KESP_SOURCE_DIR) + "/help/reference/" + file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class NoteFigures : public ::testing::TestWithParam<NoteExample> {};

TEST_P(NoteFigures, EveryMarkedFigureIsTheEnginesValue) {
    const NoteExample& note = GetParam();
    const std::string html = NoteSource(note.index);
    ASSERT_FALSE(html.empty()) << ResourceFiles(note.index);
    const Figures figures = note.figures();
    std::set<std::string> marked;
    const std::regex mark(R"re(<span data-ex="([a-z0-9_]+)">([^<]*)</span>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), mark); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1], shown = (*it)[2];
        marked.insert(key);
        const auto f = figures.find(key);
        if (f == figures.end()) {
            ADD_FAILURE() << "the note marks " << key << ", which its example does not compute";
            continue;
        }
        // The message names the figure and the text the note should print.
        const std::string expected =
            f->second.word.empty() ? test::WrittenLike(f->second.value, shown) : f->second.word;
        EXPECT_EQ(shown, expected) << "FIGURE " << note.index << " " << key << " " << expected;
    }
    for (const auto& entry : figures)
        EXPECT_TRUE(marked.count(entry.first)) << "figure " << entry.first << " is not in the note";
    // The numbers the note works out from its own formulas, without an engine figure.
    for (const std::string& fault : test::WorkedNumberFaults(html)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteFigures, ::testing::ValuesIn(Notes()),
                         [](const auto& info) { return "Note" + std::to_string(info.param.index); });

// Every note of the source tree is a document of the window (none is built and never offered),
// every note of the window has its worked example here, and a note's title is its button's.
TEST(ReferenceNotes, EachNoteIsOfferedHasItsExampleAndCarriesItsButtonsTitle) {
    std::set<std::string> offered, sources;
    for (const ReferenceDocument& doc : ReferenceDocuments()) {
        if (doc.kind != ReferenceKind::Note) continue;
        const std::string file(doc.file);
        offered.insert(file.substr(0, file.rfind('.')) + ".html");
        EXPECT_TRUE(std::any_of(Notes().begin(), Notes().end(), [&](const NoteExample& n) { return n.index == doc.index; }))
            << doc.index;
        const std::string html = NoteSource(doc.index);
        EXPECT_NE(html.find("<title>" + std::string(doc.title) + "</title>"), std::string::npos) << doc.index;
        EXPECT_NE(html.find("<h1>" + std::string(doc.title) + "</h1>"), std::string::npos) << doc.index;
    }
    for (const auto& e : std::filesystem::directory_iterator(std::string(KESP_SOURCE_DIR) + "/help/reference"))
        if (e.path().extension() == ".html") sources.insert(e.path().filename().string());
    EXPECT_EQ(sources, offered);
}

TEST(ReferenceNotes, FiguresArePrintedAsTheNoteShowsThem) {
    EXPECT_EQ(test::WrittenLike(3816.0000001, "0"), "3816");
    EXPECT_EQ(test::WrittenLike(3816.4, "0,000"), "3,816");
    EXPECT_EQ(test::WrittenLike(1234567.891, "0,000.0"), "1,234,567.9");
    EXPECT_EQ(test::WrittenLike(-63.25, "0.0"), "-63.2");
    EXPECT_EQ(test::WrittenLike(-0.001, "0.00"), "0.00");
    EXPECT_EQ(test::WrittenLike(0.9553, "0.000"), "0.955");
}

}  // namespace
}  // namespace kesp
