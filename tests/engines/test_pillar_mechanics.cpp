#include <gtest/gtest.h>

#include <cmath>

#include "core/records.h"
#include "core/settings.h"
#include "engines/pillar_mechanics.h"

using namespace kesp;

namespace {

TEST(PillarMechanics, InSituStrengthAndAngles) {
    EXPECT_EQ(InSituStrength(900, 0), 129600.0);
    EXPECT_EQ(InSituStrength(6.2, 1), 6200.0);
    EXPECT_EQ(AbutmentAngleToRad(90), 1.5690509975429008);
    EXPECT_EQ(AbutmentAngleToRad(120), 1.5690509975429008);
    EXPECT_EQ(AbutmentAngleToRad(45), 45 * 0.017453292519943278);
    EXPECT_TRUE(std::isfinite(std::tan(AbutmentAngleToRad(90))));
}

TEST(PillarMechanics, AngledGeometryAndStrengthDimensions) {
    // At 90 degrees the pillar is (Wc - We) x (Cc - We).
    const double right = 90 * DegToRad;
    AngledPillar a = AngledPillarGeometry(100, 70, 20, right);
    EXPECT_DOUBLE_EQ(a.LengthA, 80);
    EXPECT_DOUBLE_EQ(a.WidthA, 50);
    EXPECT_DOUBLE_EQ(a.Area, 4000);
    StrengthDims d = StrengthDimensions(50, a, right);
    EXPECT_DOUBLE_EQ(d.Min, 50);  // L' greater than w keeps w as the minimum
    EXPECT_DOUBLE_EQ(d.Max, 80);

    // At 30 degrees: s = 1/2, L' = (100 - 40) / 2 = 30, w' = 50 x 2 = 100.
    const double t30 = 30 * DegToRad;
    a = AngledPillarGeometry(100, 70, 20, t30);
    EXPECT_NEAR(a.LengthA, 30, 1e-12);
    EXPECT_NEAR(a.WidthA, 100, 1e-12);
    EXPECT_NEAR(a.Area, 3000, 1e-9);
    d = StrengthDimensions(50, a, t30);
    EXPECT_NEAR(d.Min, 30, 1e-12);  // L' not greater than w: minimum L', maximum w'
    EXPECT_NEAR(d.Max, 100, 1e-12);
}

TEST(PillarMechanics, PillarAndBarrierStrength) {
    // 60 x 60 pillar in a 6 ft seam: 0.64 + 5.4 - 1.8 = 4.24.
    EXPECT_NEAR(PillarStrength(129600, 6, 60, 60), 129600 * 4.24, 1e-6);
    EXPECT_EQ(PillarStrength(129600, 6, 0, 60), 0);
    EXPECT_NEAR(BarrierUnitStrength(129600, 6, 100), 129600 * 9.64, 1e-6);
    EXPECT_NEAR(BarrierUnitStrength(129600, 6, 6), 129600 * 1.18, 1e-6);
    EXPECT_EQ(BarrierUnitStrength(129600, 6, 5.99), 0);
}

TEST(PillarMechanics, AbutmentExtentAndRFactor) {
    EXPECT_DOUBLE_EQ(AbutmentExtent(400, 0), 9.3 * 20);
    // The metric depth is taken to feet through a 32-bit step.
    const double hm = 400 / FtPerM;
    EXPECT_DOUBLE_EQ(AbutmentExtent(hm, 1),
                     9.3 * std::sqrt(static_cast<double>(static_cast<float>(hm * FtPerM))) / FtPerM);
    EXPECT_NEAR(AbutmentExtent(hm, 1), 186 / FtPerM, 1e-9);

    const double d = 186;
    EXPECT_NEAR(RFactor(d, 93), 0.875, 1e-15);  // 1 - (1/2)^3
    EXPECT_EQ(RFactor(d, 186), 1.0);
    EXPECT_EQ(RFactor(d, 400), 1.0);  // beyond D the cube would exceed 1
    EXPECT_EQ(RFactor(d, 0), 0.0);
}

TEST(PillarMechanics, UnitAbutmentLoadWideAndNarrow) {
    // Wide gob: P / 2 > H tan b gives g H^2 tan b / 2.
    EXPECT_DOUBLE_EQ(UnitAbutmentLoad(160, 500, 1200, 1.0), 160.0 * 250000 / 2);
    // Narrow gob: g (H P / 2 - P^2 / (8 tan b)).
    EXPECT_DOUBLE_EQ(UnitAbutmentLoad(160, 500, 400, 1.0), 160.0 * (100000 - 20000));
    // At P / 2 = H tan b both forms agree.
    EXPECT_DOUBLE_EQ(UnitAbutmentLoad(160, 500, 1000, 1.0), 160.0 * 125000);
    EXPECT_EQ(UnitAbutmentLoad(160, 500, 0, 0.5), 0);
}

TEST(PillarMechanics, PillarLengthForSpacingAndAngle) {
    EXPECT_DOUBLE_EQ(PillarLengthFor(100, 20, 90), 80);
    // At 30 degrees a 20 ft entry cuts 40 ft of the spacing: 30 ft leaves no pillar.
    EXPECT_NEAR(PillarLengthFor(100, 20, 30), 30, 1e-12);
    EXPECT_LE(PillarLengthFor(30, 20, 30), 0);
}

TEST(PillarMechanics, SideLoadWithoutBarrierAndPressureArchShare) {
    // One side gob: the R-factor of the panel width, 1 - (100 / 200)^3 = 0.875; two: the full load.
    EXPECT_DOUBLE_EQ(UnbarrieredSideLoad(3, 150, 1000, 200, 100), 131250);
    EXPECT_DOUBLE_EQ(UnbarrieredSideLoad(4, 150, 1000, 200, 100), 150000);

    const struct {
        double fpa, depth, width, front, trib, expected;
    } cases[] = {
        {0.5, 270, 100, 1000, 2000, 250 + 270 * 0.37 / 100 * 0.139 * 2000},  // H / W = 2.7: shallow form
        {0.5, 300, 100, 1000, 2000, 0.25 * 3000},                            // deeper: half the lost share
        {1.0, 100, 100, 0, 2000, 0.37 * 0.139 * 2000},                       // no front load, Fpa 1
        {1.0, 300, 100, 0, 2000, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PressureArchShare(c.fpa, c.depth, c.width, c.front, c.trib), c.expected, 1e-9)
            << c.depth << " " << c.fpa;
}

TEST(PillarMechanics, FrontAbutmentThreeCases) {
    struct Case {
        double wg, p;
        double load, remnant;
        bool narrow;
    };
    // H = 500, tan b = 1 (T = 500), R = 1, g = 1.
    const Case cases[] = {
        {1200, 1200, 2 * 500.0 * 500 * 500 / 3 + 200.0 * 500 * 500 / 2, 500, false},  // wide both ways
        {1000, 1000, 2 * 500.0 * 500 * 500 / 3, 500, false},                          // Wg / 2 = P / 2 = T: first case
        {1200, 400, 2 * (6e6 + 8e6 / 3) + 48e6 + 16e6, 200, false},                   // Wg >= P
        {240, 2000, 2 * (120.0 * 380 * 120 / 2 + 120.0 * 120 * 120 / 3), 120, true},  // narrow active mining zone
        {240, 0, 0, 0, false},                                                        // no active gob yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Wg=" << c.wg << " P=" << c.p);
        const FrontAbutment f = FrontAbutmentLoad(c.wg, c.p, 500, 1.0, 1.0, 1.0);
        EXPECT_NEAR(f.Load, c.load, 1e-6);
        EXPECT_DOUBLE_EQ(f.RemnantLength, c.remnant);
        EXPECT_EQ(f.NarrowGob, c.narrow);
    }
    // R-factor and unit weight scale the load.
    EXPECT_NEAR(FrontAbutmentLoad(1200, 400, 500, 1.0, 0.5, 100).Load, 50 * (2 * (6e6 + 8e6 / 3) + 64e6), 1e-4);
}

TEST(PillarMechanics, MultiSeamStageStressIsMeanPillarStress) {
    // Square 60 ft pillars on 80 ft centres: e = 1 - 3600/6400; the stress is the load over the
    // pillar area, in psi.
    Arr1<double, 10> mins{};
    mins[1] = mins[2] = mins[3] = 60;
    const float wbar = MeanMinDim(mins, 3);
    EXPECT_EQ(wbar, 60.0f);
    const double e = 1 - 3600.0 / 6400;
    const StageStress st = MultiSeamStageStress(wbar, 20, e, 6.4e9, 6400 * 1000.0);
    EXPECT_NEAR(st.EquivLength, 60, 1e-4);
    EXPECT_NEAR(st.Stress, 6.4e9 / (3600 * 1000.0) / 144, 1e-2);
    EXPECT_FLOAT_EQ(MultiSeamStressRatio(300, 1, 100), 0.75f);
    EXPECT_FLOAT_EQ(MultiSeamStressRatio(300, 0.5f, 600), 0.5f);
    EXPECT_EQ(MultiSeamStressRatio(0, 1, 0), 1.0f);
}

TEST(PillarMechanics, MeanMinDimAccumulatesAs32Bit) {
    Arr1<double, 10> mins{};
    mins[1] = 0.1;
    mins[2] = 0.2;
    float sum = 0;
    sum = static_cast<float>(static_cast<double>(sum) + 0.1);
    sum = static_cast<float>(static_cast<double>(sum) + 0.2);
    EXPECT_EQ(MeanMinDim(mins, 2), static_cast<float>(static_cast<double>(sum) / 2));
}

double Centres(std::array<double, 11>& c, double w, int rows) {
    for (int r = 1; r <= rows; ++r) c[static_cast<std::size_t>(r)] = w / rows;
    return w;
}

TEST(ArchFactor, ExamplesInFeet) {
    struct Case {
        double h, w;
        float expected;
    };
    const Case cases[] = {
        {400, 200, 0.81f},   // 1 - 0.28 ln 2 = 0.806
        {1000, 30, 0.28f},   // 0.018 raised to the floor
        {250, 180, 1.0f},    // W greater than H - 80
        {25, 10, 1.0f},      // shallow: the 80 rule gives 1
        {1000, 250, 0.61f},  // 1 - 0.28 ln 4 = 0.6118
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "H=" << c.h << " W=" << c.w);
        std::array<double, 11> centres{};
        Centres(centres, c.w, 2);
        EXPECT_EQ(ArchFactorFromGeometry(1, 0.5f, c.h, 3, centres.data(), 0), c.expected);
        // The same panel described in metres gets the same factor.
        std::array<double, 11> metric{};
        Centres(metric, c.w / FtPerM, 2);
        EXPECT_EQ(ArchFactorFromGeometry(1, 0.5f, c.h / FtPerM, 3, metric.data(), 1), c.expected);
    }
}

TEST(ArchFactor, EnteredFactorAndEmptyPanel) {
    std::array<double, 11> centres{};
    Centres(centres, 200, 2);
    EXPECT_EQ(ArchFactorFromGeometry(0, 0.1f, 400, 3, centres.data(), 0), 0.1f);
    EXPECT_EQ(ArchFactorFromGeometry(0, 1.7f, 400, 3, centres.data(), 0), 1.7f);
    std::array<double, 11> none{};
    EXPECT_EQ(ArchFactorFromGeometry(1, 0.5f, 400, 3, none.data(), 0), 1.0f);
}

TEST(ArchFactor, GafeTwinReadsItsRecord) {
    GAFE_Input g;
    g.AutoArch = 1;
    g.ArchFactor = 0.3f;
    g.DepthCover = 400;
    Arr1<double, 5> centres{};
    centres[1] = 100;
    centres[2] = 100;
    EXPECT_EQ(GAFE_GetArchFactor(g, 3, centres, 0), 0.81f);
    g.AutoArch = 0;
    EXPECT_EQ(GAFE_GetArchFactor(g, 3, centres, 0), 0.3f);
}

TEST(RoundStabilityFactor, BySetting) {
    struct Case {
        double value;
        std::int16_t setting;
        float expected;
    };
    const Case cases[] = {
        {0.125, 0, 0.12f},                       // halves to the even neighbour
        {0.375, 0, 0.38f},   {1.235, 0, 1.24f},  // 1.235 as a 32-bit float lies just above the half
        {1.5049, 0, 1.5f},   {2.0, 0, 2.0f},         {1.239, 1, 1.23f},  // truncated
        {-1.239, 1, -1.23f}, {1.23456, 2, 1.23456f},                     // unchanged, narrowed to 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " setting " << c.setting);
        EXPECT_EQ(RoundStabilityFactor(c.value, c.setting), c.expected);
    }
    Settings s;
    s.options.RoundKESPSF = 0;
    EXPECT_EQ(RoundStabilityFactor(0.125, s), 0.12f);
}

}  // namespace
