// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "section_fixture.h"
#include "stressengine/pimozub.h"
#include "support/comma_locale.h"
#include "support/link_planter.h"
#include "support/path_shapes.h"

using namespace kesp;
using namespace kesp::stress;
using namespace kesp::stress::test;
using namespace kesp::testing;

namespace {

const char* const kResultExtensions[] = {".pm1", ".dat", ".pm2"};

// A small valid input (cell size 10 ft, 90 cells) that the table below spoils one way or another.
EngineInput SmallInput() { return GobSolidInput(100, 10); }

struct CodeCase {
    const char* name;
    std::string text;
    int code;
};

std::vector<CodeCase> CodeCases() {
    const EngineInput ok = SmallInput();
    const std::string good = In2Text(ok);
    const std::string rows = good.substr(good.find("\r\n") + 2);
    const std::string row1 = ok.codes[0], row2 = ok.codes[1];
    auto line1 = [&](const std::string& l) { return l + "\r\n" + rows; };
    auto withRows = [&](const std::string& a, const std::string& b) {
        return good.substr(0, good.find("\r\n") + 2) + a + "\r\n" + b + "\r\n\r\n";
    };
    auto line4 = [&](const std::string& l) {
        return good.substr(0, good.find("\r\n") + 2) + row1 + "\r\n" + row2 + "\r\n" + l + "\r\n";
    };
    std::string lower = row1, star = row2, letterB = row1, zero = row2;
    lower[3] = 'a';
    star[5] = '*';
    letterB[0] = 'B';
    zero[0] = '0';
    std::string onOpening = row1;
    onOpening[ok.criticalEdgeCell - 1] = '1';
    // Cells of 2 ft, so that a width below the 7 ft mining height can be above one cell.
    const std::string fine = In2Text(GobSolidInput(100, 2));
    auto narrow = [&](const std::string& l) { return fine.substr(0, fine.rfind("\r\n", fine.size() - 3) + 2) + l + "\r\n"; };
    return {
        {"valid", good, 0},
        {"LF line ends", "1,.25,0,10,90,500,600,7,5,18,1\n" + row1 + "\n" + row2 + "\n\n", 0},
        {"empty file", "", 2},
        {"ten items", line1("1,.25,0,10,90,500,600,7,5,18"), 2},
        {"text item", line1("1,.25,0,ten,90,500,600,7,5,18,1"), 2},
        {"real cell count", line1("1,.25,0,10,90.5,500,600,7,5,18,1"), 2},
        {"other format number", line1("2,.25,0,10,90,500,600,7,5,18,1"), 2},
        {"zero cell size", line1("1,.25,0,0,90,500,600,7,5,18,1"), 2},
        {"zero mining height", line1("1,.25,0,10,90,500,600,0,5,18,1"), 2},
        {"all extracted", line1("1,1,0,10,90,500,600,7,5,18,1"), 2},
        {"negative extraction", line1("1,.25,-.1,10,90,500,600,7,5,18,1"), 2},
        {"row 1 at the surface", line1("1,.25,0,10,90,0,600,7,5,18,1"), 2},
        {"depth above 10000 ft", line1("1,.25,0,10,90,500,10001,7,5,18,1"), 2},
        {"mining height above 10000 ft", line1("1,.25,0,10,90,500,600,1000000,5,18,1"), 2},
        {"negative mining height", line1("1,.25,0,10,90,500,600,7,-5,18,1"), 2},
        {"cell size above 10000 ft", line1("1,.25,0,20000,90,500,600,7,5,18,1"), 2},
        {"active row without coal", withRows(std::string(90, '1'), row2), 2},
        // A row without coal is solved: its gob carries load, and the rock spans its openings.
        {"other row all gob", withRows(row1, std::string(90, 'S')), 0},
        {"other row gob and openings", withRows(row1, std::string(45, 'S') + std::string(45, '1')), 0},
        {"other row all openings", withRows(row1, std::string(90, '1')), 0},
        {"rows not upper then lower", line1("1,.25,0,10,90,600,600,7,5,18,1"), 2},
        {"active row 3", line1("1,.25,0,10,90,500,600,7,5,18,3"), 2},
        {"edge cell 0", line1("1,.25,0,10,90,500,600,7,5,0,1"), 2},
        {"edge cell past the row", line1("1,.25,0,10,90,500,600,7,5,91,1"), 2},
        {"no cells", line1("1,.25,0,10,0,500,600,7,5,1,1"), 2},
        {"edge cell on an opening", withRows(onOpening, row2), 2},
        {"16001 cells", line1("1,.25,0,10,16001,500,600,7,5,18,1"), 3},
        {"row 1 short", withRows(row1.substr(1), row2), 4},
        {"row 1 lower case", withRows(lower, row2), 4},
        {"row 2 missing", good.substr(0, good.find("\r\n") + 2) + row1 + "\r\n", 5},
        {"row 2 bad character", withRows(row1, star), 5},
        {"letter without material", withRows(letterB, row2), 11},
        {"zero code", withRows(row1, zero), 11},
        // Line 4, the pillars' width across the section: empty or missing in a file of the first
        // form; a width must be a usable length.
        {"line 4 missing", withRows(row1, row2).substr(0, withRows(row1, row2).size() - 2), 0},
        {"line 4 empty", line4(""), 0},
        {"pillar width with blanks", line4(" 60 "), 0},
        {"pillar width not a number", line4("wide"), 2},
        {"pillar width 0", line4("0"), 2},
        {"negative pillar width", line4("-60"), 2},
        {"pillar width above 10000 ft", line4("10001"), 2},
        {"two numbers on line 4", line4("60,60"), 2},
        // Line 4 in full: the width, the active seam's coal strength, the crosscuts' angle, width
        // and spacing. A width no pillar can have, or a value out of range, is a damaged file.
        {"full line 4", line4("60,1200,60,20,80"), 0},
        {"full line 4 with blanks", line4(" 60 , 1200 , 90 , 0 , 60 "), 0},
        {"pillar width below one cell", line4("9.99"), 2},
        // Narrower than the 7 ft mining height and at least one cell of 2 ft: pillars like any other.
        {"pillar width below the height", narrow("6.5"), 0},
        {"pillar width one cell, below the height", narrow("2,1200,60,20,80"), 0},
        {"pillar width below one cell and the height", narrow("1.99"), 2},
        {"pillar width 0.001", line4("0.001"), 2},
        {"pillar width 1e-300", line4("1e-300"), 2},
        {"four numbers on line 4", line4("60,1200,60,20"), 2},
        {"six numbers on line 4", line4("60,1200,60,20,80,1"), 2},
        {"coal strength not a number", line4("60,strong,60,20,80"), 2},
        {"coal strength 0", line4("60,0,60,20,80"), 2},
        {"coal strength above 100000 psi", line4("60,100001,60,20,80"), 2},
        {"crosscut angle 0", line4("60,1200,0,20,80"), 2},
        {"crosscut angle 91", line4("60,1200,91,20,80"), 2},
        {"negative crosscut width", line4("60,1200,60,-1,80"), 2},
        {"crosscut spacing 0", line4("60,1200,60,20,0"), 2},
        {"crosscut spacing above 10000 ft", line4("60,1200,60,20,10001"), 2},
        // 20 ft crosscuts 80 ft apart: at 14 degrees they leave no pillar, at 15 degrees 0.7 ft.
        {"crosscuts leave the pillars no length", line4("60,1200,14,20,80"), 2},
        {"crosscuts leave the pillars 0.7 ft", line4("60,1200,15,20,80"), 0},
    };
}

TEST(EngineResultCodes, EachInputFaultHasItsCode) {
    const auto folder = Folder("codes");
    for (const CodeCase& c : CodeCases()) {
        const auto in2 = folder / "case.in2";
        WriteFile(in2, c.text);
        // Results of an earlier run must never survive a call.
        for (const char* ext : kResultExtensions) WriteFile(std::filesystem::path(in2).replace_extension(ext), "1,2,3");
        EXPECT_EQ(PIMOZub(in2.string()), c.code) << c.name;
        for (const char* ext : kResultExtensions)
            EXPECT_EQ(std::filesystem::exists(std::filesystem::path(in2).replace_extension(ext)), c.code == 0)
                << c.name << " " << ext;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(in2).replace_extension(".out"))) << c.name;
    }
}

