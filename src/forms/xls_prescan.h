// A safe first look at an .xls workbook before the cell reader opens it: the compound file's
// header, allocation tables and directory, the workbook stream, and the cells each sheet's
// DIMENSIONS record claims. The cell reader reserves memory for every claimed cell before it
// reads one, so a small file that claims millions of cells, or whose structure is broken (a
// chain of sectors that loops or leaves the file, a record longer than its stream), is refused
// here, having taken no more than the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesp {

// The most a BIFF record holds after its 4-byte header.
inline constexpr std::size_t MaxXlsRecordBytes = 8224;
// The most rows and columns a sheet of an .xls workbook holds.
inline constexpr std::uint32_t MaxXlsRows = 65536;
inline constexpr std::uint32_t MaxXlsColumns = 256;

struct XlsPrescan {
    enum class Verdict {
        Sound,         // the structure holds and the claims are within the limit
        Damaged,       // `problem` says what is broken
        TooManyCells,  // the sheets claim more than the limit; `claimedCells` at least that many
    };
    Verdict verdict = Verdict::Sound;
    // What is broken, as the end of a sentence ("its header is cut short").
    std::string problem;
    // The cells the sheets claim, from A1 to each sheet's last row and column; a sheet that
    // claims rows and no column counts one cell a row. The count stops once past the limit.
    std::uint64_t claimedCells = 0;
};

// Looks through the compound file `file` (the whole .xls file) and the BIFF records of its
// "Workbook" and "Book" streams. No chain of sectors goes through a sector twice or leaves the
// file, so the scan ends soon and takes a small multiple of the file in memory.
XlsPrescan PrescanXls(std::string_view file, std::uint64_t maxCells);

}  // namespace kesp
