// The warning and advisory notes of the TORVA stability page: when each one is written, at the
// boundaries of its conditions, and its exact text. The model results are set by hand so that
// each case sits exactly on the boundary it tests.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/textutil.h"
#include "test_torva_pages_support.h"

namespace kesp::testing {
namespace {

// Distinctive words of each warning note (1..7) and advisory note (11..17).
const std::pair<int, const char*> kNoteKeys[] = {
    {1, "A. Analysis of the KESP"},
    {2, "B. Analysis of the KESP"},
    {3, "C. Analysis of the KESP"},
    {4, "increased when the Barrier Pillar SF is"},
    {5, "slender pillars, with width-to-height"},
    {6, "only 7 retreat mining cases"},
    {7, "includes 44 failures"},
    {11, "with the breadth of the pillar system"},
    {12, "overburden unit weight of 162 pcf"},
    {13, "in situ coal strength of 900 psi"},
    {14, "Active Retreat and Two Side Gobs"},
    {15, "abutment angles of 21 degrees"},
    {16, "Pressure Arch Factor (Fpa) calculated"},
    {17, "The Pressure Arch loading model"},
};

// The page with its line breaks undone, so that words of a wrapped note can be found.
std::string Flatten(const std::string& page) {
    // Each CRLF becomes one space unless the text so far is empty or already ends in a space. So
    // "A\r\n\r\nB" flattens to "A B", and a line ending in a space is not doubled. A lone CR or LF
    // is copied as it is.
    std::string flat;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page.compare(i, 2, "\r\n") == 0) {
            if (!flat.empty() && flat.back() != ' ') flat += ' ';
            // Skips the LF of the pair just consumed.
            ++i;
        } else {
            flat += page[i];
        }
    }
    return flat;
}

// Reports a note's id when its key words appear anywhere on the flattened page. Ids 8 to 10 are
// not in the table, so they never appear.
std::set<int> NotesOn(const std::string& page) {
    const std::string flat = Flatten(page);
    std::set<int> found;
    for (const auto& [id, key] : kNoteKeys)
        if (flat.find(key) != std::string::npos) found.insert(id);
    return found;
}

// A stability page over results set by hand. English unless metric is set.
struct StabilityCase {
    const char* name;
    double depth;        // DepthCover in the project's unit
    double width;        // panel width: the sum of two equal entry centres
    // Used only to derive EntryHeight in StabilityPage.
    double widthHeight;  // width-to-height ratio of the pillars (entry width 20 ft or m)
    double sfDev;
    double sfRet;
    std::int16_t lc;     // LoadingCode 1..4
    std::int16_t retreat;
    double extent;       // active gob extent
    double barrierSF;    // every barrier factor written
    // The exact set of note ids from kNoteKeys that the page must carry, no more and no fewer.
    std::set<int> expected;
};

// Sets the geometry inputs, then writes results straight into the engine without solving. So each
// factor sits exactly on the boundary under test. Only the stability page, slot 1, is written.
std::string StabilityPage(const StabilityCase& c, PageBench& b) {
    TORVA_Input& w = b.work();
    w.DepthCover = c.depth;
    w.NumberEntries = 3;
    w.EntryCenters[1] = w.EntryCenters[2] = c.width / 2;
    w.EntryWidth = 20;
    // The pillar width is one centre spacing less the 20 ft entry. For width 400 and ratio 10:
    // centres of 200, pillars of 180 and a height of (400 - 40) / 20 = 18.
    w.EntryHeight = (c.width - 2 * 20) / (2 * c.widthHeight);
    w.PillarRec = c.retreat;
    w.ActiveGob.Extent = c.extent;
    // Set on the model, not as the input LoadingCondition, since the notes are judged from the
    // model's code.
    b.engine.Model.LoadingCode = c.lc;
    b.engine.TORVA_StabilityFactors[1] = c.sfDev;
    b.engine.TORVA_StabilityFactors[2] = c.sfRet;
    // Gobs 1 and 2, slots 3 and 4, are given one value, so any barrier check sees the same factor.
    for (int p = 1; p <= 2; ++p)
        for (int s = 3; s <= 4; ++s) b.engine.Pillar.BarrierSF(p, s) = c.barrierSF;
    std::int16_t page = 1;
    b.pages.TORVA_WriteStabilityPage(page);
    return b.project.OutBuf[1];
}

