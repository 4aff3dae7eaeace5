/*
 * Turns a finished run's engine results and the working multiple-seam record into the interaction
 * model that both report pages print. Each page builder sets the arch-factor-adjusted stresses
 * first. CommonModel then converts lengths to feet, takes ln(TULK - 20), estimates the
 * critical-interburden pair for the development stress and the second stress through
 * PIMO_EstimateCIB, and grades the interburden with PIMO_Condition, filling the caller's cib
 * record. The room-and-pillar builder goes on to the panel width, the smallest barrier factor and
 * the suggested factor, which together decide the low-factor and narrow-panel flags.
 */
#include "analysis/pimo_interaction.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"

namespace kesp {

namespace {

// Error code handed to RaiseError when a logarithm's argument is not above zero.
constexpr std::int32_t InvalidArgument = 5;
// Below this many feet the larger of the two estimates is taken.
constexpr float LinearFromFt = 60.0f;
constexpr float TwoPointZero = 2.0f;

// ln(TULK - 20): the roof rating must lie above 20.
float TulkLog(float tulk) {
    // The negated test also rejects a NaN rating. A TULK of 60 gives ln 40, about 3.69.
    const double arg = static_cast<double>(tulk) - 20.0;
    if (!(arg > 0)) RaiseError(InvalidArgument);
    return static_cast<float>(std::log(arg));
}

// Applies the arch factor and turns psi into ksi: Fpa 1.2 on 2500 psi gives 3.0 ksi.
float Ksi(float fpa, float psi) { return static_cast<float>(static_cast<double>(fpa) * psi / 1000.0); }

// A length of a working record in feet.
float Feet(double v, bool metric) { return static_cast<float>(metric ? v * FtPerM : v); }

// The pairs, the conditions and the warning quantities both pages share; s_2 and T as given.
void CommonModel(PIMO_Interaction& m, const PIMO_Input& pimo, double depth, double entryHeight, bool metric,
                 PIMO_CriticalInterburden& cib) {
    m.U = pimo.Vertical;
    m.R = pimo.PrevMining;
    m.IB = Feet(pimo.Interburden, metric);
    m.L = TulkLog(pimo.TULK);
    m.TULK = pimo.TULK;

    // Reads m.sDev and m.s2, so each caller must set both before calling. In every pair, index 0
    // is without roof support and index 1 is with it, following the RoofSupport values.
    const auto pair = [&](float s, std::array<float, 2>& out, std::array<float, 2>& allowable) {
        for (const RoofSupport k : {RoofSupport::Without, RoofSupport::With}) {
            const CibEstimate e = PIMO_EstimateCIB(s, m.U, k, m.R, m.L, m.IB);
            out[static_cast<std::size_t>(k)] = e.Chosen;
            allowable[static_cast<std::size_t>(k)] = e.Allowable;
        }
    };
    pair(m.sDev, cib.DevCIB, cib.DevAllowableStress);
    pair(m.s2, cib.SecondCIB, cib.SecondAllowableStress);
    m.DevCondition = PIMO_Condition(cib.DevCIB[0], cib.DevCIB[1], m.IB);
    m.SecondCondition = PIMO_Condition(cib.SecondCIB[0], cib.SecondCIB[1], m.IB);

    m.H = Feet(depth, metric);
    m.RemnantWidth = Feet(pimo.RemnantWidth, metric);
    // With U 1 the entry height of the working record is taken; otherwise the multiple-seam
    // record's seam thickness is used.
    m.LowerSeamHeight = m.U == 1 ? Feet(entryHeight, metric) : Feet(pimo.SeamThickness, metric);
}

}  // namespace

CibEstimate PIMO_EstimateCIB(float s, std::int16_t U, RoofSupport support, std::int16_t R, float L, float ib) {
    const double k = static_cast<int>(support);
    const double sd = s, Ud = U, Rd = R, Ld = L;
    CibEstimate e;
    // Example: s 1, U 1, k 1, R 0, L 3.69 gives a linear estimate of about -81 ft and an
    // exponential estimate of exp(2.40), about 11.0 ft. The exponential one is chosen.
    e.Linear = static_cast<float>(83 * sd - 63 * Ud - 54 * k + 51 * Rd - 105 * Ld + 340);
    e.Exponential = static_cast<float>(std::exp(0.914 * sd - 0.66 * Ud - 0.64 * k + 0.546 * Rd - 1.3 * Ld + 7.58));
    // The exponential form competes only while the linear estimate is below 60 ft, and it wins
    // only when it is larger.
    e.ExponentialChosen = e.Linear < LinearFromFt && e.Exponential > e.Linear;
    e.Chosen = e.ExponentialChosen ? e.Exponential : e.Linear;
    if (e.ExponentialChosen) {
        // The exponential allowable stress takes ln ib, so a zero, negative or NaN interburden
        // stops here.
        if (!(ib > 0)) RaiseError(InvalidArgument);
        e.Allowable = static_cast<float>(
            1000 * (2.85 * std::log(static_cast<double>(ib)) + 2.11 * Ud + 2.83 * k - 2.10 * Rd + 2.59 * Ld - 20.58));
    } else {
        e.Allowable = static_cast<float>(1000 * (0.0288 * ib + 2.21 * Ud + 2.49 * k - 2.22 * Rd + 2.41 * Ld - 10.39));
    }
    return e;
}

PimoCondition PIMO_Condition(float cib0, float cib1, float ib) {
    // Example: cib0 120, cib1 80 and ib 100 fail the first test and pass the second, giving
    // Yellow.
    if (cib0 < ib) return PimoCondition::Green;
    if (cib1 < ib && ib <= cib0) return PimoCondition::Yellow;
    if (ib <= cib1) return PimoCondition::Red;
    return PimoCondition::None;
}

float PIMO_SmallestBarrierSF(const PhaseSideTable& barrierSF, int c, double activeGobExtent) {
    float bmin = 10000.0f;
    // Loading codes below 3 take no barrier, so 10000 stays. That value passes every Bmin > 2 test
    // that follows.
    if (c < 3) return bmin;
    for (int phase = PhaseDevelopment; phase <= PhaseRetreat; ++phase) {
        if (phase == PhaseRetreat && activeGobExtent == 0) continue;
        // Side 3 is always read; side 4 is added only at loading code 4.
        for (int side = 3; side <= (c == 4 ? 4 : 3); ++side) {
            const float sf = static_cast<float>(barrierSF(phase, side));
            if (sf < bmin) bmin = sf;
        }
    }
    return bmin;
}

float PIMO_SuggestedSF(float H, float W, float Bmin) {
    // A panel 425 ft or wider, or a barrier factor of 2 or less (or NaN), gets 1.5 whatever the
    // depth.
    if (!(W < 425.0f && Bmin > TwoPointZero)) return 1.5f;
    if (H > 1000.0f) return 1.3f;
    // Falls linearly from 1.5 at 650 ft to 1.3 at 1000 ft: H 825 gives 1.5 - 0.2 * 175 / 350 =
    // 1.4.
    if (H > 650.0f) return static_cast<float>(1.5 - 0.2 * (static_cast<double>(H) - 650) / 350);
    return 1.5f;
}

bool PIMO_NarrowPanel(double retreatSF, float Bmin, float W) {
    // All bounds are strict, so a retreat factor of exactly 1.3 or 1.5 does not qualify.
    return retreatSF < 1.5 && retreatSF > 1.3 && Bmin > TwoPointZero && W <= 425.0f;
}

PIMO_Interaction TORVA_InteractionModel(const Project& project, const TORVA_Engine& engine,
                                        PIMO_CriticalInterburden& cib) {
    const TORVA_Input& w = project.work.WorkTORVA;
    const PIMO_Input& pimo = project.work.WorkPIMO1;
    const bool metric = project.Units == 1;
    const MultiSeamStress& ms = engine.MultiSeam;

    PIMO_Interaction m;
    m.Torva = true;
    m.c = w.LoadingCondition + 1;
    // A retreat stage needs both the input's loading code and the engine model's code at 2 or
    // more.
    m.RetreatComputed = m.c >= 2 && engine.Model.LoadingCode >= 2;
    m.Fpa = w.ArchFactor;
    m.sDev = Ksi(m.Fpa, ms.TotalStressDev);
    const float second = m.RetreatComputed ? ms.TotalStressRetreat : ms.TotalStressDev;
    m.s2 = Ksi(m.Fpa, second);
    // T stays in psi, unlike s2, for the warning messages.
    m.T = static_cast<float>(static_cast<double>(m.Fpa) * second);
    CommonModel(m, pimo, w.DepthCover, w.EntryHeight, metric, cib);

    // Sums the entry centers 1 to NumberEntries - 1, at most 10. For example, four entries at 80
    // ft centers give W 240 ft.
    const int n = std::clamp<int>(w.NumberEntries - 1, 0, 10);
    float width = 0;
    for (int i = 1; i <= n; ++i)
        width = static_cast<float>(width + static_cast<double>(Feet(w.EntryCenters[i], metric)));
    m.W = width;
    m.Bmin = PIMO_SmallestBarrierSF(engine.Pillar.BarrierSF, m.c, w.ActiveGob.Extent);
    m.S = PIMO_SuggestedSF(m.H, m.W, m.Bmin);

    // Index 1 holds the development factor and index 2 the retreat factor.
    m.SFd = static_cast<float>(engine.TORVA_MultiSeamSF[1]);
    m.SFr = static_cast<float>(engine.TORVA_MultiSeamSF[2]);
    // A retreat factor counts only when a retreat was computed.
    m.LowFactor = m.SFd < m.S || (m.RetreatComputed && m.SFr < m.S);
    m.NarrowPanel = m.RetreatComputed && m.LowFactor && PIMO_NarrowPanel(engine.TORVA_MultiSeamSF[2], m.Bmin, m.W);
    return m;
}

PIMO_Interaction GAFE_InteractionModel(const Project& project, const GAFE_Engine& engine,
                                       PIMO_CriticalInterburden& cib) {
    const GAFE_Input& w = project.work.WorkGAFE;
    const PIMO_Input& pimo = project.work.WorkPIMO2;
    const bool metric = project.Units == 1;

    PIMO_Interaction m;
    m.Torva = false;
    m.c = 1;
    m.Fpa = w.ArchFactor;
    m.sDev = Ksi(m.Fpa, engine.MultiSeam.TotalStressDev);
    // The gate-road run computes development only, so the second pair repeats the development
    // pair. W, Bmin, S and SFr keep their defaults.
    m.s2 = m.sDev;
    m.T = static_cast<float>(static_cast<double>(m.Fpa) * engine.MultiSeam.TotalStressDev);
    CommonModel(m, pimo, w.DepthCover, w.EntryHeight, metric, cib);
    m.SFd = static_cast<float>(engine.GAFE_MultiSeamSF[CaseDevelopment]);
    return m;
}

}  // namespace kesp
