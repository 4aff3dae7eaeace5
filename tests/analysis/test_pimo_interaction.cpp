// The multiple-seam interaction model: the critical-interburden estimates and their choice, the
// conditions, the suggested stability factor, the narrow-panel test and the warnings.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "analysis/pimo_interaction.h"
#include "analysis/pimo_warnings.h"
#include "core/messages.h"

using namespace kesp;

namespace {

// Gives the roof-rating term ln(TULK - 20) as a float, the form PIMO_EstimateCIB takes; for
// example Log(50) = ln 30 ≈ 3.401. A TULK of 20 gives ln 0, and anything below 20 gives a NaN.
float Log(double tulk) { return static_cast<float>(std::log(tulk - 20)); }

// The first two rows stay linear: 83 x 2 - 105 x 3.401 + 340 = 148.87 ft, and the roof-support
// case takes 54 more off for 94.87. The last two rows come out negative in the linear form, well
// below 60 ft, so the exponential one is chosen: e^(0.914 - 0.66 - 1.3 ln 40 + 7.58) = e^3.0385 ≈
// 20.87, and e^(3.0385 - 0.64) ≈ 11.01 with support.
TEST(PimoEstimate, LinearFromSixtyFeetExponentialBelow) {
    struct Case {
        float s;
        // U and R enter the estimate as 0/1 multipliers of their coefficients.
        std::int16_t U, R;
        double tulk;
        RoofSupport k;
        float expected;
        bool exponential;
    };
    const Case cases[] = {
        {2.0f, 0, 0, 50, RoofSupport::Without, 148.87f, false},
        {2.0f, 0, 0, 50, RoofSupport::With, 94.87f, false},
        {1.0f, 1, 0, 60, RoofSupport::Without, 20.87f, true},
        {1.0f, 1, 0, 60, RoofSupport::With, 11.01f, true},
    };
    for (const Case& c : cases) {
        // The last argument is the interburden; it feeds only the allowable stress, not the two
        // estimates compared here.
        const CibEstimate e = PIMO_EstimateCIB(c.s, c.U, c.k, c.R, Log(c.tulk), 100.0f);
        EXPECT_NEAR(e.Chosen, c.expected, 0.005) << c.s << " " << c.U;
        EXPECT_EQ(e.ExponentialChosen, c.exponential) << c.s << " " << c.U;
    }
}

// The switch to the exponential form needs the linear estimate to be strictly below 60 ft, so a
// linear value of exactly 60 keeps the linear form even when the exponential one is larger.
TEST(PimoEstimate, ALinearEstimateOfExactlySixtyWinsOverALargerExponentialOne) {
    // Found so that the linear estimate rounds to 60 ft exactly while the exponential one is 60.79.
    const float s = 0.052352726459503174f;
    const CibEstimate at = PIMO_EstimateCIB(s, 0, RoofSupport::Without, 0, Log(35), 100.0f);
    ASSERT_EQ(at.Linear, 60.0f);
    ASSERT_GT(at.Exponential, 60.0f);
    EXPECT_FALSE(at.ExponentialChosen);
    EXPECT_EQ(at.Chosen, 60.0f);

    // The next smaller stress whose linear estimate falls below 60 ft takes the exponential one.
    float t = s;
    CibEstimate below = at;
    // Steps the stress down one representable float at a time, at most 100 times, until the linear
    // estimate first drops under 60; this checks the boundary without a hand-picked second value.
    for (int i = 0; i < 100 && below.Linear >= 60.0f; ++i) {
        t = std::nextafter(t, 0.0f);
        below = PIMO_EstimateCIB(t, 0, RoofSupport::Without, 0, Log(35), 100.0f);
    }
    ASSERT_LT(below.Linear, 60.0f);
    ASSERT_GT(below.Exponential, below.Linear);
    EXPECT_TRUE(below.ExponentialChosen);
    EXPECT_EQ(below.Chosen, below.Exponential);
}

TEST(PimoEstimate, AllowableStressComesFromTheChosenForm) {
    const float L = Log(50);
    const CibEstimate lin = PIMO_EstimateCIB(2.0f, 0, RoofSupport::Without, 0, L, 120.0f);
    // Linear form: allowable = 1000 x (0.0288 IB + 2.41 L - 10.39), with IB = 120 ft and L = ln
    // 30.
    EXPECT_NEAR(lin.Allowable, 1000 * (0.0288 * 120 + 2.41 * L - 10.39), 0.05);
    const CibEstimate ex = PIMO_EstimateCIB(1.0f, 1, RoofSupport::With, 1, Log(60), 40.0f);
    ASSERT_TRUE(ex.ExponentialChosen);
    // Exponential form, with U, k and R all 1: 2.85 ln IB plus the three constant terms and 2.59
    // L, less 20.58, times 1000.
    EXPECT_NEAR(ex.Allowable, 1000 * (2.85 * std::log(40.0) + 2.11 + 2.83 - 2.10 + 2.59 * Log(60) - 20.58), 0.05);
}

TEST(PimoEstimate, UndefinedLogarithmsRaiseTheInvalidArgumentError) {
    // The exponential form's allowable stress needs ln of the interburden.
    try {
        // With U = 1 and TULK 60 the exponential form is chosen, and its allowable stress needs ln
        // 0 for a zero interburden; the error number expected is 5.
        PIMO_EstimateCIB(1.0f, 1, RoofSupport::Without, 0, Log(60), 0.0f);
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    // The linear form does not need it.
    EXPECT_NO_THROW(PIMO_EstimateCIB(2.0f, 0, RoofSupport::Without, 0, Log(50), 0.0f));
}

// IB above CIB0 is GREEN; IB above CIB1 up to and including CIB0 is YELLOW; IB at or below CIB1 is
// RED. A NaN estimate gives None. The 20.87 / 11.01 row reuses the exponential estimates from the
// first test.
TEST(PimoCondition, BoundariesBelongToTheWorseCondition) {
    struct Case {
        float cib0, cib1, ib;
        PimoCondition expected;
    };
    const Case cases[] = {
        {100, 50, 100.01f, PimoCondition::Green},
        {100, 50, 100, PimoCondition::Yellow},  // IB equal to CIB0 is not GREEN
        {100, 50, 50.01f, PimoCondition::Yellow},
        {100, 50, 50, PimoCondition::Red},      // IB equal to CIB1 is RED
        {100, 50, 10, PimoCondition::Red},
        {20.87f, 11.01f, 15, PimoCondition::Yellow},
        {std::nanf(""), 50, 60, PimoCondition::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PIMO_Condition(c.cib0, c.cib1, c.ib), c.expected) << c.cib0 << " " << c.cib1 << " " << c.ib;
}

// Between 650 ft and 1000 ft of cover, S = 1.5 - 0.2 x (H - 650) / 350, so 800 ft gives 1.4142857.
// It is held at 1.5 at or below 650 ft and at 1.3 from 1000 ft up. The interpolation applies only
// while W is under 425 ft and Bmin is above 2.0; otherwise S is 1.5.
TEST(PimoSuggestedFactor, DepthWidthAndBarrierTable) {
    struct Case {
        float H, W, Bmin, expected;
    };
    // 250 m is 820.21 ft, which gives 1.5 - 0.2 x 170.21 / 350 = 1.4027.
    const float metric250 = static_cast<float>(250 * 3.280839895013123);
    const Case cases[] = {
        {1000, 400, 10000, 1.3f},     // by the interpolation
        {800, 400, 10000, 1.4142857f},
        {650, 400, 10000, 1.5f},
        {650.01f, 400, 10000, 1.4999943f},
        {1000.01f, 400, 10000, 1.3f},
        {2000, 400, 10000, 1.3f},
        {800, 425, 10000, 1.5f},      // 425 ft is not narrow enough
        {1200, 424.99f, 10000, 1.3f},
        {800, 400, 2.0f, 1.5f},       // barriers not above 2.0
        {800, 400, 2.01f, 1.4142857f},
        {metric250, 400, 10000, 1.4027f},
    };
    for (const Case& c : cases) EXPECT_NEAR(PIMO_SuggestedSF(c.H, c.W, c.Bmin), c.expected, 5e-5) << c.H << " " << c.W;
}

TEST(PimoSuggestedFactor, SmallestBarrierByLoadingCodeAndActiveGob) {
    PhaseSideTable sf;
    sf(1, 3) = 2.6;
    sf(1, 4) = 1.9;
    sf(2, 3) = 2.2;
    sf(2, 4) = 1.7;
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 1, 300), 10000.0f);
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 2, 300), 10000.0f);
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 3, 300), 2.2f);
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 3, 0), 2.6f) << "no retreat phase without an active gob";
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 4, 300), 1.7f);
    EXPECT_EQ(PIMO_SmallestBarrierSF(sf, 4, 0), 1.9f);
}

