// Whole-project unit conversion between English and metric units.
#pragma once

#include <cstdint>

namespace kesp {

struct Project;

// Converts the project copy (both method records and both multiple-seam records) to
// `targetUnits` (0 English, 1 metric), renames the project "Metric_<name>" or "English_<name>"
// in its own folder, and marks it modified. A target equal to the project's own system, or one
// that is neither 0 nor 1, changes nothing and gives false.
bool ConvertProjectUnits(Project& p, std::int16_t targetUnits);

}  // namespace kesp
