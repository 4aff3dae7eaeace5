/*
 * Picks the display unit labels from the project's units and the load and stress settings, and
 * runs the shared display step on the TORVA engine's model and pillar block with the load setting
 * copied at staging.
 */
#include "engines/result_units.h"

#include "core/settings.h"
#include "engines/torva_engine.h"

namespace kesp {

namespace {
// Rows of UnitLabels used for results.
constexpr int RowPsi = 1;
constexpr int RowStress = 4;  // psf / kPa
constexpr int RowLoad = 5;    // lbs / kN
constexpr int RowTons = 6;
}  // namespace

ResultUnitChoice ChooseResultUnits(std::int16_t units, std::int16_t stagedGradUnits, std::int16_t outputStrUnits) {
    ResultUnitChoice c;
    const auto& labels = UnitLabels();
    // A metric project always gets kN and kPa and no rescaling; the tons and psi choices only
    // apply to English projects.
    if (units == 1) {
        c.LoadUnitLabel = labels[1][RowLoad];
        c.StressUnitLabel = labels[1][RowStress];
        return c;
    }
    c.LoadsInTons = stagedGradUnits == 1;
    c.LoadUnitLabel = labels[0][c.LoadsInTons ? RowTons : RowLoad];
    c.StressInPsi = outputStrUnits == 0;
    c.StressUnitLabel = labels[0][c.StressInPsi ? RowPsi : RowStress];
    return c;
}

void TORVA_SetResultUnits(TORVA_Engine& engine, std::int16_t units, const Settings& settings) {
    SetResultUnitsOf(engine.Model, engine.Pillar, units, engine.Model.StagedGradUnits, settings.options.OutputStrUnits);
}

}  // namespace kesp
