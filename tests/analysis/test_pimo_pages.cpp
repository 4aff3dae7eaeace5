// The multiple-seam page of both methods, byte for byte, from run results set by hand. The values
// in the comments were worked out from the interaction model's formulas:
//   CIB = 83 s - 63 U - 54 k + 51 R - 105 ln(TULK - 20) + 340, or from below 60 ft the larger
//   exponential form e^(0.914 s - 0.66 U - 0.64 k + 0.546 R - 1.3 ln(TULK - 20) + 7.58),
// s being the arch factor times the total vertical stress in ksi.
// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "analysis/pimo_pages.h"
#include "core/messages.h"
#include "core/settings.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"

using namespace kesp;

namespace {

class SilentBox : public MessageBoxService {
public:
    int Show(const std::string&, int, const std::string&) override { return mb::AnsOK; }
};

// The lines of a page, each ended with CR LF.
std::string Page(std::initializer_list<std::string_view> lines) {
    std::string s;
    for (const std::string_view l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

struct PageBench {
    Settings settings;
    Project project;
    HistoryLog history{settings.app};
    SilentBox box;
    Messages messages{history, &box};
    TORVA_Engine torva{project, settings, messages};
    GAFE_Engine gafe{project, settings, messages};
    PIMO_Pages pages{project, settings, history};
    PIMO_StressResults stress;
    PIMO_CriticalInterburden cib;

    explicit PageBench(std::int16_t units = 0) {
        project.Units = units;
        for (auto& p : project.OutBuf) p = "stale";
        cib.SecondCIBShown = true;
    }

    // A room-and-pillar panel of `entries` entries `centers` apart; the loading condition sets
    // the engine's loading code as staging does.
    void Panel(double depth, double height, int entries, double centers, float arch, std::int16_t pillarRec,
               std::int16_t loading) {
        TORVA_Input& w = project.work.WorkTORVA;
        w.DepthCover = depth;
        w.EntryHeight = height;
        w.NumberEntries = static_cast<std::int16_t>(entries);
        for (int i = 1; i < entries; ++i) w.EntryCenters[i] = centers;
        w.ArchFactor = arch;
        w.PillarRec = pillarRec;
        w.LoadingCondition = loading;
        w.MultiSeam = 1;
        torva.Model.LoadingCode = static_cast<std::int16_t>(loading + 1);
    }
    // A room-and-pillar run's multiple-seam results: the two factors, the single-seam stress, the
    // stress the previous seam adds and the two abutment stresses; the totals add them up.
    void Results(double devSF, double retreatSF, float single, float added, float devAbutment, float retreatAbutment) {
        torva.TORVA_MultiSeamSF[1] = devSF;
        torva.TORVA_MultiSeamSF[2] = retreatSF;
        MultiSeamStress& ms = torva.MultiSeam;
        ms.SingleSeamStressDev = single;
        ms.DevAbutmentStress = devAbutment;
        ms.TotalStressDev = single + added + devAbutment;
        ms.RetreatAbutmentStress = retreatAbutment;
        ms.TotalStressRetreat = retreatAbutment != 0 ? ms.TotalStressDev + retreatAbutment : 0;
        stress.avgMultiSeamStress = added;
    }
    // A gate road's multiple-seam results: the development factor, the single-seam stress and the
    // stress the previous seam adds (their sum the total).
    void GateRoad(double depth, double height, float arch, double factor, float single, float added) {
        GAFE_Input& w = project.work.WorkGAFE;
        w.DepthCover = depth;
        w.EntryHeight = height;
        w.ArchFactor = arch;
        w.MultiSeam = 1;
        gafe.GAFE_MultiSeamSF[CaseDevelopment] = factor;
        gafe.MultiSeam.SingleSeamStressDev = single;
        gafe.MultiSeam.TotalStressDev = single + added;
        stress.avgMultiSeamStress = added;
    }
    static void Seam(PIMO_Input& p, std::int16_t vertical, std::int16_t prev, float ib, float seam, float remnant,
                     float tulk) {
        p.Vertical = vertical;
        p.PrevMining = prev;
        p.Interburden = ib;
        p.SeamThickness = seam;
        p.RemnantWidth = remnant;
        p.TULK = tulk;
    }
    std::string Torva() {
        std::int16_t page = 1;
        pages.TORVA_MultiSeamReport(page, torva, stress, project.Units, cib);
        return project.OutBuf[1];
    }
    std::string Gafe() {
        std::int16_t page = 1;
        pages.GAFE_MultiSeamReport(page, gafe, stress, project.Units, cib);
        return project.OutBuf[1];
    }
};

const std::string_view BarrierWarning[] = {
    "The KESP pillar calculations assume that the load-bearing capacity of",
    "the barrier pillar has not been compromised by undermining or",
    "overmining.  If it may have been, then additional analysis may be",
    "required.",
};

// Development loading only, English, overmining a gob-solid layout: 4 entries 80 ft apart (W 240 ft)
// under 800 ft, so S = 1.5 - 0.2 x 150 / 350 = 1.4142857. Fpa 0.8 x 2000 psi: s = 1.6 ksi, TULK 50:
// CIB 115.67 / 61.67 ft, both linear; 120 ft of interburden is GREEN.
void DevelopmentOnly(PageBench& b) {
    b.Panel(800, 6, 4, 80, 0.8f, 0, 0);
    PageBench::Seam(b.project.work.WorkPIMO1, 0, 0, 120, 5, 0, 50);
    b.Results(1.234, 0, 1500, 500, 0, 0);
}

const std::string DevelopmentOnlyPage = Page({
    "[KESP Output]",
    "",
    "[MULTIPLE SEAM PILLAR STABILITY FACTORS]",
    "",
    "Development..................................  1.23",
    "",
    "Development pillar SF is less than the suggested value of 1.41",
    "",
    "The pillar design may be inadequate to prevent a major multiple seam",
    "interaction. Consider increasing the pillar size by changing the",
    "entry spacing, the crosscut spacing, and/or the pillar width.",
    "",
    "",
    "[PREDICTED CONDITIONS]",
    "Development: GREEN:  A major interaction is unlikely.",
    "",
    "",
    "[WARNING MESSAGES]",
    BarrierWarning[0], BarrierWarning[1], BarrierWarning[2], BarrierWarning[3],
    "",
    "",
    "[CALCULATED STRESSES]",
    "Single seam development stress....................1200 (psi)*",
    "Multiple seam stress..............................400 (psi)*",
    "Development abutment stress.......................0 (psi)*",
    "Total vertical stress (Development)...............1600 (psi)",
    "* Adjusted by Pressure Arch Factor",
    "",
    "[SUGGESTED CRITICAL INTERBURDEN]",
    "  Critical Interburden for Development............116 (ft)",
    "If a pattern of supplemental roof support is installed, then:",
    "  Critical Interburden for Development............62 (ft)",
    "",
    "",
    "",
    "",
});

TEST(PimoPages, TorvaDevelopmentOnlyEnglish) {
    PageBench b;
    DevelopmentOnly(b);
    EXPECT_EQ(b.Torva(), DevelopmentOnlyPage);
    EXPECT_FALSE(b.cib.SecondCIBShown);
    EXPECT_NEAR(b.cib.DevCIB[0], 115.674f, 1e-3);
    EXPECT_NEAR(b.cib.DevCIB[1], 61.674f, 1e-3);
    EXPECT_EQ(b.project.OutBuf[2], "stale") << "only the page asked for is written";
}

// Retreat mining ticked but development loading only: no retreat stage was computed, so the page
// has no retreat line, whatever the second pair would say.
TEST(PimoPages, TorvaRetreatLinesOnlyWithARetreatStage) {
    PageBench b;
    DevelopmentOnly(b);
    b.project.work.WorkTORVA.PillarRec = 1;
    b.project.work.WorkTORVA.ActiveGob.Extent = 300;
    EXPECT_EQ(b.Torva(), DevelopmentOnlyPage);
    EXPECT_FALSE(b.cib.SecondCIBShown);
    EXPECT_EQ(b.cib.SecondCIB, b.cib.DevCIB) << "the second pair falls back on the development stress";
}

// The retreat GREEN line follows retreat mining; the retreat YELLOW and RED lines follow the
// loading condition. One active retreat section, the retreat stress 2000 psi (s = 1.6 ksi, like
// the development stress): GREEN at 120 ft, RED at 40 ft.
TEST(PimoPages, TorvaRetreatConditionLines) {
    struct Case {
        std::int16_t pillarRec;
        float ib;
        bool green, red;
    };
    const Case cases[] = {{1, 120, true, false}, {0, 120, false, false}, {1, 40, false, true}, {0, 40, false, true}};
    for (const Case& c : cases) {
        PageBench b;
        DevelopmentOnly(b);
        b.Panel(800, 6, 4, 80, 0.8f, c.pillarRec, 1);
        b.project.work.WorkPIMO1.Interburden = c.ib;
        b.torva.TORVA_MultiSeamSF[2] = 1.1;
        b.torva.MultiSeam.TotalStressRetreat = 2000;
        const std::string page = b.Torva();
        EXPECT_EQ(page.find("Retreat: GREEN:  A major interaction is unlikely.\r\n\r\n") != std::string::npos, c.green)
            << c.pillarRec << " " << c.ib;
        EXPECT_EQ(page.find("\r\nRetreat: RED:") != std::string::npos, c.red) << c.pillarRec << " " << c.ib;
        EXPECT_TRUE(b.cib.SecondCIBShown);
    }
}

// A factor or a stress that is not a number leaves its line out and says so in the history.
TEST(PimoPages, ValuesThatAreNotNumbersAreLeftOut) {
    PageBench b;
    b.settings.app.DisplayHistoryWin = 1;
    DevelopmentOnly(b);
    b.torva.TORVA_MultiSeamSF[1] = std::nan("");
    b.torva.MultiSeam.SingleSeamStressDev = std::nanf("");
    const std::string page = b.Torva();
    EXPECT_EQ(page.find("\r\nDevelopment....."), std::string::npos);
    EXPECT_EQ(page.find("Single seam development stress"), std::string::npos);
    EXPECT_NE(page.find("Multiple seam stress"), std::string::npos);
    EXPECT_NE(b.history.Text().find("The multiple seam Development stability factor could not be computed"),
              std::string::npos);
    EXPECT_NE(b.history.Text().find("Single seam development stress could not be computed"), std::string::npos);
}

// Retreat with one side gob (c = 3), English, undermining a remnant layout. 5 entries 80 ft apart
// (W 320) under 900 ft; barriers 2.5 (development) and 2.2 (retreat): Bmin 2.2 > 2, so
// S = 1.5 - 0.2 x 250 / 350 = 1.357. Retreat factor 1.35: low, and narrow (1.3 < 1.35 < 1.5,
// W <= 425). Fpa 0.7, TULK 35 (L = ln 15): s = 1.89 / 2.17 ksi, U = R = 1: CIB 200.52 / 146.52
// and 223.76 / 169.76 ft, all RED at 40 ft. Warnings: 10 x 7 ft > 40 ft, TULK below 40, barriers.
TEST(PimoPages, TorvaRetreatOneSideGobEnglishRed) {
    PageBench b;
    b.Panel(900, 7, 5, 80, 0.7f, 1, 2);
    b.project.work.WorkTORVA.ActiveGob.Extent = 300;
    PageBench::Seam(b.project.work.WorkPIMO1, 1, 1, 40, 5, 100, 35);
    b.torva.Pillar.BarrierSF(1, 3) = 2.5;
    b.torva.Pillar.BarrierSF(2, 3) = 2.2;
    b.Results(1.6, 1.35, 1800, 600, 300, 400);

    EXPECT_EQ(b.Torva(), Page({
        "[KESP Output]",
        "",
        "[MULTIPLE SEAM PILLAR STABILITY FACTORS]",
        "",
        "Development..................................  1.60",
        "Retreat......................................  1.35",
        "",
        "Development pillar SF exceeds the suggested value of 1.36",
        "Retreat pillar SF is less than the suggested value of 1.36",
        "",
        "The pillar design may be inadequate to prevent a major multiple seam",
        "interaction. Consider increasing the pillar size by changing the",
        "entry spacing, the crosscut spacing, and/or the pillar width. The",
        "alternative narrow panel criteria (see Alternative KESP suggested",
        "design guidelines with narrow retreat panels and reinforced barrier",
        "pillars) may also be appropriate.",
        "",
        "",
        "[PREDICTED CONDITIONS]",
        "Development: RED: A major interaction should be considered",
        "likely even if a pattern of supplemental roof support is",
        "installed.  It may be desirable to avoid the area entirely.",
        "",
        "Retreat: RED: A major interaction should be considered",
        "likely even if a pattern of supplemental roof support is",
        "installed.  It may be desirable to avoid the area entirely.",
        "",
        "",
        "In addition to installing a pattern of roof support, the",
        "likelihood of a major interaction may be reduced by",
        "increasing the pillar size by changing the entry spacing,",
        "the crosscut spacing, and/or the pillar width.",
        "",
        "",
        "[WARNING MESSAGES]",
        "When the interburden thickness is less than 10 times the lower seam height, ",
        "the upper seam may be in the fracture zone of subsidence.  ",
        "Special precautions may be necessary.",
        "",
        "The KESP multiple seam data base contains few cases where the TULK ",
        "is less than 40.  The KESP predictions may not be valid.",
        "",
        BarrierWarning[0], BarrierWarning[1], BarrierWarning[2], BarrierWarning[3],
        "",
        "",
        "[CALCULATED STRESSES]",
        "Single seam development stress....................1260 (psi)*",
        "Multiple seam stress..............................420 (psi)*",
        "Development abutment stress.......................210 (psi)*",
        "Total vertical stress (Development)...............1890 (psi)",
        "Retreat abutment stress...........................280 (psi)*",
        "Total vertical stress (Retreat)...................2170 (psi)",
        "* Adjusted by Pressure Arch Factor",
        "",
        "[SUGGESTED CRITICAL INTERBURDEN]",
        "  Critical Interburden for Development............201 (ft)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Development............147 (ft)",
        "",
        "  Critical Interburden for Retreat................224 (ft)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Retreat................170 (ft)",
        "",
        "",
        "",
        "",
    }));
    EXPECT_TRUE(b.cib.SecondCIBShown);
}

// One active retreat section (c = 2) with a zero active-gob extent, metric, overmining a gob-solid
// layout: one factor line, yet retreat messages, lines and group. 250 m of cover (820.21 ft) and
// 4 entries 24 m apart (W 236.2 ft), no barriers: S = 1.4027. Fpa 0.6, TULK 60 (L = ln 40):
// s = 1.68 ksi gives CIB 92.11 ft and, below 60 ft, the exponential 39.65 ft; s = 1.98 ksi gives
// 117.01 / 63.01 ft. 20 m (65.62 ft) of interburden: both YELLOW.
TEST(PimoPages, TorvaZeroActiveExtentMetricYellow) {
    PageBench b(1);
    b.Panel(250, 2.4, 4, 24, 0.6f, 1, 1);
    b.project.work.WorkTORVA.ActiveGob.Extent = 0;
    PageBench::Seam(b.project.work.WorkPIMO1, 0, 0, 20, 1.8f, 0, 60);
    b.Results(1.45, 1.25, 2000, 800, 0, 500);

    EXPECT_EQ(b.Torva(), Page({
        "[KESP Output]",
        "",
        "[MULTIPLE SEAM PILLAR STABILITY FACTORS]",
        "",
        "Development..................................  1.45",
        "",
        "Development pillar SF exceeds the suggested value of 1.40",
        "Retreat pillar SF is less than the suggested value of 1.40",
        "",
        "The pillar design may be inadequate to prevent a major multiple seam",
        "interaction. Consider increasing the pillar size by changing the",
        "entry spacing, the crosscut spacing, and/or the pillar width.",
        "",
        "",
        "[PREDICTED CONDITIONS]",
        "Development: YELLOW:  A major interaction should be",
        "considered likely unless a pattern of supplemental roof",
        "support (cable bolts or equivalent) is installed.  Rib",
        "instability is also likely.",
        "",
        "Retreat: YELLOW:  A major interaction should be considered",
        "likely unless a pattern of supplemental roof support (cable",
        "bolts or equivalent) is installed.  Rib instability is also",
        "likely.",
        "",
        "In addition to installing a pattern of roof support, the",
        "likelihood of a major interaction may be reduced by",
        "increasing the pillar size by changing the entry spacing,",
        "the crosscut spacing, and/or the pillar width.",
        "",
        "",
        "[WARNING MESSAGES]",
        BarrierWarning[0], BarrierWarning[1], BarrierWarning[2], BarrierWarning[3],
        "",
        "",
        "[CALCULATED STRESSES]",
        "Single seam development stress....................8.27 (MPa)*",
        "Multiple seam stress..............................3.31 (MPa)*",
        "Development abutment stress.......................0.00 (MPa)*",
        "Total vertical stress (Development)...............11.58 (MPa)",
        "Retreat abutment stress...........................2.07 (MPa)*",
        "Total vertical stress (Retreat)...................13.65 (MPa)",
        "* Adjusted by Pressure Arch Factor",
        "",
        "[SUGGESTED CRITICAL INTERBURDEN]",
        "  Critical Interburden for Development............28.1 (m)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Development............12.1 (m)",
        "",
        "  Critical Interburden for Retreat................35.7 (m)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Retreat................19.2 (m)",
        "",
        "",
        "",
        "",
    }));
    EXPECT_TRUE(b.cib.SecondCIBShown);
    EXPECT_NEAR(b.cib.DevCIB[1], 39.645f, 1e-3) << "critical interburdens stay in feet";
}

// Gate road, English, undermining a remnant 250 ft wide at 1600 ft (5 x sqrt(1600) = 200). Fpa 0.75
// x 5000 psi: 3750 psi, above 3500; 25 ft of interburden under a 5 ft seam; TULK 80 (L = ln 60):
// s = 3.75 ksi, CIB 209.34 / 155.34 ft, RED. The factor is shown as computed, not rounded first.
TEST(PimoPages, GafeEnglishRedWithWarnings) {
    PageBench b;
    b.GateRoad(1600, 5, 0.75f, 1.876, 2800, 2200);
    PageBench::Seam(b.project.work.WorkPIMO2, 1, 1, 25, 8, 250, 80);

    EXPECT_EQ(b.Gafe(), Page({
        "[PIMO Output]",
        "",
        "[MULTIPLE SEAM PILLAR STABILITY FACTORS]",
        "",
        "Development Stability Factor......................1.88",
        "",
        "[PREDICTED CONDITIONS]",
        "Development: RED: A major interaction should be considered",
        "likely even if a pattern of supplemental roof support is",
        "installed.  It may be desirable to avoid the area entirely.",
        "",
        "In addition to installing a pattern of roof support, the",
        "likelihood of a major interaction may be reduced by",
        "increasing the pillar size by changing the entry spacing,",
        "the crosscut spacing, and/or the pillar width.",
        "",
        "",
        "[WARNING MESSAGES]",
        "The width of the remnant pillar is greater than 5*SQRT(H).  ",
        "Consider conducting analysis as gob-solid boundary.",
        "",
        "The KESP multiple seam data base contains few cases where the ",
        "depth of cover exceeds 1500 ft.  The KESP predictions may not be valid.",
        "",
        "The KESP multiple seam data base contains few cases where the total ",
        "vertical stress is greater than 3500 psi.  The KESP predictions may not be valid.",
        "",
        "The KESP multiple seam data base contains few cases where the ",
        "interburden thickness is less than 30 ft. The KESP predictions may not be valid.",
        "",
        "When the interburden is less than 30 ft, an ultra-close interaction ",
        "is possible.  Consider stacking the pillars and assessing the stability of the interburden.",
        "",
        "When the interburden thickness is less than 10 times the lower seam height, ",
        "the upper seam may be in the fracture zone of subsidence.  ",
        "Special precautions may be necessary.",
        "",
        "The KESP multiple seam data base contains few cases where the TULK ",
        "is greater than 75.  The KESP predictions may not be valid.",
        "",
        "",
        "[CALCULATED STRESSES]",
        "Single seam development stress....................2100 (psi)*",
        "Multiple seam stress..............................1650 (psi)*",
        "Development abutment stress.......................0 (psi)*",
        "Total vertical stress (Development)...............3750 (psi)",
        "* Adjusted by Pressure Arch Factor",
        "",
        "[SUGGESTED CRITICAL INTERBURDEN AND STRESS]",
        "  Critical Interburden for Development............209 (ft)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Development............155 (ft)",
        "",
        "",
        "",
        "",
    }));
    EXPECT_FALSE(b.cib.SecondCIBShown);
}

// Gate road, metric, overmining a gob-solid layout 60 m (196.85 ft) below, 300 m of cover. Fpa 0.8
// x 1800 psi: s = 1.44 ksi, TULK 55 (L = ln 35): CIB 86.21 ft and the exponential 37.87 ft, GREEN.
// 2.345 shows as 2.35 (a rounding to even first would give 2.34).
TEST(PimoPages, GafeMetricGreenWithoutWarnings) {
    PageBench b(1);
    b.GateRoad(300, 2, 0.8f, 2.345, 1500, 300);
    PageBench::Seam(b.project.work.WorkPIMO2, 0, 0, 60, 2, 0, 55);

    EXPECT_EQ(b.Gafe(), Page({
        "[PIMO Output]",
        "",
        "[MULTIPLE SEAM PILLAR STABILITY FACTORS]",
        "",
        "Development Stability Factor......................2.35",
        "",
        "[PREDICTED CONDITIONS]",
        "Development: GREEN:  A major interaction is unlikely.",
        "",
        "",
        "[WARNING MESSAGES]",
        "",
        "[CALCULATED STRESSES]",
        "Single seam development stress....................8.27 (MPa)*",
        "Multiple seam stress..............................1.65 (MPa)*",
        "Development abutment stress.......................0.00 (MPa)*",
        "Total vertical stress (Development)...............9.93 (MPa)",
        "* Adjusted by Pressure Arch Factor",
        "",
        "[SUGGESTED CRITICAL INTERBURDEN AND STRESS]",
        "  Critical Interburden for Development............26.3 (m)",
        "If a pattern of supplemental roof support is installed, then:",
        "  Critical Interburden for Development............11.5 (m)",
        "",
        "",
        "",
        "",
    }));
    EXPECT_FALSE(b.cib.SecondCIBShown);
}

TEST(PimoPages, PageIndexOutsideTheReportRaisesTheSubscriptError) {
    PageBench b;
    DevelopmentOnly(b);
    std::int16_t page = 7;
    try {
        b.pages.TORVA_MultiSeamReport(page, b.torva, b.stress, 0, b.cib);
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

TEST(PimoPages, ARoofRatingOfTwentyRaisesTheInvalidArgumentError) {
    PageBench b;
    DevelopmentOnly(b);
    b.project.work.WorkPIMO1.TULK = 20;
    try {
        b.Torva();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_EQ(b.project.OutBuf[1], "stale") << "no half-written page";
}

}  // namespace
