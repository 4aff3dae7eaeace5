// Reads the worksheet "Cases" of a case-history workbook: the Office Open XML form (.xlsx, a zip
// of XML parts) or the older binary form (.xls). Only cell values are read: numbers, shared and
// inline strings and the values formulas last computed. Formulas, links and macros are never
// evaluated or followed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "forms/workbook_import.h"

namespace kesp {

// The cells of one worksheet held in memory.
class WorkbookSheet : public CasesSheet {
public:
    int LastRow() const override { return lastRow_; }
    WorkbookCell Cell(int row, int column) const override;
    void Set(int row, int column, WorkbookCell cell);

private:
    std::map<std::pair<int, int>, WorkbookCell> cells_;
    int lastRow_ = 0;
};

// The worksheet "Cases" of the workbook at `path`, or nothing with `error` saying why (a file that
// cannot be opened, a damaged or unknown workbook, no worksheet "Cases").
std::unique_ptr<WorkbookSheet> ReadCasesSheet(const std::string& path, std::string& error);

}  // namespace kesp
