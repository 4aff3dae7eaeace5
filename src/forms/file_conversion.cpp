/*
 * Chooses the unit system the conversion dialog offers and runs the conversion, announcing
 * completion only when the conversion succeeds.
 */
#include "forms/file_conversion.h"

#include "core/messages.h"

namespace kesp {

const char* const ConversionCompletedMessage = "Conversion Completed: The conversion form will be closed";

ConversionChoice ConversionChoiceFor(std::int16_t units) {
    ConversionChoice c;
    // Units 1 give target 0, English; any other value, 0 included, gives metric. Only the target's
    // option is enabled.
    c.target = units == 1 ? 0 : 1;
    c.enabled[0] = c.target == 0;
    c.enabled[1] = c.target == 1;
    return c;
}

bool ConvertProject(const std::function<bool(std::int16_t target)>& convert, std::int16_t target, Messages& messages) {
    if (!convert || !convert(target)) return false;
    messages.ShowMessage(ConversionCompletedMessage, mb::OKOnly, "");
    return true;
}

}  // namespace kesp
