// Reading the worksheet "Cases" of a workbook: a package written here with libzip, and damaged
// files that must give a message, never a crash.
#include <gtest/gtest.h>
#include <zip.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "core/records.h"
#include "core/settings.h"
#include "support/path_shapes.h"
#include "support/xls_writer.h"
#include "tools/WorkbookReader.h"

using namespace kesp;

namespace {

using Parts = std::map<std::string, std::string>;

// Writes a zip package of `parts` to `path`, deflated but for the parts named in `stored`, which
// are stored as they are so that a test makes a large part quickly.
void WriteZip(const std::string& path, const Parts& parts, const std::set<std::string>& stored = {}) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* src = zip_source_buffer(z, text.data(), text.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        if (stored.count(name)) {
            ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0), 0);
        }
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A workbook whose second sheet is "Cases", with shared and inline strings, numbers and a formula.
Parts Workbook() {
    Parts p;
    p["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types/>";
    p["xl/workbook.xml"] =
        "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><sheets><sheet name=\"Notes\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"Cases\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
    p["xl/_rels/workbook.xml.rels"] =
        "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Target=\"worksheets/sheet2.xml\"/></Relationships>";
    p["xl/sharedStrings.xml"] =
        "<?xml version=\"1.0\"?><sst><si><t>Case A</t></si><si><r><t>Pitts</t></r><r><t>burgh</t></r>"
        "<rPh><t>x</t></rPh></si></sst>";
    p["xl/worksheets/sheet1.xml"] = "<?xml version=\"1.0\"?><worksheet><sheetData/></worksheet>";
    p["xl/worksheets/sheet2.xml"] =
        "<?xml version=\"1.0\"?><worksheet><sheetData><row r=\"3\">"
        "<c r=\"A3\"><v>7</v></c><c r=\"B3\" t=\"s\"><v>0</v></c>"
        "<c r=\"C3\" t=\"inlineStr\"><is><t>North &amp; Co</t></is></c>"
        "<c r=\"D3\"><f>3*2</f><v>6</v></c><c r=\"E3\" t=\"str\"><f>\"5\"&amp;\"00\"</f><v>500</v></c>"
        "<c r=\"AR3\" t=\"s\"><v>1</v></c><c r=\"AG3\"><v>162.5</v></c>"
        "</row></sheetData></worksheet>";
    return p;
}

std::string Text(const WorkbookCell& c) { return c.kind == WorkbookCell::Kind::Text ? c.text : "?"; }

}  // namespace

TEST(WorkbookReader, ReadsTheCellValuesOfTheCasesSheet) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("cases.xlsx").toStdString();
    WriteZip(path, Workbook());
    std::string error;
    const auto sheet = ReadCasesSheet(path, error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_EQ(sheet->LastRow(), 3);
    EXPECT_EQ(sheet->Cell(3, 1).number, 7);
    EXPECT_EQ(Text(sheet->Cell(3, 2)), "Case A");
    EXPECT_EQ(Text(sheet->Cell(3, 3)), "North & Co");
    EXPECT_EQ(sheet->Cell(3, 4).number, 6) << "a formula gives its stored value";
    EXPECT_EQ(Text(sheet->Cell(3, 5)), "500");
    EXPECT_EQ(Text(sheet->Cell(3, 44)), "Pittsburgh");
    EXPECT_EQ(sheet->Cell(3, 33).number, 162.5);
    EXPECT_EQ(sheet->Cell(3, 6).kind, WorkbookCell::Kind::Empty);
}

