// The first look at an .xls workbook: the cells its sheets claim are counted, and a compound file
// whose structure is broken is named as such, on workbooks written here.
#include "forms/xls_prescan.h"

#include <gtest/gtest.h>

#include "support/xls_writer.h"

using namespace kesp;
using namespace kesp::test;

namespace {

constexpr std::uint64_t Limit = 4u << 20;

const std::vector<XlsCell> Cells = {{2, 0, 7, ""}, {2, 1, 0, "Case A"}, {2, 32, 162.5, ""}};

// A workbook stream long enough to lie in sectors of its own, not in the mini stream.
std::string Padded(std::string stream, std::size_t bytes = 6000) {
    stream.resize(bytes, '\0');
    return stream;
}

void Put32(std::string& file, std::size_t at, std::uint32_t v) { file.replace(at, 4, Le32(v)); }

}  // namespace

// The cells from A1 to each sheet's last row and column are counted, in a stream of its own or in
// the mini stream, in either layout of the DIMENSIONS record; a sheet with rows and no column
// counts one cell a row.
TEST(XlsPrescan, CountsTheCellsTheSheetsClaim) {
    struct Case {
        const char* name;
        std::string file;
        std::uint64_t cells;
    };
    const std::string biff5Bof = BiffRecord(0x0809, Le16(0x0500) + Le16(0x0005) + std::string(4, '\0'));
    const Case cases[] = {
        {"mini stream", XlsCompoundFile(XlsCasesStream(XlsDimensions(650, 50), Cells)), 650 * 50},
        {"own sectors", XlsCompoundFile(Padded(XlsCasesStream(XlsDimensions(650, 50), Cells))), 650 * 50},
        {"4096-byte sectors", XlsCompoundFile(Padded(XlsCasesStream(XlsDimensions(650, 50), Cells)), "Workbook", 4096),
         650 * 50},
        {"4096-byte sectors, mini stream",
         XlsCompoundFile(XlsCasesStream(XlsDimensions(650, 50), Cells), "Workbook", 4096), 650 * 50},
        {"three sheets", XlsCompoundFile(XlsCasesStream(XlsDimensions(10, 40), Cells, 2)), 3 * 400},
        {"no columns", XlsCompoundFile(XlsCasesStream(XlsDimensions(100, 0), {})), 100},
        {"BIFF5", XlsCompoundFile(biff5Bof + XlsDimensions(300, 20, false), "Book"), 6000},
        {"the whole sheet", XlsCompoundFile(XlsCasesStream(XlsDimensions(65536, 64), {})), Limit},
    };
    for (const Case& c : cases) {
        const XlsPrescan scan = PrescanXls(c.file, Limit);
        EXPECT_EQ(scan.verdict, XlsPrescan::Verdict::Sound) << c.name << ": " << scan.problem;
        EXPECT_EQ(scan.claimedCells, c.cells) << c.name;
    }
}

// A 7 KB file whose 32 sheets claim 2^29 cells between them, and one cell past the limit.
TEST(XlsPrescan, ClaimsBeyondTheLimitAreRefused) {
    const std::string bomb = XlsCompoundFile(Padded(XlsCasesStream(XlsDimensions(65536, 256), Cells, 31), 7000));
    ASSERT_LT(bomb.size(), 10000u);
    XlsPrescan scan = PrescanXls(bomb, Limit);
    EXPECT_EQ(scan.verdict, XlsPrescan::Verdict::TooManyCells);
    EXPECT_GT(scan.claimedCells, Limit);
    EXPECT_EQ(PrescanXls(bomb, std::uint64_t{1} << 29).verdict, XlsPrescan::Verdict::Sound);

    scan = PrescanXls(XlsCompoundFile(XlsCasesStream(XlsDimensions(65536, 64), {}, 1)), Limit);
    EXPECT_EQ(scan.verdict, XlsPrescan::Verdict::TooManyCells);
}

