/*
 * Tests FileNew, which resets a Project's stored parameters from the Settings. One parameterized
 * table covers English and metric units and the three project options, checking which header,
 * TORVA and GAFE fields take the options and the unit-converted defaults. It also checks what
 * FileNew leaves untouched, how its two flags choose between resetting the file name and the
 * units, and the history line it logs. UnitLabels is checked for a few of its pairs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/messages.h"
#include "core/records.h"
#include "core/settings.h"

using namespace kesp;

namespace {

// `coal` and `weight` are the expected default coal strength and unit weight for the chosen units.
struct FileNewCase {
    std::int16_t defaultUnits;
    std::int16_t mining, pillarRec, multiSeam;
    double coal, weight;
};

class FileNewTable : public ::testing::TestWithParam<FileNewCase> {};

// The project is filled with non-default values first, so each expectation shows whether FileNew
// reset the field or kept it.
TEST_P(FileNewTable, ResetsProjectCopyFromSettings) {
    const auto c = GetParam();
    Settings s;
    s.app.DefaultUnits = c.defaultUnits;
    s.options.ProjectMining = c.mining;
    s.options.ProjectPillarRec = c.pillarRec;
    s.options.ProjectMultiSeam = c.multiSeam;
    s.options.DefaultTULK = 40;
    s.options.DefaultTULKRegion = 3;

    Project p;
    p.FileName = "/x/old.KSP";
    p.Saved = 0;
    p.FileEmpty = 0;
    p.UnitsLocked = 255;
    p.OutBuf[0] = "echo";
    p.OutBuf[3] = "page";
    p.proj.ProjTORVA.DepthCover = 700;
    p.proj.ProjPIMO1.Method = 1;
    p.work.WorkTORVA.DepthCover = 500;
    p.ProjectTitle = "t";

    // Both flags are true here, so the file name and the units are both reset (the flags are
    // separated in KeepsCallersUnitsWhenNotResettingThem).
    FileNew(p, s, true, true);

    EXPECT_EQ(p.Units, c.defaultUnits);
    EXPECT_EQ(p.FileName, "Untitled");
    EXPECT_EQ(p.Saved, 255);
    EXPECT_EQ(p.FileEmpty, 255);
    EXPECT_EQ(p.UnitsLocked, 0);
    // Only the first output buffer survives the reset; a later one, index 3 here, is cleared to
    // "".
    EXPECT_EQ(p.OutBuf[0], "echo");
    EXPECT_EQ(p.OutBuf[3], "");
    EXPECT_EQ(p.proj.ProjHeader.Mining, c.mining);
    EXPECT_EQ(p.proj.ProjHeader.PillarRec, c.pillarRec);
    EXPECT_EQ(p.proj.ProjHeader.MultiSeam, c.multiSeam);
    EXPECT_EQ(p.proj.ProjTORVA.PillarRec, c.pillarRec);
    EXPECT_EQ(p.proj.ProjTORVA.MultiSeam, c.multiSeam);
    EXPECT_EQ(p.proj.ProjGAFE.MultiSeam, c.multiSeam);
    EXPECT_DOUBLE_EQ(p.proj.ProjTORVA.CoalStrength, c.coal);
    EXPECT_DOUBLE_EQ(p.proj.ProjTORVA.UnitWeight, c.weight);
    EXPECT_DOUBLE_EQ(p.proj.ProjGAFE.CoalStrength, c.coal);
    EXPECT_EQ(p.proj.ProjTORVA.DepthCover, 0);
    EXPECT_EQ(p.proj.ProjTORVA.XcutAngle, 90);
    EXPECT_EQ(p.proj.ProjTORVA.NumberEntries, 2);
    EXPECT_EQ(p.proj.ProjTORVA.AutoAMZ, 1);
    EXPECT_EQ(p.proj.ProjTORVA.ArchFactor, 1.0f);
    EXPECT_EQ(p.proj.ProjTORVA.ActiveGob.AbutmentAngle, 21);
    EXPECT_EQ(p.proj.ProjTORVA.SideGob2.AbutmentAngle, 21);
    EXPECT_EQ(p.proj.ProjPIMO1.TULK, 40.0f);
    EXPECT_EQ(p.proj.ProjPIMO2.TULKRegion, 3);
    EXPECT_EQ(p.proj.ProjPIMO1.Method, 1) << "FileNew leaves the Method flags";
    EXPECT_EQ(p.work.WorkTORVA.DepthCover, 500) << "FileNew leaves the working copies";
    EXPECT_EQ(p.ProjectTitle, "");
}

INSTANTIATE_TEST_SUITE_P(EnglishAndMetric, FileNewTable,
                         ::testing::Values(FileNewCase{0, 0, 0, 0, 900.0, 162.0}, FileNewCase{0, 1, 1, 1, 900.0, 162.0},
                                           FileNewCase{1, 0, 1, 0, 900.0 / 145.0377, 162.0 / 6.3663022639200495},
                                           FileNewCase{1, 1, 0, 1, 900.0 / 145.0377, 162.0 / 6.3663022639200495}),
                         [](const auto& info) {
                             // Builds test names such as "Metric_Mining1_Retreat0_MultiSeam1" from
                             // the case fields.
                             const auto& c = info.param;
                             return std::string(c.defaultUnits == 1 ? "Metric" : "English") + "_Mining" +
                                    std::to_string(c.mining) + "_Retreat" + std::to_string(c.pillarRec) + "_MultiSeam" +
                                    std::to_string(c.multiSeam);
                         });

TEST(FileNew, MetricDefaultsAreUnrounded) {
    Settings s;
    s.app.DefaultUnits = 1;
    Project p;
    FileNew(p, s, true, true);
    EXPECT_NEAR(p.proj.ProjTORVA.CoalStrength, 6.2053, 5e-5);
    EXPECT_NEAR(p.proj.ProjTORVA.UnitWeight, 25.4465, 5e-5);
    // The stored metric value is the exact quotient: rounding it to four decimals gives a
    // different number.
    EXPECT_NE(std::round(p.proj.ProjTORVA.CoalStrength * 1e4) / 1e4, p.proj.ProjTORVA.CoalStrength);
}

TEST(FileNew, KeepsCallersUnitsWhenNotResettingThem) {
    Settings s;  // DefaultUnits 0
    Project p;
    p.Units = 1;
    p.FileName = "/a/b.KSP";
    // With the units flag false, the caller's metric Units stay, and the defaults are converted
    // for them although DefaultUnits is 0.
    FileNew(p, s, true, false);
    EXPECT_EQ(p.Units, 1);
    EXPECT_NEAR(p.proj.ProjTORVA.CoalStrength, 900.0 / 145.0377, 1e-12);

    p.FileName = "/a/b.KSP";
    // With the file-name flag false, the name is kept while the Units are reset to DefaultUnits.
    FileNew(p, s, false, true);
    EXPECT_EQ(p.Units, 0);
    EXPECT_EQ(p.FileName, "/a/b.KSP");
}

TEST(FileNew, LogsItsHistoryLine) {
    Settings s;
    s.app.DisplayHistoryWin = 1;
    HistoryLog h(s.app);
    Project p;
    FileNew(p, s, true, true, &h);
    // With DisplayHistoryWin on, FileNew adds one numbered history line ending in CR LF.
    EXPECT_EQ(h.Text(), "1. File initialized. Use Edit-Project Parameters to enter data\r\n");
}

TEST(UnitLabels, PairsOfDifferentSizeAreKept) {
    // Indexed by units row, then by label; the third row gives an empty label.
    EXPECT_EQ(UnitLabels()[1][6], " (tn)");
    EXPECT_EQ(UnitLabels()[0][7], " (ft)");
    EXPECT_EQ(UnitLabels()[1][7], " (cm)");
    EXPECT_EQ(UnitLabels()[0][17], " (ton-ft/ft^2)");
    EXPECT_EQ(UnitLabels()[2][0], "");
}

}  // namespace
