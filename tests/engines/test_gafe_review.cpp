#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_gafe_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Staging takes the per-pillar crosscuts whenever the advanced flag is non-zero (a project file
// may hold -1 or 2 there), so the per-pillar checks guard exactly those values: a bad angle or
// spacing is refused with its message, never solved into an infinite or NaN factor.
struct AdvancedFlagCase {
    const char* name;
    std::int16_t advanced;
    int pillar;
    double spacing, angle;
    std::string message;
};

TEST(GafeReview, PerPillarChecksFollowTheValuesStagingUses) {
    const std::vector<AdvancedFlagCase> cases = {
        {"flag 2, angle 0", 2, 1, 100, 0, "Invalid Angle #1"},
        {"flag -1, angle above 90", -1, 2, 100, 95, "Invalid Angle #2"},
        {"flag 2, spacing 0", 2, 2, 0, 90, "Invalid Spacing distance #2"},
        {"flag -1, spacing too short for its angle", -1, 1, 40, 30, "Invalid Spacing distance #1"},
        {"flag 2, sound values", 2, 1, 90, 60, ""},
    };
    for (const AdvancedFlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAFE_Input r = GateRoadEnglish();
        r.Advanced = c.advanced;
        r.AdvXcutSpacing[c.pillar] = c.spacing;
        r.AdvXcutAngles[c.pillar] = c.angle;
        GafeHarness h(r);
        const bool ok = h.SolveSingle();
        EXPECT_EQ(ok, c.message.empty());
        if (!c.message.empty()) {
            ASSERT_EQ(h.box.shown.size(), 1u);
            EXPECT_EQ(h.box.shown[0].prompt, c.message);
            continue;
        }
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(std::isfinite(h.E().GAFE_StabilityFactors[k])) << k;
            EXPECT_GT(h.E().GAFE_StabilityFactors[k], 0) << k;
        }
        // The solve used the per-pillar crosscut of pillar 1, not the uniform one.
        EXPECT_DOUBLE_EQ(h.E().Pillar.PillarXcutSpacing[c.pillar], c.spacing);
    }
}

}  // namespace
