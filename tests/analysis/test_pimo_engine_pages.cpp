// The multiple-seam page over a real multiple-seam solve of the room-and-pillar engine, in an
// English project and in the same project entered in metric units (converted to English for the
// solve and back before the page, as a run does).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/pimo_pages.h"
#include "engines/convert.h"
#include "engines/torva_fixture.h"

using namespace kesp;
using namespace kesp::test;

namespace {

// Feet per metre. It is used to enter the metric project by dividing the English values.
constexpr double FtPerMetre = 3.280839895013123;
constexpr float AddedStress = 350;  // psi the previous seam adds

// Holds what one solve and report gives: page 1's text, the critical interburdens, the two
// multiple-seam factors and the engine's multiple-seam stresses.
struct Solved {
    std::string page;
    PIMO_CriticalInterburden cib;
    Arr1<double, 2> factors{};
    MultiSeamStress stress;
};

// For units 1, the English record is first divided into metric lengths, MPa and unit weight, then
// converted back to English with Units 1, and the solve runs with Units 0. After the solve, the
// work is converted to metric again before the page is written from page 1.
Solved SolveAndWrite(std::int16_t units) {
    Harness h(MultiSeamRetreatRecord());
    h.project.work.WorkPIMO1 = GobSolidSeam();
    if (units == 1) {
        // The project as a metric user enters it, then the run's switch to English.
        TORVA_Input& w = h.Work();
        for (double* v : {&w.EntryHeight, &w.DepthCover, &w.EntryWidth, &w.XcutSpacing, &w.BreadthAMZ,
                          &w.ActiveGob.Extent, &w.SideGob1.Extent, &w.SideGob1.BarrierWidth})
            *v /= FtPerMetre;
        for (int i = 1; i <= 10; ++i) {
            w.EntryCenters[i] /= FtPerMetre;
            w.AdvXcutSpacing[i] /= FtPerMetre;
        }
        w.CoalStrength /= PsiPerMPa;
        w.UnitWeight /= PcfPerKNm3;
        PIMO_Input& p = h.project.work.WorkPIMO1;
        p.Interburden = static_cast<float>(p.Interburden / FtPerMetre);
        p.SeamThickness = static_cast<float>(p.SeamThickness / FtPerMetre);
        p.GobWidth = static_cast<float>(p.GobWidth / FtPerMetre);
        h.project.Units = 1;
        TORVA_ConvertToEnglish(h.project.work);
        h.project.Units = 0;
    }
    EXPECT_TRUE(h.SolveMultiple(AddedStress));
    if (units == 1) {
        h.project.Units = 1;
        TORVA_ConvertToMetric(h.project.work, h.E());
    }
    PIMO_Pages pages(h.project, h.settings, h.history);
    PIMO_StressResults stress;
    stress.avgMultiSeamStress = AddedStress;
    Solved s;
    std::int16_t page = 1;
    pages.TORVA_MultiSeamReport(page, h.E(), stress, units, s.cib);
    s.page = h.project.OutBuf[1];
    s.factors = h.E().TORVA_MultiSeamSF;
    s.stress = h.E().MultiSeam;
    return s;
}

TEST(PimoEnginePages, RetreatSolveFillsEveryRetreatPartOfThePage) {
    const Solved s = SolveAndWrite(0);
    // The expected development critical interburden is recomputed from the solve's own development
    // stress. The stress is scaled by 0.85 and divided by 1000, and log 30 is passed as L.
    const float sDev = static_cast<float>(0.85f * static_cast<double>(s.stress.TotalStressDev) / 1000);
    const float L = static_cast<float>(std::log(30.0));
    EXPECT_EQ(s.cib.DevCIB[0], PIMO_EstimateCIB(sDev, 0, RoofSupport::Without, 0, L, 100).Chosen);
    EXPECT_GT(s.stress.TotalStressRetreat, s.stress.TotalStressDev);
    EXPECT_GT(s.cib.SecondCIB[0], s.cib.DevCIB[0]) << "the retreat stress is the larger";
    EXPECT_TRUE(s.cib.SecondCIBShown);
    for (const char* part : {"Retreat......", "Total vertical stress (Retreat)", "Critical Interburden for Retreat",
                             "Multiple seam stress..............................298 (psi)*"})
        EXPECT_NE(s.page.find(part), std::string::npos) << part;
}

TEST(PimoEnginePages, AMetricProjectIsJudgedAsTheSameEnglishOne) {
    const Solved english = SolveAndWrite(0);
    const Solved metric = SolveAndWrite(1);
    // The metric factors must match within a relative 1e-5, and the critical interburdens within
    // 0.01.
    for (int i = 1; i <= 2; ++i) EXPECT_NEAR(metric.factors[i], english.factors[i], 1e-5 * english.factors[i]);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(metric.cib.DevCIB[k], english.cib.DevCIB[k], 0.01) << k;
        EXPECT_NEAR(metric.cib.SecondCIB[k], english.cib.SecondCIB[k], 0.01) << k;
    }
    // The same sections; only the units of stresses and interburdens differ.
    const auto section = [](const std::string& page, const char* from, const char* to) {
        const std::size_t a = page.find(from);
        return page.substr(a, page.find(to) - a);
    };
    EXPECT_EQ(section(metric.page, "[KESP Output]", "[CALCULATED STRESSES]"),
              section(english.page, "[KESP Output]", "[CALCULATED STRESSES]"));
    EXPECT_NE(metric.page.find("(MPa)*"), std::string::npos);
    EXPECT_NE(metric.page.find(" (m)\r\n"), std::string::npos);
}

}  // namespace
