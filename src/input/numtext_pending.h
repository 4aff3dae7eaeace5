// Stand-in declarations until the shared number-text module provides them.
#pragma once

#include <string>
#include <string_view>

namespace kesp {
std::string GeneralNumber(double v);
std::string GeneralNumber(float v);
std::string FormatPattern(double v, std::string_view pattern);
}  // namespace kesp
