/*
 * Decides whether a coal-strength, unit-weight or abutment-angle entry differs from the value the
 * case-history data base was analysed with, and builds the prompt when it does. CaseHistoryWarning
 * parses the box text with BoxValue and compares it with the reference for the project's unit
 * system. It then prefixes the matching paragraph with "Warning: ", or returns nothing when the
 * entry equals the reference.
 */
#include "forms/case_history_warnings.h"

#include "forms/form_numbers.h"

namespace kesp {

namespace {

constexpr const char* CoalStrengthText =
    "The KESP case history data base was analyzed with an in situ coal strength of 900 psi.  Stability "
    "Factors (SF) obtained with a different in situ coal strength may not be comparable to the suggested SF "
    "values obtained from KESP's analysis of the data base.  Also, KESP research has shown that the "
    "reliability of the KESP design method decreases substantially when laboratory coal strengths were used "
    "in place of the default value.  For more information, see Help/Resources/In situ strength of coal.";
constexpr const char* UnitWeightText =
    "The KESP case history data base was analyzed with an overburden unit weight of 162 pcf.  Stability "
    "Factors (SF) obtained with a different overburden unit weight may not be comparable to the suggested SF "
    "values obtained from KESP's analysis of the data base.";
constexpr const char* AbutmentAngleText =
    "The KESP case history data base was analyzed with abutment angles of 21 degrees.  Stability Factors (SF) "
    "obtained with different abutment angles may not be comparable to the suggested SF values obtained from "
    "KESP's analysis of the data base.  For more information, see Help/Project Input Parameters.";

}  // namespace

std::optional<std::string> CaseHistoryWarning(WarnedBox box, std::string_view text, std::int16_t units) {
    const double v = BoxValue(text);
    bool warn = false;
    const char* message = nullptr;
    switch (box) {
        case WarnedBox::CoalStrength:
            // The comparison is exact: units 0 is checked against 900 and units 1 against 6.21, so
            // 900.0 gives no prompt and 901 does; any other units value never warns.
            warn = (units == 0 && v != 900.0) || (units == 1 && v != 6.21);
            message = CoalStrengthText;
            break;
        case WarnedBox::UnitWeight:
            warn = (units == 0 && v != 162.0) || (units == 1 && v != 25.45);
            message = UnitWeightText;
            break;
        case WarnedBox::AbutmentAngle:
            // The angle is compared with 21 whatever the unit system, so a 21 entered in either
            // system gives no prompt.
            warn = v != 21.0;
            message = AbutmentAngleText;
            break;
    }
    // Only a differing value reaches the message; an equal one leaves the caller nothing to show.
    if (!warn) return std::nullopt;
    return std::string("Warning: ") + message;
}

}  // namespace kesp
