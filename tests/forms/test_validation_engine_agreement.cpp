// The room-and-pillar dialog's validation and the engine's own input checks judge the same
// records alike: the dialog passes what the engine accepts once Results has copied the form into
// the working record, and refuses what the engine refuses. The dialog alone holds a few stricter
// rules of its own (case-history bounds, the shape of the pattern of pillars left).
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "../engines/torva_fixture.h"
#include "forms/torva_form.h"
#include "forms/torva_validation.h"
#include "torva_form_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Rules of the dialog that the engine does not have: a refusal by one of them while the engine
// accepts is no disagreement.
const std::set<std::string>& DialogOnlyRules() {
    static const std::set<std::string> rules = {
        "Invalid Arch Factor",                 // the engine accepts any factor above 0
        "Invalid advanced crosscut angle(s)",  // the engine accepts any angle above 0
        "Panel Leave pillar should be next to Left Barrier",
        "Panel Leave pillar should be next to Right Barrier",
        "Panel Leave pillar should be contiguous to other Leave Pillars",
    };
    return rules;
}

struct Verdicts {
    std::optional<ValidationFailure> dialog;
    bool enginePasses = false;
    std::string engineMessage;
};

// The dialog's check, then what Results does: copy the form into the working record and let the
// engine stage and check it.
Verdicts Judge(const TorvaForm& f) {
    Verdicts v;
    v.dialog = TorvaValidateInputs(f);
    Harness h(TORVA_Input{});
    TorvaCopyForRun(f, h.project);
    v.enginePasses = h.E().TORVA_SetInputs();
    if (!h.box.shown.empty()) v.engineMessage = h.box.shown.front().prompt;
    return v;
}

// Empty when the two agree, else what went wrong.
std::string Disagreement(const Verdicts& v) {
    if (!v.dialog && !v.enginePasses) return "the dialog passes, the engine refuses: " + v.engineMessage;
    if (v.dialog && v.enginePasses && !DialogOnlyRules().count(v.dialog->message))
        return "the dialog refuses (" + v.dialog->message + "), the engine passes";
    return {};
}


enum class Verdict { BothPass, BothRefuse, DialogOnly };

struct AgreeCase {
    const char* name;
    void (*edit)(TorvaForm&);
    Verdict verdict;
};

