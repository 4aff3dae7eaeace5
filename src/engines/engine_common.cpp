/*
 * Holds the calculation steps the TORVA and GAFE engines share, written once as templates over the
 * input record and the row capacity of the model. The explicit instantiations at the end are the
 * only combinations built: a TORVA_Input with MaxRows rows and a GAFE_Input with GafeMaxPillars.
 * StageSharedInputs copies the working record into the system model and the pillar model.
 * ClearSolveResults wipes earlier results, and CalcPillarSystem fills geometry, strength and
 * capacity. CalcStageTotals then sums the stage loads, which the caller must have set for phase p
 * first.
 */
#include "engines/engine_common.h"

#include "engines/gafe_engine.h"
#include "engines/pillar_mechanics.h"

namespace kesp {

// Clamps entries - 1 to 1..maxRows; for example, 7 entries with maxRows 5 give 6, cut to 5, and 0
// entries give -1, raised to 1.
int StagedRowCount(std::int16_t numberEntries, int maxRows) {
    const int rows = numberEntries - 1;
    if (rows < 1) return 1;
    if (rows > maxRows) return maxRows;
    return rows;
}

template <typename Input, int Rows>
int StageSharedInputs(const Input& w, std::int16_t units, std::int16_t gradUnits, PillarSystemModel<Rows>& m,
                      PillarModel& pm) {
    m.StagedGradUnits = gradUnits;
    m.UnitWeightM = w.UnitWeight;
    m.S1 = InSituStrength(w.CoalStrength, units);

    pm.Height = w.EntryHeight;
    pm.Depth = w.DepthCover;
    m.EntryWidthM = w.EntryWidth;

    // Every row slot, whatever the number of entries.
    for (int i = 1; i <= Rows; ++i) {
        if (w.Advanced != 0) {
            pm.PillarXcutSpacing[i] = w.AdvXcutSpacing[i];
            pm.PillarXcutAngle[i] = w.AdvXcutAngles[i] * DegToRad;
        } else {
            pm.PillarXcutSpacing[i] = w.XcutSpacing;
            pm.PillarXcutAngle[i] = w.XcutAngle * DegToRad;
        }
        // The rib length is spacing minus entry width, with no correction for the angle; for
        // example, 80 and 20 give 60.
        pm.PillarRibLength[i] = pm.PillarXcutSpacing[i] - w.EntryWidth;
    }

    const int rows = StagedRowCount(w.NumberEntries, Rows);
    m.Breadth = w.BreadthAMZ;
    // Built from the clamped count, so it can differ from the record's NumberEntries when that
    // count is out of range.
    m.NumberEntriesM = static_cast<std::int16_t>(rows + 1);
    m.NumberRows = static_cast<std::int16_t>(rows);
    m.PanelWidth = 0;
    // Zeroed first, so the slots past the staged rows read 0 rather than a wider panel's values.
    m.RowEntryCenter = {};
    m.RowPillarWidth = {};
    m.RowLeftFlag = {};
    for (int r = 1; r <= rows; ++r) {
        m.RowEntryCenter[r] = w.EntryCenters[r];
        // The pillar width is the centre distance less one entry width; 60 and 20 give 40.
        m.RowPillarWidth[r] = w.EntryCenters[r] - w.EntryWidth;
        m.PanelWidth += w.EntryCenters[r];
    }

    // Slot 0 is left at 0; slots [1] and [2] are the two side gobs.
    pm.BarrierWidths = {0, w.SideGob1.BarrierWidth, w.SideGob2.BarrierWidth};
    m.SlabCutM = {0, w.SideGob1.SlabCut, w.SideGob2.SlabCut};
    m.SideRowWidth = {0, static_cast<double>(w.LeftPillars.WidthA), static_cast<double>(w.LeftPillars.WidthB)};

    for (int r = 1; r <= rows; ++r) m.RowLeftFlag[r] = w.LeftPillars.PillarLeft[r];
    // Slots 13 and 14 hold the flags of side rows A and B, apart from the per-row flags in
    // 1..rows.
    m.RowLeftFlag[13] = w.LeftPillars.RowA;
    m.RowLeftFlag[14] = w.LeftPillars.RowB;

    m.FpaM = w.ArchFactor;
    // Slot 0 is 0, then the active gob and the two side gobs in that order.
    m.AbutmentAngleRad = {0, AbutmentAngleToRad(w.ActiveGob.AbutmentAngle),
                          AbutmentAngleToRad(w.SideGob1.AbutmentAngle), AbutmentAngleToRad(w.SideGob2.AbutmentAngle)};
    return rows;
}

template <typename Input>
std::string EntryGeometryError(const Input& w, bool advanced) {
    const int n = w.NumberEntries;
    // A row's pillar must come out wider than nothing: centres wider than the entry.
    for (int i = 1; i <= n - 1; ++i)
        if (!(w.EntryCenters[i] > 0) || !(w.EntryCenters[i] > w.EntryWidth))
            return "Invalid center-to-center distance #" + std::to_string(i);
    if (advanced) {
        for (int i = 1; i <= n - 1; ++i) {
            const double angle = w.AdvXcutAngles[i];
            const bool angleValid = angle > 0 && angle <= 90;
            // The length test runs only for an angle the next loop accepts, so a bad angle is
            // reported as an angle error and not as a spacing error.
            if (!(w.AdvXcutSpacing[i] > 0) ||
                (angleValid && !(PillarLengthFor(w.AdvXcutSpacing[i], w.EntryWidth, angle) > 0)))
                return "Invalid Spacing distance #" + std::to_string(i);
        }
        for (int i = 1; i <= n - 1; ++i)
            if (!(w.AdvXcutAngles[i] > 0) || w.AdvXcutAngles[i] > 90) return "Invalid Angle #" + std::to_string(i);
    }
    return {};
}

template <int Rows>
void ClearSolveResults(PillarSystemModel<Rows>& m, PillarModel& pm) {
    m.PhaseCapacity = {};
    m.SystemArea = m.SystemPillarArea = m.RetreatPillarArea = 0;
    m.PillarLengthA = {};
    m.PillarWidthA = {};
    m.PillarArea = {};
    m.SystemCapacity = 0;
    m.PillarMinDim = {};
    m.PillarMaxDim = {};
    m.BarrierStrength = {};
    m.BarrierCapacity = {};
    m.AMZGobWidth = m.RemnantLength = 0;
    m.SideRowCapacity = {};
    m.SideRowStrength = {};
    m.SideRowLoad = {};
    m.SideRowExcess = {};
    m.SideRFactor = {};
    m.RemnantCapacity = {};
    m.RemnantOwnCapacity = {};
    m.TributaryLoad = m.AbutmentExtent = m.FrontRFactor = 0;
    m.FrontTan = {};
    m.UnitAbutmentLoad = {};
    for (PhaseSideTable* t : {&m.BarrierTribLoad, &m.LFBar, &m.BarrierSideLoad, &m.FrontCornerLoad, &m.BarrierArchLoad,
                              &m.SlabCutLoad, &m.RemnantLoad, &m.BarrierTotalLoad})
        t->Clear();
    for (PhaseStageTable* t : {&m.StageLoad, &m.LTransBar, &m.LTransRem, &m.TotalLoad}) t->Clear();
    m.RemnantBarrierWidth = {};
    m.RemnantStrength = {};
    m.RemnantSF = {};
    m.ExtractionRatio = {};
    m.RetreatWidth = m.RetreatCapacity = m.RetreatArea = m.RetreatTributaryLoad = 0;

    // The pillar model's staged inputs (height, depth, crosscuts) stay; only its strength,
    // capacity and barrier factors go.
    pm.PillarUnitStrength = {};
    pm.PillarLBC = {};
    pm.BarrierSF.Clear();
}

template <int Rows>
Arr1<double, Rows> CalcPillarSystem(PillarSystemModel<Rows>& m, PillarModel& pm) {
    const int rows = m.NumberRows;
    const double B = m.Breadth, W = m.PanelWidth, h = pm.Height, We = m.EntryWidthM;

    // System area and pillar geometry.
    m.SystemArea = B * W;
    m.SystemPillarArea = 0;
    for (int r = 1; r <= rows; ++r) {
        const AngledPillar a =
            AngledPillarGeometry(pm.PillarXcutSpacing[r], m.RowEntryCenter[r], We, pm.PillarXcutAngle[r]);
        m.PillarLengthA[r] = a.LengthA;
        m.PillarWidthA[r] = a.WidthA;
        m.PillarArea[r] = a.Area;
        // The pillars a row has along the breadth are B / spacing; for example, 500 / 100 = 5
        // pillars of 3000 add 15000.
        m.SystemPillarArea += B * m.PillarArea[r] / pm.PillarXcutSpacing[r];
    }
    // The ratio is 0 for a zero system area; for example, an area of 50000 with 15000 of pillar
    // gives 0.7.
    m.ExtractionRatio[1] = m.SystemArea != 0 ? (m.SystemArea - m.SystemPillarArea) / m.SystemArea : 0;

    // Strength and capacity of every row.
    Arr1<double, Rows> rowCapacity{};
    m.SystemCapacity = 0;
    for (int r = 1; r <= rows; ++r) {
        // The geometry is rebuilt from the values just stored rather than recomputed.
        const AngledPillar a{m.PillarLengthA[r], m.PillarWidthA[r], m.PillarArea[r]};
        const StrengthDims d = StrengthDimensions(m.RowPillarWidth[r], a, pm.PillarXcutAngle[r]);
        m.PillarMinDim[r] = d.Min;
        m.PillarMaxDim[r] = d.Max;
        pm.PillarUnitStrength[r] = PillarStrength(m.S1, h, d.Min, d.Max);
        pm.PillarLBC[r] = pm.PillarUnitStrength[r] * m.PillarArea[r];
        rowCapacity[r] = B / pm.PillarXcutSpacing[r] * pm.PillarLBC[r];
        m.SystemCapacity += rowCapacity[r];
    }
    return rowCapacity;
}

template <int Rows>
void CalcStageTotals(PillarSystemModel<Rows>& m, int p, int lc, double firstStageLoad) {
    const double fpa = m.FpaM;
    // Only stages 1..lc are written. Stages 1 and 2 scale by the arch factor, so fpa 0.8 and a
    // first load of 1000 give 800. Stages 3 and 4 add the barrier transfer unscaled.
    m.TotalLoad(p, 1) = fpa * firstStageLoad;
    if (lc >= 2) m.TotalLoad(p, 2) = fpa * m.StageLoad(p, 2) + m.TotalLoad(p, 1);
    if (lc >= 3)
        m.TotalLoad(p, 3) = (m.LTransRem(p, 3) + m.StageLoad(p, 3)) * fpa + m.TotalLoad(p, 2) + m.LTransBar(p, 3);
    if (lc >= 4)
        m.TotalLoad(p, 4) = (m.LTransRem(p, 4) + m.StageLoad(p, 4)) * fpa + m.TotalLoad(p, 3) + m.LTransBar(p, 4);
}

// These are the only instantiations; any other record or row capacity will not link.
template int StageSharedInputs(const TORVA_Input&, std::int16_t, std::int16_t, PillarSystemModel<MaxRows>&,
                               PillarModel&);
template int StageSharedInputs(const GAFE_Input&, std::int16_t, std::int16_t, PillarSystemModel<GafeMaxPillars>&,
                               PillarModel&);
template std::string EntryGeometryError(const TORVA_Input&, bool);
template std::string EntryGeometryError(const GAFE_Input&, bool);
template void ClearSolveResults(PillarSystemModel<MaxRows>&, PillarModel&);
template void ClearSolveResults(PillarSystemModel<GafeMaxPillars>&, PillarModel&);
template Arr1<double, MaxRows> CalcPillarSystem(PillarSystemModel<MaxRows>&, PillarModel&);
template Arr1<double, GafeMaxPillars> CalcPillarSystem(PillarSystemModel<GafeMaxPillars>&, PillarModel&);
template void CalcStageTotals(PillarSystemModel<MaxRows>&, int, int, double);
template void CalcStageTotals(PillarSystemModel<GafeMaxPillars>&, int, int, double);

}  // namespace kesp