// A refused line 1 or line 4 is named in the log's result line, with its item and value quoted
// and why; a line 4 that is missing or empty is told apart.
TEST(EngineResultCodes, TheLogNamesTheLineTheItemAndTheValueRefused) {
    const auto folder = Folder("refusals");
    const EngineInput ok = SmallInput();
    const std::string good = In2Text(ok);
    const std::string rows = good.substr(good.find("\r\n") + 2);
    const std::string upTo3 = good.substr(0, good.rfind("\r\n", good.size() - 3) + 2);
    auto line1 = [&](const std::string& l) { return l + "\r\n" + rows; };
    auto line4 = [&](const std::string& l) { return upTo3 + l + "\r\n"; };
    // Cells of 2 ft under a 7 ft mining height: only a width below one cell is refused.
    const std::string fine = In2Text(GobSolidInput(100, 2));
    const std::string fineUpTo3 = fine.substr(0, fine.rfind("\r\n", fine.size() - 3) + 2);
    std::string onOpening = ok.codes[0];
    onOpening[ok.criticalEdgeCell - 1] = '1';
    const struct {
        const char* name;
        std::string text;
        std::string said;  // the log's last line, without its line end
    } cases[] = {
        {"empty file", "", "Result 2: Line 1 of the input file is missing: the file is empty"},
        {"ten items", line1("1,.25,0,10,90,500,600,7,5,19"),
         "Result 2: Line 1 of the input file holds 10 items, not 11: \"1,.25,0,10,90,500,600,7,5,19\""},
        {"text item", line1("1,.25,0,ten,90,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 4 (the cell size, ft): \"ten\" is not a number"},
        {"real cell count", line1("1,.25,0,10,90.5,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 5 (the cells per row): \"90.5\" is not a whole number"},
        {"zero cell size", line1("1,.25,0,0,90,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 4 (the cell size, ft): \"0\" is not above 0 and at most 10000"},
        {"all extracted", line1("1, 1 ,0,10,90,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 2 (the extraction fraction of row 1): \"1\" is not from 0 up "
         "to, not including, 1"},
        {"rows not upper then lower", line1("1,.25,0,10,90,600,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 7 (the depth of row 2, ft): \"600\" is not deeper than row 1 "
         "(item 6, \"600\")"},
        {"edge cell past the row", line1("1,.25,0,10,90,500,600,7,5,91,1"),
         "Result 2: Line 1 of the input file, item 10 (the critical edge cell): \"91\" is not a cell of the row, "
         "1 to 90"},
        {"edge cell on an opening", good.substr(0, good.find("\r\n") + 2) + onOpening + "\r\n" + ok.codes[1] + "\r\n\r\n",
         "Result 2: Line 1 of the input file, item 10 (the critical edge cell): \"19\" is not a coal cell (\"J\" or "
         "\"A\") of the active row 1: it holds \"1\""},
        {"16001 cells", line1("1,.25,0,10,16001,500,600,7,5,19,1"),
         "Result 3: Line 1 of the input file, item 5 (the cells per row): \"16001\" is above the 16000 the engine "
         "takes"},
        {"pillar width 0.001", line4("0.001"),
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"0.001\" is below "
         "one cell of the section (10 ft)"},
        {"pillar width 1e-300", line4("1e-300"),
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"1e-300\" is "
         "below one cell of the section (10 ft)"},
        {"pillar width below one cell of 2 ft", fineUpTo3 + "1.5\r\n",
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"1.5\" is below "
         "one cell of the section (2 ft)"},
        {"pillar width below one cell of 2 ft", fineUpTo3 + "1.5\r\n",
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"1.5\" is below "
         "one cell of the section (2 ft)"},
        {"negative pillar width", line4("-60"),
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"-60\" is not "
         "above 0 and at most 10000"},
        {"a control character", line4("6\x01"),
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"6?\" is not a "
         "number"},
        {"two numbers", line4("60,60"),
         "Result 2: Line 4 of the input file holds 2 items: \"60,60\"; it takes 1 (the pillar width across the "
         "section) or 5 (that width, the coal strength, the crosscut angle, width and spacing)"},
        {"coal strength 0", line4("60,0,60,20,80"),
         "Result 2: Line 4 of the input file, item 2 (the coal strength of the active row, psi): \"0\" is not above "
         "0 and at most 100000"},
        {"crosscut angle 95", line4("60,1200,95,20,80"),
         "Result 2: Line 4 of the input file, item 3 (the crosscut angle, degrees): \"95\" is not above 0 and at "
         "most 90"},
        // A number too large (or too small) for the reader is out of range, not "not a number".
        {"pillar width 1e309", line4("1e309"),
         "Result 2: Line 4 of the input file, item 1 (the pillar width across the section, ft): \"1e309\" is out of "
         "range"},
        {"coal strength 1e-400", line4("60,1e-400,60,20,80"),
         "Result 2: Line 4 of the input file, item 2 (the coal strength of the active row, psi): \"1e-400\" is out "
         "of range"},
        {"cell size 1e309", line1("1,.25,0,1e309,90,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 4 (the cell size, ft): \"1e309\" is out of range"},
        {"cells per row beyond a whole number", line1("1,.25,0,10,99999999999,500,600,7,5,19,1"),
         "Result 2: Line 1 of the input file, item 5 (the cells per row): \"99999999999\" is out of range"},
        {"crosscut spacing not a number", line4("60,1200,60,20,far"),
         "Result 2: Line 4 of the input file, item 5 (the crosscut spacing, ft): \"far\" is not a number"},
        {"no pillar length", line4("60,1200,14,20,80"),
         "Result 2: Line 4 of the input file, items 3 to 5 (the crosscut angle, width and spacing): \"14\", \"20\" "
         "and \"80\" leave the pillars between the crosscuts no length"},
    };
    for (const auto& c : cases) {
        const auto in2 = folder / "case.in2";
        WriteFile(in2, c.text);
        PIMOZub(in2.string());
        const std::vector<std::string> log = Lines(ReadFile(std::filesystem::path(in2).replace_extension(".out")));
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.back(), c.said) << c.name;
    }
    // A file that ends after its rows and one whose line 4 is empty: the log says which.
    for (const auto& [text, said] : {std::pair<std::string, std::string>{upTo3, "missing"}, {line4(""), "empty"}}) {
        const auto in2 = folder / "first_form.in2";
        WriteFile(in2, text);
        ASSERT_EQ(PIMOZub(in2.string()), 0) << said;
        EXPECT_NE(ReadFile(std::filesystem::path(in2).replace_extension(".out"))
                      .find("Pillar width: not given (line 4 of the input file is " + said + "), so the pillars keep "
                            "the strip strength"),
                  std::string::npos)
            << said;
    }
}

// A file written before line 4 gave the coal strength and the crosscuts solves as it did: the
// width alone is the standard 900 psi between square crosscuts, so the full line at those values
// gives the same result files byte for byte, and so do the previous seam's gobs at any strength
// of the active seam (their coal keeps the standard strength).
TEST(EngineInputFile, TheWidthAloneIsTheStandardStrengthBetweenSquareCrosscuts) {
    const auto folder = Folder("width_alone");
    EngineInput in = SmallInput();
    in.depth = {1500, 1600};  // deep enough for the pillars to yield
    const std::string text = In2Text(in);
    const std::string upTo3 = text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);
    auto run = [&](const std::string& name, const std::string& line4) {
        const auto in2 = folder / (name + ".in2");
        WriteFile(in2, upTo3 + line4 + "\r\n");
        EXPECT_EQ(PIMOZub(in2.string()), 0) << name;
        std::map<std::string, std::string> files;
        for (const char* ext : {".pm1", ".dat", ".pm2", ".out"})
            files[ext] = ReadFile(std::filesystem::path(in2).replace_extension(ext));
        return files;
    };
    const auto alone = run("alone", "60"), full = run("full", "60,900,90,20,80"), strong = run("strong", "60,1200,90,20,80");
    for (const char* ext : {".pm1", ".pm2"}) EXPECT_EQ(full.at(ext), alone.at(ext)) << ext;
    // The .dat header names the input file; the rest is the same.
    EXPECT_EQ(full.at(".dat").substr(full.at(".dat").find("Cell size")),
              alone.at(".dat").substr(alone.at(".dat").find("Cell size")));
    EXPECT_NE(strong.at(".pm1"), alone.at(".pm1")) << "stronger pillars carry more before they yield";
    EXPECT_NE(strong.at(".dat").find("Coal strength S1, psi................... 1200 (row 1), 900 (row 2)"),
              std::string::npos);
    auto gobLines = [](const std::string& out) { return out.substr(out.find("Gob 1:"), out.find("Single-seam solve") - out.find("Gob 1:")); };
    EXPECT_EQ(gobLines(strong.at(".out")), gobLines(alone.at(".out")));
    EXPECT_NE(strong.at(".out").find("Pillar width across the section 60 ft (row 1), coal strength S1 1200 psi (row 1, "
                                     "its solid coal too; row 2 900 psi), crosscuts at 90 deg, 20 ft wide, 80 ft apart"),
              std::string::npos)
        << strong.at(".out");
}

TEST(EngineResultCodes, MissingInputIsCode1) {
    const auto folder = Folder("missing");
    EXPECT_EQ(PIMOZub((folder / "none.in2").string()), 1);
    EXPECT_EQ(PIMOZub((folder / "no-folder" / "x.in2").string()), 1);
}

// A gob's calibration that does not converge (its single-panel solves take the call's Newton
// limit) stops the call with code 12, and the log names the gob and says why.
TEST(EngineResultCodes, AFailedGobCalibrationIsCode12AndTheLogSaysWhichGobAndWhy) {
    const auto folder = Folder("calibration");
    const auto in2 = folder / "slow.in2";
    WriteFile(in2, In2Text(SmallInput()));
    for (const int limit : {1, 2}) {
        SolverSettings starved;
        starved.maxNewtonIterations = limit;
        EXPECT_EQ(RunEngine(in2.string(), starved), 12) << limit;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(in2).replace_extension(".pm1")));
        const std::string out = ReadFile(std::filesystem::path(in2).replace_extension(".out"));
        // The previous seam's 500 ft gob: cells 21 to 70 of row 2, between its two edge openings.
        const std::regex why(
            R"re(Gob 1: row 2, cells 21 to 70, width 500 ft: its calibration failed, so its constants are not known\r\n)re"
            R"re(  its single-panel solve 1 \(eps_m [0-9.]+\) did not converge: it reached the limit of )re" +
            std::to_string(limit) +
            R"re( Newton iterations with the residual at ([0-9.]+) psi \(tolerance 0\.0018 psi\)\r\n)re"
            R"re(Result 12: The solution did not converge\r\n$)re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, why)) << out;
        EXPECT_GT(std::stod(m[1].str()), 0.0018);
        EXPECT_EQ(out.find("solve\r\n"), std::string::npos) << "no section is solved";
    }
}

// An input file larger than any grid's is refused without reading past its line 1, for what that
// line claims: more than 16,000 cells per row is a grid too large (code 3, as in a file of an
// input's size), anything else an input that cannot be read (code 2). Either way the log says
// that the file is too large.
TEST(EngineResultCodes, AFileOverTheInputBoundIsRefusedForWhatItsFirstLineClaims) {
    const auto folder = Folder("too_large");
    const std::string wide(2000000, 'J');
    const std::string narrow = "1,.25,0,2,450,500,600,7,5,95,1\r\n" + std::string(450, 'J') + "\r\n";
    const struct {
        const char* name;
        std::string text;
        int code;
        std::string claim;  // what the log adds about line 1
    } cases[] = {
        {"two million cells", "1,.25,0,2,2000000,500,600,7,5,95,1\r\n" + wide + "\r\n" + wide + "\r\n", 3,
         "; its line 1 claims 2000000 cells per row"},
        {"long line 1", std::string(200000, '1') + "\r\n", 2, ""},
        {"450 cells, then more lines", narrow + std::string(200000, 'J') + "\r\n", 2, ""},
    };
    for (const auto& c : cases) {
        const auto in2 = folder / "big.in2";
        WriteFile(in2, c.text);
        EXPECT_EQ(PIMOZub(in2.string()), c.code) << c.name;
        const std::string out = ReadFile(std::filesystem::path(in2).replace_extension(".out"));
        const std::string said = "Result " + std::to_string(c.code) + ": The input file is too large: " +
                                 std::to_string(c.text.size()) + " bytes, more than the 97536 that an input of at "
                                 "most 16000 cells per row takes" + c.claim + "\r\n";
        EXPECT_NE(out.find(said), std::string::npos) << c.name << "\n" << out;
        EXPECT_EQ(out.find("Could not read line 1"), std::string::npos) << c.name;
    }
}

// A link found under a result file's name is removed with the earlier results, never written
// through: the file it pointed at stays as it was.
TEST(EngineResultFiles, ALinkUnderAResultNameIsReplaced) {
    const auto folder = Folder("links");
    const auto in2 = folder / "run.in2";
    WriteFile(in2, In2Text(SmallInput()));
    WriteFile(folder / "important.KSP", "the user's project");
    for (const char* ext : {".pm1", ".dat", ".pm2", ".out"})
        std::filesystem::create_symlink(folder / "important.KSP", std::filesystem::path(in2).replace_extension(ext));
    ASSERT_EQ(PIMOZub(in2.string()), 0);
    EXPECT_EQ(ReadFile(folder / "important.KSP"), "the user's project");
    for (const char* ext : {".pm1", ".dat", ".pm2", ".out"})
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::path(in2).replace_extension(ext))) << ext;
}

// Links put under the result names while the engine works (after it has removed the earlier
// results, before it writes the new ones) are replaced too: each result file is written under a
// name of its own and renamed over its name. A link made where the name is free is replaced and
// the result is there whole; one renamed over the name at any time may win after the engine is
// done, but the user's file is never written.
TEST(EngineResultFiles, LinksMadeWhileTheEngineRunsAreNeverFollowed) {
    const auto folder = Folder("links-during-run");
    const auto alone = folder / "alone" / "run.in2";
    std::filesystem::create_directory(alone.parent_path());
    WriteFile(alone, In2Text(SmallInput()));
    ASSERT_EQ(PIMOZub(alone.string()), 0);
    const auto in2 = folder / "run.in2";
    WriteFile(in2, In2Text(SmallInput()));
    const auto user = folder / "important.KSP";
    WriteFile(user, "the user's project");
    std::vector<std::filesystem::path> names;
    for (const char* ext : {".pm1", ".dat", ".pm2", ".out"}) names.push_back(std::filesystem::path(in2).replace_extension(ext));

    for (const LinkPlanter::Way way : {LinkPlanter::Way::Create, LinkPlanter::Way::RenameOver}) {
        SCOPED_TRACE(way == LinkPlanter::Way::Create ? "links made" : "links renamed over");
        int planted = 0;
        for (int run = 0; run < 15; ++run) {
            for (const auto& name : names) std::filesystem::remove(name);  // as the engine does first
            LinkPlanter planter(user, names, way);
            ASSERT_TRUE(planter.FirstPlanted());
            const std::uint16_t code = PIMOZub(in2.string());
            planter.Stop();
            planted += planter.Planted();
            ASSERT_EQ(code, 0) << "run " << run;
            ASSERT_EQ(ReadFile(user), "the user's project") << "run " << run;
            if (way == LinkPlanter::Way::RenameOver) continue;
            for (const char* ext : kResultExtensions) {
                const auto result = std::filesystem::path(in2).replace_extension(ext);
                ASSERT_FALSE(std::filesystem::is_symlink(result)) << ext << ", run " << run;
                EXPECT_EQ(ReadFile(result), ReadFile(std::filesystem::path(alone).replace_extension(ext))) << ext;
            }
            EXPECT_FALSE(std::filesystem::is_symlink(names[3]));
            EXPECT_NE(ReadFile(names[3]).find("Result 0: Success"), std::string::npos);
        }
        EXPECT_GT(planted, 0) << "the planter had its chance";
    }
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) left.insert(e.path().filename().string());
    for (const std::string& name : left) EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left behind: " << name;
}

