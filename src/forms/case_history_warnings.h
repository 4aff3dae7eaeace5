// Advice shown when the user leaves a coal-strength, unit-weight or abutment-angle box with a
// value other than the one the case-history data base was analysed with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesp {

enum class WarnedBox { CoalStrength, UnitWeight, AbutmentAngle };

// The prompt ("Warning: " and the text) for the box's text in the project's unit system,
// or nothing when the value is the data base's own.
std::optional<std::string> CaseHistoryWarning(WarnedBox box, std::string_view text, std::int16_t units);

}  // namespace kesp
