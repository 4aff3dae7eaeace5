// The file conversion dialog without its widgets: the target it offers and the conversion.
#pragma once

#include <cstdint>
#include <functional>

namespace kesp {

struct Project;
class Messages;

extern const char* const ConversionCompletedMessage;

// The unit options: only the system the project is not in is offered, and chosen.
struct ConversionChoice {
    std::int16_t target = 1;  // 0 English, 1 metric
    bool enabled[2] = {false, true};
};
ConversionChoice ConversionChoiceFor(std::int16_t units);

// Converts the project to `target` through `convert` (the file commands' conversion: "Metric_" /
// "English_" beside the original, modified) and says so. False, with nothing said, when `convert`
// refused (the target is the project's own system).
bool ConvertProject(const std::function<bool(std::int16_t target)>& convert, std::int16_t target, Messages& messages);

}  // namespace kesp