// True only when 1.3 < SF < 1.5, Bmin > 2.0 and W <= 425 ft; the width bound is inclusive here,
// unlike the suggested-factor table's W < 425.
TEST(PimoSuggestedFactor, NarrowPanelCriterion) {
    EXPECT_TRUE(PIMO_NarrowPanel(1.4, 10000, 425));  // 425 ft passes here
    EXPECT_TRUE(PIMO_NarrowPanel(1.31, 2.01f, 300));
    EXPECT_FALSE(PIMO_NarrowPanel(1.5, 10000, 300));
    EXPECT_FALSE(PIMO_NarrowPanel(1.3, 10000, 300));
    EXPECT_FALSE(PIMO_NarrowPanel(1.4, 2.0f, 300));
    EXPECT_FALSE(PIMO_NarrowPanel(1.4, 10000, 425.01f));
}

// ---------------------------------------------------------------------------------------------
// Warnings

// A case with no warning at all (gate-road page, so no barrier paragraph).
PIMO_Interaction Quiet() {
    // Each value sits inside every warning limit, for example IB 100 ft ≥ 10 x 4 ft and TULK 50
    // between 40 and 75. Each case therefore sees only the warnings its own edit triggers.
    PIMO_Interaction m;
    m.Torva = false;
    m.H = 500;
    m.IB = 100;
    m.LowerSeamHeight = 4;
    m.T = 2000;
    m.TULK = 50;
    return m;
}

