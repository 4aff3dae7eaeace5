// Conventions of the TORVA pages that the golden reports do not reach: page indexes, the
// multiple-seam page position, rebuilding from nothing, values that cannot be computed, the plot
// reminder, and development mining beside side gobs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

#include "test_torva_pages_support.h"

namespace kesp::testing {
namespace {

using Writer = void (TORVA_Pages::*)(std::int16_t&);
// Listed in the order of their pages in OutBuf, stability first and remnants last. Each is a
// member pointer so one loop can call every writer; each takes its page index by reference.
const Writer kWriters[] = {&TORVA_Pages::TORVA_WriteStabilityPage, &TORVA_Pages::TORVA_WritePillarSystemPage,
                           &TORVA_Pages::TORVA_WritePillarParametersPage, &TORVA_Pages::TORVA_WriteBarrierPage,
                           &TORVA_Pages::TORVA_WriteRemnantPage};

// A small solved development panel, English.
void SmallPanel(TORVA_Input& w) {
    // Three entries need two centre spacings, in slots 1 and 2. With 20 ft entries on 80 ft
    // centres this leaves 60 ft pillars, 10 ft high to 6 ft high.
    w.EntryHeight = 6;
    w.DepthCover = 400;
    w.EntryWidth = 20;
    w.XcutSpacing = 80;
    w.XcutAngle = 90;
    w.NumberEntries = 3;
    w.EntryCenters[1] = w.EntryCenters[2] = 80;
    // Set directly; whether it is kept or recomputed depends on the solve's AutoAMZ setting.
    w.BreadthAMZ = 100;
}

// The small panel retreated against an active gob between two side gobs with barriers.
void SmallRetreatPanel(TORVA_Input& w) {
    // Loading condition 3 brings in both side gobs. The fields are extent, abutment angle, barrier
    // width and slab cut, as in the golden cases. So only the first barrier has a slab cut.
    SmallPanel(w);
    w.PillarRec = 1;
    w.LoadingCondition = 3;
    w.ActiveGob = {200, 21};
    w.SideGob1 = {400, 21, 60, 10};
    w.SideGob2 = {400, 21, 50, 0};
}

// OutBuf holds slots 0 to 6, which the next test writes and reads, so -1 and 7 lie just outside
// it. Each writer must throw error 9 rather than write there. A fresh bench is solved for every
// writer and index, so one throw cannot leave state behind for the next.
TEST(PageConventions, IndexOutsideTheBufferIsASubscriptError) {
    for (Writer write : kWriters) {
        for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{7}}) {
            PageBench b;
            SmallPanel(b.work());
            ASSERT_TRUE(b.Solve());
            try {
                (b.pages.*write)(bad);
                // Reached only when the writer returned without throwing.
                ADD_FAILURE() << "no error for page " << bad;
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.Number(), 9);
            }
        }
    }
}

