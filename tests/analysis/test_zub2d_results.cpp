// The readers of the engine's result files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/zub2d_grid.h"
#include "analysis/zub2d_results.h"
#include "core/messages.h"
#include "core/projectfile.h"
#include "engines/engine_fixture.h"
#include "support/path_shapes.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

namespace fs = std::filesystem;

// Value j of cell i of seam row r in the fixtures: easy to recognise, exact in a float.
float DatValue(int r, int i, int j) { return static_cast<float>(r * 100000 + i * 10 + j); }

// Lays out the numbers of one seam's records; `perLine` numbers per line (0: all on one line),
// separated by `sep`.
std::string Records(int row, int count, int perLine, const std::string& sep) {
    std::string text;
    int onLine = 0;
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= DatValuesPerCell; ++j) {
            if (onLine > 0) text += sep;
            text += std::to_string(static_cast<long>(DatValue(row, i, j)));
            if (perLine > 0 && ++onLine == perLine) {
                text += "\r\n";
                onLine = 0;
            } else if (perLine == 0) {
                ++onLine;
            }
        }
    }
    if (onLine > 0) text += "\r\n";
    return text;
}

std::string DatText(int count, int perLine1, int perLine2, const std::string& sep) {
    std::string text;
    for (int i = 1; i <= DatHeaderLines; ++i) text += "header line " + std::to_string(i) + ", 1 2 3\r\n";
    text += Records(1, count, perLine1, sep);
    text += " seam 2\r\n";
    text += Records(2, count, perLine2, sep);
    return text;
}

std::string Pm2Text(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + ".5 " + std::to_string(-i) + ".25\r\n";
    return text;
}

// ---------------------------------------------------------------------------------------------
// .pm1

struct Pm1Case {
    const char* name;
    std::string text;
};

class Pm1Separators : public ::testing::TestWithParam<Pm1Case> {};

TEST_P(Pm1Separators, ReadsTheThreeNumbers) {
    ItemReader in(GetParam().text, "run.pm1");
    const PIMO_StressResults r = ReadPm1(in);
    EXPECT_FLOAT_EQ(r.avgSingleSeamStress, 1234.5f);
    EXPECT_FLOAT_EQ(r.avgMultiSeamStress, -20.25f);
    EXPECT_FLOAT_EQ(r.peakMultiSeamStress, 0);
}