// Which warnings a text holds, by a phrase only that warning has.
std::set<int> Found(const std::string& text) {
    // The undermining phrase includes the CR LF where that warning's first line wraps; this keeps
    // it apart from the overmining phrase.
    const std::pair<int, const char*> marks[] = {
        {1, "width of the remnant pillar"}, {2, "depth of cover exceeds"}, {3, "vertical stress is greater"},
        {4, "few Overmining cases"},        {5, "few cases where the \r\ninterburden"}, {6, "ultra-close"},
        {7, "fracture zone"},               {8, "is less than 40."},    {9, "is greater than 75."},
        {10, "barrier pillar has not"}};
    std::set<int> found;
    for (const auto& [n, phrase] : marks)
        if (text.find(phrase) != std::string::npos) found.insert(n);
    return found;
}

const float FtPerMetre = static_cast<float>(3.280839895013123);

// The English limits are an interburden of 50 ft when overmining and 30 ft when undermining or for
// ultra-close, 1500 ft of cover, 3500 psi, 5 x sqrt(H) for a remnant (150 ft at 900 ft), 10 x the
// lower seam height, and a TULK of 40 to 75. The metric pairs bracket 450 m, 25 MPa (3625.94 psi)
// and 10 m (32.808 ft). The remnant warning needs R = 1.
TEST(PimoWarnings, TriggersAtTheirLimits) {
    struct Case {
        const char* name;
        bool metric;
        // Captureless lambdas convert to this plain function pointer, so the table can be a const
        // array.
        void (*edit)(PIMO_Interaction&);
        std::set<int> expected;
    };
    const Case cases[] = {
        {"quiet", false, [](PIMO_Interaction&) {}, {}},
        {"room-and-pillar page", false, [](PIMO_Interaction& m) { m.Torva = true; }, {10}},
        {"overmining 50 ft", false, [](PIMO_Interaction& m) { m.IB = 50; }, {}},
        {"overmining 49.9 ft", false, [](PIMO_Interaction& m) { m.IB = 49.9f; }, {4}},
        {"overmining 16 m", true, [](PIMO_Interaction& m) { m.IB = 16 * FtPerMetre; }, {}},
        {"overmining 14 m", true, [](PIMO_Interaction& m) { m.IB = 14 * FtPerMetre; }, {4}},
        {"overmining 25 ft", false, [](PIMO_Interaction& m) { m.IB = 25; m.LowerSeamHeight = 2; }, {4, 6}},
        {"undermining 25 ft", false, [](PIMO_Interaction& m) { m.U = 1; m.IB = 25; m.LowerSeamHeight = 2; }, {5, 6}},
        {"undermining 30 ft", false, [](PIMO_Interaction& m) { m.U = 1; m.IB = 30; m.LowerSeamHeight = 2; }, {}},
        {"undermining 32.8 ft metric", true, [](PIMO_Interaction& m) { m.U = 1; m.IB = 32.8f; m.LowerSeamHeight = 2; },
         {5, 6}},
        {"undermining 32.81 ft metric", true,
         [](PIMO_Interaction& m) { m.U = 1; m.IB = 32.81f; m.LowerSeamHeight = 2; }, {}},
        {"depth 1500 ft", false, [](PIMO_Interaction& m) { m.H = 1500; }, {}},
        {"depth 1500.1 ft", false, [](PIMO_Interaction& m) { m.H = 1500.1f; }, {2}},
        {"depth 460 m", true, [](PIMO_Interaction& m) { m.H = 460 * FtPerMetre; }, {2}},
        {"depth 440 m", true, [](PIMO_Interaction& m) { m.H = 440 * FtPerMetre; }, {}},
        {"stress 3500 psi", false, [](PIMO_Interaction& m) { m.T = 3500; }, {}},
        {"stress 3500.5 psi", false, [](PIMO_Interaction& m) { m.T = 3500.5f; }, {3}},
        {"stress 3625.95 psi metric", true, [](PIMO_Interaction& m) { m.T = 3625.95f; }, {}},
        {"stress 3626 psi metric", true, [](PIMO_Interaction& m) { m.T = 3626; }, {3}},
        {"remnant 160 ft at 900 ft", false, [](PIMO_Interaction& m) { m.R = 1; m.H = 900; m.RemnantWidth = 160; }, {1}},
        {"remnant 150 ft at 900 ft", false, [](PIMO_Interaction& m) { m.R = 1; m.H = 900; m.RemnantWidth = 150; }, {}},
        {"gob-solid never", false, [](PIMO_Interaction& m) { m.H = 900; m.RemnantWidth = 160; }, {}},
        {"seam 6 ft, 59 ft", false, [](PIMO_Interaction& m) { m.LowerSeamHeight = 6; m.IB = 59; }, {7}},
        {"seam 6 ft, 60 ft", false, [](PIMO_Interaction& m) { m.LowerSeamHeight = 6; m.IB = 60; }, {}},
        {"TULK 40", false, [](PIMO_Interaction& m) { m.TULK = 40; }, {}},
        {"TULK 39.9", false, [](PIMO_Interaction& m) { m.TULK = 39.9f; }, {8}},
        {"TULK 75", false, [](PIMO_Interaction& m) { m.TULK = 75; }, {}},
        {"TULK 75.1", false, [](PIMO_Interaction& m) { m.TULK = 75.1f; }, {9}},
    };
    for (const Case& c : cases) {
        // Starting each case from Quiet keeps the cases independent of one another.
        PIMO_Interaction m = Quiet();
        c.edit(m);
        EXPECT_EQ(Found(PIMO_Warnings(m, c.metric)), c.expected) << c.name;
    }
}