// Depth 650 and 1000 ft, factors 1.5 (and 1.3 beyond 1000 ft), 2.0 with the ratio 4, the
// suggested factor S and the barrier minimum 1.5 / 2.0, the depths 1000 and 2000 ft of retreat.
const StabilityCase kTriggers[] = {
    // name, H, W, w/h, SFdev, SFret, LC, retreat, extent, barrier SF, notes
    {"sound_shallow", 500, 400, 10, 3, 3, 1, 0, 0, 0, {}},
    {"sf_149_at_650_gives_A", 650, 400, 10, 1.49, 3, 1, 0, 0, 0, {1}},
    {"sf_150_at_650_gives_none", 650, 400, 10, 1.5, 3, 1, 0, 0, 0, {}},
    {"raw_1496_shows_150_none", 650, 400, 10, 1.496, 3, 1, 0, 0, 0, {}},
    {"raw_1494_shows_149_gives_A", 650, 400, 10, 1.494, 3, 1, 0, 0, 0, {1}},
    {"just_below_650_ft", 649.9, 400, 10, 1.49, 3, 1, 0, 0, 0, {1}},
    {"just_beyond_650_gives_B", 650.1, 400, 10, 1.49, 3, 1, 0, 0, 0, {2}},
    {"B_waived_by_suggested_sf", 800, 425, 10, 1.42, 3, 1, 0, 0, 0, {}},
    {"B_kept_below_suggested_sf", 800, 425, 10, 1.40, 3, 1, 0, 0, 0, {2}},
    {"B_kept_for_wide_panel", 800, 426, 10, 1.42, 3, 1, 0, 0, 0, {2}},
    {"1000_ft_is_still_B", 1000, 400, 10, 1.29, 3, 1, 0, 0, 0, {2}},
    {"beyond_1000_gives_C", 1000.5, 400, 10, 1.29, 3, 1, 0, 0, 0, {3}},
    {"C_waived_at_130", 1000.5, 400, 10, 1.30, 3, 1, 0, 0, 0, {}},
    {"C_kept_for_wide_panel", 1000.5, 426, 10, 1.30, 3, 1, 0, 0, 0, {3}},
    {"retreat_factor_judged_when_hidden", 600, 400, 10, 3, 1.2, 3, 1, 0, 3, {1}},
    {"side_gob_B_waived_by_barriers", 800, 400, 10, 1.42, 1.42, 3, 1, 50, 2.0, {}},
    {"side_gob_B_kept_weak_barriers", 800, 400, 10, 1.42, 1.42, 3, 1, 50, 1.99, {2}},
    {"side_gob_C_waived", 1100, 400, 10, 1.3, 1.3, 4, 1, 50, 2.0, {7, 14}},
    {"side_gob_C_kept", 1100, 400, 10, 1.3, 1.3, 4, 1, 50, 1.99, {3, 7, 14}},
    {"development_beside_side_gobs", 800, 400, 10, 1.2, 1.2, 3, 0, 0, 1.0, {}},
    {"barrier_below_150_beyond_650", 650.1, 400, 10, 3, 3, 3, 1, 50, 1.49, {4}},
    {"barrier_at_150_beyond_650", 650.1, 400, 10, 3, 3, 3, 1, 50, 1.5, {}},
    {"barrier_below_150_at_650", 650, 400, 10, 3, 3, 3, 1, 50, 1.49, {}},
    {"slender_below_2", 500, 400, 3.99, 1.99, 3, 1, 0, 0, 0, {5}},
    {"slender_at_2", 500, 400, 3.99, 2.0, 2.0, 1, 0, 0, 0, {}},
    {"ratio_4_is_not_slender", 500, 400, 4.0, 1.6, 3, 1, 0, 0, 0, {}},
    {"retreat_at_1000", 1000, 400, 10, 3, 3, 2, 1, 100, 0, {}},
    {"retreat_beyond_1000", 1000.5, 400, 10, 3, 3, 2, 1, 100, 0, {7}},
    {"retreat_at_2000", 2000, 400, 10, 3, 3, 2, 1, 100, 0, {7}},
    {"retreat_beyond_2000", 2000.5, 400, 10, 3, 3, 2, 1, 100, 0, {6, 7}},
    {"deep_without_active_gob", 2500, 400, 10, 3, 3, 3, 1, 0, 3, {}},
    {"deep_development", 2500, 400, 10, 3, 3, 1, 0, 100, 0, {}},
};