const AgreeCase Cases[] = {
    {"valid", [](TorvaForm&) {}, Verdict::BothPass},
    // Row A ticked under one side gob, then "One active section" chosen: the row no longer counts.
    {"row A without width under one side gob", [](TorvaForm& f) { f.optAnal = 2; f.chkRowA = 1; }, Verdict::BothRefuse},
    {"then one active section", [](TorvaForm& f) { f.optAnal = 2; f.chkRowA = 1; f.optAnal = 1; }, Verdict::BothPass},
    {"row B without width under one side gob", [](TorvaForm& f) { f.optAnal = 2; f.chkRowB = 1; }, Verdict::BothPass},
    // A slab cut of 99 from a 40 barrier, then an active gob extent of 0: slab cuts no longer count.
    {"slab cut above its barrier", [](TorvaForm& f) { f.txtSlabcutFirstGob = "99"; }, Verdict::BothRefuse},
    {"then no active gob extent",
     [](TorvaForm& f) { f.txtSlabcutFirstGob = "99"; f.txtExtentActiveGob = "0"; }, Verdict::BothPass},
    {"second slab cut above its barrier under one side gob",
     [](TorvaForm& f) { f.optAnal = 2; f.txtSlabcutSecondGob = "99"; }, Verdict::BothPass},
    {"slab cut beside a pillar left", [](TorvaForm& f) { f.chkPillarLeft[1] = 1; }, Verdict::BothRefuse},
    {"second slab cut beside a pillar left under one side gob",
     [](TorvaForm& f) { f.optAnal = 2; f.chkPillarLeft[6] = 1; }, Verdict::BothPass},
    // Angles of gobs that are not loaded, and of loaded ones.
    {"side angles above 90 with one active section",
     [](TorvaForm& f) { f.optAnal = 1; f.txtAbutmentAngleFirstGob = "95"; f.txtAbutmentAngleSecondGob = "95"; },
     Verdict::BothPass},
    {"first side angle above 90", [](TorvaForm& f) { f.txtAbutmentAngleFirstGob = "95"; }, Verdict::BothRefuse},
    {"active angle 0", [](TorvaForm& f) { f.txtAbutmentAngleActiveGob = "0"; }, Verdict::BothRefuse},
    {"active angle 0 under development load",
     [](TorvaForm& f) { f.optAnal = 0; f.txtAbutmentAngleActiveGob = "0"; }, Verdict::BothPass},
    {"negative active extent under development load",
     [](TorvaForm& f) { f.optAnal = 0; f.txtExtentActiveGob = "-1"; }, Verdict::BothPass},
    // Without retreat mining nothing of the Retreat tab counts.
    {"no retreat mining, every retreat box wrong",
     [](TorvaForm& f) {
         f.chkPillarRec = 0;
         f.txtExtentActiveGob = "-1";
         f.txtAbutmentAngleActiveGob = "0";
         f.txtAbutmentAngleFirstGob = "95";
         f.txtSlabcutFirstGob = "99";
         f.txtSlabcutSecondGob = "-4";
         f.chkRowA = f.chkRowB = 1;
         for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1;
     },
     Verdict::BothPass},
    // Every pillar of the panel left: nothing is extracted on retreat.
    {"every pillar left", [](TorvaForm& f) { f.txtSlabcutFirstGob = f.txtSlabcutSecondGob = "0"; for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1; },
     Verdict::BothRefuse},
    {"every pillar left, no active gob extent",
     [](TorvaForm& f) { f.txtExtentActiveGob = "0"; for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1; },
     Verdict::BothPass},
    // Crosscuts must leave a pillar at their angle.
    {"crosscuts too close for their angle", [](TorvaForm& f) { f.txtXcutAngle = "30"; f.txtXcutSpacing = "40"; },
     Verdict::BothRefuse},
    {"advanced crosscuts too close for their angle",
     [](TorvaForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[3] = "45"; f.txtAdvXcutSpacing[3] = "28"; },
     Verdict::BothRefuse},
    {"row A width lost in the stored real", [](TorvaForm& f) { f.chkRowA = 1; f.txtWidthA = "1e-46"; },
     Verdict::BothRefuse},
    // Rules of the dialog alone.
    {"arch factor below the case histories", [](TorvaForm& f) { f.txtArchFactor = "0.2"; }, Verdict::DialogOnly},
    {"advanced angle of 30", [](TorvaForm& f) { f.chkAdvanced = 1; f.txtAdvXcutAngles[2] = "30"; }, Verdict::DialogOnly},
    {"pillars left apart from their barrier",
     [](TorvaForm& f) { f.txtSlabcutFirstGob = "0"; f.chkPillarLeft[1] = f.chkPillarLeft[3] = 1; }, Verdict::DialogOnly},
};

TEST(TorvaValidationAgreesWithEngine, TableOfRecords) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        TorvaForm f = ValidForm();
        c.edit(f);
        const Verdicts v = Judge(f);
        EXPECT_EQ(Disagreement(v), "");
        switch (c.verdict) {
            case Verdict::BothPass:
                EXPECT_EQ(v.dialog, std::nullopt);
                EXPECT_TRUE(v.enginePasses) << v.engineMessage;
                break;
            case Verdict::BothRefuse:
                EXPECT_NE(v.dialog, std::nullopt);
                EXPECT_FALSE(v.enginePasses);
                break;
            case Verdict::DialogOnly:
                EXPECT_NE(v.dialog, std::nullopt);
                EXPECT_TRUE(v.enginePasses) << v.engineMessage;
                break;
        }
    }
}

TEST(TorvaValidationAgreesWithEngine, EveryPillarLeftIsRefusedOnTheRetreatTab) {
    TorvaForm f = ValidForm();
    f.txtSlabcutFirstGob = f.txtSlabcutSecondGob = "0";
    f.optAnal = 1;
    for (int k = 1; k <= 6; ++k) f.chkPillarLeft[k] = 1;
    const Verdicts v = Judge(f);
    ASSERT_NE(v.dialog, std::nullopt);
    EXPECT_EQ(v.dialog->tab, 2);
    EXPECT_EQ(v.dialog->control, "chkPillarLeft");
    EXPECT_EQ(v.engineMessage, "No pillars are extracted on retreat");
}

