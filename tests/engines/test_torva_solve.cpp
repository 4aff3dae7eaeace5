/*
 * Checks the TORVA single-seam solve against values worked by hand for a small square-pillar
 * panel. Each test edits the fixture's base record, runs the harness's single-seam solve and
 * compares the engine's model with the same formulas recomputed here. The changes cover loading
 * condition, active and side gobs, barriers, slab cuts, pillars left, arch factor and units. Model
 * arrays are indexed by phase (1 development, 2 retreat) and by stage or side, with stage 3 and 4
 * being the first and second side gob. The constants below hold the base panel's strength,
 * capacities and tributary load, and R gives the abutment R-factor at a distance from the gob
 * edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/numtext.h"
#include "engines/pillar_mechanics.h"
#include "torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Default relative tolerance, tight enough that any change in formula order or float rounding
// inside the engine shows up.
constexpr double kRel = 1e-12;

// The tolerance grows with the size of the expected value, and the 1e-9 floor lets expected zeros
// pass on rounding noise.
void ExpectRel(double actual, double expected, double rel = kRel) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-9) << "expected " << expected;
}

// Values of the base panel worked by hand: square 60 ft pillars (90 degree crosscuts).
constexpr double kS1 = 900.0 * 144;       // psf
// Unit strength in psf: kS1 is the 900 psi coal strength times 144 square inches per square foot,
// scaled by the width-to-height terms of a 60 ft square pillar in a 6 ft seam.
constexpr double kStrength = kS1 * 4.24;  // 0.64 + 0.54 x 60/6 - 0.18 x 3600/360
// Capacity of one pillar in pounds: unit strength times its 60 x 60 ft area.
constexpr double kPillarLBC = kStrength * 3600;
// A 150 ft breadth holds 150 / 80 = 1.875 pillars of one row at 80 ft crosscut spacing.
constexpr double kRowCapacity = 150.0 / 80 * kPillarLBC;
// Four entries leave three pillar rows.
constexpr double kSystemCapacity = 3 * kRowCapacity;
// The 150 ft breadth times the 240 ft panel width of three 80 ft entry spacings.
constexpr double kSystemArea = 150.0 * 240;
// Full-cover tributary load: 162.5 pcf times 500 ft of cover over the whole system area.
constexpr double kTributary = 162.5 * 500 * kSystemArea;
// Abutment extent at 500 ft of cover, about 208 ft.
const double kD = 9.3 * std::sqrt(500.0);
// For x past kD the cubed term turns negative and the result would exceed 1, so min caps it. For
// example, R(150) = 1 - (58.04/208)^3, about 0.978.
double R(double x) { return std::min(1.0, 1 - std::pow((kD - x) / kD, 3)); }
// Degrees to radians; the result is only close to 1, so tests use this value rather than 1 to
// match the engine bit for bit.
const double kTan45 = std::tan(45 * 0.017453292519943278);

// The base panel retreated against a 2000 ft active gob at 45 degrees beside one side gob.
TORVA_Input BesideSideGob(const SideGobInput& side) {
    // Loading condition 2 with an active gob and one side gob becomes engine loading code 3, as
    // SideGobWithBarrierAndSlabCut asserts.
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 2;
    r.ActiveGob = {2000, 45};
    r.SideGob1 = side;
    return r;
}

// The same retreat between two side gobs.
TORVA_Input BetweenSideGobs(const SideGobInput& first, const SideGobInput& second) {
    TORVA_Input r = BesideSideGob(first);
    // Condition 3 adds the second side gob; with two unbarred gobs the engine reports loading code
    // 4.
    r.LoadingCondition = 3;
    r.SideGob2 = second;
    return r;
}

TEST(TorvaSolve, DevelopmentOnlyComputesBothPhases) {
    Harness h(BaseEnglishRecord());
    ASSERT_TRUE(h.SolveSingle());
    auto& e = h.E();
    const auto& m = e.Model;
    // Both phases are solved even for development only, so phase 2 repeats the phase 1 result.
    EXPECT_EQ(e.MiningPhase, 2);
    EXPECT_EQ(m.LoadingCode, 1);
    for (int r = 1; r <= 3; ++r) {
        ExpectRel(m.PillarArea[r], 3600);
        ExpectRel(m.PillarMinDim[r], 60);
        ExpectRel(e.Pillar.PillarUnitStrength[r], kStrength);
        ExpectRel(e.Pillar.PillarLBC[r], kPillarLBC);
    }
    // One 60 x 60 pillar on 80 x 80 centers: 1 - 3600/6400 = 0.4375.
    ExpectRel(m.ExtractionRatio[1], 0.4375);
    ExpectRel(m.ExtractionRatio[2], 0.4375);
    ExpectRel(m.SystemCapacity, kSystemCapacity);
    ExpectRel(m.TributaryLoad, kTributary);
    for (int p = 1; p <= 2; ++p) {
        ExpectRel(m.TotalLoad(p, 1), kTributary);
        ExpectRel(e.TORVA_StabilityFactors[p], kSystemCapacity / kTributary);
        // Only stage 1, the tributary load, carries anything without gobs.
        for (int s = 2; s <= 4; ++s) EXPECT_EQ(m.TotalLoad(p, s), 0);
    }
    // Cross-check of the constants: 2.637e9 lb of capacity over 2.925e9 lb of load rounds to
    // 3.8043.
    EXPECT_NEAR(e.TORVA_StabilityFactors[1], 3.8043, 1e-4);
    // No abutment value is computed at loading code 1.
    EXPECT_EQ(m.AbutmentExtent, 0);
    EXPECT_EQ(m.FrontRFactor, 0);
    EXPECT_EQ(e.Pillar.BarrierSF(1, 3), 0);
    // No progress or warning lines are written for this valid record.
    EXPECT_TRUE(h.progress.lines.empty());
}

TEST(TorvaSolve, ArchFactorScalesEveryStage) {
    TORVA_Input r = BaseEnglishRecord();
    r.ArchFactor = 0.8f;
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    // Float compared exactly: the entered factor is stored unchanged when AutoArch is off.
    EXPECT_EQ(h.E().Model.FpaM, 0.8f);
    // The arch factor multiplies the tributary load, so the factor rises by 1/0.8.
    ExpectRel(h.E().TORVA_StabilityFactors[1], kSystemCapacity / (0.8f * kTributary));

    // The automatic factor of the staged panel replaces the entered one.
    r.AutoArch = 1;
    r.DepthCover = 1000;
    Harness a(r);
    ASSERT_TRUE(a.SolveSingle());
    EXPECT_EQ(a.E().Model.FpaM, 0.6f);  // 1 - 0.28 ln(1000/240) = 0.6004, W not greater than 920
}

TEST(TorvaSolve, ActiveGobNarrowZone) {
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 1;
    r.ActiveGob = {2000, 45};
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& e = h.E();
    const auto& m = e.Model;
    // Condition 1 (active gob only) becomes loading code 2.
    EXPECT_EQ(m.LoadingCode, 2);
    ExpectRel(m.AbutmentExtent, kD);
    ExpectRel(m.FrontRFactor, R(150));
    // Unit abutment load per foot of gob edge: gamma H squared tan(angle) / 2.
    ExpectRel(m.UnitAbutmentLoad[1], 162.5 * 500 * 500 * kTan45 / 2);
    ExpectRel(m.AMZGobWidth, 240);
    // Remnant length is half the 240 ft zone width, the width each half-prism spans.
    ExpectRel(m.RemnantLength, 120);
    // Development: no active gob yet, so no front abutment.
    EXPECT_EQ(m.StageLoad(1, 2), 0);
    ExpectRel(e.TORVA_StabilityFactors[1], kSystemCapacity / kTributary);
    // Retreat: the narrow-zone prism over the 240 ft zone.
    const double hb = 500 - 120 / kTan45, hw = 500 - hb;
    // Two mirrored halves, each a rectangular block (area/2) plus a wedge (area/3) of 120 ft by
    // 120 ft footprint, both reduced by the front R-factor at the 150 ft breadth.
    const double front = 2 * (120 * hb * 120 / 2.0 * 162.5 + 120 * hw * 120 / 3.0 * 162.5) * R(150);
    ExpectRel(m.StageLoad(2, 2), front);
    ExpectRel(m.TotalLoad(2, 2), kTributary + front);
    ExpectRel(e.TORVA_StabilityFactors[2], kSystemCapacity / (kTributary + front));
}

TEST(TorvaSolve, PillarsLeftAtEitherEnd) {
    struct Case {
        int leftFirst, leftLast;
        int leading, trailing;
        double retreatWidth;
    };
    // Leaving the first row shifts the leading count to 1; leaving the last pulls the trailing
    // start to 3. Each row left cuts 80 ft from the 240 ft retreat width.
    const Case cases[] = {{1, 0, 1, 4, 160}, {0, 1, 0, 3, 160}, {1, 1, 1, 3, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.leftFirst << " last " << c.leftLast);
        TORVA_Input r = BaseEnglishRecord();
        r.LoadingCondition = 1;
        r.ActiveGob = {2000, 45};
        // PillarLeft is indexed by row, 1 to 3 for this four-entry panel.
        r.LeftPillars.PillarLeft[1] = static_cast<std::int16_t>(c.leftFirst);
        r.LeftPillars.PillarLeft[3] = static_cast<std::int16_t>(c.leftLast);
        Harness h(r);
        ASSERT_TRUE(h.SolveSingle());
        const auto& e = h.E();
        const auto& m = e.Model;
        EXPECT_EQ(m.LeadingLeftRows, c.leading);
        EXPECT_EQ(m.TrailingLeftStart, c.trailing);
        ExpectRel(m.RetreatWidth, c.retreatWidth);
        ExpectRel(m.RetreatArea, 150 * c.retreatWidth);
        // Retreat capacity is the row capacity times the number of 80 ft rows still mined.
        ExpectRel(m.RetreatCapacity, kRowCapacity * c.retreatWidth / 80);
        ExpectRel(m.ExtractionRatio[2], 0.4375);
        // Retreat tributary load covers only the retreat strip, not the whole 240 ft.
        ExpectRel(m.RetreatTributaryLoad, 162.5 * 500 * 150 * c.retreatWidth);
        // The development phase carries the whole system; retreat only the subsystem.
        ExpectRel(e.TORVA_StabilityFactors[1], kSystemCapacity / kTributary);
        const double wg = c.retreatWidth;
        // The narrow-zone prism now spans half of the reduced retreat width.
        const double hb = 500 - (wg / 2) / kTan45, hw = 500 - hb;
        const double front = 2 * ((wg / 2) * hb * (wg / 2) / 2 * 162.5 + (wg / 2) * hw * (wg / 2) / 3 * 162.5) * R(150);
        // Retreat uses the subsystem's capacity and load, and the test also checks that
        // PhaseCapacity[2] holds it.
        ExpectRel(e.TORVA_StabilityFactors[2], m.RetreatCapacity / (m.RetreatTributaryLoad + front));
        EXPECT_EQ(m.PhaseCapacity[2], m.RetreatCapacity);
    }
}

// One side gob with a 100 ft barrier and a 70 ft slab cut, arch factor 0.8: every quantity of
// both phases worked from the formulas.
TEST(TorvaSolve, SideGobWithBarrierAndSlabCut) {
    // Side gob values are extent, angle, barrier width and slab cut.
    TORVA_Input r = BesideSideGob({1200, 45, 100, 70});
    r.ArchFactor = 0.8f;
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& e = h.E();
    const auto& m = e.Model;
    // We is the entry width; half of it is added to barrier widths below.
    const double g = 162.5, H = 500, B = 150, W = 240, We = 20;
    // The float arch factor widened to double, as the engine uses it.
    const double fpa = 0.8f;
    EXPECT_EQ(m.LoadingCode, 3);

    // The barrier strength has no length term, only the width-to-height one.
    const double barrierStrength = kS1 * (0.64 + 0.54 * 100 / 6);
    ExpectRel(m.BarrierStrength[1], barrierStrength);
    ExpectRel(m.BarrierCapacity[1], barrierStrength * 100 * B);
    const double ual2 = g * H * H * kTan45 / 2;
    // The side abutment is measured over half an entry plus the 100 ft barrier, 110 ft.
    const double srf = R(We / 2 + 100);
    // The side abutment fraction that passes the barrier and reaches the zone, over the 150 ft
    // breadth.
    const double sideStage = (1 - srf) * B * ual2;
    // 500/240 is at most 2.7, so the ramp form of the arch transfer is used.
    const double ramp = H * 0.37 / W * 0.139 * kTributary;  // H/W = 2.08: the ramp applies

    for (int p = 1; p <= 2; ++p) {
        SCOPED_TRACE(testing::Message() << "phase " << p);
        // Development has no slab cut, no active gob extent and so no front unit load.
        const double slab = p == 1 ? 0 : 70;
        const double ext = p == 1 ? 0 : 2000;
        const double ual1 = p == 1 ? 0 : ual2;  // both gobs wide at 45 degrees
        const double wg = W + slab;
        double front = 0, remnantLength = 0;
        bool narrow = false;
        if (ext > 0) {  // Wg / 2 < T and Wg < P: narrow zone
            const double hb = H - (wg / 2) / kTan45, hw = H - hb;
            front = 2 * ((wg / 2) * hb * (wg / 2) / 2 * g + (wg / 2) * hw * (wg / 2) / 3 * g) * R(B);
            // The remnant spans half the widened zone, 155 ft in retreat.
            remnantLength = wg / 2;
            narrow = true;
        }
        // The slab cut is a smaller prism of the same shape, removed from the front load.
        const double hs = H - (slab / 2) / kTan45;
        const double slabLoad =
            ((slab / 2) * hs * (slab / 2) / 2 * g + (slab / 2) * (H - hs) * (slab / 2) / 3 * g) * R(B);
        front -= slabLoad;
        // In a narrow zone half the front load goes to the corner; otherwise the corner takes the
        // front's excess over the zone width.
        const double corner = narrow ? front / 2 : W * ual1 * R(B) / 2 - front / 2;
        ExpectRel(m.SlabCutLoad(p, 3), slabLoad);
        ExpectRel(m.StageLoad(p, 2), front);
        ExpectRel(m.FrontCornerLoad(p, 3), corner);
        ExpectRel(m.StageLoad(p, 3), sideStage);  // retreat share is 1: no row left

        // In retreat the slab cut leaves a 30 ft remnant; in development the full 100 ft.
        const double rbw = 100 - slab;
        // A remnant narrower than the 6 ft seam has no strength.
        const double remStrength = rbw < 6 ? 0 : kS1 * (0.64 + 0.54 * rbw / 6);
        const double remCap = remnantLength * remStrength * rbw;
        // Development has zero remnant length, so no remnant load.
        const double remLoad = remnantLength != 0 ? remnantLength * ual2 + corner + remnantLength * g * H * rbw : 0;
        const double remSF = remLoad != 0 ? remCap / remLoad : 0;
        // At most 67 percent of the shortfall below 1.5 goes back, and never more than the whole
        // corner load.
        double ltRem = remSF <= 1.5 ? (1.5 - remSF) * 0.67 * corner : 0;
        ltRem = std::min(ltRem, corner);
        const double base = (We / 2 + 100) * ual1 * R(B) - slabLoad;
        // This uses a strict test at 1.5, while the corner transfer above uses at most 1.5.
        const double lfBar = remSF < 1.5 ? (1.5 - remSF) * 0.67 * base : 0;
        ExpectRel(m.RemnantLoad(p, 3), remLoad);
        // Per-side values are overwritten by each phase, so only the retreat values remain.
        if (p == 2) {  // per-side values hold the last phase
            ExpectRel(m.RemnantBarrierWidth[1], rbw);
            ExpectRel(m.RemnantSF[1], remSF);
        }
        ExpectRel(m.LTransRem(p, 3), ltRem);
        ExpectRel(m.LFBar(p, 3), lfBar);

        // The share above the arch factor of the front, the ramp, and the unsupported share of the
        // remnant transfer and side stage.
        const double arch = (1 - fpa) / 2 * front + ramp + (ltRem + sideStage) * (1 - fpa);
        ExpectRel(m.BarrierArchLoad(p, 3), arch);
        const double trib = (We / 2 + 100) * (g * H) * B;
        const double sideLoad = srf * ual2 * B;
        const double total = trib + lfBar + sideLoad + arch + slabLoad;
        ExpectRel(m.BarrierTotalLoad(p, 3), total);
        // Barrier SF between 0.5 and 1.5 scales the load passed back; below 0.5 all of it returns.
        const double bsf = barrierStrength * 100 * B / total;
        ExpectRel(e.Pillar.BarrierSF(p, 3), bsf);
        double ltBar = bsf > 1.5 ? 0 : (sideLoad + arch) * (1.5 - bsf);
        if (bsf < 0.5) ltBar = sideLoad + arch;
        ExpectRel(m.LTransBar(p, 3), ltBar);

        // Stage totals accumulate: each stage adds its arch-factored load to the previous total.
        const double t1 = fpa * kTributary;
        const double t2 = fpa * front + t1;
        const double t3 = (ltRem + sideStage) * fpa + t2 + ltBar;
        ExpectRel(m.TotalLoad(p, 1), t1);
        ExpectRel(m.TotalLoad(p, 2), t2);
        ExpectRel(m.TotalLoad(p, 3), t3);
        EXPECT_EQ(m.TotalLoad(p, 4), 0);
        ExpectRel(e.TORVA_StabilityFactors[p], kSystemCapacity / t3);
    }
    // The retreat phase has a working remnant: it sheds part of the corner load.
    EXPECT_GT(m.RemnantSF[1], 0);
    EXPECT_LT(m.RemnantSF[1], 1.5);
    EXPECT_GT(m.LTransRem(2, 3), 0);
    ExpectRel(m.SideRFactor[1], srf);
}

TEST(TorvaSolve, BarrierAndRemnantPassLoadBackByTheirFactors) {
    // Barrier widths from below the seam height to a strong barrier cover the three regions of
    // the barrier factor (below 0.5, 0.5 to 1.5, above 1.5).
    bool low = false, middle = false, high = false;
    // 5 ft is below the 6 ft seam, so its barrier has no strength; the wider ones reach the higher
    // regions.
    for (double wb : {5.0, 10.0, 30.0, 40.0, 60.0}) {
        SCOPED_TRACE(testing::Message() << "barrier " << wb);
        TORVA_Input r = BesideSideGob({1200, 45, wb, 0});
        Harness h(r);
        ASSERT_TRUE(h.SolveSingle());
        const auto& e = h.E();
        const auto& m = e.Model;
        for (int p = 1; p <= 2; ++p) {
            const double sf = e.Pillar.BarrierSF(p, 3);
            const double back = m.BarrierSideLoad(p, 3) + m.BarrierArchLoad(p, 3);
            double expected = sf > 1.5 ? 0 : back * (1.5 - sf);
            if (sf < 0.5) expected = back;
            ExpectRel(m.LTransBar(p, 3), expected);
            low |= sf < 0.5;
            middle |= sf >= 0.5 && sf <= 1.5;
            high |= sf > 1.5;
        }
        if (wb < 6) {
            // A barrier without strength reports SF 0, yet all of its side and arch load goes
            // back.
            EXPECT_EQ(e.Pillar.BarrierSF(2, 3), 0);
        }
        // Retreat remnant: full width, so its factor decides what goes back.
        const double rsf = m.RemnantSF[1];
        const double corner = m.FrontCornerLoad(2, 3);
        ExpectRel(m.LTransRem(2, 3), rsf <= 1.5 ? std::min((1.5 - rsf) * 0.67 * corner, corner) : 0.0);
        // 10 is half the 20 ft entry width.
        const double base = (10 + wb) * m.UnitAbutmentLoad[1] * m.FrontRFactor - m.SlabCutLoad(2, 3);
        ExpectRel(m.LFBar(2, 3), rsf < 1.5 ? (1.5 - rsf) * 0.67 * base : 0.0);
    }
    // The widths must between them reach every branch of the transfer rule.
    EXPECT_TRUE(low && middle && high);
}

TEST(TorvaSolve, FullSideRFactorIsReportedAs0999) {
    // A 200 ft barrier puts the abutment zone (D = 208 ft) wholly on the barrier.
    TORVA_Input r = BetweenSideGobs({1200, 45, 200, 0}, {1200, 45, 50, 0});
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& m = h.E().Model;
    // A full factor is shown as 0.999, compared exactly.
    EXPECT_EQ(m.SideRFactor[1], 0.999);
    EXPECT_LT(m.SideRFactor[2], 1.0);
    // The loads were taken with the full factor: nothing reaches the zone past the barrier.
    EXPECT_EQ(m.StageLoad(1, 3), 0);
    // UnitAbutmentLoad index 1 is the active gob, so side gob j reads index j + 1.
    ExpectRel(m.BarrierSideLoad(1, 3), m.UnitAbutmentLoad[2] * 150);
}

TEST(TorvaSolve, RemnantNarrowerThanTheSeam) {
    // A 96 ft slab cut leaves 4 ft, under the 6 ft seam height.
    TORVA_Input r = BesideSideGob({1200, 45, 100, 96});
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& m = h.E().Model;
    ExpectRel(m.RemnantBarrierWidth[1], 4);
    EXPECT_EQ(m.RemnantStrength[1], 0);
    EXPECT_EQ(m.RemnantOwnCapacity[1], 0);
    EXPECT_EQ(m.RemnantSF[1], 0);
    // A remnant without strength passes its whole corner load on.
    ExpectRel(m.LTransRem(2, 3), m.FrontCornerLoad(2, 3));
    EXPECT_GT(m.LTransRem(2, 3), 0);
    // With remnant SF 0 the barrier transfer takes the full 1.5 x 0.67 of its base.
    ExpectRel(m.LFBar(2, 3), 1.5 * 0.67 * ((10 + 100) * m.UnitAbutmentLoad[1] * m.FrontRFactor - m.SlabCutLoad(2, 3)));

    // A slab cut equal to the barrier: no remnant load, the full corner load returns.
    r.SideGob1.SlabCut = 100;
    Harness f(r);
    ASSERT_TRUE(f.SolveSingle());
    const auto& n = f.E().Model;
    EXPECT_EQ(n.RemnantBarrierWidth[1], 0);
    EXPECT_EQ(n.RemnantLoad(2, 3), 0);
    EXPECT_EQ(n.RemnantSF[1], 0);
    ExpectRel(n.LTransRem(2, 3), n.FrontCornerLoad(2, 3));
}

TEST(TorvaSolve, SideGobsWithoutBarriers) {
    // One side gob: the side load takes R(W) as a 32-bit float.
    TORVA_Input r = BesideSideGob({1200, 45, 0, 0});
    Harness one(r);
    ASSERT_TRUE(one.SolveSingle());
    const double ual = 162.5 * 500 * 500 * kTan45 / 2;
    const auto& m1 = one.E().Model;
    // The R-factor is rounded to float before it multiplies the load.
    ExpectRel(m1.StageLoad(1, 3), 150 * ual * static_cast<float>(R(240)));
    EXPECT_EQ(m1.BarrierStrength[1], 0);
    EXPECT_EQ(one.E().Pillar.BarrierSF(1, 3), 0);
    EXPECT_EQ(m1.LFBar(2, 3), 0);
    // Without a barrier the arch load alone comes back to the zone.
    ExpectRel(m1.LTransBar(1, 3), m1.BarrierArchLoad(1, 3));
    // Without a barrier there is no barrier total load.
    EXPECT_EQ(m1.BarrierTotalLoad(1, 3), 0);

    // Two side gobs: no R-factor on the side loads; both corners take the same load.
    r.LoadingCondition = 3;
    r.SideGob2 = {1200, 45, 0, 0};
    Harness two(r);
    ASSERT_TRUE(two.SolveSingle());
    const auto& m2 = two.E().Model;
    EXPECT_EQ(m2.LoadingCode, 4);
    for (int p = 1; p <= 2; ++p) {
        ExpectRel(m2.StageLoad(p, 3), 150 * ual);
        ExpectRel(m2.StageLoad(p, 4), 150 * ual);
        EXPECT_EQ(m2.FrontCornerLoad(p, 4), m2.FrontCornerLoad(p, 3));
        // The 1.0 is the base record's arch factor.
        ExpectRel(m2.TotalLoad(p, 4),
                  (m2.LTransRem(p, 4) + m2.StageLoad(p, 4)) * 1.0 + m2.TotalLoad(p, 3) + m2.LTransBar(p, 4));
        EXPECT_GT(m2.TotalLoad(p, 4), m2.TotalLoad(p, 3));
    }
    // The second side gob lowers the retreat stability factor.
    EXPECT_LT(two.E().TORVA_StabilityFactors[2], one.E().TORVA_StabilityFactors[2]);
}

TEST(TorvaSolve, TwoSideGobsWithBarriers) {
    TORVA_Input r = BaseEnglishRecord();
    r.LoadingCondition = 3;
    r.ArchFactor = 0.9f;
    r.ActiveGob = {2000, 30};
    r.SideGob1 = {1200, 40, 120, 40};
    r.SideGob2 = {800, 35, 60, 0};
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& e = h.E();
    const auto& m = e.Model;
    for (int p = 1; p <= 2; ++p) {
        for (int k = 3; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message() << "phase " << p << " side " << k);
            const int j = k - 2;
            ExpectRel(m.BarrierTotalLoad(p, k), m.BarrierTribLoad(p, k) + m.LFBar(p, k) + m.BarrierSideLoad(p, k) +
                                                    m.BarrierArchLoad(p, k) + m.SlabCutLoad(p, k));
            ExpectRel(e.Pillar.BarrierSF(p, k), m.BarrierCapacity[j] / m.BarrierTotalLoad(p, k));
            ExpectRel(m.BarrierSideLoad(p, k), m.SideRFactor[j] * m.UnitAbutmentLoad[j + 1] * 150);
            // The remnant transfer is capped by the corner load, scaled in retreat by the retreat
            // share of the system area.
            EXPECT_LE(m.LTransRem(p, k), m.FrontCornerLoad(p, k) * (p == 2 ? m.RetreatArea / m.SystemArea : 1) + 1e-6);
        }
    }
    // The second barrier is not slab cut.
    EXPECT_EQ(m.SlabCutLoad(2, 4), 0);
    ExpectRel(m.RemnantBarrierWidth[2], 60);
    // The zone width includes both slab cuts: 240 + 40 + 0.
    ExpectRel(m.AMZGobWidth, 240 + 40 + 0);
    // Side gob angles of the two gobs give their own unit loads.
    EXPECT_NE(m.UnitAbutmentLoad[2], m.UnitAbutmentLoad[3]);
}

TEST(TorvaSolve, RowsAAndBLeftInTheSideGobs) {
    TORVA_Input r = BetweenSideGobs({1200, 45, 100, 0}, {1200, 45, 100, 0});
    r.LeftPillars.RowA = 1;
    r.LeftPillars.WidthA = 50;
    r.LeftPillars.RowB = 1;
    r.LeftPillars.WidthB = 70;
    Harness h(r);
    ASSERT_TRUE(h.SolveSingle());
    const auto& m = h.E().Model;
    // Row A: 50 x 60 pillar (min 50, max 60).
    const double strengthA = kS1 * (0.64 + 0.54 * 50 / 6 - 0.18 * 2500 / (6 * 60));
    ExpectRel(m.SideRowStrength[1], strengthA);
    ExpectRel(m.SideRowCapacity[1], strengthA * 60 * 50);
    // Load on one row pillar: an 80 by 70 ft area under full cover.
    ExpectRel(m.SideRowLoad[1], 80.0 * 70 * 500 * 162.5);
    // Capacity over load per pillar, times 150/80 pillars across the breadth.
    ExpectRel(m.SideRowExcess[1], (strengthA * 3000 - 80.0 * 70 * 500 * 162.5) * 150 / 80);
    // Row B: 70 wide against a 60 ft rib (min 60, max 70).
    const double strengthB = kS1 * (0.64 + 0.54 * 60 / 6 - 0.18 * 3600 / (6 * 70));
    ExpectRel(m.SideRowStrength[2], strengthB);
    const double barrier = kS1 * (0.64 + 0.54 * 100 / 6) * 100 * 150;
    // Any side row excess adds to the barrier beside it.
    ExpectRel(m.BarrierCapacity[1], barrier + m.SideRowExcess[1]);
    ExpectRel(m.BarrierCapacity[2], barrier + m.SideRowExcess[2]);
    // The remnant takes the row excess per foot along its length, plus its own capacity.
    ExpectRel(m.RemnantCapacity[1], m.RemnantLength * m.SideRowExcess[1] / 80 + m.RemnantOwnCapacity[1]);
    // The flags for the side rows sit at indices 13 and 14; index 11 stays 0.
    EXPECT_EQ(m.RowLeftFlag[13], 1.0);
    EXPECT_EQ(m.RowLeftFlag[14], 1.0);
    EXPECT_EQ(m.RowLeftFlag[11], 0.0);

    // A side row weaker than its load adds nothing.
    r.LeftPillars.WidthA = 1;
    Harness weak(r);
    ASSERT_TRUE(weak.SolveSingle());
    EXPECT_EQ(weak.E().Model.SideRowExcess[1], 0);
    ExpectRel(weak.E().Model.BarrierCapacity[1], barrier);
}

TEST(TorvaSolve, PressureArchRampAtDepthToWidth27) {
    // H / W = 648 / 240 = 2.7 exactly takes the ramp; a deeper panel takes the second formula.
    for (double depth : {648.0, 700.0}) {
        SCOPED_TRACE(depth);
        TORVA_Input r = BesideSideGob({1500, 45, 100, 0});
        r.DepthCover = depth;
        r.ArchFactor = 0.7f;
        Harness h(r);
        ASSERT_TRUE(h.SolveSingle());
        const auto& m = h.E().Model;
        const double fpa = 0.7f;
        // Up to 2.7 the ramp adds a depth-scaled tributary share; beyond, half the unsupported
        // share of front and tributary load.
        const double u = depth / 240 <= 2.7
                             ? (1 - fpa) / 2 * m.StageLoad(1, 2) + depth * 0.37 / 240 * 0.139 * m.TributaryLoad
                             : (1 - fpa) / 2 * (m.StageLoad(1, 2) + m.TributaryLoad);
        ExpectRel(m.BarrierArchLoad(1, 3), u + (m.LTransRem(1, 3) + m.StageLoad(1, 3)) * (1 - fpa));
    }
}

TEST(TorvaSolve, RetreatScalesSideLoadsByTheSubsystemShare) {
    TORVA_Input r = BetweenSideGobs({1200, 45, 0, 0}, {1200, 45, 0, 0});
    Harness whole(r);
    ASSERT_TRUE(whole.SolveSingle());
    r.LeftPillars.PillarLeft[1] = 1;
    r.LeftPillars.PillarLeft[3] = 1;
    Harness part(r);
    ASSERT_TRUE(part.SolveSingle());
    // Leaving both end rows keeps one 80 ft row of the 240 ft width.
    const double share = 80.0 / 240;
    const auto& a = whole.E().Model;
    const auto& b = part.E().Model;
    ExpectRel(b.StageLoad(2, 3), a.StageLoad(2, 3) * share);
    ExpectRel(b.StageLoad(2, 4), a.StageLoad(2, 4) * share);
    // Development loads are not scaled by the share.
    ExpectRel(b.StageLoad(1, 3), a.StageLoad(1, 3));  // development is not scaled
    EXPECT_GT(part.E().TORVA_StabilityFactors[2], 0);
}

TEST(TorvaSolve, MetricProjectMatchesEnglish) {
    TORVA_Input en = BaseEnglishRecord();
    en.LoadingCondition = 2;
    en.ArchFactor = 0.8f;
    en.ActiveGob = {2000, 30};
    en.SideGob1 = {1200, 40, 100, 40};
    en.LeftPillars.RowA = 1;
    en.LeftPillars.WidthA = 50;
    TORVA_Input me = en;
    // Each length is converted from feet to meters in place.
    auto len = [](double& v) { v /= FtPerM; };
    len(me.EntryHeight);
    len(me.DepthCover);
    len(me.EntryWidth);
    len(me.XcutSpacing);
    for (int i = 1; i <= 10; ++i) {
        len(me.EntryCenters[i]);
        len(me.AdvXcutSpacing[i]);
    }
    len(me.BreadthAMZ);
    len(me.ActiveGob.Extent);
    len(me.SideGob1.Extent);
    len(me.SideGob1.BarrierWidth);
    len(me.SideGob1.SlabCut);
    // WidthA is a float, so it is cast back after the division.
    me.LeftPillars.WidthA = static_cast<float>(me.LeftPillars.WidthA / FtPerM);
    me.CoalStrength = en.CoalStrength / PsiPerMPa;
    me.UnitWeight = en.UnitWeight / PcfPerKNm3;
    // The second argument selects English (0) or metric (1) units.
    Harness he(en, 0), hm(me, 1);
    ASSERT_TRUE(he.SolveSingle());
    ASSERT_TRUE(hm.SolveSingle());
    // In metric the coal strength in MPa becomes kPa.
    EXPECT_EQ(hm.E().Model.S1, me.CoalStrength * 1000);
    for (int p = 1; p <= 2; ++p) {
        // Looser tolerance for rounding through the unit conversions.
        ExpectRel(hm.E().TORVA_StabilityFactors[p], he.E().TORVA_StabilityFactors[p], 2e-4);
        ExpectRel(hm.E().Pillar.BarrierSF(p, 3), he.E().Pillar.BarrierSF(p, 3), 2e-4);
    }
    ExpectRel(hm.E().Model.AbutmentExtent * FtPerM, he.E().Model.AbutmentExtent, 1e-9);
    ExpectRel(hm.E().Model.FrontRFactor, he.E().Model.FrontRFactor, 1e-9);
    ExpectRel(hm.E().Model.RemnantSF[1], he.E().Model.RemnantSF[1], 2e-4);

    // The automatic arch factor is the same in both unit systems.
    en.AutoArch = me.AutoArch = 1;
    en.DepthCover = 400 * 1.0;
    me.DepthCover = 400 / FtPerM;
    Harness ae(en, 0), am(me, 1);
    ASSERT_TRUE(ae.SolveSingle());
    ASSERT_TRUE(am.SolveSingle());
    EXPECT_EQ(am.E().Model.FpaM, ae.E().Model.FpaM);
    // Rounded from 0.857; both unit systems give the same float.
    EXPECT_EQ(ae.E().Model.FpaM, 0.86f);  // 1 - 0.28 ln(400/240) = 0.857, W not greater than 320
}

}  // namespace