class NoteTriggers : public ::testing::TestWithParam<StabilityCase> {};

// Besides the exact set, the "[WARNINGS]" header must appear exactly when some note is expected.
// This holds even when the only notes are advisory, as in side_gob_C_waived.
TEST_P(NoteTriggers, WritesExactlyTheNotesThatHold) {
    PageBench b;
    const std::string page = StabilityPage(GetParam(), b);
    EXPECT_EQ(NotesOn(page), GetParam().expected) << page;
    const bool header = page.find("[WARNINGS]") != std::string::npos;
    EXPECT_EQ(header, !GetParam().expected.empty());
}

// Each case name becomes the test name, so names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(Boundaries, NoteTriggers, ::testing::ValuesIn(kTriggers),
                         [](const auto& i) { return std::string(i.param.name); });

// Advisory notes: inputs that differ from those the case histories were analysed with.
struct AdviceCase {
    const char* name;
    std::int16_t units;
    // May change the inputs and the loading code; lc arrives as 1.
    std::function<void(TORVA_Input&, PIMO_Input&, std::int16_t& lc)> change;
    std::set<int> expected;
};

// Each near pair brackets a threshold: unit weights 162.004 and 162.01, 25.45 and 25.46, strengths
// 6.21 and 6.2. The angle cases show an angle counts only when that gob loads the system. The
// active angle needs code 2 or more, the first side gob 3 or more, the second 4. All of them need
// retreat.
const AdviceCase kAdvice[] = {
    {"defaults_english", 0, [](TORVA_Input&, PIMO_Input&, std::int16_t&) {}, {}},
    {"defaults_metric", 1, [](TORVA_Input&, PIMO_Input&, std::int16_t&) {}, {}},
    {"breadth_by_hand", 0, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.AutoAMZ = 0; }, {11}},
    {"unit_weight_162_004", 0, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.UnitWeight = 162.004; }, {}},
    {"unit_weight_162_01", 0, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.UnitWeight = 162.01; }, {12}},
    {"unit_weight_metric_25_45", 1, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.UnitWeight = 25.45; }, {}},
    {"unit_weight_metric_25_46", 1, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.UnitWeight = 25.46; }, {12}},
    {"strength_899_99", 0, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.CoalStrength = 899.99; }, {13}},
    {"strength_metric_6_21", 1, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.CoalStrength = 6.21; }, {}},
    {"strength_metric_6_2", 1, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.CoalStrength = 6.2; }, {13}},
    {"two_side_gobs_retreat", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 4; }, {14}},
    {"two_side_gobs_development", 0, [](TORVA_Input&, PIMO_Input&, std::int16_t& lc) { lc = 4; }, {}},
    {"active_angle_with_active_gob", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 2; w.ActiveGob.AbutmentAngle = 22; }, {15}},
    {"active_angle_without_gob", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 1; w.ActiveGob.AbutmentAngle = 22; }, {}},
    {"first_side_angle_unloaded", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 2; w.SideGob1.AbutmentAngle = 25; }, {}},
    {"first_side_angle_loaded", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 3; w.SideGob1.AbutmentAngle = 25; }, {15}},
    {"second_side_angle_unloaded", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 3; w.SideGob2.AbutmentAngle = 25; }, {}},
    {"second_side_angle_loaded", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { w.PillarRec = 1; lc = 4; w.SideGob2.AbutmentAngle = 25; }, {14, 15}},
    {"angles_without_retreat", 0,
     [](TORVA_Input& w, PIMO_Input&, std::int16_t& lc) { lc = 4; w.ActiveGob.AbutmentAngle = 30; }, {}},
    {"arch_factor_by_hand", 0, [](TORVA_Input& w, PIMO_Input&, std::int16_t&) { w.AutoArch = 0; }, {16}},
    {"arch_below_1_northern", 0, [](TORVA_Input& w, PIMO_Input& p, std::int16_t&) { w.ArchFactor = 0.99f; p.TULKRegion = 0; }, {17}},
    {"arch_below_1_central", 0, [](TORVA_Input& w, PIMO_Input& p, std::int16_t&) { w.ArchFactor = 0.99f; p.TULKRegion = 1; }, {}},
    {"arch_below_1_utah", 0, [](TORVA_Input& w, PIMO_Input& p, std::int16_t&) { w.ArchFactor = 0.99f; p.TULKRegion = 4; }, {}},
    {"arch_1_northern", 0, [](TORVA_Input& w, PIMO_Input& p, std::int16_t&) { w.ArchFactor = 1.0f; p.TULKRegion = 0; }, {}},
};