// A result that cannot be written is a failure, never a success, with the log only and no
// temporary file left: a folder of the user's under a result's name cannot be replaced.
TEST(EngineResultFiles, AResultThatCannotTakeItsNameIsAFailureAndLeavesNothing) {
    for (const char* ext : {".pm1", ".dat", ".pm2", ".out"}) {
        SCOPED_TRACE(ext);
        const auto folder = Folder(std::string("unwritable") + ext);
        const auto in2 = folder / "run.in2";
        WriteFile(in2, In2Text(SmallInput()));
        const auto taken = std::filesystem::path(in2).replace_extension(ext);
        std::filesystem::create_directory(taken);
        WriteFile(taken / "kept", "");  // a folder is never cleared, empty or not
        EXPECT_EQ(PIMOZub(in2.string()), 41);
        std::set<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(folder)) left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"run.in2", std::string("run") + ext, "run.out"})) << "the log only of a failed run, no temporary file";
        if (std::string(ext) != ".out") {
            EXPECT_NE(ReadFile(folder / "run.out").find("Result 41: A result file could not be written"),
                      std::string::npos);
        }
    }
}

TEST(EngineResultCodes, RefusedInputsAreNeverSolved) {
    // 16,000 cells per row that the engine cannot model: refused on reading, so the log holds no solve.
    const auto folder = Folder("refused");
    const std::string open(16000, '1'), pillars = EntriesAndPillars(16000, 8000, 10, 30), coal(16000, 'J');
    const std::pair<std::string, int> cases[] = {
        {"1,.25,0,2,16000,500,600,7,5,8000,1\r\n" + open + "\r\n" + open + "\r\n\r\n", 2},
        {"1,1,0,2,16000,500,600,7,5,8000,1\r\n" + pillars + "\r\n" + coal + "\r\n\r\n", 2},
        {"1,.25,0,2,16000,500,600,1000000,5,8000,1\r\n" + pillars + "\r\n" + coal + "\r\n\r\n", 2},
    };
    for (const auto& [text, code] : cases) {
        const auto in2 = folder / "big.in2";
        WriteFile(in2, text);
        EXPECT_EQ(PIMOZub(in2.string()), code);
        EXPECT_EQ(ReadFile(std::filesystem::path(in2).replace_extension(".out")).find("solve"), std::string::npos);
    }
}

