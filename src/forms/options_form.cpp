/*
 * Bridges the options dialog's text boxes and the stored ProgramOptions. LoadOptionsForm turns the
 * options into box text. ValidateOptions checks the boxes in a fixed order and stops at the first
 * failure. CloseOptionsForm converts the boxes back at each field's stored width and writes the
 * settings. The metric cell-size bounds come from the English ones converted to metres.
 */
#include "forms/options_form.h"

#include <cmath>

#include "analysis/zub2d_grid.h"
#include "core/messages.h"
#include "core/records.h"
#include "forms/form_numbers.h"

namespace kesp {

// Shown by ValidateOptions when both ends are in range but the maximum does not exceed the
// minimum.
const char* const InvalidPlotRangeMessage = "Invalid range for parametric graphs. Min Value should be < Max Value";

namespace {
// A length in feet as metres, to the tenth of a millimetre.
double FeetAsMetres(double ft) { return std::round(ft / FtPerM * 1e4) / 1e4; }
}  // namespace

// Both bounds are derived from the English foot limits, rounded to four decimals, so the metric
// range spans the same lengths.
double CellSizeMetricMin() { return FeetAsMetres(MinCellSizeFt); }
double CellSizeMetricMax() { return FeetAsMetres(MaxCellSizeFt); }

OptionsForm LoadOptionsForm(const ProgramOptions& options) {
    OptionsForm f;
    f.values = options;
    f.rangeMin = ShowR4(options.PlotRangeMin);
    f.rangeMax = ShowR4(options.PlotRangeMax);
    f.cellSizeEng = ShowI2(options.CellSizeEnglish);
    f.cellSizeMet = ShowR4(options.CellSizeMetric);
    f.tulk = ShowI2(options.DefaultTULK);
    return f;
}

void ApplyOptionsMining(OptionsForm& f, std::int16_t mining) {
    f.values.ProjectMining = mining;
    // Choosing mining 1 also clears retreat mining, matching OptionsPillarRecEnabled disabling
    // that box.
    if (mining == 1) f.values.ProjectPillarRec = 0;
}

bool OptionsPillarRecEnabled(const OptionsForm& f) { return f.values.ProjectMining != 1; }

bool SingleXcutDimsEnabled(const OptionsForm& f) { return f.values.PlotXcutDims == 1; }

OptionsTab TabOf(OptionsField field) {
    switch (field) {
        case OptionsField::RangeMin:
        case OptionsField::RangeMax: return OptionsTab::Output;
        case OptionsField::CellSizeEnglish:
        case OptionsField::CellSizeMetric: return OptionsTab::MultipleSeam;
    }
    // Every enumerator returns above; this line is reached only for a value outside the four.
    return OptionsTab::EditPrint;
}

// Stops at the first failing box, so a bad minimum hides any fault in the maximum or the cell
// sizes.
std::optional<OptionsField> ValidateOptions(const OptionsForm& f, Messages& messages) {
    if (!messages.CheckRange(f.rangeMin, PlotRangeLimitMin, PlotRangeLimitMax)) return OptionsField::RangeMin;
    if (!messages.CheckRange(f.rangeMax, PlotRangeLimitMin, PlotRangeLimitMax)) return OptionsField::RangeMax;
    // Written as a negated greater-than, so equal ends fail too: 50 and 50 is refused.
    if (!(BoxValue(f.rangeMax) > BoxValue(f.rangeMin))) {
        messages.ShowMessage(InvalidPlotRangeMessage, mb::OKOnly, "");
        return OptionsField::RangeMin;
    }
    // The layout grid refuses a cell size outside the engine's range at run time; refuse it here,
    // where it is typed.
    if (!messages.CheckRange(f.cellSizeEng, CellSizeEnglishMin, CellSizeEnglishMax, "Zub2D cell size (ft)"))
        return OptionsField::CellSizeEnglish;
    if (!messages.CheckRange(f.cellSizeMet, CellSizeMetricMin(), CellSizeMetricMax(), "Zub2D cell size (m)"))
        return OptionsField::CellSizeMetric;
    return std::nullopt;
}

void ApplyOptionsTulkEstimate(OptionsForm& f, std::int16_t value, std::int16_t region, std::int16_t rockRow) {
    // A zero value counts as no estimate and leaves the box, region and rock row unchanged.
    if (value == 0) return;
    f.tulk = ShowI2(value);
    f.values.DefaultTULKRegion = region;
    f.values.DefaultTULKOption = rockRow;
}

void CloseOptionsForm(const OptionsForm& f, bool accepted, Settings& settings, HistoryLog& history,
                      const std::function<void(int section)>& writeSettings) {
    if (!accepted) {
        history.LogHistory("Options Not Modified");
        return;
    }
    // Starts from the form's values, so check boxes and option groups pass through as edited; only
    // the typed boxes are converted below.
    ProgramOptions o = f.values;
    o.PlotRangeMin = ToR4(BoxValue(f.rangeMin));
    o.PlotRangeMax = ToR4(BoxValue(f.rangeMax));
    o.CellSizeEnglish = ToI2(BoxValue(f.cellSizeEng));
    o.CellSizeMetric = ToR4(BoxValue(f.cellSizeMet));
    o.DefaultTULK = ToI2(BoxValue(f.tulk));
    // Options without a control keep their values.
    o.Zub2DViewProgOutput = settings.options.Zub2DViewProgOutput;
    settings.options = o;
    // With no callback, the options change in memory only; the history line is still written.
    if (writeSettings) writeSettings(IniSection::Options);
    history.LogHistory("Options Modified");
}

}  // namespace kesp
