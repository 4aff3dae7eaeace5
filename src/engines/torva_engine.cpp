/*
 * Runs the TORVA pillar-system solve. TORVA_SetInputs stages the working TORVA record into Model
 * and Pillar and then validates it; a single-seam solve clears old results and computes the
 * development phase and then the retreat phase with the panel's arch factor. A multiple-seam solve
 * runs both phases twice, first with an arch factor of 1 and MultiSeamFirstPass at -1, then with
 * the panel's factor. Each phase builds row capacities, the retreat subsystem, side rows and
 * barriers, the staged loads of the front abutment, side gobs, slab cuts and remnants, and the
 * cumulative totals that give the phase stability factor. PreparePhase must run before each
 * TORVA_CalcPhase: it sets MiningPhase, the active gob extent and the slab cuts the phase reads.
 */
#include "engines/torva_engine.h"

#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/numtext.h"
#include "core/settings.h"
#include "engines/engine_common.h"
#include "engines/loaded_inputs.h"
#include "engines/pillar_mechanics.h"

namespace kesp {

TORVA_Engine::TORVA_Engine(const Project& project, const Settings& settings, Messages& messages, ProgressSink* progress)
    : project_(project), settings_(settings), messages_(messages), progress_(progress) {}

bool TORVA_Engine::TORVA_SetInputs() {
    // Staging overwrites the inputs only; the results of the last solve stay until the next
    // solve clears them.
    const TORVA_Input& w = project_.work.WorkTORVA;
    auto& m = Model;
    auto& pm = Pillar;

    const int rows = StageSharedInputs(w, project_.Units, settings_.options.OutputStrGradUnits, m, pm);
    // The per-side arrays are 1-based: element 0 is unused, [1] takes the last row's values and
    // [2] row 1's.
    pm.SideRibLength = {0, pm.PillarRibLength[rows], pm.PillarRibLength[1]};
    pm.SideXcutSpacing = {0, pm.PillarXcutSpacing[rows], pm.PillarXcutSpacing[1]};
    // GobExtent is [1] active gob, [2] first side gob, [3] second side gob.
    m.GobExtent = {0, w.ActiveGob.Extent, w.SideGob1.Extent, w.SideGob2.Extent};

    // What does not load the system is staged as absent: the checks skip it and the dialog hides
    // it, so no value left in a hidden box can reach a result.
    const TorvaLoadSwitches loads = TorvaLoadSwitchesOf(w);
    m.SlabCutM = StagedSlabCuts();
    if (!TorvaLoads(InputGroup::RowA, loads)) {
        m.RowLeftFlag[13] = 0;
        m.SideRowWidth[1] = 0;
    }
    if (!TorvaLoads(InputGroup::RowB, loads)) {
        m.RowLeftFlag[14] = 0;
        m.SideRowWidth[2] = 0;
    }
    if (!TorvaLoads(InputGroup::PillarsLeft, loads))
        for (int r = 1; r <= rows; ++r) m.RowLeftFlag[r] = 0;

    // LeadingLeftRows counts the unbroken run of left rows from row 1; TrailingLeftStart is the
    // first row of the unbroken run ending at the last row, or rows + 1 when the last row is
    // extracted. Example: 5 rows flagged 1,1,0,0,1 give LeadingLeftRows 2 and TrailingLeftStart 5,
    // so rows 3..4 form the retreat subsystem in TORVA_CalcPhase.
    m.LeadingLeftRows = 0;
    while (m.LeadingLeftRows < rows && m.RowLeftFlag[m.LeadingLeftRows + 1] == 1.0) ++m.LeadingLeftRows;
    m.TrailingLeftStart = static_cast<std::int16_t>(rows + 1);
    while (m.TrailingLeftStart > 1 && m.RowLeftFlag[m.TrailingLeftStart - 1] == 1.0) --m.TrailingLeftStart;

    // LoadingCondition 0..3 maps to LoadingCode 1..4; the clamp keeps the code a valid stage index
    // even for a condition that TORVA_CheckInputs, run next, rejects.
    int lc = w.LoadingCondition + 1;
    if (lc < 1) lc = 1;
    if (lc > 4) lc = 4;
    m.LoadingCode = static_cast<std::int16_t>(lc);

    // The staged values stay in the model even when the check fails; only the return value reports
    // it.
    return TORVA_CheckInputs();
}

bool TORVA_Engine::TORVA_CheckInputs() {
    const TORVA_Input& w = project_.work.WorkTORVA;
    const int lc = w.LoadingCondition;
    const int n = w.NumberEntries;
    const TorvaLoadSwitches switches = TorvaLoadSwitchesOf(w);
    auto loads = [&](InputGroup g) { return TorvaLoads(g, switches); };

    // Each failure shows one message box and ends the check, so only the first failing input is
    // reported.
    auto fail = [this](const std::string& prompt) {
        messages_.ShowMessage(prompt, mb::OKOnly, std::string());
        return false;
    };

    // The arrays hold 2..11 entries and four loading conditions; anything else cannot be staged.
    if (n < 2 || n > MaxRows + 1) return fail("Invalid number of entries");
    if (lc < 0 || lc > 3) return fail("Invalid loading condition");

    // Only what loads the system is checked (engines/loaded_inputs.h); the dialog skips the same.
    if (!(w.EntryHeight > 0)) return fail("Invalid entry height");
    if (!(w.DepthCover > 0)) return fail("Invalid depth of cover");
    if (loads(InputGroup::UniformCrosscuts) && !(w.XcutAngle >= 30 && w.XcutAngle <= 90))
        return fail("Crosscut Angle(s) should be between 30 and 90 degrees");
    if (!(w.EntryWidth > 0)) return fail("Invalid entry width");
    if (loads(InputGroup::UniformCrosscuts) && !CrosscutsLeavePillar(w.XcutSpacing, w.EntryWidth, w.XcutAngle))
        return fail("Invalid crosscut spacing");
    if (!(w.CoalStrength > 0)) return fail("Invalid coal strength");
    if (!(w.BreadthAMZ > 0)) return fail("Invalid breadth of the pillar system");
    if (!(w.UnitWeight > 0)) return fail("Invalid unit weight");
    // The arch factor must lie in (0, 1]; 0 itself is rejected.
    if (!(w.ArchFactor > 0) || w.ArchFactor > 1) return fail("Invalid Arch Factor (0-1)");
    const TORVA_LeftPillars& left = w.LeftPillars;
    if (loads(InputGroup::RowA) && left.RowA == 1 && !(left.WidthA > 0)) return fail("Invalid Pillar Width for Row A");
    if (loads(InputGroup::RowB) && left.RowB == 1 && !(left.WidthB > 0)) return fail("Invalid Pillar Width for Row B");
    // A slab cut from the first side barrier is refused when row 1 is left, and from the second
    // when the last row (n - 1) is left.
    const bool leftAtFirst = loads(InputGroup::PillarsLeft) && left.PillarLeft[1] == 1;
    const bool leftAtSecond = loads(InputGroup::PillarsLeft) && left.PillarLeft[static_cast<std::size_t>(n - 1)] == 1;
    if (loads(InputGroup::FirstSlabCut) && leftAtFirst && w.SideGob1.SlabCut > 0)
        return fail("Cannot take slab cut from first side barrier when pillars are left");
    if (loads(InputGroup::SecondSlabCut) && leftAtSecond && w.SideGob2.SlabCut > 0)
        return fail("Cannot take slab cut from second side barrier when pillars are left");
    if (loads(InputGroup::ActiveGob)) {
        if (!(w.ActiveGob.Extent >= 0)) return fail("Invalid extent of active gob");
        if (!LoadedAbutmentAngleValid(w.ActiveGob.AbutmentAngle)) return fail("Invalid abutment angle of active gob");
    }
    if (loads(InputGroup::FirstGob)) {
        if (!(w.SideGob1.Extent >= 0)) return fail("Invalid extent of first gob");
        if (!LoadedAbutmentAngleValid(w.SideGob1.AbutmentAngle)) return fail("Invalid abutment angle of first gob");
        if (!(w.SideGob1.BarrierWidth >= 0)) return fail("Invalid extent of barrier of first gob");
    }
    // A slab cut lies between 0 and its barrier width, so the remnant width wb - s computed in
    // CalcRemnantsAndBarriers is never negative.
    if (loads(InputGroup::FirstSlabCut) && !(w.SideGob1.SlabCut >= 0 && w.SideGob1.SlabCut <= w.SideGob1.BarrierWidth))
        return fail("Invalid extent of slab cut in barrier of first gob");
    if (loads(InputGroup::SecondGob)) {
        if (!(w.SideGob2.Extent >= 0)) return fail("Invalid extent of second gob");
        if (!LoadedAbutmentAngleValid(w.SideGob2.AbutmentAngle)) return fail("Invalid abutment angle of second gob");
        if (!(w.SideGob2.BarrierWidth >= 0)) return fail("Invalid extent of barrier of second gob");
    }
    if (loads(InputGroup::SecondSlabCut) && !(w.SideGob2.SlabCut >= 0 && w.SideGob2.SlabCut <= w.SideGob2.BarrierWidth))
        return fail("Invalid extent of slab cut in barrier of second gob");

    // An empty string means the entry geometry passed; any other text becomes the prompt.
    if (const std::string e = EntryGeometryError(w, loads(InputGroup::RowCrosscuts)); !e.empty()) return fail(e);
    // With every pillar left in place the retreat phase would extract nothing and report a factor of 0.
    if (loads(InputGroup::PillarsLeft) && AllPillarsLeft(left.PillarLeft, n - 1))
        return fail("No pillars are extracted on retreat");
    return true;
}

// The auto-arch switch, manual factor and depth come from the working record, but the entry count
// and centres from the staged model, so TORVA_SetInputs must have run first.
float TORVA_Engine::TORVA_GetArchFactor() const {
    const TORVA_Input& w = project_.work.WorkTORVA;
    return ArchFactorFromGeometry(w.AutoArch, w.ArchFactor, w.DepthCover, Model.NumberEntriesM,
                                  Model.RowEntryCenter.data(), project_.Units);
}

void TORVA_Engine::ClearRunResults() {
    ClearSolveResults(Model, Pillar);

    TORVA_StabilityFactors = {};
    TORVA_MultiSeamSF = {};
    MultiSeam = MultiSeamStress{};
    EquivLength = 0;
}

// In development there is no active gob and no slab cut, so the front abutment is computed with a
// gob extent of 0; retreat restores the active gob and the staged slab cuts.
void TORVA_Engine::PreparePhase(std::int16_t phase) {
    const TORVA_Input& w = project_.work.WorkTORVA;
    MiningPhase = phase;
    if (phase == PhaseDevelopment) {
        Model.GobExtent[1] = 0;
        Model.SlabCutM = {0, 0, 0};
    } else {
        Model.GobExtent[1] = w.ActiveGob.Extent;
        Model.SlabCutM = StagedSlabCuts();
    }
}

Arr1<double, 2> TORVA_Engine::StagedSlabCuts() const {
    const TORVA_Input& w = project_.work.WorkTORVA;
    const TorvaLoadSwitches loads = TorvaLoadSwitchesOf(w);
    return {0, TorvaLoads(InputGroup::FirstSlabCut, loads) ? w.SideGob1.SlabCut : 0.0,
            TorvaLoads(InputGroup::SecondSlabCut, loads) ? w.SideGob2.SlabCut : 0.0};
}

void TORVA_Engine::TORVA_SolveSingleSeam(bool trace) {
    ClearRunResults();
    // FpaM is set before both phases because the barrier arch loads and the multiple-seam ratio
    // read it.
    Model.FpaM = TORVA_GetArchFactor();
    PreparePhase(PhaseDevelopment);
    TORVA_CalcPhase(trace);
    PreparePhase(PhaseRetreat);
    TORVA_CalcPhase(trace);
}

void TORVA_Engine::TORVA_SolveMultipleSeam(bool trace) {
    ClearRunResults();
    // With MultiSeamFirstPass at -1, CalcMultiSeam records SingleSeamStressDev and TotalStressDev
    // from this pass at an arch factor of 1; results are not cleared between passes, and the
    // second pass keeps those stresses while overwriting the stability factors.
    Model.MultiSeamFirstPass = -1;
    Model.FpaM = 1;
    PreparePhase(PhaseDevelopment);
    TORVA_CalcPhase(trace);
    PreparePhase(PhaseRetreat);
    TORVA_CalcPhase(trace);

    Model.MultiSeamFirstPass = 0;
    Model.FpaM = TORVA_GetArchFactor();
    PreparePhase(PhaseDevelopment);
    TORVA_CalcPhase(trace);
    PreparePhase(PhaseRetreat);
    TORVA_CalcPhase(trace);
}

// Rows A and B left in the side gobs: capacity, strength and load of one pillar, and the excess
// capacity over the breadth of the pillar system.
void TORVA_Engine::CalcSideRows() {
    auto& m = Model;
    const double h = Pillar.Height, g = m.UnitWeightM, We = m.EntryWidthM, H = Pillar.Depth;
    for (int j = 1; j <= 2; ++j) {
        // RowLeftFlag[13] is row A on side 1 and [14] row B on side 2; a row not left carries no
        // capacity and no load.
        if (m.RowLeftFlag[static_cast<std::size_t>(12 + j)] != 1.0) {
            m.SideRowCapacity[j] = 0;
            m.SideRowLoad[j] = 0;
        } else {
            const double x = m.SideRowWidth[j];
            const double lr = Pillar.SideRibLength[j];
            float minDim, maxDim;
            // The row width and the rib length are sorted into the minimum and maximum dimension
            // and narrowed to 32-bit floats before the strength formula.
            if (x >= lr) {
                minDim = static_cast<float>(lr);
                maxDim = static_cast<float>(x);
            } else {
                minDim = static_cast<float>(x);
                maxDim = static_cast<float>(lr);
            }
            m.SideRowStrength[j] = PillarStrength(m.S1, h, minDim, maxDim);
            m.SideRowCapacity[j] = m.SideRowStrength[j] * lr * x;
            // The load is the overburden weight over the pillar plus one entry width in each
            // direction.
            m.SideRowLoad[j] = (We + lr) * (We + x) * H * g;
        }
    }
    for (int j = 1; j <= 2; ++j) {
        // The per-pillar surplus times the number of pillars over the breadth (B / spacing).
        // Example: capacity 1.2e6, load 1.0e6, B 300, spacing 100 give 3 x 2e5 = 6e5.
        double excess = (m.SideRowCapacity[j] - m.SideRowLoad[j]) * m.Breadth / Pillar.SideXcutSpacing[j];
        // A deficit, a surplus below 0.01 or a NaN (such as 0/0 when a row is not left and its
        // spacing is 0) becomes 0, so an overloaded side row adds nothing to the barrier.
        if (!(excess >= 0.01)) excess = 0;
        m.SideRowExcess[j] = excess;
    }
}

void TORVA_Engine::CalcBarrierCapacities() {
    auto& m = Model;
    for (int j = 1; j <= 2; ++j) {
        const double wb = Pillar.BarrierWidths[j];
        m.BarrierStrength[j] = BarrierUnitStrength(m.S1, Pillar.Height, wb);
        // BarrierUnitStrength is 0 when the width is below the seam height, leaving only the side
        // row's excess as capacity; CalcSideRows must run first.
        m.BarrierCapacity[j] = m.BarrierStrength[j] * wb * m.Breadth + m.SideRowExcess[j];
    }
}

// Slab-cut loads taken off the front abutment, then the corner loads of the front abutment.
void TORVA_Engine::CalcSlabCutAndCornerLoads(int p, bool narrowGob) {
    auto& m = Model;
    const int lc = m.LoadingCode;
    const double H = Pillar.Depth, g = m.UnitWeightM;
    const double tanB = m.FrontTan[1];
    // One pass per side gob in the loading code: none for codes 1 and 2, one for 3, two for 4; k =
    // j + 2 is that side's column in the tables.
    for (int j = 1; j <= lc - 2; ++j) {
        const int k = j + 2;
        const double s = m.SlabCutM[j];
        // hs is the cover height at s / 2 from the abutment face. Example: H 500, s 20, tan b 1
        // give hs 490, a side term of 10 x 490 x 10 / 2 x g = 24500 g and a corner term of 10 x 10
        // x 10 / 3 x g = 333 g, summed and reduced by the front R-factor.
        const double hs = H - (s / 2) * (1 / tanB);
        const double side = (s / 2) * hs * (s / 2) / 2 * g;
        const double corner = (s / 2) * (H - hs) * (s / 2) / 3 * g;
        m.SlabCutLoad(p, k) = (side + corner) * m.FrontRFactor;
        // Each slab-cut load is taken off the front abutment load, so the corner loads below use
        // the reduced front load.
        m.StageLoad(p, 2) -= m.SlabCutLoad(p, k);
    }
    if (lc > 2) {
        // Both sides get the same corner value; the second side's is only written with loading
        // code 4.
        const double corner = narrowGob
                                  ? m.StageLoad(p, 2) / 2
                                  : m.PanelWidth * m.UnitAbutmentLoad[1] * m.FrontRFactor / 2 - m.StageLoad(p, 2) / 2;
        m.FrontCornerLoad(p, 3) = corner;
        if (lc == 4) m.FrontCornerLoad(p, 4) = corner;
    }
}

// Remnant barriers, the pressure arch on the barriers, barrier loads, barrier stability factors
// and the load each barrier passes back to the active mining zone.
void TORVA_Engine::CalcRemnantsAndBarriers(int p) {
    auto& m = Model;
    const int lc = m.LoadingCode;
    const double H = Pillar.Depth, g = m.UnitWeightM, We = m.EntryWidthM, B = m.Breadth, W = m.PanelWidth;
    const double fpa = m.FpaM;

    for (int j = 1; j <= lc - 2; ++j) {
        const int k = j + 2;
        const double wb = Pillar.BarrierWidths[j];
        // The remnant is what is left of the barrier after its slab cut.
        m.RemnantBarrierWidth[j] = wb - m.SlabCutM[j];
        const double rbw = m.RemnantBarrierWidth[j];
        // The remnant load is the side gob's abutment load over the remnant length, the front
        // corner load and the overburden on the remnant; with no remnant length or width it is not
        // written here.
        if (m.RemnantLength != 0 && rbw != 0)
            m.RemnantLoad(p, k) = m.RemnantLength * m.UnitAbutmentLoad[static_cast<std::size_t>(j + 1)] +
                                  m.FrontCornerLoad(p, k) + m.RemnantLength * g * H * rbw;
        m.RemnantStrength[j] = BarrierUnitStrength(m.S1, Pillar.Height, rbw);
        m.RemnantOwnCapacity[j] = m.RemnantLength * m.RemnantStrength[j] * rbw;
        // The side row excess is divided by the crosscut spacing to give a per-length surplus over
        // the remnant length.
        m.RemnantCapacity[j] =
            m.RemnantLength * m.SideRowExcess[j] / Pillar.SideXcutSpacing[j] + m.RemnantOwnCapacity[j];
        // With a zero remnant load the stability factor is not recomputed and keeps its earlier
        // value.
        if (m.RemnantLoad(p, k) != 0) m.RemnantSF[j] = m.RemnantCapacity[j] / m.RemnantLoad(p, k);

        // Load passes from the remnant to the active zone as (1.5 - SF) x 0.67 of the corner load,
        // capped at the corner load. Example: SF 0.5 passes 0.67 of it, SF 0 passes 1.005 and is
        // capped to 1.0. Above 1.5 nothing passes, as TORVA_CalcPhase zeroed LTransRem. Without a
        // remnant the whole corner load passes.
        if (rbw > 0) {
            if (m.RemnantSF[j] <= 1.5) m.LTransRem(p, k) = (1.5 - m.RemnantSF[j]) * 0.67 * m.FrontCornerLoad(p, k);
            if (m.LTransRem(p, k) > m.FrontCornerLoad(p, k)) m.LTransRem(p, k) = m.FrontCornerLoad(p, k);
        } else {
            m.LTransRem(p, k) = m.FrontCornerLoad(p, k);
            m.RemnantSF[j] = 0;
        }

        m.LFBar(p, k) = 0;
        // The front abutment load over half an entry plus the barrier, less the slab-cut load
        // already counted, scaled by the same (1.5 - SF) x 0.67 rule; with no barrier it is 0.
        double base = (We / 2 + wb) * m.UnitAbutmentLoad[1] * m.FrontRFactor - m.SlabCutLoad(p, k);
        if (wb == 0) base = 0;
        if (m.RemnantSF[j] < 1.5) m.LFBar(p, k) = (1.5 - m.RemnantSF[j]) * 0.67 * base;
    }

    if (lc > 2) {
        const double u = PressureArchShare(fpa, H, W, m.StageLoad(p, 2), m.TributaryLoad);
        // With a side gob, each barrier takes the pressure-arch share u plus (1 - Fpa) of its side
        // stage load and the load its remnant passes on.
        m.BarrierArchLoad(p, 3) = u + (m.LTransRem(p, 3) + m.StageLoad(p, 3)) * (1 - fpa);
        if (lc == 4) m.BarrierArchLoad(p, 4) = u + (m.LTransRem(p, 4) + m.StageLoad(p, 4)) * (1 - fpa);
    }

    for (int k = 3; k <= 4; ++k) {
        const int j = k - 2;
        const double wb = Pillar.BarrierWidths[j];
        if (lc >= k && wb != 0) {
            // Totals are written only for a side in the loading code that has a barrier: tributary
            // load over half an entry plus the barrier across the breadth, the front share, the
            // side abutment load left past the R-factor, the arch load and the slab-cut load.
            m.BarrierTribLoad(p, k) = (We / 2 + wb) * (g * H) * B;
            m.BarrierSideLoad(p, k) = m.SideRFactor[j] * m.UnitAbutmentLoad[static_cast<std::size_t>(j + 1)] * B;
            m.BarrierTotalLoad(p, k) = m.BarrierTribLoad(p, k) + m.LFBar(p, k) + m.BarrierSideLoad(p, k) +
                                       m.BarrierArchLoad(p, k) + m.SlabCutLoad(p, k);
        }
    }

    for (int k = 3; k <= 4; ++k) {
        const int j = k - 2;
        const double wb = Pillar.BarrierWidths[j];
        Pillar.BarrierSF(p, k) = 0;
        m.LTransBar(p, k) = 0;
        if (lc >= k && wb != 0) {
            const double total = m.BarrierTotalLoad(p, k);
            // A zero total gives a factor of 0. The barrier then passes (1.5 - SF) of its side and
            // arch load back; example SF 1.0 passes half, above 1.5 nothing.
            Pillar.BarrierSF(p, k) = total != 0 ? m.BarrierCapacity[j] / total : 0;
            m.LTransBar(p, k) = (m.BarrierSideLoad(p, k) + m.BarrierArchLoad(p, k)) * (1.5 - Pillar.BarrierSF(p, k));
            if (Pillar.BarrierSF(p, k) > 1.5) m.LTransBar(p, k) = 0;
        }
        // Below 0.5 the full side and arch load passes; with no barrier BarrierSF stays 0, so a
        // side in the loading code passes all of it.
        if (lc >= k && Pillar.BarrierSF(p, k) < 0.5)
            m.LTransBar(p, k) = m.BarrierSideLoad(p, k) + m.BarrierArchLoad(p, k);
    }
}

void TORVA_Engine::TORVA_CalcPhase(bool trace) {
    auto& m = Model;
    auto& pm = Pillar;
    const int p = MiningPhase;
    const int lc = m.LoadingCode;
    const int rows = m.NumberRows;
    const double B = m.Breadth, W = m.PanelWidth, H = pm.Depth;
    const double g = m.UnitWeightM, We = m.EntryWidthM;

    // CalcPillarSystem returns each row's capacity, summed below over the retreat rows.
    const Arr1<double, MaxRows> rowCapacity = CalcPillarSystem(m, pm);

    // The retreat subsystem between the rows left in place.
    m.RetreatWidth = 0;
    m.RetreatCapacity = 0;
    m.RetreatPillarArea = 0;
    for (int r = m.LeadingLeftRows + 1; r <= m.TrailingLeftStart - 1; ++r) {
        m.RetreatWidth += m.RowEntryCenter[r];
        m.RetreatCapacity += rowCapacity[r];
        // B / spacing pillars of a row fit across the breadth, each of PillarArea.
        m.RetreatPillarArea += B * m.PillarArea[r] / pm.PillarXcutSpacing[r];
    }
    m.RetreatArea = m.RetreatWidth * B;
    // The extraction ratio is the mined fraction of the retreat area; an empty subsystem gives 0.
    m.ExtractionRatio[2] = m.RetreatArea != 0 ? (m.RetreatArea - m.RetreatPillarArea) / m.RetreatArea : 0;
    const bool noRowLeft = m.LeadingLeftRows == 0 && m.TrailingLeftStart == rows + 1;
    // With no row left, or with no active gob under a side-gob loading code, the retreat subsystem
    // is the whole pillar system.
    if (noRowLeft || (m.GobExtent[1] == 0 && (lc == 3 || lc == 4))) {
        m.RetreatWidth = W;
        m.RetreatCapacity = m.SystemCapacity;
        m.RetreatArea = m.SystemArea;
        m.RetreatPillarArea = m.SystemPillarArea;
        m.ExtractionRatio[2] = m.ExtractionRatio[1];
    }

    // Side rows must be computed first: barrier capacities add the side row excess.
    CalcSideRows();
    CalcBarrierCapacities();

    // These stage entries are cleared because later steps subtract from StageLoad(p, 2) and write
    // the transfers only in some cases.
    for (int k = 2; k <= 4; ++k) {
        m.StageLoad(p, k) = 0;
        m.LTransBar(p, k) = 0;
        m.LTransRem(p, k) = 0;
    }

    m.TributaryLoad = g * H * m.SystemArea;
    m.RetreatTributaryLoad = g * H * m.RetreatArea;

    // Loading code 1 carries the tributary load only; abutment, side, slab-cut and barrier loads
    // start at code 2.
    if (lc > 1) {
        m.AbutmentExtent = AbutmentExtent(H, project_.Units);
        const double D = m.AbutmentExtent;
        // The front R-factor is taken at the breadth B of the pillar system from the active gob.
        m.FrontRFactor = RFactor(D, B);
        const double tanB = std::tan(m.AbutmentAngleRad[1]);
        m.FrontTan = {0, tanB, H * tanB};
        m.UnitAbutmentLoad[1] = UnitAbutmentLoad(g, H, m.GobExtent[1], tanB);

        // The active zone's gob width adds the slab cuts of the loaded sides. Example: retreat
        // width 200 with cuts 20 and 30 under code 4 gives 250.
        m.AMZGobWidth = m.RetreatWidth;
        if (lc == 3) m.AMZGobWidth = m.RetreatWidth + m.SlabCutM[1];
        if (lc == 4) m.AMZGobWidth = m.RetreatWidth + m.SlabCutM[1] + m.SlabCutM[2];

        const FrontAbutment fa = FrontAbutmentLoad(m.AMZGobWidth, m.GobExtent[1], H, tanB, m.FrontRFactor, g);
        m.StageLoad(p, 2) = fa.Load;
        m.RemnantLength = fa.RemnantLength;

        CalcSlabCutAndCornerLoads(p, fa.NarrowGob);

        for (int j = 1; j <= lc - 2; ++j) {
            const int k = j + 2;
            const auto gob = static_cast<std::size_t>(j + 1);
            m.UnitAbutmentLoad[gob] = UnitAbutmentLoad(g, H, m.GobExtent[gob], std::tan(m.AbutmentAngleRad[gob]));
            m.SideRFactor[j] = 0;
            // Without a barrier the side gob loads the system through UnbarrieredSideLoad; with
            // one, the system carries (1 - R) of the side abutment, R taken at half an entry plus
            // the barrier. Example: D 200 and 50 give R = 1 - (150/200)^3 = 0.578, so 0.422
            // reaches the system.
            if (pm.BarrierWidths[j] == 0) {
                m.StageLoad(p, k) = UnbarrieredSideLoad(lc, B, m.UnitAbutmentLoad[gob], D, W);
            } else {
                m.SideRFactor[j] = RFactor(D, We / 2 + pm.BarrierWidths[j]);
                m.StageLoad(p, k) = (1 - m.SideRFactor[j]) * B * m.UnitAbutmentLoad[gob];
            }
        }

        // This comes after the slab-cut and corner step, whose SlabCutLoad and FrontCornerLoad it
        // reads.
        CalcRemnantsAndBarriers(p);
    }

    // The retreat subsystem carries its share of the side loads.
    if (p == PhaseRetreat) {
        // Example: a retreat area of 60 percent of the system scales stages 3 and 4 and their
        // transfers by 0.6; the front abutment stage 2 is not scaled.
        const double share = m.SystemArea != 0 ? m.RetreatArea / m.SystemArea : 0;
        for (int k = 3; k <= 4; ++k) {
            m.StageLoad(2, k) *= share;
            m.LTransRem(2, k) *= share;
            m.LTransBar(2, k) *= share;
        }
    }

    // Cumulative stage totals.
    CalcStageTotals(m, p, lc, p == PhaseDevelopment ? m.TributaryLoad : m.RetreatTributaryLoad);

    // PhaseCapacity[p] is the system capacity in development and the retreat capacity in retreat;
    // the factor is that capacity over the total of the last loading stage, or 0 when that total
    // is 0.
    m.PhaseCapacity = {0, m.SystemCapacity, m.RetreatCapacity};
    const double total = m.TotalLoad(p, lc);
    TORVA_StabilityFactors[static_cast<std::size_t>(p)] =
        total != 0 ? m.PhaseCapacity[static_cast<std::size_t>(p)] / total : 0;

    // The multiple-seam step follows the stability factor because it scales it.
    if (project_.work.WorkTORVA.MultiSeam == 1) CalcMultiSeam(p, trace);

    // The replacement comes after every use in this phase, so this phase's loads use the exact 1.
    if (lc >= 3 && m.SideRFactor[1] == 1.0) m.SideRFactor[1] = 0.999;
    if (lc == 4 && m.SideRFactor[2] == 1.0) m.SideRFactor[2] = 0.999;
}

// Stage stresses of a multiple-seam run and the multiple-seam stability factors.
void TORVA_Engine::CalcMultiSeam(int p, bool trace) {
    auto& m = Model;
    const int lc = m.LoadingCode;
    // The entry width comes from the working record, not the staged EntryWidthM.
    const double we = project_.work.WorkTORVA.EntryWidth;
    const float wbar = MeanMinDim(m.PillarMinDim, m.NumberRows);
    const float avg = avgMultiSeamStress;
    Arr1<float, 4> stress{};

    for (int i = 1; i <= lc; ++i) {
        // Stage 1 uses the whole system's extraction ratio and area; later stages use the retreat
        // subsystem's.
        const double e = i == 1 ? m.ExtractionRatio[1] : m.ExtractionRatio[2];
        const double area = i == 1 ? m.SystemArea : m.RetreatArea;
        const StageStress st = MultiSeamStageStress(wbar, we, e, m.TotalLoad(p, i), area);
        // EquivLength keeps the value of the last stage computed.
        EquivLength = st.EquivLength;
        stress[static_cast<std::size_t>(i)] = st.Stress;
        if (trace && progress_)
            progress_->AppendProgressLine("SS Stress (i=" + std::to_string(i) + ") = " + GeneralNumber(st.Stress));
        // The ratio is s / (Fpa x avg + s), so a larger mean multiple-seam stress lowers the
        // multiple-seam factor below the single-seam one.
        const float ratio = MultiSeamStressRatio(st.Stress, m.FpaM, avg);
        messages_.History().LogHistory(std::to_string(p) + " " + GeneralNumber(stress[static_cast<std::size_t>(lc)]));

        if (p == PhaseDevelopment) {
            if (i == 1) {
                TORVA_MultiSeamSF[1] = ratio * TORVA_StabilityFactors[1];
                // Only in a pass with MultiSeamFirstPass non-zero are the single-seam development
                // stress and its total recorded; the second pass reuses them.
                if (m.MultiSeamFirstPass != 0) {
                    MultiSeam.SingleSeamStressDev = stress[1];
                    MultiSeam.TotalStressDev =
                        static_cast<float>(static_cast<double>(MultiSeam.SingleSeamStressDev) + avg);
                }
            }
            // Only codes 3 and 4 give a development abutment stress: last stage stress minus stage
            // 1 stress.
            if (i == lc && (lc == 3 || lc == 4)) {
                MultiSeam.DevAbutmentStress =
                    static_cast<float>(static_cast<double>(stress[static_cast<std::size_t>(lc)]) - stress[1]);
                MultiSeam.TotalStressDev = static_cast<float>(static_cast<double>(MultiSeam.SingleSeamStressDev) + avg +
                                                              MultiSeam.DevAbutmentStress);
            }
        } else if (i > 1) {
            TORVA_MultiSeamSF[2] = ratio * TORVA_StabilityFactors[2];
            const double sf2 = TORVA_StabilityFactors[2];
            // Example: factors 2.0 in development and 1.6 in retreat give (2.0 / 1.6 - 1) = 0.25
            // of the single-seam development stress; a zero retreat factor gives 0.
            MultiSeam.RetreatAbutmentStress =
                sf2 != 0 ? static_cast<float>((TORVA_StabilityFactors[1] / sf2 - 1) * MultiSeam.SingleSeamStressDev)
                         : 0.0f;
            MultiSeam.TotalStressRetreat =
                static_cast<float>(static_cast<double>(MultiSeam.SingleSeamStressDev) + avg +
                                   MultiSeam.DevAbutmentStress + MultiSeam.RetreatAbutmentStress);
        }
    }
}

}  // namespace kesp
