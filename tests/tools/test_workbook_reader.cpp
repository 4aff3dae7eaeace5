// Reading the worksheet "Cases" of a workbook: a package written here with libzip, and damaged
// files that must give a message, never a crash.
#include <gtest/gtest.h>
#include <zip.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/path_shapes.h"
#include "tools/WorkbookReader.h"

using namespace kesp;

namespace {

using Parts = std::map<std::string, std::string>;

// Writes a zip package of `parts` to `path`.
void WriteZip(const std::string& path, const Parts& parts) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* src = zip_source_buffer(z, text.data(), text.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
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
    const std::pair<std::string, std::string> cases[] = {
        {file("missing.xlsx", "") + ".gone", "cannot be opened"},
        {file("text.xlsx", "ID,Mine\r\n"), "not a workbook"},
        {file("cut.xlsx", whole.substr(0, whole.size() / 2)), "damaged"},
        {file("zip-garbage.xlsx", "PK\x03\x04 garbage garbage garbage"), "damaged"},
        {file("ole-garbage.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, 'x')),
         "cannot be read"},
        {zip("nocases.xlsx", noCases), "no worksheet \"Cases\""},
        {zip("badxml.xlsx", badXml), "damaged"},
        {zip("badstring.xlsx", badString), "shared string"},
        {zip("badref.xlsx", badRef), "valid address"},
        {zip("nopart.xlsx", noPart), "cannot be read"},
    };
    for (const auto& [path, words] : cases) {
        std::string error;
        EXPECT_EQ(ReadCasesSheet(path, error), nullptr) << path;
        EXPECT_NE(error.find(words), std::string::npos) << path << ": " << error;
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

// A small file whose one large shared string is named by thousands of cells: the cells refer to
// the string, so reading it takes the string once, not once per cell.
TEST(WorkbookReader, ManyCellsNamingOneLargeSharedStringShareIt) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("bomb.xlsx").toStdString();
    Parts p = Workbook();
    const std::string big(1024 * 1024, 'x');
    p["xl/sharedStrings.xml"] = "<?xml version=\"1.0\"?><sst><si><t>" + big + "</t></si></sst>";
    std::string cells;
    for (int row = 3; row < 4003; ++row) cells += "<c r=\"B" + std::to_string(row) + "\" t=\"s\"><v>0</v></c>";
    p["xl/worksheets/sheet2.xml"] =
        "<?xml version=\"1.0\"?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
    WriteZip(path, p);
    ASSERT_LT(std::filesystem::file_size(path), 64u * 1024u) << "a small file";

    std::string error;
    const auto sheet = ReadCasesSheet(path, error);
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
    Parts sharedTooLarge = Workbook();
    sharedTooLarge["xl/sharedStrings.xml"] =
        "<sst><si><t>Case A</t></si><si><t>" + std::string(Cap + 1, 'x') + "</t></si></sst>";
    Parts inlineTooLarge = Workbook();
    inlineTooLarge["xl/worksheets/sheet2.xml"] = "<worksheet><sheetData><c r=\"C3\" t=\"inlineStr\"><is><t>" +
                                                 std::string(Cap + 1, 'y') + "</t></is></c></sheetData></worksheet>";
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
