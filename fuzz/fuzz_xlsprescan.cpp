// libFuzzer entry point: the first look at an .xls workbook (its compound file and the cells its
// sheets claim) that stands before the .xls reader. Any input ends soon with a verdict: sound
// within the limit, damaged with a reason, or claiming more than the limit; a sound workbook stays
// sound, with the same count, under a higher limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/xls_prescan.h"
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kesp;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    constexpr std::uint64_t Limit = 1u << 16;
    const XlsPrescan scan = PrescanXls(file, Limit);
    switch (scan.verdict) {
        case XlsPrescan::Verdict::Sound:
            if (scan.claimedCells > Limit || !scan.problem.empty()) fuzz::Broken("sound");
            break;
        case XlsPrescan::Verdict::Damaged:
            if (scan.problem.empty()) fuzz::Broken("damaged without a reason");
            break;
        case XlsPrescan::Verdict::TooManyCells:
            if (scan.claimedCells <= Limit || !scan.problem.empty()) fuzz::Broken("too many cells");
            break;
    }
    if (scan.verdict == XlsPrescan::Verdict::Sound) {
        const XlsPrescan again = PrescanXls(file, Limit * 4);
        if (again.verdict != XlsPrescan::Verdict::Sound || again.claimedCells != scan.claimedCells)
            fuzz::Broken("a higher limit");
    }
    return 0;
}