TEST(SolverBounds, AStallingSolveStopsWithinItsIterationBound) {
    // A tolerance below rounding cannot be met: both solvers notice that the residual no longer
    // falls and stop long before their hard limits.
    const SeamSection s = SectionFromInput(GobSolidInput(100, 10), false);
    SolverSettings impossible;
    impossible.tolerance = 1e-30;
    const SectionSolution fast = SolveSection(s, impossible);
    EXPECT_FALSE(fast.report.converged);
    EXPECT_TRUE(fast.report.stalled);
    EXPECT_LE(fast.report.newtonIterations, 10 + impossible.stagnationSteps);
    EXPECT_LT(fast.report.newtonIterations, impossible.maxNewtonIterations);
    EXPECT_LE(fast.report.maxCgPerStep, impossible.maxCgIterations);
    const SectionSolution dense = SolveSectionDense(s, impossible);
    EXPECT_FALSE(dense.report.converged);
    EXPECT_TRUE(dense.report.stalled);
    EXPECT_LT(dense.report.sweeps, 20000);

    // Through the engine call: result code 12, the log says why.
    const auto folder = Folder("stalled");
    const auto in2 = folder / "stalled.in2";
    WriteFile(in2, In2Text(GobSolidInput(100, 10)));
    EXPECT_EQ(RunEngine(in2.string(), impossible), 12);
    EXPECT_NE(ReadFile(std::filesystem::path(in2).replace_extension(".out")).find("stalled"), std::string::npos);
}

