// The options dialog without its widgets: the controls as values, the checks of OK, and what an
// accepted dialog stores.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/settings.h"

namespace kesp {

class Messages;
class HistoryLog;

// Message-title context of the options dialog ("Program Options: ").
constexpr std::int16_t OptionsTitleContext = 7;

// Tabs of the options dialog, in order.
enum class OptionsTab { EditPrint = 0, ViewPlot = 1, Output = 2, MultipleSeam = 3 };

// The dialog's controls. Check boxes and option groups are held in `values` under the option they
// edit (0/1, or the chosen index); the text boxes are held as typed. `values.DefaultTULKRegion`
// and `values.DefaultTULKOption` are the pending region and rock row of the TULK shown.
struct OptionsForm {
    ProgramOptions values;
    std::string rangeMin;     // Text1
    std::string rangeMax;     // Text2
    std::string cellSizeEng;  // txtCellSizeEng
    std::string cellSizeMet;  // txtCellSizeMet
    std::string tulk;         // txtTULK
};

// The parametric range (percent) and the stress engine's cell size: the English setting is a
// whole number of feet, the metric one the same span in metres.
constexpr double PlotRangeLimitMin = 0;
constexpr double PlotRangeLimitMax = 150;
constexpr double CellSizeEnglishMin = 1;
constexpr double CellSizeEnglishMax = 20;
double CellSizeMetricMin();
double CellSizeMetricMax();

extern const char* const InvalidPlotRangeMessage;

OptionsForm LoadOptionsForm(const ProgramOptions& options);

// The project-type choice: "Longwall Tailgate" (1) unticks and disables retreat mining.
void ApplyOptionsMining(OptionsForm& f, std::int16_t mining);
bool OptionsPillarRecEnabled(const OptionsForm& f);
// "Dimension crosscut spacing ONCE" is offered only while crosscut dimensions are plotted.
bool SingleXcutDimsEnabled(const OptionsForm& f);

// The boxes OK checks, with the tab each sits on.
enum class OptionsField { RangeMin, RangeMax, CellSizeEnglish, CellSizeMetric };
OptionsTab TabOf(OptionsField field);

// OK's checks in order: the parametric range (each end 0..150, minimum below maximum), then the two
// cell sizes. The first failure shows its message and is returned; nothing when all pass.
std::optional<OptionsField> ValidateOptions(const OptionsForm& f, Messages& messages);

// An accepted TULK estimate: the box shows the value, the region and rock row go with it.
void ApplyOptionsTulkEstimate(OptionsForm& f, std::int16_t value, std::int16_t region, std::int16_t rockRow);

// The closing step. Accepted: every option takes its control's value, the [KESPOptions] section is
// written through `writeSettings` and "Options Modified" logged. Otherwise "Options Not Modified"
// and nothing changes.
void CloseOptionsForm(const OptionsForm& f, bool accepted, Settings& settings, HistoryLog& history,
                      const std::function<void(int section)>& writeSettings);

}  // namespace kesp