INSTANTIATE_TEST_SUITE_P(Zub2D, Pm1Separators,
                         ::testing::Values(Pm1Case{"Commas", "1234.5,-20.25,0"},
                                           Pm1Case{"ThreeLines", "1234.5\r\n-20.25\r\n0\r\n"},
                                           Pm1Case{"LineFeedsOnly", "1234.5\n-20.25\n0\n"},
                                           Pm1Case{"BlanksAndCommas", "   1234.5 , -20.25\t0"},
                                           Pm1Case{"Exponents", "1.2345E+03,-2.025e1,0.0E0"},
                                           Pm1Case{"BlankLinesAfter", "1234.5,-20.25,0\r\n\r\n  \r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::string text;
    std::int32_t number;  // the error number
};

class Pm1Damaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(Pm1Damaged, FailsNamingTheFile) {
    ItemReader in(GetParam().text, "run.pm1");
    try {
        ReadPm1(in);
        FAIL() << "read a damaged file";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), GetParam().number);
        EXPECT_NE(e.Description().find("run.pm1"), std::string::npos) << e.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Zub2D, Pm1Damaged,
                         ::testing::Values(DamagedCase{"Empty", "", 62}, DamagedCase{"TwoNumbers", "1,2\r\n", 62},
                                           DamagedCase{"TextForANumber", "1,abc,3", 13},
                                           DamagedCase{"EmptyField", "1,,3", 13},
                                           DamagedCase{"NotANumber", "nan,0,0", 13},
                                           DamagedCase{"Infinite", "inf,0,0", 13},
                                           DamagedCase{"BeyondAFloat", "1e39,0,0", 6},
                                           DamagedCase{"BinaryJunk", std::string("\0\x01\xff,2,3", 7), 13},
                                           // More than a run's three stresses: the file is not
                                           // the engine's.
                                           DamagedCase{"FourthNumber", "1234.5,-20.25,0,7", 13},
                                           DamagedCase{"TextAfter", "1234.5,-20.25,0\r\nmore text\r\n", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// .dat

struct DatLayout {
    const char* name;
    int perLine1, perLine2;
    std::string sep;
};

class DatLayouts : public ::testing::TestWithParam<DatLayout> {};

TEST_P(DatLayouts, ReadsEveryRecordWhereverTheLinesBreak) {
    const DatLayout& c = GetParam();
    constexpr int count = 7;
    ItemReader in(DatText(count, c.perLine1, c.perLine2, c.sep), "run.dat");
    Zub2DResults r;
    ReadDat(in, count, 2.5f, r);
    ASSERT_EQ(r.Seam1Records.size(), count + 1u);
    ASSERT_EQ(r.Seam2Records.size(), count + 1u);
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= DatValuesPerCell; ++j) {
            EXPECT_EQ(r.Seam1Records[i][j], DatValue(1, i, j)) << i << "," << j;
            EXPECT_EQ(r.Seam2Records[i][j], DatValue(2, i, j)) << i << "," << j;
        }
        EXPECT_FLOAT_EQ(r.CellPositions[i], 2.5f * i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zub2D, DatLayouts,
    ::testing::Values(DatLayout{"OneRecordPerLine", 9, 9, " "}, DatLayout{"ThreeNumbersPerLine", 3, 3, "  "},
                      DatLayout{"RecordsSplitAcrossLines", 4, 5, " "}, DatLayout{"OneNumberPerLine", 1, 1, ""},
                      DatLayout{"CommasAndOneLongLine", 9, 0, ","}, DatLayout{"CommaBlank", 6, 9, ", "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatFile, DamagedFilesFailAndLeaveTheResultsAsTheyWere) {
    const std::string good = DatText(3, 9, 9, " ");
    const auto line = [&](int n) {  // offset of the start of line n (1-based)
        std::size_t pos = 0;
        for (int i = 1; i < n; ++i) pos = good.find('\n', pos) + 1;
        return pos;
    };
    const struct {
        const char* name;
        std::string text;
        std::int32_t number;
    } cases[] = {
        {"ShortHeader", good.substr(line(20), std::string::npos), 62},
        {"SeparatorMissing", good.substr(0, line(36)) + good.substr(line(37)), 62},
        {"SecondSeamShort", good.substr(0, line(39)), 62},
        {"TextInARecord", good.substr(0, line(34)) + "1 2 3 4 x 6 7 8 9\r\n" + good.substr(line(35)), 13},
        {"Empty", "", 62},
        // More than the grid's cells: the file belongs to another grid.
        {"ExtraRecord", good + "4 1 1 1 1 1 1 1 1\r\n", 13},
        {"ExtraNumberAfterTheLast", good.substr(0, good.size() - 2) + " 10\r\n", 13},
        {"JunkAfterBlankLines", good + "\r\n  \r\n" + std::string("\0", 1), 13},
    };
    for (const auto& c : cases) {
        Zub2DResults r;
        r.Seam1Records.assign(2, {});
        r.Seam1Records[1][4] = 77;
        r.CellPositions = {0, 9};
        ItemReader in(c.text, "run.dat");
        try {
            ReadDat(in, 3, 2, r);
            ADD_FAILURE() << c.name << ": read a damaged file";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.name << ": " << e.Description();
            EXPECT_NE(e.Description().find("run.dat"), std::string::npos) << c.name;
        }
        EXPECT_EQ(r.Seam1Records.size(), 2u) << c.name;
        EXPECT_EQ(r.Seam1Records[1][4], 77) << c.name;
        EXPECT_EQ(r.CellPositions, (std::vector<float>{0, 9})) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// .pm2 and the files themselves

struct FileFixture : ::testing::Test {
    fs::path dir;
    Zub2DGrid grid;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(KESP_TEST_OUTPUT_DIR) / "zub2d_results" / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        grid.CellSize = 2;
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
};

TEST_F(FileFixture, Pm2PairsAndPositions) {
    grid.CellCount = 450;
    Zub2DResults r;
    LoadPm2File(Write("run.pm2", Pm2Text(450)), grid, r);
    ASSERT_EQ(r.StressPairs.size(), 451u);
    ASSERT_EQ(r.CellPositions.size(), 451u);
    for (int i = 1; i <= 450; ++i) {
        EXPECT_FLOAT_EQ(r.StressPairs[i][1], i + 0.5f);
        EXPECT_FLOAT_EQ(r.StressPairs[i][2], -i - 0.25f);
        EXPECT_FLOAT_EQ(r.CellPositions[i], 2.0f * i);
    }
    EXPECT_FLOAT_EQ(r.CellPositions[1], 2);
    EXPECT_FLOAT_EQ(r.CellPositions[450], 900);
}

// The tables grow with the grid: 1000 cells and beyond are read completely.
TEST_F(FileFixture, LargeGridsAreReadCompletely) {
    for (int count : {1000, 1500}) {
        grid.CellCount = static_cast<std::int16_t>(count);
        Zub2DResults r;
        LoadDatFile(Write("big.dat", DatText(count, 9, 9, " ")), grid, r);
        LoadPm2File(Write("big.pm2", Pm2Text(count)), grid, r);
        ASSERT_EQ(r.Seam2Records.size(), count + 1u);
        EXPECT_EQ(r.Seam2Records[count][9], DatValue(2, count, 9));
        EXPECT_FLOAT_EQ(r.StressPairs[count][1], count + 0.5f);
        EXPECT_FLOAT_EQ(r.CellPositions[count], 2.0f * count);
    }
}

TEST_F(FileFixture, Pm2WithTooFewPairsFails) {
    grid.CellCount = 5;
    Zub2DResults r;
    EXPECT_THROW(LoadPm2File(Write("short.pm2", Pm2Text(4)), grid, r), FileFormatError);
    EXPECT_TRUE(r.StressPairs.empty());
}

TEST_F(FileFixture, Pm2WithMorePairsThanTheGridIsRefusedAtTheLineOfTheFirstExtra) {
    grid.CellCount = 4;
    Zub2DResults r;
    const std::string path = Write("long.pm2", Pm2Text(5));
    try {
        LoadPm2File(path, grid, r);
        ADD_FAILURE() << "read a file of another grid";
    } catch (const FileFormatError& e) {
        EXPECT_NE(e.Description().find("Line 5 of " + path), std::string::npos) << e.Description();
    }
    EXPECT_TRUE(r.StressPairs.empty());
    // Blank lines at the end are no data.
    LoadPm2File(Write("blank_end.pm2", Pm2Text(4) + "\r\n   \r\n"), grid, r);
    EXPECT_EQ(r.StressPairs.size(), 5u);
}

TEST_F(FileFixture, MissingFilesNameThePath) {
    grid.CellCount = 3;
    Zub2DResults r;
    const std::string missing = (dir / "none.dat").string();
    const std::function<void()> reads[] = {
        [&] { LoadDatFile(missing, grid, r); }, [&] { LoadPm2File(missing, grid, r); }, [&] { ReadPm1File(missing); },
        [&] { ReadPm1File(dir.string()); },  // a folder
    };
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "read a missing file";
        } catch (const RuntimeError& e) {
            EXPECT_TRUE(e.Number() == 53 || e.Number() == 75) << e.Description();
            EXPECT_NE(e.Description().find(dir.string()), std::string::npos) << e.Description();
        }
    }
}

// The files are read line by line as the numbers are taken: what follows the grid is refused
// at its first line, whatever comes after it (here a line no reader would hold), and a file far
// larger than the largest grid's is refused before it is read.
TEST_F(FileFixture, MoreThanTheGridIsRefusedAtItsFirstLine) {
    grid.CellCount = 3;
    const std::string beyond = "\r\n" + std::string(ItemReader::MaxLineLength + 1, '9') + "\r\n";
    const struct {
        const char* name;
        std::string text;
        int firstExtraLine;
        std::function<void(const std::string&)> read;
    } cases[] = {
        {"pm1", "1234.5,-20.25,0\r\n\r\njunk" + beyond, 3, [](const std::string& p) { ReadPm1File(p); }},
        {"pm2", Pm2Text(3) + "junk" + beyond, 4,
         [this](const std::string& p) {
             Zub2DResults r;
             LoadPm2File(p, grid, r);
         }},
        {"dat", DatText(3, 9, 9, " ") + "junk" + beyond, 40,
         [this](const std::string& p) {
             Zub2DResults r;
             LoadDatFile(p, grid, r);
         }},
    };
    for (const auto& c : cases) {
        const std::string path = Write(std::string("junk.") + c.name, c.text);
        try {
            c.read(path);
            ADD_FAILURE() << c.name << ": read a file with junk after the grid";
        } catch (const FileFormatError& e) {
            EXPECT_NE(e.Description().find("Line " + std::to_string(c.firstExtraLine) + " of " + path + ": the file "
                                                                                                        "holds more than"),
                      std::string::npos)
                << e.Description();
        }
        // The same file grown far past any grid's (sparse: nothing is written) is refused unread.
        fs::resize_file(path, std::uint64_t{575} << 20);
        try {
            c.read(path);
            ADD_FAILURE() << c.name << ": read a file of 575 MB";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Description(), "Path/File access error: " + path + " is too large to be read (more than " +
                                           std::to_string(MaxEngineFileBytes) + " bytes)");
        }
    }
}

// Anything but a regular file under an engine file's name is refused at once, naming it.
class EngineFileShapes : public ::testing::TestWithParam<PathShapeCase> {};

TEST_P(EngineFileShapes, AreReadOnlyWhenFiles) {
    const PathShapeCase& c = GetParam();
    const fs::path dir = fs::path(KESP_TEST_OUTPUT_DIR) / "zub2d_results" / ("shape_" + std::string(c.name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Zub2DGrid grid;
    grid.CellCount = 3;
    grid.CellSize = 2;
    const struct {
        const char* name;
        std::string content;
        std::function<void(const std::string&)> read;
    } readers[] = {
        {"run.pm1", "1,2,3", [](const std::string& p) { ReadPm1File(p); }},
        {"run.pm2", Pm2Text(3),
         [&](const std::string& p) {
             Zub2DResults r;
             LoadPm2File(p, grid, r);
         }},
        {"run.dat", DatText(3, 9, 9, " "),
         [&](const std::string& p) {
             Zub2DResults r;
             LoadDatFile(p, grid, r);
         }},
    };
    for (const auto& reader : readers) {
        const std::string path = MakePathShape(c.shape, (dir / reader.name).string(), reader.content);
        if (c.shape == PathShape::Regular) {
            EXPECT_NO_THROW(reader.read(path)) << reader.name;
            continue;
        }
        try {
            reader.read(path);
            ADD_FAILURE() << reader.name << ": read " << path;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), 75) << reader.name;
            EXPECT_NE(e.Description().find(path + " " + c.refusal), std::string::npos) << e.Description();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zub2D, EngineFileShapes, ::testing::ValuesIn(PathShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileFixture, Pm1FileReadsItsNumbers) {
    const PIMO_StressResults r = ReadPm1File(Write("run.pm1", "1234.5,-20.25,0\r\n"));
    EXPECT_FLOAT_EQ(r.avgSingleSeamStress, 1234.5f);
    EXPECT_FLOAT_EQ(r.avgMultiSeamStress, -20.25f);
}

// The stresses as the pillar model takes them, with the progress lines of the run.
TEST_F(FileFixture, MultiSeamStressForThePillars) {
    const struct {
        std::string pm1;
        float pillarFraction;
        float single, multi;
        std::vector<std::string> lines;
    } cases[] = {
        {"1234.5,-20.25,0",
         0.75f,
         1234.5f,
         0,
         {"avgSingleSeamStress = 1234.5", "avgMultiSeamStress = 0", "avgMultiSeamStress adjusted= 0"}},
        {"1000\r\n150\r\n300\r\n",
         0.75f,
         1000,
         200,
         {"avgSingleSeamStress = 1000", "avgMultiSeamStress = 150", "avgMultiSeamStress adjusted= 200"}},
        {"1000,100,0",
         0.3f,
         1000,
         100 / 0.3f,
         {"avgSingleSeamStress = 1000", "avgMultiSeamStress = 100", "avgMultiSeamStress adjusted= 333.3333"}},
        {"1000,150,300", 0, 1000, 150, {"avgSingleSeamStress = 1000", "avgMultiSeamStress = 150"}},
    };
    for (const auto& c : cases) {
        kesp::test::RecordingProgress progress;
        const PIMO_StressResults r = ReadMultiSeamStress(Write("run.pm1", c.pm1), c.pillarFraction, &progress);
        EXPECT_FLOAT_EQ(r.avgSingleSeamStress, c.single) << c.pm1;
        EXPECT_FLOAT_EQ(r.avgMultiSeamStress, c.multi) << c.pm1;
        EXPECT_EQ(progress.lines, c.lines) << c.pm1;
    }
    EXPECT_THROW(ReadMultiSeamStress((dir / "none.pm1").string(), 0.75f, nullptr), RuntimeError);
}

}  // namespace
