/*
 * Builds the warning block of the multiple-seam page from the interaction model's values. Each
 * test that holds appends its message through Warning, in a fixed order, and a room-and-pillar
 * model ends with the wrapped barrier paragraph. The tested quantities stay in ft and psi whatever
 * the run's units; metricRun only changes the limits and the wording.
 */
#include "analysis/pimo_warnings.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/textutil.h"
#include "core/vocabulary.h"

namespace kesp {

namespace {

constexpr std::string_view CRLF = "\r\n";
// The opening of most range warnings; the range text after it ends with NotValid.
constexpr std::string_view FewCases = "The KESP multiple seam data base contains few cases where the ";
constexpr std::string_view NotValid = "The KESP predictions may not be valid.";

// A limit stated in metres, in feet as a 32-bit value.
float MetresToFeet(double metres) { return static_cast<float>(metres / 0.3048); }

// Each line gets CR LF, then one more CR LF follows, so every warning is a block ending in an
// empty line.
void Warning(std::string& out, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        out += line;
        out += CRLF;
    }
    out += CRLF;
}

constexpr std::string_view BarrierParagraph =
    "The KESP pillar calculations assume that the load-bearing capacity of the barrier pillar has "
    "not been compromised by undermining or overmining.  If it may have been, then additional "
    "analysis may be required.";

}  // namespace

// Metric limits become feet before the comparison: 450 m is about 1476 ft, 15 m about 49.2 ft and
// 10 m about 32.8 ft. The 25 MPa stress limit is written directly in psi.
std::string PIMO_Warnings(const PIMO_Interaction& m, bool metricRun) {
    std::string out;
    // These are held as std::string so that a literal + notValid concatenates; a string_view
    // operand would not.
    const std::string few(FewCases);
    const std::string notValid(NotValid);

    // 1: a remnant wide enough to behave as solid coal.
    const float remnantLimit = static_cast<float>(5 * std::sqrt(static_cast<double>(m.H)));
    // With H = 900 ft the limit is 5*sqrt(900) = 150 ft. The test is made in feet in metric runs
    // too; only the text differs.
    if (m.R == 1 && m.RemnantWidth > remnantLimit)
        Warning(out, {metricRun ? "The width of the remnant pillar is greater than 2.77*SQRT(H).  "
                                : "The width of the remnant pillar is greater than 5*SQRT(H).  ",
                      "Consider conducting analysis as gob-solid boundary."});

    // 2: deep cover.
    if (m.H > (metricRun ? MetresToFeet(450) : 1500.0f))
        Warning(out, {few, metricRun ? "depth of cover exceeds 450 m.  " + notValid
                                     : "depth of cover exceeds 1500 ft.  " + notValid});

    // 3: high total vertical stress (25 MPa taken as 3625.95 psi).
    if (m.T > (metricRun ? 3625.95f : 3500.0f))
        Warning(out, {"The KESP multiple seam data base contains few cases where the total ",
                      metricRun ? "vertical stress is greater than 25 MPa.  " + notValid
                                : "vertical stress is greater than 3500 psi.  " + notValid});

    // 4: thin interburden in overmining.
    if (m.U == 0 && m.IB < (metricRun ? MetresToFeet(15) : 50.0f))
        Warning(out, {"The KESP multiple seam data base contains few " + InteractionNames(m.U) + " cases where the ",
                      metricRun ? "interburden thickness is less than 15 m. " + notValid
                                : "interburden thickness is less than 50 ft. " + notValid});

    // 5 and 6: thin interburden in undermining; ultra-close interaction.
    const float closeLimit = metricRun ? MetresToFeet(10) : 30.0f;
    if (m.U == 1 && m.IB < closeLimit)
        Warning(out, {few, metricRun ? "interburden thickness is less than 10 m. " + notValid
                                     : "interburden thickness is less than 30 ft. " + notValid});
    // An interburden under the close limit gets the ultra-close warning whatever the interaction.
    // Undermining adds warning 5 before it. In overmining such an interburden is also under
    // warning 4's limit, so that warning shows too.
    if (m.IB < closeLimit)
        Warning(out, {metricRun ? "When the interburden is less than 10 m, an ultra-close interaction "
                                : "When the interburden is less than 30 ft, an ultra-close interaction ",
                      "is possible.  Consider stacking the pillars and assessing the stability of the interburden."});

    // 7: the upper seam in the fracture zone of subsidence.
    if (static_cast<float>(10 * static_cast<double>(m.LowerSeamHeight)) > m.IB)
        Warning(out, {"When the interburden thickness is less than 10 times the lower seam height, ",
                      "the upper seam may be in the fracture zone of subsidence.  ",
                      "Special precautions may be necessary."});

    // 8 and 9: roof rating outside the case histories.
    if (m.TULK < 40.0f)
        Warning(out, {"The KESP multiple seam data base contains few cases where the TULK ",
                      "is less than 40.  " + notValid});
    if (m.TULK > 75.0f)
        Warning(out, {"The KESP multiple seam data base contains few cases where the TULK ",
                      "is greater than 75.  " + notValid});

    // 10: the barrier pillars are taken as undamaged.
    if (m.Torva) {
        // The barrier paragraph is wrapped to 70 characters and followed by one CR LF, not by the
        // empty line that Warning adds.
        out += WrapText(BarrierParagraph, 70);
        out += CRLF;
    }
    return out;
}

}  // namespace kesp
