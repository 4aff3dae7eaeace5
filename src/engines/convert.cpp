#include "engines/convert.h"

#include <algorithm>

#include "core/input_fields.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"

namespace kesp {

namespace {

// An engine's working record and its multiple-seam record, to English units (times the
// factor) or back to metric (divided by it, so that a round trip returns the value up to rounding).
template <class Rec, std::size_t N>
void ConvertRecords(const std::array<RecordField<Rec>, N>& table, Rec& r, PIMO_Input& pimo, bool toEnglish) {
    const auto exact = [](UnitKind, double v) { return v; };
    ScaleRecordUnits(table, r, toEnglish, exact);
    ScaleRecordUnits(PimoRecordFields, pimo, toEnglish, exact);
}

template <std::size_t N>
void LengthsToMetric(std::array<double, N>& a) {
    for (double& v : a) v /= FtPerM;
}

// The results of one solve, and the staged inputs they were computed from, from English to
// metric units. Both engines' models carry the same field names.
template <typename Model>
void ModelToMetric(Model& m, PillarModel& pm) {
    const double area = FtPerM * FtPerM;
    const auto force = [](double& v) { v *= KNPerLbf; };
    const auto perLength = [](double& v) { v *= KNPerLbf * FtPerM; };
    const auto stress = [](double& v) { v = v * (1.0 / 144) / PsiPerMPa * 1000; };  // psf to kPa

    // Lengths.
    pm.Height /= FtPerM;
    pm.Depth /= FtPerM;
    LengthsToMetric(pm.PillarXcutSpacing);
    LengthsToMetric(pm.PillarRibLength);
    LengthsToMetric(pm.SideRibLength);
    LengthsToMetric(pm.SideXcutSpacing);
    LengthsToMetric(pm.BarrierWidths);
    m.EntryWidthM /= FtPerM;
    m.Breadth /= FtPerM;
    m.PanelWidth /= FtPerM;
    LengthsToMetric(m.RowEntryCenter);
    LengthsToMetric(m.RowPillarWidth);
    LengthsToMetric(m.GobExtent);
    LengthsToMetric(m.SlabCutM);
    LengthsToMetric(m.PillarLengthA);
    LengthsToMetric(m.PillarWidthA);
    LengthsToMetric(m.PillarMinDim);
    LengthsToMetric(m.PillarMaxDim);
    LengthsToMetric(m.SideRowWidth);
    LengthsToMetric(m.RemnantBarrierWidth);
    m.AMZGobWidth /= FtPerM;
    m.RemnantLength /= FtPerM;
    m.AbutmentExtent /= FtPerM;
    m.FrontTan[2] /= FtPerM;  // H x tan b; [1] is the tangent itself
    m.RetreatWidth /= FtPerM;

    // Areas.
    m.SystemArea /= area;
    m.SystemPillarArea /= area;
    m.RetreatPillarArea /= area;
    m.RetreatArea /= area;
    for (double& v : m.PillarArea) v /= area;

    // Strengths and the unit weight.
    stress(m.S1);
    for (double& v : pm.PillarUnitStrength) stress(v);
    for (double& v : m.BarrierStrength) stress(v);
    for (double& v : m.SideRowStrength) stress(v);
    for (double& v : m.RemnantStrength) stress(v);
    m.UnitWeightM /= PcfPerKNm3;

    // Forces.
    force(m.TributaryLoad);
    force(m.RetreatTributaryLoad);
    force(m.SystemCapacity);
    force(m.RetreatCapacity);
    for (double& v : m.PhaseCapacity) force(v);
    for (auto* t : {&m.LTransBar, &m.LTransRem, &m.StageLoad, &m.TotalLoad})
        for (double& v : t->v) force(v);
    for (auto* t : {&m.SlabCutLoad, &m.BarrierArchLoad, &m.BarrierTribLoad, &m.LFBar, &m.BarrierSideLoad,
                    &m.BarrierTotalLoad, &m.FrontCornerLoad, &m.RemnantLoad})
        for (double& v : t->v) force(v);
    for (auto* a : {&m.BarrierCapacity, &m.SideRowCapacity, &m.SideRowLoad, &m.SideRowExcess, &m.RemnantCapacity,
                    &m.RemnantOwnCapacity})
        for (double& v : *a) force(v);
    for (double& v : pm.PillarLBC) force(v);

    // Loads per unit length.
    for (double& v : m.UnitAbutmentLoad) perLength(v);
}

}  // namespace

void TORVA_ConvertToEnglish(WorkingCopy& work) {
    ConvertRecords(TorvaRecordFields, work.WorkTORVA, work.WorkPIMO1, true);
}

void TORVA_ConvertToMetric(WorkingCopy& work, TORVA_Engine& engine) {
    ConvertRecords(TorvaRecordFields, work.WorkTORVA, work.WorkPIMO1, false);
    ModelToMetric(engine.Model, engine.Pillar);
}

void GAFE_ConvertToEnglish(WorkingCopy& work) { ConvertRecords(GafeRecordFields, work.WorkGAFE, work.WorkPIMO2, true); }

void GAFE_ConvertToMetric(WorkingCopy& work, GAFE_Engine& engine) {
    ConvertRecords(GafeRecordFields, work.WorkGAFE, work.WorkPIMO2, false);
    ModelToMetric(engine.Model, engine.Pillar);
    for (double& v : engine.Model.GAFE_DesignLoadings) v *= KNPerLbf * FtPerM;
}

}  // namespace kesp
