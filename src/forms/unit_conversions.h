// The unit calculator: one typed value of a quantity of pillar design converted between its
// English and metric units. Every tab of the calculator shows one quantity; its input unit is
// chosen by option buttons and one result box per unit shows the converted value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesp {

enum class UnitQuantity { Length = 0, Load = 1, LoadGradient = 2, Stress = 3, StressGradient = 4 };
inline constexpr int UnitQuantityCount = 5;

// One tab of the calculator: captions and the names of its controls.
struct UnitTab {
    UnitQuantity quantity;
    const char* caption;                   // tab caption
    const char* frameCaption;              // caption of the frame around its controls
    const char* inputBox;                  // name of the input box
    const char* optionArray;               // name of the option-button array (index = input unit)
    std::vector<const char*> units;        // option captions, in unit order
    std::vector<const char*> resultBoxes;  // result box of each unit, same order
};

// The five tabs in their order (index = tab index = the quantity's number).
const std::vector<UnitTab>& UnitTabs();

// `x` given in unit `from` of the quantity, in unit `to`, evaluated strictly from left to right
// with the calculator's constants (1 kN = 224.809 lbsF, 1 psi = 6894.757293 Pa, ...).
double ConvertUnit(UnitQuantity q, int from, int to, double x);

// A result as its box shows it: the general number form ("." as the point, at most 15 significant
// digits, exponent form where the plain one would need more than 15 digits). A value beyond the
// range of the number type shows as "Overflow".
std::string UnitResultText(double v);

// The texts of every result box of the tab for the input box's text (read by its leading number,
// blanks skipped, 0 without one) given in unit `from`; an out-of-range `from` counts as unit 0.
std::vector<std::string> ConvertUnitText(UnitQuantity q, int from, std::string_view input);

}  // namespace kesp