TEST(EngineInputFile, ReadsTheProgramsExampleLine) {
    const auto folder = Folder("example");
    EngineInput example = GobSolidInput(100, 2);
    ASSERT_EQ(example.cellCount, 450);
    ASSERT_EQ(example.criticalEdgeCell, 95);
    const std::string text = "1,.25,0,2,450,500,600,7,5,95,1\r\n" + example.codes[0] + "\r\n" + example.codes[1] + "\r\n60\r\n";
    WriteFile(folder / "x.in2", text);
    EngineInput in;
    ASSERT_EQ(ReadEngineInput(folder / "x.in2", in), EngineResult::Success);
    EXPECT_DOUBLE_EQ(in.fraction[0], 0.25);
    EXPECT_DOUBLE_EQ(in.fraction[1], 0);
    EXPECT_DOUBLE_EQ(in.cellSize, 2);
    EXPECT_EQ(in.cellCount, 450);
    EXPECT_DOUBLE_EQ(in.depth[0], 500);
    EXPECT_DOUBLE_EQ(in.depth[1], 600);
    EXPECT_DOUBLE_EQ(in.thickness[0], 7);
    EXPECT_DOUBLE_EQ(in.thickness[1], 5);
    EXPECT_EQ(in.criticalEdgeCell, 95);
    EXPECT_EQ(in.activeRow, 1);
    EXPECT_DOUBLE_EQ(in.pillarWidth, 60);
    EXPECT_EQ(in.codes[1].substr(99, 3), "J1S");

    // The single-seam section leaves the previous seam unmined; the active row keeps its codes.
    const SeamSection single = SectionFromInput(in, true);
    for (CellMaterial m : single.rows[1].cells) EXPECT_EQ(m, CellMaterial::Coal);
    EXPECT_EQ(single.rows[0].cells[95], CellMaterial::Open);
    EXPECT_EQ(SectionFromInput(in, false).rows[1].cells[101], CellMaterial::Gob);

    std::size_t first = 0, last = 0;
    ASSERT_TRUE(CriticalPillar(in, first, last));
    EXPECT_EQ(first, 65u);   // cells 66 to 95
    EXPECT_EQ(last, 94u);
}