std::string Text(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Forms of every kind, boundaries and wrong values in shown and hidden boxes alike.
TorvaForm RandomForm(std::mt19937& rng) {
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto chance = [&](double p) { return u(0, 1) < p; };
    auto pick = [&](std::initializer_list<double> special, double lo, double hi) {
        if (chance(0.6)) return u(lo, hi);
        const auto k = std::uniform_int_distribution<std::size_t>(0, special.size() - 1)(rng);
        return *(special.begin() + k);
    };
    TorvaForm f;
    const int entries = std::uniform_int_distribution<int>(2, 11)(rng);
    f.txtNumberEntries = Text(entries);
    f.txtEntryHeight = Text(chance(0.03) ? 0 : u(1, 25));
    f.txtDepthCover = Text(chance(0.03) ? 0 : u(20, 3000));
    const double width = chance(0.03) ? 0 : u(5, 30);
    f.txtEntryWidth = Text(width);
    const double angle = pick({29.9, 30, 45, 90, 90.1}, 30, 90);
    f.txtXcutAngle = Text(angle);
    f.txtXcutSpacing = Text(pick({0, width, width * 1.2, width * 2}, width, 250));
    f.chkAdvanced = chance(0.3) ? 1 : 0;
    for (int i = 1; i <= TorvaMaxPillars; ++i) {
        f.txtEntryCenters[i] = Text(chance(0.97) ? u(width * 1.05, 250) : pick({0, width, -1}, 0, 250));
        f.txtAdvXcutSpacing[i] = Text(pick({0, width, width * 1.3}, width, 250));
        f.txtAdvXcutAngles[i] = Text(chance(0.8) ? u(30.5, 90) : pick({0, 20, 30, 90, 95}, 1, 95));
    }
    f.txtCoalStrength = Text(chance(0.03) ? 0 : u(100, 6000));
    f.txtUnitWeight = Text(chance(0.03) ? 0 : u(50, 200));
    f.txtBreadthAMZ = Text(chance(0.03) ? 0 : u(1, 800));
    f.chkAMZ = chance(0.5) ? 1 : 0;
    f.txtArchFactor = Text(chance(0.9) ? u(0.28, 1) : pick({0, 0.1, 0.27, 0.28, 1, 1.01}, 0, 1.05));
    f.chkArch = chance(0.5) ? 1 : 0;
    f.chkPillarRec = chance(0.75) ? 1 : 0;
    f.optAnal = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 3)(rng));
    auto gobAngle = [&] { return Text(chance(0.85) ? u(5, 90) : pick({-1, 0, 90, 95}, -5, 95)); };
    auto extent = [&] { return Text(chance(0.85) ? u(0, 4000) : pick({-1, 0}, -20, 0)); };
    f.txtExtentActiveGob = Text(chance(0.2) ? 0 : (chance(0.9) ? u(1, 4000) : -1));
    f.txtAbutmentAngleActiveGob = gobAngle();
    const double barrier1 = chance(0.9) ? u(0, 300) : pick({0, -1}, -10, 0);
    const double barrier2 = chance(0.9) ? u(0, 300) : pick({0, -1}, -10, 0);
    f.txtExtentFirstGob = extent();
    f.txtAbutmentAngleFirstGob = gobAngle();
    f.txtBarrierFirstGob = Text(barrier1);
    f.txtSlabcutFirstGob = Text(chance(0.5) ? 0 : pick({barrier1, barrier1 + 1, -1, 99}, 0, std::max(barrier1, 0.0)));
    f.txtExtentSecondGob = extent();
    f.txtAbutmentAngleSecondGob = gobAngle();
    f.txtBarrierSecondGob = Text(barrier2);
    f.txtSlabcutSecondGob = Text(chance(0.5) ? 0 : pick({barrier2, barrier2 + 1, -1, 99}, 0, std::max(barrier2, 0.0)));
    f.chkRowA = chance(0.3) ? 1 : 0;
    f.chkRowB = chance(0.3) ? 1 : 0;
    f.txtWidthA = Text(chance(0.8) ? u(1, 150) : pick({0, -1}, -5, 0));
    f.txtWidthB = Text(chance(0.8) ? u(1, 150) : pick({0, -1}, -5, 0));
    const bool allLeft = chance(0.05);
    for (int i = 1; i <= TorvaMaxPillars; ++i) f.chkPillarLeft[i] = allLeft || chance(0.1) ? 1 : 0;
    return f;
}

TEST(TorvaValidationAgreesWithEngine, RandomForms) {
    std::mt19937 rng(20261214);
    int bothPass = 0, bothRefuse = 0;
    for (int n = 0; n < 20000; ++n) {
        const TorvaForm f = RandomForm(rng);
        const Verdicts v = Judge(f);
        const std::string d = Disagreement(v);
        if (!d.empty()) {
            ADD_FAILURE() << "form " << n << ": " << d;
            return;
        }
        bothPass += !v.dialog && v.enginePasses ? 1 : 0;
        bothRefuse += v.dialog && !v.enginePasses ? 1 : 0;
    }
    // Both verdicts must be common enough for the sweep to mean something.
    EXPECT_GT(bothPass, 1000);
    EXPECT_GT(bothRefuse, 1000);
}

}  // namespace
