// Reads the worksheet "Cases" of a case-history workbook: the Office Open XML form (.xlsx, a zip
// of XML parts) or the older binary form (.xls). Only cell values are read: numbers, shared and
// inline strings and the values formulas last computed. Formulas, links and macros are never
// evaluated or followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/workbook_import.h"

namespace kesp {

// The most a workbook's cells may take in memory: their texts (a shared string counted once,
// however many cells name it) and a small share for each cell.
inline constexpr std::size_t MaxWorkbookBytes = 256u * 1024u * 1024u;

// The cells of one worksheet held in memory. A cell that names one of the workbook's shared
// strings refers to it; its text is copied only when the cell is asked for.
class WorkbookSheet : public CasesSheet {
public:
    int LastRow() const override { return lastRow_; }
    WorkbookCell Cell(int row, int column) const override;
    void Set(int row, int column, WorkbookCell cell);
    // The cell holds shared string `index` of SharedStrings().
    void SetShared(int row, int column, std::size_t index);
    std::vector<std::string>& SharedStrings() { return shared_; }

private:
    static constexpr std::size_t NotShared = static_cast<std::size_t>(-1);
    struct Stored {
        WorkbookCell cell;
        std::size_t shared = NotShared;
    };
    std::map<std::pair<int, int>, Stored> cells_;
    std::vector<std::string> shared_;
    int lastRow_ = 0;
};

// The progress of a read: the bytes read of the bytes to read. It answers false to cancel the read.
using WorkbookReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
// The error of a read the progress cancelled.
inline constexpr const char* WorkbookReadCancelled = "The reading of the workbook was cancelled.";

// The worksheet "Cases" of the workbook at `path`, or nothing with `error` saying why (a file that
// cannot be opened, a damaged or unknown workbook, no worksheet "Cases", a workbook whose cells
// would take more than MaxWorkbookBytes, not memory enough to read it, a part of the package that
// inflates far more than a spreadsheet's parts do, an XML item or a text larger than a cell takes,
// an .xls file whose structure is broken or whose sheets claim more cells than `maxBytes` allows;
// every one names the file), or WorkbookReadCancelled. The parts of an .xlsx package are
// read a chunk at a time, never whole, so a read takes little more than the cells it keeps.
// Nothing is thrown. `maxBytes` stands in for MaxWorkbookBytes.
std::unique_ptr<WorkbookSheet> ReadCasesSheet(const std::string& path, std::string& error,
                                              std::size_t maxBytes = MaxWorkbookBytes,
                                              const WorkbookReadProgress& progress = {});

}  // namespace kesp