// Only a regular file is read as the input: a named pipe, a folder or a device under its name
// cannot be opened (code 1), never waited on nor read without end; and an input larger than the
// widest grid's is refused unread (code 2).
TEST(EngineInputFile, OnlyARegularFileOfAnInputsSizeIsRead) {
    const auto folder = Folder("shapes");
    const EngineInput example = GobSolidInput(100, 2);
    const std::string text = "1,.25,0,2,450,500,600,7,5,95,1\r\n" + example.codes[0] + "\r\n" + example.codes[1] + "\r\n\r\n";
    for (const PathShapeCase& c : PathShapeCases) {
        const std::string path = MakePathShape(c.shape, (folder / (std::string(c.name) + ".in2")).string(), text);
        EngineInput in;
        EXPECT_EQ(ReadEngineInput(path, in), c.shape == PathShape::Regular ? EngineResult::Success
                                                                          : EngineResult::CannotOpenInput)
            << c.name;
    }
    const auto large = folder / "large.in2";
    WriteFile(large, text);
    std::filesystem::resize_file(large, std::uint64_t{1} << 30);
    EngineInput in;
    EXPECT_EQ(ReadEngineInput(large, in), EngineResult::MalformedInput);
}

TEST(EngineResultFiles, FormatsTheProgramReads) {
    const auto folder = Folder("formats");
    for (bool activeOver : {true, false}) {
        const EngineInput in = GobSolidInput(100, 5, activeOver);
        const auto in2 = folder / "run.in2";
        WriteFile(in2, In2Text(in));
        ASSERT_EQ(PIMOZub(in2.string()), 0);
        const int n = in.cellCount;
        const std::size_t active = static_cast<std::size_t>(in.activeRow - 1);
        const double pillarShare = 1 - in.fraction[active];

        for (const char* ext : {".pm1", ".dat", ".pm2", ".out"}) {
            const std::string text = ReadFile(std::filesystem::path(in2).replace_extension(ext));
            ASSERT_FALSE(text.empty()) << ext;
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << ext;
            for (std::size_t i = 1; i < text.size(); ++i)
                ASSERT_FALSE(text[i] == '\n' && text[i - 1] != '\r') << ext << " bare LF at " << i;
        }

        // The log names the gob (cells 41 to 140 of the previous seam) and its constants.
        const std::string out = ReadFile(std::filesystem::path(in2).replace_extension(".out"));
        EXPECT_NE(out.find("Gob 1: row " + std::to_string(activeOver ? 2 : 1) + ", cells 41 to 140, width 500 ft; E0 "),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("eps_m "), std::string::npos);

        const std::string dat = ReadFile(std::filesystem::path(in2).replace_extension(".dat"));
        const std::vector<std::string> lines = Lines(dat);
        ASSERT_EQ(lines.size(), 32u + n + 1 + n);
        EXPECT_EQ(lines[32 + n], "");
        std::string body;
        for (std::size_t i = 32; i < lines.size(); ++i) body += lines[i] + "\r\n";
        const std::vector<double> v = Numbers(body);
        ASSERT_EQ(v.size(), 2u * 9 * n);
        auto value = [&](std::size_t row, int cell, int j) { return v[(row * n + cell) * 9 + (j - 1)]; };
        const char* const materials = "JAS1";
        for (std::size_t row = 0; row < 2; ++row)
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(value(row, i, 1), i + 1);
                EXPECT_DOUBLE_EQ(value(row, i, 2), (i + 0.5) * in.cellSize);
                const char code = in.codes[row][i];
                EXPECT_EQ(materials[static_cast<int>(value(row, i, 3)) - 1], code);
                if (code == '1') {
                    EXPECT_EQ(value(row, i, 4), 0);
                }
                for (int j = 1; j <= 9; ++j) ASSERT_TRUE(std::isfinite(value(row, i, j)));
            }
        // Value 4 less value 5 over the pillar fraction is the single-seam stress (value 6).
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(value(active, i, 4) - value(active, i, 5) / pillarShare, value(active, i, 6),
                        1e-5 * std::abs(value(active, i, 4)) + 1e-3);

        // .pm2: single-seam and multiple-seam stress of every active cell, as in the .dat file.
        const std::vector<double> pm2 = Numbers(ReadFile(std::filesystem::path(in2).replace_extension(".pm2")));
        ASSERT_EQ(pm2.size(), 2u * n);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(pm2[2 * i], value(active, i, 6), 1e-5 * std::abs(pm2[2 * i]) + 1e-3);
            EXPECT_NEAR(pm2[2 * i + 1], value(active, i, 4), 1e-5 * std::abs(pm2[2 * i + 1]) + 1e-3);
        }

        // .pm1: the critical pillar's averages, from the same cells.
        const std::vector<double> pm1 = Numbers(ReadFile(std::filesystem::path(in2).replace_extension(".pm1")));
        ASSERT_EQ(pm1.size(), 3u);
        std::size_t first = 0, last = 0;
        ASSERT_TRUE(CriticalPillar(in, first, last));
        double single = 0, added = 0, peak = 0;
        for (std::size_t i = first; i <= last; ++i) {
            single += value(active, static_cast<int>(i), 6);
            added += value(active, static_cast<int>(i), 5);
            peak = std::max(peak, value(active, static_cast<int>(i), 4));
        }
        const double count = static_cast<double>(last - first + 1);
        EXPECT_NEAR(pm1[0], single / count, 1e-4 * pm1[0]);
        EXPECT_NEAR(pm1[1], added / count, 1e-4 * std::abs(pm1[0]));
        EXPECT_NEAR(pm1[2], peak, 1e-4 * pm1[2]);
        EXPECT_GT(pm1[2], pm1[0]);
    }
}

