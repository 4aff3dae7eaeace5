// Export of a graph's data to a spreadsheet workbook (.xlsx) with a native chart of its curves.
#pragma once

#include <string>

#include "analysis/graph_table.h"

namespace kesp {

// Writes one sheet: a header row (the x title, then the legend text of each series) and the
// points 1 to PointCount of `table`, x in column A and series i in the next columns; and a
// scatter chart with lines of `seriesCount` series (at most 4) with the chart and axis titles.
// The workbook replaces `path` only once it is complete: a failed export leaves an existing file
// as it was. A heading longer than a cell holds (32767 characters) is refused before anything is
// written, with a message naming the file, the cell and both lengths. Returns "" on success, else
// the message to show.
std::string WriteGraphWorkbook(const kesp::GraphTable& table, int seriesCount, const std::string& chartTitle,
                               const std::string& xTitle, const std::string& yTitle, const std::string& path);

}  // namespace kesp
