/*
 * Runs the GAFE engine through the harness and checks the text of the report pages that GAFE_Pages
 * writes into the project's output buffers. Report pairs a harness with a page writer. It solves a
 * record single-seam or multiple-seam, then writes the stability, pillar-system and
 * pillar-parameters pages to three consecutive buffer slots. Golden tests compare whole pages
 * built by Page, while table tests check which lines appear for each loading layout, for the
 * tailgate warning and for the advisory notes. The rest cover unit conversion at writing, column
 * alignment, replacement of old buffers, bad page indices, and a random sweep that looks for inf
 * or nan in any page.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/messages.h"
#include "engines/convert.h"
#include "engines/gafe_pages.h"
#include "test_gafe_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Lines joined with CR LF, each line ending with it.
std::string Page(const std::vector<std::string>& lines) {
    // Every line gets its own CR LF, the last included. A page ending in "", "" therefore ends
    // with the last text line's CR LF followed by two more.
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// Solves the record and writes the three pages at the single-seam (1..3) or multiple-seam
// (2..4) positions.
struct Report {
    GafeHarness h;
    // The harness is built with the record and the unit system (0 English, 1 metric), which
    // decides the units the pages are written in.
    Report(const GAFE_Input& r, std::int16_t units) : h(r, units) {}

    void SingleSeam() {
        // An ASSERT in a void member returns only from SingleSeam. A failed solve then leaves the
        // buffers unwritten and the calling test marked failed.
        ASSERT_TRUE(h.SolveSingle());
        Write(1);
    }
    // A metric multiple-seam run: to English units, the passes, back to metric, the pages.
    void MetricMultipleSeam(float avgStress) {
        // The multiple-seam solve runs on an English copy with project units 0. Afterwards units
        // return to 1, and the record and engine are converted back, so the pages come out in
        // metres, kN and kPa.
        GAFE_ConvertToEnglish(h.project.work);
        h.project.Units = 0;
        ASSERT_TRUE(h.SolveMultiple(avgStress));
        h.project.Units = 1;
        GAFE_ConvertToMetric(h.project.work, h.E());
        Write(2);
    }
    // Slot first gets the stability page, first + 1 the pillar-system page, and first + 2 the
    // pillar-parameters page. Single-seam runs use 1 to 3 and multiple-seam runs use 2 to 4.
    void Write(std::int16_t first) {
        GAFE_Pages pages(h.project, h.E(), h.settings, h.history);
        std::int16_t a = first, b = static_cast<std::int16_t>(first + 1), c = static_cast<std::int16_t>(first + 2);
        pages.GAFE_WriteStabilityPage(a);
        pages.GAFE_WritePillarSystemPage(b);
        pages.GAFE_WritePillarParametersPage(c);
    }
    // Reads the project's output buffer directly by slot number.
    const std::string& Out(int i) const { return h.project.OutBuf[static_cast<std::size_t>(i)]; }
};

// ---------------------------------------------------------------------------------------------
// Golden pages. The values are those of the worked example of the solve tests, shown in tons
// and psi (the default settings): design loadings 14434200 / 2000 = 7,217 tons/ft and so on,
// strength 532841.14 psf / 144 = 3700.29 psi, total 9751548342.86 / 2000 / 150 = 3.25E+04.

TEST(GafePages, GoldenEnglishTwoPanels) {
    // Both 1000 ft panels under loading condition 3 give all five case lines. The shown factors
    // equal the total capacity per foot over each loading, in lbs: 9751548342.86 / 150 =
    // 65,010,322, and 65,010,322 / 14,434,200 = 4.50. The tailgate line gives 65,010,322 /
    // 69,060,000 = 0.94, below the suggested 1.50, which brings in the warning block.
    Report rep(GateRoadEnglish(), 0);
    rep.SingleSeam();

    EXPECT_EQ(rep.Out(1), Page({"[KESP Output]", "", "[KESP PILLAR STABILITY FACTORS]", "",
                                "Development Loading..........................  4.50",
                                "Headgate Loading.............................  2.01",
                                "Bleeder Loading..............................  1.46",
                                "TAILGATE Loading.............................  0.94",
                                "Isolated.....................................  0.85", "",
                                "Suggested TAILGATE SF based on the TULK=55...  1.50", "", "[WARNINGS]", "",
                                "Analysis of the KESP longwall data base suggests that the risk of",
                                "tailgate blockage is increased when the Tailgate SF is less than the",
                                "suggested Tailgate SF based on the TULK.", "", ""}));

    // The width is 80 + 100 = 180 ft and the ratio is 900 / 180 = 5.0. The area is 180 × 150 =
    // 27000, and 27000 × 900 × 162 / 2000 = 1.97E+06 tons, the tributary load.
    EXPECT_EQ(rep.Out(2), Page({"[DATA ABOUT THE PILLAR SYSTEM]",
                                "",
                                "Pillar System Width...............................180.0 (ft)",
                                "Depth to Pillar System Width Ratio................5.0",
                                "Pillar System Breadth.............................150.0 (ft)",
                                "Pillar System Area................................27000.0 (ft)*(ft)",
                                "Extraction Ratio within the Pillar System.........0.38",
                                "Tributary Area Load on the Pillar System..........1.97E+06 (tons)",
                                "First Side Abutment Load..........................12593 (tons)/(ft)",
                                "Second Side Abutment Load.........................12593 (tons)/(ft)",
                                "",
                                "R-FACTOR For First Side Abutment..................0.000",
                                "R-FACTOR For Second Side Abutment.................0.000",
                                "",
                                "[DESIGN LOADINGS ON PILLAR SYSTEM (tons)/(ft) of gate entry]",
                                "",
                                "    Development Loading................................ 7,217 *",
                                "    Headgate Loading...................................16,185 *",
                                "    Bleeder Loading....................................22,200 *",
                                "*** Tailgate Loading...................................34,530",
                                "    Isolated Loading...................................38,307",
                                "* Adjusted by Pressure Arch Factor",
                                "",
                                "",
                                "",
                                ""}));

    // Each capacity is area times strength in psf: 4800 × 532841.14 / 2000 = 1.28E+06 tons for
    // pillar 1. Pillar 1 measures 80 - 20 = 60 by 100 - 20 = 80.
    EXPECT_EQ(rep.Out(3), Page({"[PILLAR PARAMETERS]",
                                "",
                                "PILLAR         ENTRY       MINIMUM       MAXIMUM",
                                "              CENTER     DIMENSION     DIMENSION",
                                "                (ft)          (ft)          (ft)",
                                "     1         80.00         60.00         80.00",
                                "     2        100.00         80.00         80.00",
                                "",
                                "PILLAR          AREA      STRENGTH  LOAD-BEARING",
                                "                                        CAPACITY",
                                "           (ft)*(ft)         (psi)        (tons)",
                                "     1      4.80E+03       3700.29      1.28E+06",
                                "     2      6.40E+03       4278.86      1.97E+06",
                                "",
                                "[TOTAL LOAD-BEARING CAPACITY OF THE PILLAR SYSTEM]",
                                "",
                                "Total Load...............3.25E+04 (tons)/(ft) of gate entry",
                                "",
                                "",
                                "To view the distribution of Pillar Load Bearing Capacity",
                                "select 'View Plots->Settings->Pillar Load Bearing Capacity'",
                                "",
                                ""}));
    EXPECT_NE(rep.h.history.Text().find("KESP stability factors calculated"), std::string::npos);
}

// Metric, first panel only (loading condition 3 without a second panel): three case lines, no
// suggested factor; both side abutment loads (the last case computed is the tailgate case) but
// only the first R-factor. kN and kPa whatever the display settings say.
TEST(GafePages, GoldenMetricOnePanel) {
    Report rep(GateRoadMetric(), 1);
    // This display option is set only to show that a metric report ignores it.
    rep.h.settings.options.OutputStrUnits = 1;
    rep.SingleSeam();

    // With no second panel only three case lines appear. There is no suggested-factor line, so
    // there is no warning either.
    EXPECT_EQ(rep.Out(1), Page({"[KESP Output]", "", "[KESP PILLAR STABILITY FACTORS]", "",
                                "Development Loading..........................  4.77",
                                "Headgate Loading.............................  2.24",
                                "Bleeder Loading..............................  1.66", "", ""}));
    // The width is 24 + 30 = 54 m and the ratio 250 / 54 = 4.63 shows as 4.6. The area is 54 × 79
    // = 4266, and 4266 × 250 × 25.45 = 2.71E+07 kN.
    EXPECT_EQ(rep.Out(2), Page({"[DATA ABOUT THE PILLAR SYSTEM]",
                                "",
                                "Pillar System Width...............................54.0 (m)",
                                "Depth to Pillar System Width Ratio................4.6",
                                "Pillar System Breadth.............................79.0 (m)",
                                "Pillar System Area................................4266.0 (m)*(m)",
                                "Extraction Ratio within the Pillar System.........0.38",
                                "Tributary Area Load on the Pillar System..........2.71E+07 (kN)",
                                "First Side Abutment Load..........................305292 (kN)/(m)",
                                "Second Side Abutment Load.........................36982 (kN)/(m)",
                                "",
                                "R-FACTOR For First Side Abutment..................0.000",
                                "",
                                "[DESIGN LOADINGS ON PILLAR SYSTEM (kN)/(m) of gate entry]",
                                "",
                                "    Development Loading................................195,838 *",
                                "    Headgate Loading...................................416,622 *",
                                "    Bleeder Loading....................................563,538 *",
                                "*** Tailgate Loading...................................674,754",
                                "    Isolated Loading...................................685,848",
                                "* Adjusted by Pressure Arch Factor",
                                "",
                                "",
                                "",
                                ""}));
    // Page 3 is checked by substrings only: the unit header row with pillar 1's row, and the
    // total. Pillar 1 is 24 - 6 = 18 by 24 m, and 432 × 25531.97 = 1.10E+07 kN.
    const std::string& p3 = rep.Out(3);
    EXPECT_NE(p3.find("                 (m)           (m)           (m)\r\n"
                      "     1         24.00         18.00         24.00\r\n"),
              std::string::npos);
    EXPECT_NE(p3.find("             (m)*(m)         (kPa)          (kN)\r\n"
                      "     1      4.32E+02      25531.97      1.10E+07\r\n"),
              std::string::npos);
    EXPECT_NE(p3.find("Total Load...............9.35E+05 (kN)/(m) of gate entry\r\n"), std::string::npos);
}

// A metric multiple-seam run: pages 2 to 4, no "[KESP Output]", the development case alone, and
// every length back in metres (the depth-to-width ratio as in the single-seam run). The design
// loading column is as wide as the longest of all five values ("000" for those not computed).
TEST(GafePages, GoldenMetricMultipleSeam) {
    GAFE_Input r = GateRoadMetric();
    r.MultiSeam = 1;
    r.LoadingCondition = 0;
    Report rep(r, 1);
    // The metric record goes through the English conversion, the multiple-seam solve with 420
    // passed as avgStress, and the conversion back.
    rep.MetricMultipleSeam(420);

    // The multiple-seam pages start at slot 2, so slot 1 of the fresh project is never written.
    EXPECT_TRUE(rep.Out(1).empty());
    EXPECT_EQ(rep.Out(2), Page({"[KESP PILLAR STABILITY FACTORS]", "",
                                "Development Loading..........................  4.77", "", ""}));
    EXPECT_EQ(rep.Out(3),
              Page({"[DATA ABOUT THE PILLAR SYSTEM]", "", "Pillar System Width...............................54.0 (m)",
                    "Depth to Pillar System Width Ratio................4.6",
                    "Pillar System Breadth.............................79.0 (m)",
                    "Pillar System Area................................4266.0 (m)*(m)",
                    "Extraction Ratio within the Pillar System.........0.38",
                    "Tributary Area Load on the Pillar System..........2.71E+07 (kN)", "", "",
                    "[DESIGN LOADINGS ON PILLAR SYSTEM (kN)/(m) of gate entry]", "",
                    "    Development Loading................................195,851 *",
                    "* Adjusted by Pressure Arch Factor", "", "", "", ""}));
    // Pillar 2 sits on 30 m centres, with 30 - 6 = 24 m across and 24 m along.
    EXPECT_NE(rep.Out(4).find("     2         30.00         24.00         24.00\r\n"), std::string::npos);
    EXPECT_NE(rep.Out(4).find("Total Load...............9.35E+05 (kN)/(m) of gate entry\r\n"), std::string::npos);
    // The multiple-seam run leaves report loading code 1, so none of the side-abutment or R-factor
    // lines are printed.
    EXPECT_EQ(rep.h.E().Model.ReportLoadingCode, 1);
}

// ---------------------------------------------------------------------------------------------
// Which case lines are written, and which side-gob lines the pillar-system page will print.

struct LayoutCase {
    const char* name;
    std::int16_t loadingCondition;
    double firstPanel, secondPanel;
    // caseLines counts how many of the five stability-factor lines the stability page carries.
    int caseLines;
    bool suggestedLine;
    // reportLoadingCode is the engine's ReportLoadingCode expected after the solve. It decides the
    // side-gob lines of the pillar-system page.
    std::int16_t reportLoadingCode;
};

// The rows show that the layout depends on both the loading condition and the panels. Condition 1
// writes all five case lines but leaves code 1. A missing first panel under condition 2 also drops
// the code to 1. A second panel alone under condition 3 still gives code 4.
TEST(GafePages, CaseLinesAndReportLoadingCodeFollowTheLayout) {
    const std::vector<LayoutCase> cases = {
        {"both panels", 3, 1000, 1000, 5, true, 4},
        {"no panel", 3, 0, 0, 1, false, 1},
        {"first panel only", 3, 1000, 0, 3, false, 3},
        {"second panel only", 3, 0, 800, 5, true, 4},
        {"condition 0", 0, 1000, 1000, 1, false, 1},
        {"condition 2, both panels", 2, 1000, 1000, 5, true, 3},
        {"condition 2, no first panel", 2, 0, 1000, 5, true, 1},
        {"condition 1", 1, 1000, 1000, 5, true, 1},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAFE_Input r = GateRoadEnglish();
        r.LoadingCondition = c.loadingCondition;
        r.SideGob1.Extent = c.firstPanel;
        r.SideGob2.Extent = c.secondPanel;
        Report rep(r, 0);
        rep.SingleSeam();
        const std::string& p1 = rep.Out(1);
        int lines = 0;
        // Each name is counted once by presence, so a row can count at most five lines. The
        // suggested-factor line appears only in rows that write all five.
        for (const char* name :
             {"Development Loading.", "Headgate Loading.", "Bleeder Loading.", "TAILGATE Loading.", "Isolated."})
            lines += p1.find(name) != std::string::npos;
        EXPECT_EQ(lines, c.caseLines);
        EXPECT_EQ(p1.find("Suggested TAILGATE SF based on the TULK=55...") != std::string::npos, c.suggestedLine);
        EXPECT_EQ(rep.h.E().Model.ReportLoadingCode, c.reportLoadingCode);
        const std::string& p2 = rep.Out(2);
        // Code 3 or more brings in both abutment loads and the first R-factor. Only code 4 adds
        // the second R-factor.
        EXPECT_EQ(p2.find("First Side Abutment Load") != std::string::npos, c.reportLoadingCode >= 3);
        EXPECT_EQ(p2.find("Second Side Abutment Load") != std::string::npos, c.reportLoadingCode >= 3);
        EXPECT_EQ(p2.find("R-FACTOR For First") != std::string::npos, c.reportLoadingCode >= 3);
        EXPECT_EQ(p2.find("R-FACTOR For Second") != std::string::npos, c.reportLoadingCode == 4);
        // A single-seam report lists every design loading.
        EXPECT_NE(p2.find("    Isolated Loading."), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------------
// The tailgate warning: judged only where the tailgate line is written, on this run's tailgate
// factor as that line shows it, against the suggested factor as its line shows it.

struct TailgateCase {
    const char* name;
    double tailgateFactor;
    float suggested;
    double secondPanel;
    bool warned;
};

// The tailgate factor is overwritten after the solve and before writing, so the warning is judged
// on the row's value alone.
TEST(GafePages, TailgateWarningAgainstTheSuggestedFactor) {
    // The row names give the two-decimal text each value is expected to print as. 1.494 prints
    // 1.49 against 1.50 and warns, while equal printed values do not. Without a second panel no
    // tailgate line is written, so even 0.5 gives no warning.
    const std::vector<TailgateCase> cases = {
        {"well above", 2.0, 1.5f, 1000, false},
        {"shown 1.50 against 1.50", 1.496, 1.5f, 1000, false},
        {"shown 1.50 from 1.495", 1.495, 1.5f, 1000, false},
        {"shown 1.49 against 1.50", 1.494, 1.5f, 1000, true},
        {"equal", 1.3, 1.3f, 1000, false},
        {"zero tailgate factor", 0, 1.3f, 1000, true},
        {"suggested shown 1.31", 1.3, 1.305f, 1000, true},
        {"no tailgate line without a second panel", 0.5, 1.5f, 0, false},
    };
    for (const TailgateCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAFE_Input r = GateRoadEnglish();
        r.SuggestedSF = c.suggested;
        r.SideGob2.Extent = c.secondPanel;
        Report rep(r, 0);
        ASSERT_TRUE(rep.h.SolveSingle());
        // CaseTailgate indexes the engine's stability factors, which Write reads when it judges
        // the warning.
        rep.h.E().GAFE_StabilityFactors[CaseTailgate] = c.tailgateFactor;
        rep.Write(1);
        const std::string& p1 = rep.Out(1);
        // The warning header and its text must both appear or both be absent.
        EXPECT_EQ(p1.find("[WARNINGS]") != std::string::npos, c.warned);
        EXPECT_EQ(p1.find("tailgate blockage") != std::string::npos, c.warned);
    }
}

TEST(GafePages, MultipleSeamRunJudgesNoTailgateFactor) {
    // The tailgate case is not computed by a multiple-seam solve: no warning, whatever an earlier
    // single-seam solve of the same engine left.
    GAFE_Input r = GateRoadEnglish();
    // A suggested factor of 3 lies above the single-seam tailgate factor of 0.94 that the first
    // solve leaves behind. Only a leftover factor could make a warning appear here.
    r.SuggestedSF = 3;
    Report rep(r, 0);
    ASSERT_TRUE(rep.h.SolveSingle());
    // The working record is edited between the two solves, so the second solve runs multiple-seam
    // on the same engine.
    rep.h.Work().MultiSeam = 1;
    rep.h.Work().LoadingCondition = 0;
    ASSERT_TRUE(rep.h.SolveMultiple(100));
    rep.Write(2);
    EXPECT_EQ(rep.Out(2).find("[WARNINGS]"), std::string::npos);
    // rfind at position 0 is a starts-with test. The page must go straight from its header to the
    // development line.
    EXPECT_EQ(rep.Out(2).rfind("[KESP PILLAR STABILITY FACTORS]\r\n\r\nDevelopment Loading", 0), 0u);
}

// ---------------------------------------------------------------------------------------------
// Advisory notes: each condition writes its note (and the header), in the fixed order.

struct AdviceCase {
    const char* name;
    std::int16_t units;
    // The edit gets both the gate-road record and a PIMO record, which is placed in the project
    // before solving.
    void (*edit)(GAFE_Input&, PIMO_Input&);
    // notes holds the first words of each expected note, in the order the page must show them.
    std::vector<std::string> notes;  // first words of the notes expected, in order
};

TEST(GafePages, AdvisoryNotes) {
    const std::string breadth = "The KESP case history data base was analyzed with the breadth";
    const std::string weight = "The KESP case history data base was analyzed with an overburden";
    const std::string strength = "The KESP case history data base was analyzed with an in situ";
    const std::string angles = "The KESP case history data base was analyzed with abutment";
    const std::string arch = "The KESP case history data base was analyzed with the Pressure";
    const std::string model = "The Pressure Arch loading model";
    const std::vector<AdviceCase> cases = {
        {"defaults", 0, [](GAFE_Input&, PIMO_Input&) {}, {}},
        {"metric defaults as stored by a new project",
         1,
         [](GAFE_Input& r, PIMO_Input&) {
             // English defaults divided by the conversion factors, and the rounded values 25.45
             // and 6.21, both give no note. A strength of 6.3 MPa gives the strength note.
             r.UnitWeight = 162.0 / PcfPerKNm3;
             r.CoalStrength = 900.0 / PsiPerMPa;
         },
         {}},
        {"metric defaults as typed",
         1,
         [](GAFE_Input& r, PIMO_Input&) {
             r.UnitWeight = 25.45;
             r.CoalStrength = 6.21;
         },
         {}},
        {"breadth entered", 0, [](GAFE_Input& r, PIMO_Input&) { r.AutoAMZ = 0; }, {breadth}},
        {"unit weight 162.01", 0, [](GAFE_Input& r, PIMO_Input&) { r.UnitWeight = 162.01; }, {weight}},
        {"metric strength 6.3",
         1,
         [](GAFE_Input& r, PIMO_Input&) {
             r.UnitWeight = 25.45;
             r.CoalStrength = 6.3;
         },
         {strength}},
        {"second panel angle", 0, [](GAFE_Input& r, PIMO_Input&) { r.SideGob2.AbutmentAngle = 25; }, {angles}},
        {"active gob angle", 0, [](GAFE_Input& r, PIMO_Input&) { r.ActiveGob.AbutmentAngle = 18; }, {angles}},
        {"arch factor entered", 0, [](GAFE_Input& r, PIMO_Input&) { r.AutoArch = 0; }, {arch}},
        {"arch factor below 1, region 0",
         0,
         [](GAFE_Input& r, PIMO_Input& p) {
             // With the arch factor below 1, the model note appears for TULK regions 0 and 5 but
             // not for regions 1 and 4.
             r.ArchFactor = 0.8f;
             p.TULKRegion = 0;
         },
         {model}},
        {"arch factor below 1, region 1",
         0,
         [](GAFE_Input& r, PIMO_Input& p) {
             r.ArchFactor = 0.8f;
             p.TULKRegion = 1;
         },
         {}},
        {"arch factor below 1, region 4",
         0,
         [](GAFE_Input& r, PIMO_Input& p) {
             r.ArchFactor = 0.8f;
             p.TULKRegion = 4;
         },
         {}},
        {"all in order",
         0,
         [](GAFE_Input& r, PIMO_Input& p) {
             r.AutoAMZ = 0;
             r.UnitWeight = 150;
             r.CoalStrength = 1000;
             r.SideGob1.AbutmentAngle = 30;
             r.AutoArch = 0;
             r.ArchFactor = 0.9f;
             p.TULKRegion = 5;
         },
         {breadth, weight, strength, angles, arch, model}},
    };
    for (const AdviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAFE_Input r = c.units == 1 ? GateRoadMetric() : GateRoadEnglish();
        r.SideGob2.Extent = 0;  // no tailgate line: the notes alone decide the header
        PIMO_Input pimo;
        c.edit(r, pimo);
        Report rep(r, c.units);
        // The PIMO record goes into the project's working copy before solving so that the page
        // writer sees its region.
        rep.h.project.work.WorkPIMO2 = pimo;
        rep.SingleSeam();
        const std::string& p1 = rep.Out(1);
        EXPECT_EQ(p1.find("[WARNINGS]\r\n\r\n") != std::string::npos, !c.notes.empty());
        // Each note is searched for from one past the previous match, so the notes must appear in
        // the table's order.
        std::size_t at = 0;
        for (const std::string& note : c.notes) {
            const std::size_t found = p1.find(note, at);
            ASSERT_NE(found, std::string::npos) << note;
            at = found + 1;
        }
        // All six notes are counted, so any note beyond those expected fails the row.
        int count = 0;
        for (const std::string& n : {breadth, weight, strength, angles, arch, model})
            count += p1.find(n) != std::string::npos;
        EXPECT_EQ(count, static_cast<int>(c.notes.size()));
    }
}

// ---------------------------------------------------------------------------------------------
// Display units and page mechanics.

TEST(GafePages, DisplayUnitsAreAppliedOnceAtTheEndOfTheStabilityPage) {
    Report rep(GateRoadEnglish(), 0);
    ASSERT_TRUE(rep.h.SolveSingle());
    // The model and pillar strength are copied before writing. Write converts the engine's own
    // values in place: loadings are divided by 2000 into tons and strength by 144 into psi.
    const auto before = rep.h.E().Model;
    const auto strength = rep.h.E().Pillar.PillarUnitStrength[1];
    rep.Write(1);
    const GAFE_Model& m = rep.h.E().Model;
    EXPECT_EQ(m.LoadUnitLabel, " (tons)");
    EXPECT_EQ(m.StressUnitLabel, " (psi)");
    for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(m.GAFE_DesignLoadings[k], before.GAFE_DesignLoadings[k] / 2000);
    EXPECT_DOUBLE_EQ(m.TributaryLoad, before.TributaryLoad / 2000);
    EXPECT_DOUBLE_EQ(rep.h.E().Pillar.PillarUnitStrength[1], strength / 144);
    // The stability factors are not rescaled.
    EXPECT_DOUBLE_EQ(rep.h.E().GAFE_StabilityFactors[1], 4.5039088329560029);
}

// With tons and psi both turned off, the same run prints lbs and psf. 69,059,043 lbs is the
// tailgate's 34,530 tons, since 69,059,043 / 2000 = 34,529.5.
TEST(GafePages, PoundsAndPsf) {
    Report rep(GateRoadEnglish(), 0);
    rep.h.settings.options.OutputStrGradUnits = 0;
    rep.h.settings.options.OutputStrUnits = 1;
    rep.SingleSeam();
    EXPECT_NE(rep.Out(2).find("[DESIGN LOADINGS ON PILLAR SYSTEM (lbs)/(ft) of gate entry]"), std::string::npos);
    EXPECT_NE(rep.Out(2).find("    Development Loading................................14,434,200 *"),
              std::string::npos);
    EXPECT_NE(rep.Out(2).find("*** Tailgate Loading...................................69,059,043\r\n"),
              std::string::npos);
    EXPECT_NE(rep.Out(3).find("           (ft)*(ft)         (psf)         (lbs)\r\n"
                              "     1      4.80E+03     532841.14      2.56E+09\r\n"),
              std::string::npos);
}

TEST(GafePages, DesignLoadingsRightAlignedToTheLongestValue) {
    Report rep(GateRoadEnglish(), 0);
    ASSERT_TRUE(rep.h.SolveSingle());
    // Both the option and the copy staged at the solve are set to 0. The planted values then print
    // as set, in lbs, with no division by 2000.
    rep.h.settings.options.OutputStrGradUnits = 0;
    rep.h.E().Model.StagedGradUnits = 0;
    // Slot 0 is unused. The column takes the width of "12,345": 45 prints as "045" and 999.5
    // rounds to "1,000".
    rep.h.E().Model.GAFE_DesignLoadings = {0, 812, 12345, 45, 999.5, 1234.4};
    rep.Write(1);
    const std::string& p2 = rep.Out(2);
    EXPECT_NE(p2.find("    Development Loading................................   812 *\r\n"
                      "    Headgate Loading...................................12,345 *\r\n"
                      "    Bleeder Loading....................................   045 *\r\n"
                      "*** Tailgate Loading................................... 1,000\r\n"
                      "    Isolated Loading................................... 1,234\r\n"),
              std::string::npos)
        << p2;
}

// With the reminder off, the two plot lines and their blank lines go. Page 3 then ends with the
// total line followed by three empty lines.
TEST(GafePages, PlotReminderOff) {
    Report rep(GateRoadEnglish(), 0);
    rep.h.settings.options.PrintPlotReminder = 0;
    rep.SingleSeam();
    const std::string& p3 = rep.Out(3);
    const std::string tail = "Total Load...............3.25E+04 (tons)/(ft) of gate entry\r\n\r\n\r\n\r\n";
    // Guards the substr call, which throws if the page is shorter than the expected tail.
    ASSERT_GE(p3.size(), tail.size());
    EXPECT_EQ(p3.substr(p3.size() - tail.size()), tail);
}

// Old text in slots 1 and 2 must be replaced, not added to. rfind at position 0 checks that each
// page starts with its own header.
TEST(GafePages, PagesReplaceWhatAnEarlierRunLeft) {
    Report rep(GateRoadEnglish(), 0);
    rep.h.project.OutBuf[1] = "old page\r\n";
    rep.h.project.OutBuf[2] = "old page\r\n";
    rep.SingleSeam();
    EXPECT_EQ(rep.Out(1).rfind("[KESP Output]", 0), 0u);
    EXPECT_EQ(rep.Out(2).rfind("[DATA ABOUT THE PILLAR SYSTEM]", 0), 0u);
}

TEST(GafePages, PageIndexOutsideTheReportIsASubscriptError) {
    Report rep(GateRoadEnglish(), 0);
    ASSERT_TRUE(rep.h.SolveSingle());
    GAFE_Pages pages(rep.h.project, rep.h.E(), rep.h.settings, rep.h.history);
    // Slots -1 and 7 both fall outside the report and must raise a RuntimeError numbered 9.
    // ADD_FAILURE records any index that gives no error.
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{7}}) {
        std::int16_t page = bad;
        try {
            pages.GAFE_WritePillarSystemPage(page);
            ADD_FAILURE() << "no error for page " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 9);
        }
    }
}

}  // namespace

namespace {

// Every accepted record of a random sweep gives pages with a number wherever a number belongs.
TEST(GafePages, RandomAcceptedInputsGiveCompletePages) {
    // A fixed seed makes the 1500 trials the same on every run.
    std::mt19937 rng(8675309);
    // Matched against lowercased text, with word boundaries, so "Inf" or "NaN" written in any case
    // is found.
    const std::regex notANumber(R"(\b(inf|infinity|nan)\b)");
    int written = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        SCOPED_TRACE(trial);
        // Trials alternate between English and metric records.
        const std::int16_t units = static_cast<std::int16_t>(trial % 2);
        const GAFE_Input r = RandomGateRoad(rng, units);
        Report rep(r, units);
        // A rejected record is skipped. A multiple-seam record is converted back before the skip,
        // as in MetricMultipleSeam.
        if (r.MultiSeam == 0) {
            if (!rep.h.SolveSingle()) continue;
            rep.Write(1);
        } else {
            GAFE_ConvertToEnglish(rep.h.project.work);
            rep.h.project.Units = 0;
            const bool ok = rep.h.SolveMultiple(500);
            rep.h.project.Units = units;
            if (units == 1) GAFE_ConvertToMetric(rep.h.project.work, rep.h.E());
            if (!ok) continue;
            rep.Write(2);
        }
        ++written;
        // Slots 1 to 4 cover both layouts. Every trial starts from a fresh project, so the slot a
        // layout does not write stays empty.
        for (int i = 1; i <= 4; ++i) {
            std::string lower = rep.Out(i);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ASSERT_FALSE(std::regex_search(lower, notANumber)) << rep.Out(i);
        }
        ASSERT_EQ(rep.h.history.Text().find("could not be computed"), std::string::npos) << rep.h.history.Text();
    }
    // At least 150 accepted trials are required, so the sweep cannot pass by rejecting almost
    // every record.
    EXPECT_GT(written, 150);
}

}  // namespace