// Each refusal says what is wrong and names the file.
TEST(WorkbookReader, DamagedWorkbooksGiveAMessage) {
    QTemporaryDir dir;
    const auto file = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const auto zip = [&](const std::string& name, Parts parts) {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteZip(path, parts);
        return path;
    };
    Parts noCases = Workbook();
    noCases["xl/workbook.xml"] = "<workbook><sheets><sheet name=\"Notes\" id=\"rId1\"/></sheets></workbook>";
    Parts badXml = Workbook();
    badXml["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData><row><c r=\"A3\"><v>1</v></row>";
    Parts badString = Workbook();
    badString["xl/worksheets/sheet2.xml"] =
        "<worksheet><sheetData><c r=\"A3\" t=\"s\"><v>99</v></c></sheetData></worksheet>";
    Parts badRef = Workbook();
    badRef["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData><c r=\"3A\"><v>1</v></c></sheetData></worksheet>";
    Parts noPart = Workbook();
    noPart.erase("xl/worksheets/sheet2.xml");

    std::string whole;
    {
        const std::string path = zip("whole.xlsx", Workbook());
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A workbook stream that the first look finds sound but whose sheet record is cut short.
    using kesp::test::BiffRecord;
    using kesp::test::Le16;
    const std::string cutSheet = BiffRecord(0x0809, Le16(0x0600) + Le16(0x0005) + std::string(12, '\0')) +
                                 BiffRecord(0x0085, "xx") + BiffRecord(0x000A, "");
    const std::pair<std::string, std::string> cases[] = {
        {file("missing.xlsx", "") + ".gone", "cannot be opened"},
        {file("text.xlsx", "ID,Mine\r\n"), "not a workbook"},
        {file("cut.xlsx", whole.substr(0, whole.size() / 2)), "damaged"},
        {file("zip-garbage.xlsx", "PK\x03\x04 garbage garbage garbage"), "damaged"},
        {file("ole-garbage.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, 'x')),
         "is damaged: its sectors are neither 512 nor 4096 bytes"},
        {zip("nocases.xlsx", noCases), "no worksheet \"Cases\""},
        {zip("badxml.xlsx", badXml), "damaged"},
        {zip("badstring.xlsx", badString), "shared string"},
        {zip("badref.xlsx", badRef), "valid address"},
        {zip("nopart.xlsx", noPart), "cannot be read"},
        {file("cut-sheet.xls", kesp::test::XlsCompoundFile(cutSheet)), "is damaged or is not a workbook"},
    };
    for (const auto& [path, words] : cases) {
        std::string error;
        EXPECT_EQ(ReadCasesSheet(path, error), nullptr) << path;
        EXPECT_NE(error.find(words), std::string::npos) << path << ": " << error;
        // The user may have chosen several workbooks in a row: the message says which one.
        EXPECT_NE(error.find(path), std::string::npos) << "the file is not named: " << error;
    }
}

// Anything but a regular file under a workbook's name is refused at the open, naming it: a named
// pipe is never waited on.
TEST(WorkbookReader, OnlyARegularFileIsOpened) {
    QTemporaryDir dir;
    for (const kesp::testing::PathShapeCase& c : kesp::testing::PathShapeCases) {
        const std::string path = kesp::testing::MakePathShape(
            c.shape, dir.filePath(QString::fromLatin1(c.name) + ".xlsx").toStdString(), "ID,Mine\r\n");
        std::string error;
        EXPECT_EQ(ReadCasesSheet(path, error), nullptr) << c.name;
        if (c.shape == kesp::testing::PathShape::Regular)
            EXPECT_NE(error.find("not a workbook"), std::string::npos) << error;
        else
            EXPECT_EQ(error, "The workbook cannot be opened: Path/File access error: " + path + " " + c.refusal);
    }
}

// A small file whose one long shared string (the most a cell holds) is named by thousands of
// cells: the cells refer to the string, so reading it takes the string once, not once per cell.
TEST(WorkbookReader, ManyCellsNamingOneLargeSharedStringShareIt) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("shared.xlsx").toStdString();
    Parts p = Workbook();
    const std::string big(32767, 'x');
    p["xl/sharedStrings.xml"] = "<?xml version=\"1.0\"?><sst><si><t>" + big + "</t></si></sst>";
    std::string cells;
    for (int row = 3; row < 4003; ++row) cells += "<c r=\"B" + std::to_string(row) + "\" t=\"s\"><v>0</v></c>";
    p["xl/worksheets/sheet2.xml"] =
        "<?xml version=\"1.0\"?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
    WriteZip(path, p);
    ASSERT_LT(std::filesystem::file_size(path), 64u * 1024u) << "a small file";

    std::string error;
    const auto sheet = ReadCasesSheet(path, error, 1024 * 1024);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_EQ(sheet->LastRow(), 4002);
    EXPECT_EQ(sheet->Cell(3, 2).text.size(), big.size());
    EXPECT_EQ(sheet->Cell(4002, 2).text, big);
}

// Cells and texts beyond what the import takes end the read with a message naming the file:
// shared strings, inline strings and the cells themselves all count.
TEST(WorkbookReader, MoreThanTheImportTakesIsRefusedNamingTheFile) {
    QTemporaryDir dir;
    constexpr std::size_t Cap = 64 * 1024;
    const std::string third(Cap / 3 + 1, 'x');
    Parts sharedTooLarge = Workbook();
    sharedTooLarge["xl/sharedStrings.xml"] = "<sst><si><t>Case A</t></si><si><t>" + third + "</t></si><si><t>" + third +
                                             "</t></si><si><t>" + third + "</t></si></sst>";
    Parts inlineTooLarge = Workbook();
    std::string inlined;
    for (const char* cell : {"C3", "C4", "C5"})
        inlined += "<c r=\"" + std::string(cell) + "\" t=\"inlineStr\"><is><t>" + third + "</t></is></c>";
    inlineTooLarge["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData>" + inlined + "</sheetData></worksheet>";
    Parts manyCells = Workbook();
    std::string cells;
    for (int row = 1; row <= 1000; ++row) cells += "<c r=\"A" + std::to_string(row) + "\"><v>1</v></c>";
    manyCells["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData>" + cells + "</sheetData></worksheet>";
    for (const auto& [name, parts] : {std::pair{"shared.xlsx", sharedTooLarge},
                                      std::pair{"inline.xlsx", inlineTooLarge}, std::pair{"cells.xlsx", manyCells}}) {
        const std::string path = dir.filePath(name).toStdString();
        WriteZip(path, parts);
        std::string error;
        EXPECT_EQ(ReadCasesSheet(path, error, Cap), nullptr) << name;
        EXPECT_NE(error.find("The workbook " + path + " holds more than the import takes"), std::string::npos)
            << name << ": " << error;
        error.clear();
        EXPECT_NE(ReadCasesSheet(path, error), nullptr) << name << ": within the real cap: " << error;
    }
}

namespace {

const std::vector<test::XlsCell> XlsCells = {{2, 0, 7, ""}, {2, 1, 0, "Case A"}, {2, 32, 162.5, ""}};

// The .xls workbook of XlsCells whose 32 sheets claim 2^29 cells in some 7 KB: the .xls reader
// would reserve and fill 8 GB before reading a cell.
std::string XlsBomb() {
    std::string stream = test::XlsCasesStream(test::XlsDimensions(65536, 256), XlsCells, 31);
    stream.resize(7000, '\0');
    return test::XlsCompoundFile(stream);
}

std::string WriteFile(const QTemporaryDir& dir, const char* name, const std::string& bytes) {
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

// An .xls workbook is read, its stream in the mini stream or in sectors of its own, of 512 or
// 4096 bytes.
TEST(WorkbookReader, ReadsTheCellValuesOfAnXlsWorkbook) {
    QTemporaryDir dir;
    std::string stream = test::XlsCasesStream(test::XlsDimensions(650, 50), XlsCells, 1);
    for (const auto& [bytes, sector] : {std::pair{stream.size(), 512}, std::pair{std::size_t{6000}, 512},
                                        std::pair{stream.size(), 4096}, std::pair{std::size_t{6000}, 4096}}) {
        stream.resize(bytes, '\0');
        const std::string path = WriteFile(dir, "cases.xls", test::XlsCompoundFile(stream, "Workbook", sector));
        std::string error;
        const auto sheet = ReadCasesSheet(path, error);
        ASSERT_NE(sheet, nullptr) << bytes << " " << sector << ": " << error;
        EXPECT_EQ(sheet->LastRow(), 3);
        EXPECT_EQ(sheet->Cell(3, 1).number, 7);
        EXPECT_EQ(Text(sheet->Cell(3, 2)), "Case A");
        EXPECT_EQ(sheet->Cell(3, 33).number, 162.5);
        EXPECT_EQ(sheet->Cell(3, 3).kind, WorkbookCell::Kind::Empty);
    }
}

// Before the .xls reader opens a file, one that claims more cells than the budget allows, one
// whose structure is broken and one far larger than a workbook of cases are refused, naming the
// file and what is wrong.
TEST(WorkbookReader, XlsClaimsAndBrokenStructuresAreRefusedNamingTheFile) {
    QTemporaryDir dir;
    std::string loop =
        test::XlsCompoundFile(test::XlsCasesStream(test::XlsDimensions(10, 40), XlsCells) + std::string(5000, '\0'));
    loop.replace(test::XlsFatEntryAt(3), 4, test::Le32(2));
    const std::string sheet = test::XlsCompoundFile(test::XlsCasesStream(test::XlsDimensions(65536, 64), XlsCells));
    struct Case {
        std::string path;
        std::size_t budget;
        std::string words;
    };
    const Case cases[] = {
        {WriteFile(dir, "bomb.xls", XlsBomb()), MaxWorkbookBytes,
         " is refused: its sheets claim 16777216 cells or more, far more than a case-history workbook holds "
         "(at most 4194304)."},
        {WriteFile(dir, "sheet.xls", sheet), 64u << 20, " is refused: its sheets claim 4194304 cells or more"},
        {WriteFile(dir, "loop.xls", loop), MaxWorkbookBytes,
         " is damaged: the chain of sectors of its Workbook stream loops."},
        {WriteFile(dir, "large.xls", loop), 16u << 10, " is refused: it is larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ReadCasesSheet(c.path, error, c.budget), nullptr) << c.path;
        EXPECT_NE(error.find("The workbook " + c.path + c.words), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    EXPECT_NE(ReadCasesSheet(dir.filePath("sheet.xls").toStdString(), error), nullptr)
        << "within the budget: " << error;
}

namespace {

// Pseudo-random letters: text that does not compress far.
std::string Letters(std::size_t n, unsigned seed) {
    std::minstd_rand random(seed);
    std::string s(n, 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 26);
    return s;
}

// The cells part of Workbook() with `cells` inside its sheet data.
std::string SheetWith(const std::string& cells) {
    return "<?xml version=\"1.0\"?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
}

}  // namespace

// Parts made to take memory rather than hold cells are refused with a message naming the file and
// saying what is wrong, before they are read far: a part that inflates a thousand times, an item
// larger than any cell, elements nested far deeper than a spreadsheet's, a text longer than a cell
// holds.
TEST(WorkbookReader, PartsThatInflateAbsurdlyAreRefused) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        Parts parts;
        std::set<std::string> stored;
        std::string words;
    };
    std::vector<Case> cases;
    {
        Parts bomb = Workbook();  // one text of 16 MiB of one letter: deflates about a thousand times
        bomb["xl/sharedStrings.xml"] = "<sst><si><t>" + std::string(16u << 20, 'x') + "</t></si></sst>";
        cases.push_back({"bomb.xlsx", bomb, {}, "its part xl/sharedStrings.xml inflates 10"});
    }
    {
        Parts sheetBomb = Workbook();
        sheetBomb["xl/worksheets/sheet2.xml"] = SheetWith(std::string(8u << 20, ' '));
        cases.push_back({"sheet-bomb.xlsx", sheetBomb, {}, "its part xl/worksheets/sheet2.xml inflates"});
    }
    {
        Parts item = Workbook();  // one text item of 4 MiB without a tag
        item["xl/worksheets/sheet2.xml"] =
            SheetWith("<c r=\"B3\" t=\"inlineStr\"><is><t>" + Letters(4u << 20, 1) + "</t></is></c>");
        cases.push_back({"item.xlsx", item, {}, "holds an item of more than 1024 KB"});
        Parts attribute = Workbook();
        attribute["xl/workbook.xml"] = "<workbook><sheets><sheet name=\"" + Letters(2u << 20, 2) + "\"/>";
        cases.push_back({"attribute.xlsx", attribute, {}, "holds an item of more than 1024 KB"});
        std::string nested;  // the XML reader keeps every open element
        for (int i = 0; i < 1000; ++i) nested += "<e" + std::to_string(i) + ">";
        Parts deep = Workbook();
        deep["xl/worksheets/sheet2.xml"] = SheetWith(nested);
        cases.push_back({"deep.xlsx", deep, {}, "nests elements more than 64 deep"});
    }
    {
        // Texts a little longer than a cell holds, with and without character references.
        Parts shared = Workbook();
        shared["xl/sharedStrings.xml"] = "<sst><si><t>" + Letters(32768, 3) + "</t></si></sst>";
        cases.push_back({"long-shared.xlsx", shared, {}, "is longer than the 32767 characters a cell holds"});
        std::string refs;
        for (int i = 0; i < 20000; ++i) refs += "ab&amp;";
        Parts inlined = Workbook();
        inlined["xl/worksheets/sheet2.xml"] =
            SheetWith("<c r=\"B3\" t=\"inlineStr\"><is><r><t>" + refs + "</t></r><r><t>" + refs + "</t></r></is></c>");
        cases.push_back({"long-inline.xlsx", inlined, {}, "a text in its part xl/worksheets/sheet2.xml is longer"});
    }
    for (const Case& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        WriteZip(path, c.parts, c.stored);
        std::string error;
        EXPECT_EQ(ReadCasesSheet(path, error), nullptr) << c.name;
        EXPECT_NE(error.find("The workbook " + path + " is "), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.name << ": " << error;
    }

    // A cell of 32767 characters (the most a cell holds) is read.
    Parts full = Workbook();
    full["xl/sharedStrings.xml"] = "<sst><si><t>" + Letters(32767, 4) + "</t></si><si><t>b</t></si></sst>";
    const std::string path = dir.filePath("full.xlsx").toStdString();
    WriteZip(path, full);
    std::string error;
    const auto sheet = ReadCasesSheet(path, error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_EQ(sheet->Cell(3, 2).text.size(), 32767u);
}

// The progress hears of the bytes read and may cancel the read.
TEST(WorkbookReader, TheProgressMayCancelTheRead) {
    QTemporaryDir dir;
    Parts p = Workbook();
    std::string cells;
    for (int row = 3; row < 20003; ++row) cells += "<c r=\"A" + std::to_string(row) + "\"><v>1</v></c>";
    p["xl/worksheets/sheet2.xml"] = SheetWith(cells);
    const std::string path = dir.filePath("rows.xlsx").toStdString();
    WriteZip(path, p);

    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    std::string error;
    const auto whole = ReadCasesSheet(path, error, MaxWorkbookBytes, [&](std::uint64_t done, std::uint64_t total) {
        calls.emplace_back(done, total);
        return true;
    });
    ASSERT_NE(whole, nullptr) << error;
    ASSERT_GT(calls.size(), 2u);
    EXPECT_EQ(calls.back().first, calls.back().second) << "the last call says all is read";
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()));

    int left = 2;
    EXPECT_EQ(ReadCasesSheet(path, error, MaxWorkbookBytes, [&](std::uint64_t, std::uint64_t) { return --left > 0; }),
              nullptr);
    EXPECT_EQ(error, WorkbookReadCancelled);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The address space a read and an import may take beyond what the process held before, as a
// multiple of the budget of the cells.
constexpr std::size_t PeakBudgets = 3;

// Limits the address space of this (child) process to what it holds plus PeakBudgets times
// `budget`, then reads each workbook of `books` (path, words of its refusal or "" when it is read)
// and imports the rows of the first; the number of workbooks that did not go as expected.
int ReadWithinLimit(const std::vector<std::pair<std::string, std::string>>& books, std::size_t budget,
                    const std::string& folder) {
    // The heap's free memory, left by the workbooks made before, is taken first (and never given
    // back), so that what the read takes shows in the address space.
    for (std::size_t size = 64 * 1024, tries = 0; mallinfo2().fordblks > 64 * 1024 && tries < 1000000; ++tries) {
        const std::size_t before = mallinfo2().fordblks;
        if (!std::malloc(size)) break;
        if (mallinfo2().fordblks >= before && size > 64) size /= 2;
    }
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t held = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{held + PeakBudgets * budget, held + PeakBudgets * budget};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 100;
    int failures = 0;
    for (const auto& [path, words] : books) {
        std::string error;
        auto sheet = ReadCasesSheet(path, error, budget);
        const bool ok = words.empty() ? sheet != nullptr : error.find(words) != std::string::npos;
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
        if (sheet && path == books.front().first) {
            Settings s;
            Project p;
            FileNew(p, s, true, true);
            const WorkbookImportResult r = ImportWorkbookRows(*sheet, "999", p, s, folder);
            if (r.label != "3:failed" || r.message.find("32767 characters") == std::string::npos) {
                std::fprintf(stderr, "import: %s %s\n", r.label.c_str(), r.message.c_str());
                ++failures;
            }
        }
    }
    std::fflush(stderr);
    return failures;
}

// Reading any workbook, and importing a row of it, stays within a few times the budget of its
// cells: each workbook below is read, and the first one imported, in a child process whose
// address space is limited to what it held plus PeakBudgets budgets. The budget is small here so
// that the workbooks are quick to make; the bounds that do not scale with it are a few MB.
TEST(WorkbookReader, PeakMemoryStaysWithinAFewTimesTheBudget) {
    constexpr std::size_t Budget = 16u << 20;
    QTemporaryDir dir;
    std::vector<std::pair<std::string, std::string>> books;  // path, words of the refusal ("" read)
    const auto add = [&](const char* name, const Parts& parts, const std::set<std::string>& stored,
                         const std::string& words) {
        const std::string path = dir.filePath(name).toStdString();
        WriteZip(path, parts, stored);
        books.emplace_back(path, words);
    };
    {
        // The careless sender's workbook: one long shared string named by the text cells of every
        // row. It is read; the import refuses its first row.
        Parts p = Workbook();
        p["xl/sharedStrings.xml"] = "<sst><si><t>" + Letters(32767, 5) + "</t></si></sst>";
        std::string cells;
        for (int row = 3; row <= 647; ++row)
            for (const char* column : {"B", "C", "AR", "AS", "AT", "AU"})
                cells += "<c r=\"" + std::string(column) + std::to_string(row) + "\" t=\"s\"><v>0</v></c>";
        p["xl/worksheets/sheet2.xml"] = SheetWith(cells);
        add("shared.xlsx", p, {}, "");
    }
    {
        // The bomb: one part of 64 MiB from some 64 kilobytes.
        Parts p = Workbook();
        p["xl/worksheets/sheet2.xml"] = SheetWith("<c r=\"B3\"><v>" + std::string(64u << 20, '1') + "</v></c>");
        add("bomb.xlsx", p, {}, "inflates");
    }
    {
        // Distinct texts beyond the budget, stored uncompressed.
        Parts p = Workbook();
        std::string strings = "<sst>";
        for (unsigned i = 0; strings.size() < Budget + (8u << 20); ++i)
            strings += "<si><t>" + Letters(1000, 10 + i % 50) + "</t></si>";
        p["xl/sharedStrings.xml"] = strings + "</sst>";
        add("strings.xlsx", p, {"xl/sharedStrings.xml"}, "holds more than the import takes");
    }
    {
        // Elements nested 8 million deep, which the XML reader would keep open.
        Parts p = Workbook();
        std::string nested;
        nested.reserve(33u << 20);
        while (nested.size() < (32u << 20)) nested += "<e>";
        p["xl/worksheets/sheet2.xml"] = SheetWith(nested);
        add("deep.xlsx", p, {"xl/worksheets/sheet2.xml"}, "nests elements");
    }
    {
        // Cells beyond the budget.
        Parts p = Workbook();
        std::string cells;
        for (int row = 1; cells.size() < Budget; ++row) cells += "<c r=\"A" + std::to_string(row) + "\"><v>1</v></c>";
        p["xl/worksheets/sheet2.xml"] = SheetWith(cells);
        add("cells.xlsx", p, {"xl/worksheets/sheet2.xml"}, "holds more than the import takes");
    }
    {
        // A sheet of 80 MiB whose cells hold nothing: read through, none of it kept.
        Parts p = Workbook();
        std::string block;
        for (int row = 1; block.size() < (1u << 20); ++row) block += "<c r=\"A" + std::to_string(row) + "\" s=\"1\"/>";
        std::string cells;
        cells.reserve(81u << 20);
        while (cells.size() < (80u << 20)) cells += block;
        p["xl/worksheets/sheet2.xml"] = SheetWith(cells);
        add("empty-cells.xlsx", p, {"xl/worksheets/sheet2.xml"}, "");
    }

    {
        // An .xls file whose sheets claim 2^29 cells, and one whose 231000 cells lie within the
        // budget.
        books.emplace_back(WriteFile(dir, "bomb.xls", XlsBomb()), "its sheets claim");
        books.emplace_back(
            WriteFile(dir, "claims.xls",
                      test::XlsCompoundFile(test::XlsCasesStream(test::XlsDimensions(7000, 33), XlsCells))),
            "");
    }

    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::_Exit(ReadWithinLimit(books, Budget, dir.path().toStdString())), ::testing::ExitedWithCode(0), "");
}
#endif