class AdviceTriggers : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceTriggers, WritesExactlyTheAdviceThatHolds) {
    const AdviceCase& c = GetParam();
    PageBench b(c.units);
    // Sound, shallow pillars: no warning note of their own. Barriers strong.
    StabilityCase base{"", 100, 400, 10, 3, 3, 1, 0, 100, 3, {}};
    // Region 1 is set before the change, so region advice appears only when a case picks another
    // region.
    b.project.work.WorkPIMO1.TULKRegion = 1;
    std::int16_t lc = 1;
    c.change(b.work(), b.project.work.WorkPIMO1, lc);
    base.lc = lc;
    // Read back after the change because StabilityPage writes PillarRec from the case. Reading it
    // back keeps a retreat the change set.
    base.retreat = b.work().PillarRec;
    const std::string page = StabilityPage(base, b);
    EXPECT_EQ(NotesOn(page), c.expected) << page;
}

INSTANTIATE_TEST_SUITE_P(Inputs, AdviceTriggers, ::testing::ValuesIn(kAdvice),
                         [](const auto& i) { return std::string(i.param.name); });

// Depth 2100 ft, factors 1.2 and barriers 1.0 with code 4, plus every input changed, raise each
// note but A and B. Ratio 3 gives a height of 460 / 6, about 76.7, so the pillars are slender.
TEST(StabilityNotes, WarningsComeFirstThenAdviceInTableOrder) {
    PageBench b;
    TORVA_Input& w = b.work();
    w.AutoAMZ = 0;
    w.UnitWeight = 150;
    w.CoalStrength = 1000;
    w.SideGob2.AbutmentAngle = 30;
    w.AutoArch = 0;
    w.ArchFactor = 0.5f;
    b.project.work.WorkPIMO1.TULKRegion = 0;
    const std::string page =
        StabilityPage({"", 2100, 500, 3, 1.2, 1.2, 4, 1, 100, 1.0, {}}, b);
    EXPECT_EQ(NotesOn(page), (std::set<int>{3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17}));
    const char* order[] = {"C. Analysis", "Barrier Pillar SF is less", "slender pillars",
                           "only 7 retreat", "44 failures", "breadth of the pillar",
                           "unit weight of 162", "coal strength of 900", "Two Side Gobs",
                           "abutment angles of 21", "(Fpa) calculated", "loading model used"};
    ASSERT_NE(page.find("[WARNINGS]\r\n\r\n"), std::string::npos);
    const std::string flat = Flatten(page);
    std::size_t at = flat.find("[WARNINGS]");
    for (const char* key : order) {
        // Each key is searched for from the previous key's position. Strictly increasing positions
        // prove the order.
        const std::size_t next = flat.find(key, at);
        ASSERT_NE(next, std::string::npos) << key;
        EXPECT_GT(next, at) << key;
        at = next;
    }
    // Each note is followed by an empty line, and the page by one more line end.
    EXPECT_EQ(page.substr(page.size() - 6), "\r\n\r\n\r\n");
}