// Every slot is first filled with stale text. A writer that appended instead of replacing would
// keep "old text", and a writer reaching past its own page would change slot 0 or 6.
TEST(PageConventions, EachWriterReplacesItsPageAndEveryLineEndsWithCrLf) {
    PageBench b;
    SmallPanel(b.work());
    b.work().PillarRec = 1;
    b.work().LoadingCondition = 2;
    b.work().ActiveGob = {200, 21};
    b.work().SideGob1 = {400, 21, 60, 10};
    ASSERT_TRUE(b.Solve());
    for (std::size_t i = 0; i < b.project.OutBuf.size(); ++i) b.project.OutBuf[i] = "old text of an earlier run";
    b.WriteAllPages();
    EXPECT_EQ(b.project.OutBuf[0], "old text of an earlier run");
    EXPECT_EQ(b.project.OutBuf[6], "old text of an earlier run");
    for (int i = 1; i <= 5; ++i) {
        const std::string& page = b.project.OutBuf[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(page.find("old text"), std::string::npos);
        // Guards the two-character substr below against a page shorter than one line end.
        ASSERT_GE(page.size(), 2u);
        EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
        // Checks both directions: every LF has a CR before it and every CR has an LF after it. A
        // bare CR or a bare LF anywhere fails.
        for (std::size_t k = 0; k < page.size(); ++k) {
            if (page[k] == '\n') {
                EXPECT_TRUE(k > 0 && page[k - 1] == '\r') << k;
            }
            if (page[k] == '\r') {
                EXPECT_TRUE(k + 1 < page.size() && page[k + 1] == '\n') << k;
            }
        }
    }
}

// MultiSeam is set after Solve, so only the writing sees it. Every page moves up one slot and slot
// 1 stays empty. rfind(prefix, 0) == 0 tests that the page starts with that text.
TEST(PageConventions, MultipleSeamRunWritesTheStabilityPageAtTwoWithoutHeader) {
    PageBench b;
    SmallPanel(b.work());
    ASSERT_TRUE(b.Solve());
    b.work().MultiSeam = 1;
    b.WriteAllPages();
    EXPECT_TRUE(b.project.OutBuf[1].empty());
    EXPECT_EQ(b.project.OutBuf[2].rfind("[SINGLE SEAM PILLAR SYSTEM STABILITY FACTORS]\r\n\r\n", 0), 0u);
    EXPECT_EQ(b.project.OutBuf[2].find("[KESP Output]"), std::string::npos);
    EXPECT_EQ(b.project.OutBuf[3].rfind("[DATA ABOUT THE PILLAR SYSTEM]", 0), 0u);
    EXPECT_EQ(b.project.OutBuf[4].rfind("[PILLAR PARAMETERS]", 0), 0u);
}

// BarrierSFText is seeded with stale text to show that the writer rebuilds the block rather than
// appending to it. The block opens with a line end and its header, puts the development group
// before the retreat group, and ends in an empty line. It is also copied whole into page 1.
TEST(PageConventions, StabilityPageKeepsTheBarrierBlockAndLogsTheRun) {
    PageBench b;
    SmallRetreatPanel(b.work());
    ASSERT_TRUE(b.Solve());
    b.engine.BarrierSFText = "left over";
    std::int16_t page = 1;
    b.pages.TORVA_WriteStabilityPage(page);
    const std::string& block = b.engine.BarrierSFText;
    EXPECT_EQ(block.rfind("\r\n[BARRIER PILLAR STABILITY FACTORS]\r\n\r\n[Development]\r\n"
                          "FIRST SIDE GOB BARRIER.......................",
                          0),
              0u)
        << block;
    EXPECT_NE(block.find("[Retreat]\r\nFIRST SIDE GOB BARRIER"), std::string::npos);
    EXPECT_NE(block.find("SECOND SIDE GOB BARRIER"), std::string::npos);
    EXPECT_EQ(block.substr(block.size() - 4), "\r\n\r\n");
    EXPECT_NE(b.project.OutBuf[1].find(block), std::string::npos);
    EXPECT_NE(b.history.Text().find("Single Seam stability factors calculated\r\n"), std::string::npos);

    // Development mining: no barrier block, the text is one empty line.
    b.work().PillarRec = 0;
    b.pages.TORVA_WriteStabilityPage(page);
    EXPECT_EQ(b.engine.BarrierSFText, "\r\n");
}

// Development mining beside side gobs: the development block carries the side loads while the
// data block has no abutment or R-factor lines.
TEST(PageConventions, DevelopmentBesideSideGobs) {
    // Loading condition 2 with one side gob, and no retreat mining.
    PageBench b;
    SmallPanel(b.work());
    b.work().PillarRec = 0;
    b.work().LoadingCondition = 2;
    b.work().SideGob1 = {400, 21, 60, 0};
    ASSERT_TRUE(b.Solve());
    b.WriteAllPages();
    const std::string& sys = b.project.OutBuf[2];
    // The capital L and trailing dot match the front abutment line but not "1st Side Abutment
    // load*", which is expected below.
    EXPECT_EQ(sys.find("Abutment Load."), std::string::npos);
    EXPECT_EQ(sys.find("R-FACTOR"), std::string::npos);
    EXPECT_EQ(sys.find("(retreat)"), std::string::npos);
    EXPECT_NE(sys.find("DEVELOPMENT LOADINGS ON THE PILLAR SYSTEM (tons)\r\nTributary Area*...."), std::string::npos);
    EXPECT_NE(sys.find("\r\n1st Side Abutment load*...."), std::string::npos);
    EXPECT_NE(sys.find("\r\n1st Side Barrier LTRANSBAR...."), std::string::npos);
    EXPECT_EQ(sys.find("LTRANSREM*"), std::string::npos);
    EXPECT_EQ(sys.find("RETREAT"), std::string::npos);
    EXPECT_EQ(sys.find("R-Factor for front abutment"), std::string::npos);
    // No gob-load notes and no barrier block without retreat mining.
    EXPECT_EQ(b.project.OutBuf[1].find("includes one side gob"), std::string::npos);
    EXPECT_EQ(b.project.OutBuf[1].find("[BARRIER PILLAR"), std::string::npos);
    // Slot 4, the barrier page, gets no text at all in development.
    EXPECT_TRUE(b.project.OutBuf[4].empty());
}

// Both settings end the parameters page the same way after the capacity line's unit. The only
// difference is whether the two reminder lines and a blank line come between.
TEST(PageConventions, PlotReminderFollowsTheSetting) {
    for (std::int16_t reminder : {0, 1}) {
        PageBench b;
        b.settings.options.PrintPlotReminder = reminder;
        SmallPanel(b.work());
        ASSERT_TRUE(b.Solve());
        b.WriteAllPages();
        const std::string& page = b.project.OutBuf[3];
        const std::string tail = reminder == 1
                                     ? " (tons)\r\n\r\nTo view the distribution of Pillar Load Bearing Capacity\r\n"
                                       "select 'View Plots->Settings->Pillar Load Bearing Capacity'\r\n\r\n\r\n"
                                     : " (tons)\r\n\r\n\r\n";
        EXPECT_EQ(page.substr(page.size() - tail.size()), tail) << page;
    }
}

// Results set by hand that no accepted input produces: nothing prints "inf", "nan" or a
// number out of range; the line is left out and the history says what was left out.
TEST(PageConventions, ValuesThatCannotBeComputedAreLeftOut) {
    // These values are written over the solved results, so only the writers see them; no input
    // leads to them.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PageBench b;
    SmallRetreatPanel(b.work());
    ASSERT_TRUE(b.Solve());
    // Index 2 is the retreat factor. The log line checked below names it.
    b.engine.TORVA_StabilityFactors[2] = inf;
    // Gob 2, slot 4: the second side gob barrier in the retreat group. Slot 3 stays finite, so the
    // development group keeps its second-barrier line.
    b.engine.Pillar.BarrierSF(2, 4) = nan;
    // A zero width gives the depth-to-panel-width ratio no finite value, so its line must go.
    b.engine.Model.PanelWidth = 0;
    b.engine.Model.RemnantSF[1] = inf;
    b.engine.Model.SystemCapacity = nan;
    // Expected to drop the TOTAL DEVELOPMENT line, as the log check below shows.
    b.engine.Model.TotalLoad(1, 4) = -inf;
    b.WriteAllPages();
    const std::string report = b.Report();
    std::smatch bad;
    // The word boundaries stop "information" in the note texts from matching. icase also catches
    // "Inf" or "NaN".
    EXPECT_FALSE(std::regex_search(report, bad, std::regex("\\b(inf|nan|infinity)\\b", std::regex::icase)))
        << bad.str() << " at " << bad.position();
    EXPECT_EQ(b.project.OutBuf[1].find("Retreat......"), std::string::npos);
    EXPECT_NE(b.project.OutBuf[1].find("Development......"), std::string::npos);
    const std::string& block = b.engine.BarrierSFText;
    // The search for "SECOND" starts after the retreat group because the development group before
    // it still names the second barrier.
    const std::size_t retreatGroup = block.find("[Retreat]\r\nFIRST SIDE GOB BARRIER");
    ASSERT_NE(retreatGroup, std::string::npos) << block;
    EXPECT_EQ(block.find("SECOND", retreatGroup), std::string::npos) << block;
    EXPECT_EQ(b.project.OutBuf[2].find("Depth to Panel Width Ratio"), std::string::npos);
    EXPECT_EQ(b.project.OutBuf[2].find("TOTAL DEVELOPMENT"), std::string::npos);
    EXPECT_EQ(b.project.OutBuf[3].find("TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM: "), std::string::npos);
    const std::string& log = b.history.Text();
    EXPECT_NE(log.find("The Retreat stability factor could not be computed"), std::string::npos) << log;
    EXPECT_NE(log.find("SECOND SIDE GOB BARRIER stability factor (Retreat) could not be computed"), std::string::npos);
    EXPECT_NE(log.find("TOTAL DEVELOPMENT could not be computed"), std::string::npos);
    EXPECT_NE(log.find("First remnant stability factor could not be computed"), std::string::npos);
}

}  // namespace
}  // namespace kesp::testing