TEST(EngineCall, IsReentrant) {
    // Two calls at once on different inputs give the bytes each gives alone.
    const auto folder = Folder("reentrant");
    const EngineInput inputs[2] = {GobSolidInput(100, 4), RemnantInput(4)};
    std::string alone[2];
    for (int k = 0; k < 2; ++k) {
        const auto in2 = folder / ("alone" + std::to_string(k) + ".in2");
        WriteFile(in2, In2Text(inputs[k]));
        ASSERT_EQ(PIMOZub(in2.string()), 0);
        alone[k] = ReadFile(std::filesystem::path(in2).replace_extension(".pm2"));
    }
    std::uint16_t codes[2] = {99, 99};
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k)
        threads.emplace_back([&, k] {
            const auto in2 = folder / ("together" + std::to_string(k) + ".in2");
            WriteFile(in2, In2Text(inputs[k]));
            codes[k] = PIMOZub(in2.string());
        });
    for (auto& t : threads) t.join();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(codes[k], 0);
        EXPECT_EQ(ReadFile(folder / ("together" + std::to_string(k) + ".pm2")), alone[k]);
    }
}

TEST(EngineCall, AReusedWorkspaceWritesWhatAFreshOneWrites) {
    // One workspace carried through sections that grow, shrink (down to the directly summed
    // size) and come back: every call writes the bytes of a call with a workspace of its own.
    const auto folder = Folder("workspace");
    const std::pair<const char*, EngineInput> inputs[] = {
        {"gob-solid 4 ft", GobSolidInput(100, 4)},          {"remnant 2 ft", RemnantInput(2)},
        {"gob-solid 20 ft", GobSolidInput(100, 20)},        {"gob-solid under, 2 ft", GobSolidInput(250, 2, false)},
        {"gob-solid 4 ft again", GobSolidInput(100, 4)},    {"remnant 10 ft", RemnantInput(10)},
    };
    EngineWorkspace shared;
    for (const auto& [name, input] : inputs) {
        const auto in2 = folder / "run.in2";
        WriteFile(in2, In2Text(input));
        std::map<std::string, std::string> fresh;
        {
            EngineWorkspace own;
            ASSERT_EQ(RunEngine(in2.string(), SolverSettings{}, own), 0) << name;
        }
        for (const char* ext : {".pm1", ".dat", ".pm2", ".out"})
            fresh[ext] = ReadFile(std::filesystem::path(in2).replace_extension(ext));
        ASSERT_EQ(RunEngine(in2.string(), SolverSettings{}, shared), 0) << name;
        for (const char* ext : {".pm1", ".dat", ".pm2", ".out"})
            EXPECT_EQ(ReadFile(std::filesystem::path(in2).replace_extension(ext)), fresh[ext]) << name << " " << ext;
    }
}