// Every warning but the TULK-above-75 one fires at once, and they appear in the order of their
// numbers in Found. The metric run drops the barrier paragraph by leaving the room-and-pillar
// page, and the TULK warning by restoring TULK 50. U = 1 turns the overmining paragraph into the
// undermining wording.
TEST(PimoWarnings, EnglishAndMetricWordingInOrder) {
    PIMO_Interaction m = Quiet();
    m.Torva = true;
    m.R = 1;
    m.H = 1600;
    m.RemnantWidth = 250;
    m.T = 3700;
    m.IB = 20;
    m.LowerSeamHeight = 5;
    m.TULK = 30;
    const std::string english =
        "The width of the remnant pillar is greater than 5*SQRT(H).  \r\n"
        "Consider conducting analysis as gob-solid boundary.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the \r\n"
        "depth of cover exceeds 1500 ft.  The KESP predictions may not be valid.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the total \r\n"
        "vertical stress is greater than 3500 psi.  The KESP predictions may not be valid.\r\n\r\n"
        "The KESP multiple seam data base contains few Overmining cases where the \r\n"
        "interburden thickness is less than 50 ft. The KESP predictions may not be valid.\r\n\r\n"
        "When the interburden is less than 30 ft, an ultra-close interaction \r\n"
        "is possible.  Consider stacking the pillars and assessing the stability of the interburden.\r\n\r\n"
        "When the interburden thickness is less than 10 times the lower seam height, \r\n"
        "the upper seam may be in the fracture zone of subsidence.  \r\n"
        "Special precautions may be necessary.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the TULK \r\n"
        "is less than 40.  The KESP predictions may not be valid.\r\n\r\n"
        "The KESP pillar calculations assume that the load-bearing capacity of\r\n"
        "the barrier pillar has not been compromised by undermining or\r\n"
        "overmining.  If it may have been, then additional analysis may be\r\n"
        "required.\r\n\r\n";
    // Exact equality also pins down the CR LF pairs, the blank line after each paragraph and the
    // trailing spaces.
    EXPECT_EQ(PIMO_Warnings(m, false), english);

    m.Torva = false;
    m.U = 1;
    m.TULK = 50;
    const std::string metric =
        "The width of the remnant pillar is greater than 2.77*SQRT(H).  \r\n"
        "Consider conducting analysis as gob-solid boundary.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the \r\n"
        "depth of cover exceeds 450 m.  The KESP predictions may not be valid.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the total \r\n"
        "vertical stress is greater than 25 MPa.  The KESP predictions may not be valid.\r\n\r\n"
        "The KESP multiple seam data base contains few cases where the \r\n"
        "interburden thickness is less than 10 m. The KESP predictions may not be valid.\r\n\r\n"
        "When the interburden is less than 10 m, an ultra-close interaction \r\n"
        "is possible.  Consider stacking the pillars and assessing the stability of the interburden.\r\n\r\n"
        "When the interburden thickness is less than 10 times the lower seam height, \r\n"
        "the upper seam may be in the fracture zone of subsidence.  \r\n"
        "Special precautions may be necessary.\r\n\r\n";
    // Same text as English except for the units and the remnant factor 2.77. H, IB and T stay in
    // feet and psi in the model.
    EXPECT_EQ(PIMO_Warnings(m, true), metric);
}

}  // namespace
