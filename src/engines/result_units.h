// Display units of the engines' results. The engines compute loads in lbf and stresses in psf
// (English) or kN and kPa (metric); the report may show English loads in tons and stresses in psi.
// The stability page calls the engine's SetResultUnits once, at its end: it picks the unit labels
// the later pages print and, in an English project, rescales the results in place. Every page,
// plan label and graph that reads the results afterwards sees display values. Calling it twice for
// one solve would rescale twice.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/records.h"

namespace kesp {

struct Settings;
class TORVA_Engine;

constexpr double LbfPerTon = 2000.0;
constexpr double PsiPerPsf = 0.006944444444444444;  // 1/144

// What the display step does for one project and its settings.
struct ResultUnitChoice {
    std::string LoadUnitLabel;    // " (tons)", " (lbs)" or " (kN)"
    std::string StressUnitLabel;  // " (psi)", " (psf)" or " (kPa)"
    bool LoadsInTons = false;     // divide loads by 2000
    bool StressInPsi = false;     // multiply stresses by 1/144
};

// units: 0 English, 1 metric. stagedGradUnits: the load setting the engine copied at staging
// (1 = tons). outputStrUnits: the stress setting (0 = psi, otherwise psf).
ResultUnitChoice ChooseResultUnits(std::int16_t units, std::int16_t stagedGradUnits, std::int16_t outputStrUnits);

// Rescales the results of one engine model in place. The model types of both engines carry the
// same field names; `rows` is the engine's own row count.
template <typename Model, typename Pillar>
void RescaleResultsForDisplay(Model& m, Pillar& pm, int rows, const ResultUnitChoice& c) {
    const int lastRow = static_cast<int>(pm.PillarLBC.size()) - 1;
    if (rows > lastRow) rows = lastRow;
    if (c.LoadsInTons) {
        const auto tons = [](double& v) { v /= LbfPerTon; };
        tons(m.TributaryLoad);
        tons(m.RetreatTributaryLoad);
        tons(m.SystemCapacity);
        tons(m.RetreatCapacity);
        for (int g = 1; g <= 3; ++g) tons(m.UnitAbutmentLoad[g]);
        for (auto* t : {&m.LTransBar, &m.LTransRem, &m.StageLoad, &m.TotalLoad})
            for (double& v : t->v) tons(v);
        for (auto* t : {&m.SlabCutLoad, &m.BarrierArchLoad, &m.BarrierTribLoad, &m.LFBar, &m.BarrierSideLoad,
                        &m.BarrierTotalLoad, &m.FrontCornerLoad, &m.RemnantLoad})
            for (double& v : t->v) tons(v);
        for (int j = 1; j <= 2; ++j) {
            tons(m.BarrierCapacity[j]);
            tons(m.SideRowCapacity[j]);
            tons(m.SideRowLoad[j]);
            tons(m.SideRowExcess[j]);
            tons(m.RemnantCapacity[j]);
        }
        for (int r = 1; r <= rows; ++r) tons(pm.PillarLBC[r]);
    }
    if (c.StressInPsi) {
        for (int r = 1; r <= rows; ++r) pm.PillarUnitStrength[r] *= PsiPerPsf;
        for (int j = 1; j <= 2; ++j) {
            m.BarrierStrength[j] *= PsiPerPsf;
            m.SideRowStrength[j] *= PsiPerPsf;
        }
    }
}

// The display step of one engine model over its own row count: picks the unit labels, sets the
// model's LoadUnitLabel and StressUnitLabel and rescales the results. Returns what it chose.
template <typename Model, typename Pillar>
ResultUnitChoice SetResultUnitsOf(Model& m, Pillar& pm, std::int16_t units, std::int16_t stagedGradUnits,
                                  std::int16_t outputStrUnits) {
    const ResultUnitChoice c = ChooseResultUnits(units, stagedGradUnits, outputStrUnits);
    m.LoadUnitLabel = c.LoadUnitLabel;
    m.StressUnitLabel = c.StressUnitLabel;
    RescaleResultsForDisplay(m, pm, m.NumberRows, c);
    return c;
}

// The TORVA display step: sets the model's LoadUnitLabel and StressUnitLabel and, in an English
// project, rescales the results. Run exactly once per solve, after the stability factors have
// been taken and before any later report page is written.
void TORVA_SetResultUnits(TORVA_Engine& engine, std::int16_t units, const Settings& settings);

// The GAFE twin: the same rule on the GAFE model's fields of the same roles over its own row
// count; in tons mode the design loadings of the five loading cases (1..5) are divided as well.
// stagedGradUnits is the GAFE engine's copy of the load setting taken at its staging.
template <typename GafeModel, typename Pillar>
void GAFE_SetResultUnits(GafeModel& m, Pillar& pm, std::int16_t units, std::int16_t stagedGradUnits,
                         std::int16_t outputStrUnits) {
    const ResultUnitChoice c = SetResultUnitsOf(m, pm, units, stagedGradUnits, outputStrUnits);
    if (c.LoadsInTons)
        for (int k = 1; k <= 5; ++k) m.GAFE_DesignLoadings[k] /= LbfPerTon;
}

}  // namespace kesp