// Under a locale whose decimal symbol is a comma the engine writes the very bytes it writes
// otherwise, its log included: no number of the log is cut at a comma.
TEST(EngineResultFiles, AreTheSameUnderACommaDecimalLocale) {
    const auto folder = Folder("comma_locale");
    const auto in2 = folder / "run.in2";
    WriteFile(in2, In2Text(SmallInput()));
    const char* const all[] = {".pm1", ".dat", ".pm2", ".out"};
    ASSERT_EQ(PIMOZub(in2.string()), 0);
    std::map<std::string, std::string> classic;
    for (const char* ext : all) classic[ext] = ReadFile(std::filesystem::path(in2).replace_extension(ext));
    ASSERT_NE(classic[".out"].find("residual"), std::string::npos);

    std::map<std::string, std::string> comma;
    {
        const kesp::test::CommaLocale locale;
        if (locale.Expected()) {
            ASSERT_TRUE(locale.HasCommaCLocale());
        }
        ASSERT_EQ(PIMOZub(in2.string()), 0);
        for (const char* ext : all) comma[ext] = ReadFile(std::filesystem::path(in2).replace_extension(ext));
    }
    for (const char* ext : all) EXPECT_EQ(comma[ext], classic[ext]) << ext;
    EXPECT_FALSE(std::regex_search(comma[".out"], std::regex("[0-9],[0-9]"))) << comma[".out"];
}

TEST(EngineResultFiles, NumbersUseDotsAndSevenDigits) {
    EXPECT_EQ(FormatNumber(0.25), "0.25");
    EXPECT_EQ(FormatNumber(1234.5), "1234.5");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(1.0 / 3.0), "0.3333333");
    EXPECT_EQ(FormatNumber(2.0e6), "2000000");
}

// The files' numbers are written without the exact decimal conversion where rounding allows;
// every number must still come out as the exact %.7g form. Values across the whole range,
// at and next to seven-digit numbers and next to the halves between them (where the rounding
// is decided), integers, and the ends of the exponent forms.
TEST(EngineResultFiles, NumbersAreTheExactSevenDigitForm) {
    auto exact = [](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v, std::chars_format::general, 7);
        return std::string(buf, r.ptr);
    };
    std::vector<double> values = {9999999.5, 9999999.499999999, 999999.95, 0.0001, 1e-5, 9.9999995e-5, 1e7,
                                  1e22, 1e23, 1e-300, 5e-324, 1.7976931348623157e308, 123456789.0, 100.0,
                                  0.30000000000000004, 2.5e-7, 1.0000005, 1.0000015, 8.5, -977.98295};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-25.0, 32.0);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::pow(10.0, exponent(random));
        values.push_back(random() % 2 ? v : -v);
        const double digits = static_cast<double>(1000000 + random() % 9000000);
        const double scale = std::pow(10.0, static_cast<int>(random() % 40) - 20);
        for (double d : {digits * scale, (digits + 0.5) * scale}) {
            values.push_back(d);
            values.push_back(std::nextafter(d, 0.0));
            values.push_back(std::nextafter(d, 1e300));
        }
        values.push_back(static_cast<double>(random() % 20000000) / 8.0);
    }
    // Cell centres whose eighth digit is a 5: next to a half once scaled, decided by the binary value.
    for (double cell : {0.1125, 0.9, 0.45, 2.5e-3})
        for (int i = 0; i < 20000; ++i) values.push_back((i + 0.5) * cell);
    int wrong = 0;
    for (double v : values)
        if (FormatNumber(v) != exact(v) && ++wrong <= 10) ADD_FAILURE() << v << ": " << FormatNumber(v) << " vs " << exact(v);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