// The B text names the depth and, unless it rounds to 1.50, the suggested factor.
struct BTextCase {
    const char* name;
    std::int16_t units;
    double depth;
    // The unwrapped paragraph; the expected page text is built from it by page::Note.
    const char* paragraph;
};

const BTextCase kBTexts[] = {
    {"suggested_147", 0, 700,
     "B. Analysis of the KESP case history data base suggests that when the depth of cover is "
     "700 ft, the risk of pillar failure is increased when the KESP SF is less than 1.5 or (1.47 "
     "if the pillar system width is less than 425 ft and the Barrier Pillar SF exceeds 2.0.)  For "
     "more information, consult Help/Stability Factors."},
    {"suggested_rounds_to_150", 0, 655,
     "B. Analysis of the KESP case history data base suggests that when the depth of cover is "
     "655 ft, the risk of pillar failure is increased when the KESP SF is less than 1.5   For "
     "more information, consult Help/Stability Factors."},
    {"metric_250_m", 1, 250,
     "B. Analysis of the KESP case history data base suggests that when the depth of cover is "
     "250 m, the risk of pillar failure is increased when the KESP SF is less than 1.5 or (1.40 "
     "if the pillar system width is less than 130 m and the Barrier Pillar SF exceeds 2.0.)  For "
     "more information, consult Help/Stability Factors."},
};

class BText : public ::testing::TestWithParam<BTextCase> {};

TEST_P(BText, IsWrittenExactly) {
    const BTextCase& c = GetParam();
    PageBench b(c.units);
    b.project.work.WorkPIMO1.TULKRegion = 1;
    // 250 m is 820.2 ft: T = 1.5 - (820.2 - 650) / 350 x 0.2 = 1.4027, shown as 1.40.
    const std::string page = StabilityPage({"", c.depth, 400, 10, 1.0, 1.0, 1, 0, 0, 0, {}}, b);
    EXPECT_NE(page.find(page::Note(c.paragraph)), std::string::npos) << page;
}

INSTANTIATE_TEST_SUITE_P(Depths, BText, ::testing::ValuesIn(kBTexts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StabilityNotes, MetricTextsNameMetres) {
    PageBench b(1);
    b.project.work.WorkPIMO1.TULKRegion = 1;
    // 700 m is 2296.6 ft: C, barrier, 2000 ft and 1000 ft texts in metres.
    const std::string page = StabilityPage({"", 700, 120, 10, 1.0, 1.0, 3, 1, 100, 1.0, {}}, b);
    const std::string expected[] = {
        page::Note("C. Analysis of the KESP case history data base suggests that when the depth of "
                   "cover is greater than 300 m, the risk of pillar failure is increased when the "
                   "KESP SF is less than 1.5 or (1.3 if the pillar system width is less than 130 m "
                   "and the Barrier Pillar SF exceeds 2.0.)  For more information, consult "
                   "Help/Stability Factors."),
        page::Note("Analysis of the KESP case history data base suggests that when the depth of "
                   "cover is greater than 200 m, the risk of pillar failure is increased when the "
                   "Barrier Pillar SF is less than 1.5.   For more information, consult "
                   "Help/Stability Factors."),
        page::Note("The KESP database includes only 7 retreat mining cases where the depth of "
                   "cover exceeded 600 m, and three of those were failures.  Retreat mining should "
                   "be avoided when the depth of cover exceeds 600 m.  For more information, "
                   "consult Help/Stability Factors."),
        page::Note("The KESP database includes 44 failures that occurred where the depth of cover "
                   "exceeded 300 m.  Of these, 20 were caused by coal bursts.  The authors "
                   "recommend that deep cover room-and-pillar retreat coal mines conduct regular "
                   "burst hazard assessments for any areas where retreat mining is proposed and "
                   "the depth of cover exceeds 300 m. "),
    };
    // Each expected note must appear whole, in metres, as page::Note lays it out.
    for (const std::string& note : expected) EXPECT_NE(page.find(note), std::string::npos) << note;
}

}  // namespace
}  // namespace kesp::testing