// Each broken structure is named; none is read past its end or followed round a loop.
TEST(XlsPrescan, BrokenStructuresAreNamed) {
    const std::string small = XlsCompoundFile(XlsCasesStream(XlsDimensions(10, 40), Cells));
    const std::string large = XlsCompoundFile(Padded(XlsCasesStream(XlsDimensions(10, 40), Cells)));
    // 120 sectors: room for an allocation table of more sectors than the header lists.
    const std::string many = XlsCompoundFile(Padded(XlsCasesStream(XlsDimensions(10, 40), Cells), 120 * 512));
    // These two have one sector of allocation table, the directory in sector 1 and the stream (or the
    // mini stream) from sector 2; the mini allocation table is the small file's last sector.
    constexpr std::uint32_t Dir = 1, Data = 2;
    constexpr std::size_t DirAt = 512 * (Dir + 1);
    const auto edit = [](std::string file, std::size_t at, std::uint32_t v) {
        Put32(file, at, v);
        return file;
    };
    std::string longRecord = XlsCasesStream(XlsDimensions(10, 40), Cells);
    longRecord += Le16(0x0203) + Le16(200) + "short";
    std::string overlong = XlsCasesStream(XlsDimensions(10, 40), Cells);
    overlong += Le16(0x0203) + Le16(9000) + std::string(9000, '\0');
    std::string shortDimensions = XlsCasesStream(XlsDimensions(10, 40, false), Cells);

    const std::pair<std::string, std::string> cases[] = {
        {large.substr(0, 300), "its header is cut short"},
        {edit(large, 30, 10), "its sectors are neither 512 nor 4096 bytes"},
        {edit(large, 44, 500), "its allocation table is larger than the file"},
        {edit(large, 76, 400), "a sector of its allocation table lies beyond the end of the file"},
        {edit(edit(many, 44, 110), 68, 0xFFFFFFFE), "a sector of its allocation table's index lies beyond"},
        {edit(large, XlsFatEntryAt(Dir), Dir), "the chain of sectors of its directory loops"},
        {edit(large, XlsFatEntryAt(Data + 1), Data), "the chain of sectors of its Workbook stream loops"},
        {edit(large, XlsFatEntryAt(Data + 3), 100000), "a sector of its Workbook stream lies beyond the end"},
        {edit(large, XlsFatEntryAt(Data + 3), 0xFFFFFFFE), "its Workbook stream is shorter than its directory says"},
        {edit(large, DirAt + 128 + 120, 1u << 30), "its Workbook stream is shorter than its directory says"},
        {edit(small, small.size() - 512 + 4, 0), "the chain of sectors of its Workbook stream loops"},
        {edit(small, 60, 0xFFFFFFFE), "a sector of its Workbook stream lies beyond the end of the file"},
        {edit(small, XlsFatEntryAt(Data), 0xFFFFFFFE), "its mini stream is shorter than its directory says"},
        {edit(large, DirAt + 66, 1), "its directory has no root entry"},
        {XlsCompoundFile(XlsCasesStream(XlsDimensions(10, 40), Cells), "Other"), "it has no Workbook stream"},
        {XlsCompoundFile(longRecord), "a record runs past the end of its Workbook stream"},
        {XlsCompoundFile(overlong), "longer than the 8224 bytes a record holds"},
        {XlsCompoundFile(XlsDimensions(10, 40) + XlsCasesStream("", {})), "does not begin with a BOF record"},
        {XlsCompoundFile(shortDimensions), "a DIMENSIONS record of its Workbook stream is cut short"},
        {XlsCompoundFile(XlsCasesStream(XlsDimensions(70000, 10), {})), "a sheet claims 70000 rows"},
        {XlsCompoundFile(XlsCasesStream(XlsDimensions(10, 300), {})), "a sheet claims 300 columns"},
    };
    for (const auto& [file, words] : cases) {
        const XlsPrescan scan = PrescanXls(file, Limit);
        EXPECT_EQ(scan.verdict, XlsPrescan::Verdict::Damaged) << words;
        EXPECT_NE(scan.problem.find(words), std::string::npos) << words << " -> " << scan.problem;
    }
}
