#include "core/unitconvert.h"

#include "core/input_fields.h"
#include "core/numtext.h"
#include "core/pathutil.h"
#include "core/records.h"

namespace kesp {

namespace {

// File conversion rounds each converted value: lengths and stresses to two decimals, a unit
// weight to three in metric units and two in English ones.
template <class Rec, std::size_t N>
void ConvertRecord(const std::array<RecordField<Rec>, N>& table, Rec& r, bool toMetric) {
    ScaleRecordUnits(table, r, !toMetric, [toMetric](UnitKind k, double v) {
        return RoundHalfEven(v, k == UnitKind::UnitWeight && toMetric ? 3 : 2);
    });
}

}  // namespace

bool ConvertProjectUnits(Project& p, std::int16_t targetUnits) {
    if ((targetUnits != 0 && targetUnits != 1) || targetUnits == p.Units) return false;
    const bool toMetric = targetUnits == 1;
    ConvertRecord(TorvaRecordFields, p.proj.ProjTORVA, toMetric);
    ConvertRecord(GafeRecordFields, p.proj.ProjGAFE, toMetric);
    ConvertRecord(PimoRecordFields, p.proj.ProjPIMO1, toMetric);
    ConvertRecord(PimoRecordFields, p.proj.ProjPIMO2, toMetric);

    const std::string name = GetFileName(p.FileName, false);
    const std::string folder = p.FileName.substr(0, p.FileName.size() - name.size());
    p.FileName = folder + (targetUnits == 1 ? "Metric_" : "English_") + name;
    p.Units = targetUnits;
    p.Saved = FlagClear;
    return true;
}

}  // namespace kesp
