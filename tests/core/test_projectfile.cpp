// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <csignal>

#include "core/numtext.h"
#include "core/projectfile.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// A TORVA project in English units with one pillar and a description that exercises wrapping.
void MakeTorvaEnglish(Project& p, const Settings& s) {
    FileNew(p, s, true, true);
    p.Units = 0;
    p.ProjectTitle = "Panel 3, \"North\" mains";
    // Each piece feeds a wrap case. The 44 A, blank, 24 B, blank, 5 C line is 75 characters and
    // breaks after the first blank at 45, as in WrapCases; the 100 digits have no blank and break
    // at 60; the 10 blanks plus 55 x make 65 characters that normalising keeps; and the last line
    // is the end tag itself, inside the text.
    p.ProjectDesc = "First line, with \"quotes\", and commas\r\n\r\n" + std::string(44, 'A') + " " +
                    std::string(24, 'B') + " " + std::string(5, 'C') + "\r\n" +
                    [] {
                        std::string s;
                        for (int i = 0; i < 10; ++i) s += "0123456789";
                        return s;
                    }() +
                    "\r\n" + std::string(10, ' ') + std::string(55, 'x') + "\r\n##EndDesc##";
    auto& h = p.proj.ProjHeader;
    h.Mining = 0;
    h.PillarRec = 1;
    h.MultiSeam = 0;
    auto& t = p.proj.ProjTORVA;
    t.EntryHeight = 7.5;
    t.DepthCover = 650;
    t.XcutAngle = 90;
    t.EntryWidth = 20;
    t.XcutSpacing = 80;
    t.NumberEntries = 2;
    // Per-entry arrays are filled from index 1: two entries have one gap between them, so only
    // index 1 is set.
    t.EntryCenters[1] = 60;
    t.AdvXcutSpacing[1] = 80;
    t.AdvXcutAngles[1] = 75;
    t.CoalStrength = 900;
    t.UnitWeight = 162;
    t.BreadthAMZ = 0;
    t.AutoAMZ = 1;
    t.AutoArch = 1;
    t.Advanced = 0;
    t.PillarRec = 1;
    t.MultiSeam = 0;
    t.LoadingCondition = 2;
    t.ArchFactor = 0.85f;
    t.ActiveGob = {500, 21};
    t.SideGob1 = {300, 21, 100, 10};
    t.SideGob2 = {0, 21, 0, 0};
    t.LeftPillars.RowA = 1;
    t.LeftPillars.RowB = 0;
    t.LeftPillars.WidthA = 12.5f;
    t.LeftPillars.WidthB = 0;
    t.LeftPillars.PillarLeft[1] = 1;
    p.proj.ProjGAFE.RoofTULK = 0;
    p.proj.ProjGAFE.SuggestedSF = 0;
}

// A GAFE project in metric units: eleven entries in the TORVA record, six in the GAFE record,
// multiple seam, empty description.
void MakeGafeMetric(Project& p, Settings s) {
    // The settings arrive as a copy, so setting metric units here leaves the caller's Bench
    // settings as they were.
    s.app.DefaultUnits = 1;
    FileNew(p, s, true, true);
    p.ProjectTitle = "Longwall gate B";
    p.ProjectDesc.clear();
    p.proj.ProjHeader = {1, 0, 1, 0};
    auto& t = p.proj.ProjTORVA;
    t.EntryHeight = 2.13;
    t.DepthCover = 198.12;
    t.XcutAngle = 90;
    t.EntryWidth = 6.1;
    t.XcutSpacing = 24.38;
    t.NumberEntries = 11;
    // Eleven entries have ten gaps, indexes 1 to 10: centres run 18.25 to 20.5, and PillarLeft
    // alternates 1, 0.
    for (int i = 1; i <= 10; ++i) {
        t.EntryCenters[i] = 18 + i * 0.25;
        t.AdvXcutSpacing[i] = 24.38;
        t.AdvXcutAngles[i] = 60 + i;
        t.LeftPillars.PillarLeft[i] = static_cast<std::int16_t>(i % 2);
    }
    t.BreadthAMZ = 61.87;
    t.AutoAMZ = 0;
    t.AutoArch = 0;
    t.Advanced = 1;
    t.PillarRec = 0;
    t.MultiSeam = 1;
    t.LoadingCondition = 3;
    t.ArchFactor = 0.5f;
    t.ActiveGob = {152.4, 21};
    t.SideGob1 = {91.44, 21, 30.48, 3.05};
    t.SideGob2 = {91.44, 21, 30.48, 3.05};
    t.LeftPillars.RowA = 0;
    t.LeftPillars.RowB = 1;
    t.LeftPillars.WidthB = 6.1f;
    auto& g = p.proj.ProjGAFE;
    g.EntryHeight = 2.13;
    g.DepthCover = 304.8;
    g.EntryWidth = 5.49;
    g.XcutSpacing = 30.48;
    g.NumberEntries = 6;
    // Index 0 is never copied; six GAFE entries use gaps 1 to 5.
    const double centers[] = {0, 24.38, 30.48, 24.38, 30.48, 24.38};
    for (int i = 1; i <= 5; ++i) {
        g.EntryCenters[i] = centers[i];
        g.AdvXcutSpacing[i] = 30.48;
        g.AdvXcutAngles[i] = 90;
    }
    g.CoalStrength = 6.21;
    g.UnitWeight = 25.446;
    g.MultiSeam = 1;
    g.LoadingCondition = 3;
    g.SideGob1 = {304.8, 21, 0, 0};
    g.SideGob2 = {304.8, 21, 0, 0};
    g.RoofTULK = 45;
    g.SuggestedSF = 1.34f;
    auto& m = p.proj.ProjPIMO2;
    m.PrevMining = 1;
    m.Vertical = 1;
    m.Interburden = 15.24f;
    m.SeamThickness = 1.52f;
    m.RemnantWidth = 30.48f;
    m.GobWidth1 = 121.92f;
    m.GobWidth2 = 91.44f;
    m.TULK = 52.5f;
    m.TULKRegion = 3;
    m.TULKOption = 2;
    m.TULKManual = 1;
}

// The header is compared field by field on its three flags, the records with their own operator==.
void ExpectSameProjectCopy(const ProjectCopy& a, const ProjectCopy& b) {
    EXPECT_EQ(a.ProjHeader.Mining, b.ProjHeader.Mining);
    EXPECT_EQ(a.ProjHeader.PillarRec, b.ProjHeader.PillarRec);
    EXPECT_EQ(a.ProjHeader.MultiSeam, b.ProjHeader.MultiSeam);
    EXPECT_TRUE(a.ProjTORVA == b.ProjTORVA);
    EXPECT_TRUE(a.ProjGAFE == b.ProjGAFE);
    EXPECT_TRUE(a.ProjPIMO1 == b.ProjPIMO1);
    EXPECT_TRUE(a.ProjPIMO2 == b.ProjPIMO2);
}

// The file keeps 15 significant digits; the metric defaults have more.
void FifteenDigits(Project& p) {
    // The expected project goes through the same format and parse as the file, so the comparison
    // allows for digits the file cannot hold.
    for (double* v : {&p.proj.ProjTORVA.CoalStrength, &p.proj.ProjTORVA.UnitWeight,
                      &p.proj.ProjGAFE.CoalStrength, &p.proj.ProjGAFE.UnitWeight})
        *v = LeadingNumber(FormatNumberDot(*v));
}

// One golden data file and the function that builds the project it must hold.
struct GoldenCase {
    const char* file;
    void (*make)(Project&, Settings);
};

// Matches the by-value Settings parameter of GoldenCase::make, which MakeTorvaEnglish, taking a
// const reference, does not.
void MakeTorva(Project& p, Settings s) { MakeTorvaEnglish(p, s); }

// Lets gtest name the case by its file in failure output.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

class GoldenFiles : public ::testing::TestWithParam<GoldenCase> {};

// The saved bytes must match the golden file exactly; the save also sets Saved and logs "Saving: "
// with the file name.
TEST_P(GoldenFiles, SaveWritesTheFileByteForByte) {
    Bench b;
    GetParam().make(b.project, b.settings);
    b.project.FileName = b.dir / "out.KSP";
    b.project.Saved = 0;
    ASSERT_TRUE(FileSave(b.project, &b.history));
    EXPECT_EQ(ReadBytes(b.project.FileName), ReadBytes(DataFile(GetParam().file)));
    EXPECT_EQ(b.project.Saved, FlagSet);
    EXPECT_NE(b.history.Text().find("Saving: " + b.project.FileName), std::string::npos);
}

TEST_P(GoldenFiles, OpenReadsEveryFieldAndFillsTheWorkingCopies) {
    Bench b;
    Project expected;
    GetParam().make(expected, b.settings);
    // Normalised and rounded like the file, so the expected project can compare field by field.
    NormalizeDescription(expected.ProjectDesc);
    FifteenDigits(expected);

    b.project.FileName = DataFile(GetParam().file);
    // LoadProjFile is called directly, with a previous name already in place.
    b.project.PrevFileName = "Untitled";
    ASSERT_TRUE(b.commands.LoadProjFile());
    const Project& p = b.project;
    ExpectSameProjectCopy(p.proj, expected.proj);
    EXPECT_EQ(p.Units, expected.Units);
    EXPECT_EQ(p.ProjectTitle, expected.ProjectTitle);
    // Lines come back whole, each followed by CR LF.
    EXPECT_EQ(p.ProjectDesc, expected.ProjectDesc.empty() ? "" : [&] {
        std::string d;
        for (const auto& l : Lines(expected.ProjectDesc + "\r\n"))
            d += (l == "##EndDesc##" ? l + " " : l) + "\r\n";
        return d;
    }());
    EXPECT_EQ(p.FileVersion, 104);
    // A successful open leaves the project saved, not empty, and with its units locked.
    EXPECT_EQ(p.Saved, FlagSet);
    EXPECT_EQ(p.FileEmpty, FlagClear);
    EXPECT_EQ(p.UnitsLocked, FlagSet);
    // Opening copies every project record into the working copies.
    EXPECT_TRUE(p.work.WorkTORVA == p.proj.ProjTORVA);
    EXPECT_TRUE(p.work.WorkPIMO1 == p.proj.ProjPIMO1);
    EXPECT_EQ(p.work.WorkHeader.Mining, p.proj.ProjHeader.Mining);
    // The window is updated once each, and the file becomes the first recent entry.
    EXPECT_EQ(b.window.editOptionsProject, 1);
    EXPECT_EQ(b.window.captions, 1);
    EXPECT_EQ(b.settings.recent.Entries[1].LastFileLong, DataFile(GetParam().file));
}

TEST_P(GoldenFiles, LfOnlyFileReadsTheSame) {
    Bench b;
    // The same golden lines joined with LF alone must read as the same project.
    const std::string lf = Join(Lines(ReadBytes(DataFile(GetParam().file))), "\n");
    WriteBytes(b.dir / "lf.KSP", lf);
    Project expected;
    GetParam().make(expected, b.settings);
    FifteenDigits(expected);
    b.project.FileName = b.dir / "lf.KSP";
    ASSERT_TRUE(b.commands.FileOpen());
    ExpectSameProjectCopy(b.project.proj, expected.proj);
    EXPECT_EQ(b.project.ProjectTitle, expected.ProjectTitle);
}

// Open then save must give back the golden bytes, so reading loses nothing that writing needs.
TEST_P(GoldenFiles, WriteReadWriteGivesTheSameBytes) {
    Bench b;
    b.project.FileName = DataFile(GetParam().file);
    ASSERT_TRUE(b.commands.FileOpen());
    b.project.FileName = b.dir / "again.KSP";
    ASSERT_TRUE(FileSave(b.project));
    EXPECT_EQ(ReadBytes(b.project.FileName), ReadBytes(DataFile(GetParam().file)));
}

// The temporary work file is written from the working records, not from the project records, in
// the same layout as a saved file.
TEST_P(GoldenFiles, TempWorkFileHasTheLayoutOfTheWorkingCopies) {
    Bench b;
    Project src;
    GetParam().make(src, b.settings);
    // The temporary work file takes its records from the working copies.
    b.project.ProjectTitle = src.ProjectTitle;
    b.project.ProjectDesc = src.ProjectDesc;
    b.project.Units = src.Units;
    b.project.work.WorkHeader = src.proj.ProjHeader;
    b.project.work.WorkTORVA = src.proj.ProjTORVA;
    b.project.work.WorkGAFE = src.proj.ProjGAFE;
    b.project.work.WorkPIMO1 = src.proj.ProjPIMO1;
    b.project.work.WorkPIMO2 = src.proj.ProjPIMO2;
    b.project.Saved = 0;
    ASSERT_TRUE(WriteTempWorkFile(b.project, b.dir / "~tmpwork.KSP", &b.history));
    EXPECT_EQ(ReadBytes(b.dir / "~tmpwork.KSP"), ReadBytes(DataFile(GetParam().file)));
    // Writing the work file does not mark the project saved, and its history line differs from a
    // real save.
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_NE(b.history.Text().find("Saving TMP: "), std::string::npos);
}

// The tests are named by index: the first value is the TORVA case, the second the GAFE case.
INSTANTIATE_TEST_SUITE_P(Projects, GoldenFiles,
                         ::testing::Values(GoldenCase{"torva_english_2.KSP", MakeTorva},
                                           GoldenCase{"gafe_metric_11.KSP", MakeGafeMetric}),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "TorvaEnglish2" : "GafeMetric11");
                         });

// A count of 0 is written as is with no pillar items after it; opening then gives a count of 1.
TEST(ProjectFile, NumberEntriesZeroIsWrittenAsZeroAndReadAsOne) {
    Bench b;
    b.project.proj.ProjTORVA.NumberEntries = 0;
    b.project.proj.ProjGAFE.NumberEntries = 0;
    b.project.FileName = b.dir / "zero.KSP";
    const ProjectCopy before = b.project.proj;
    ASSERT_TRUE(FileSave(b.project));
    // Saving does not change the project it saves.
    ExpectSameProjectCopy(b.project.proj, before);
    const auto lines = Lines(ReadBytes(b.project.FileName));
    // Token, units, title, the empty description block, header: TORVA starts at line 12.
    ASSERT_EQ(lines[11], "##TORVA START##");
    // Six lines after the TORVA tag is the entry count, the same offset the TwelveEntries damage
    // case replaces.
    EXPECT_EQ(lines[17], " 0 ");
    EXPECT_EQ(lines[18], "900");  // no pillar items follow
    Bench r;
    r.project.FileName = b.project.FileName;
    ASSERT_TRUE(r.commands.FileOpen());
    EXPECT_EQ(r.project.proj.ProjTORVA.NumberEntries, 1);
    EXPECT_EQ(r.project.proj.ProjGAFE.NumberEntries, 1);
}

// Older versions of the project file: lines removed from the current layout.
void DropTulkManual(std::vector<std::string>& lines) {
    // TULKManual is the last item before the end tag of each multiple-seam section.
    for (const char* tag : {"##PIMO - 1 END##", "##PIMO - 2 END##"}) {
        const auto at = std::find(lines.begin(), lines.end(), tag);
        lines.erase(at - 1);
    }
}

// A version 103 file lacks TULKManual in both multiple-seam sections; reading gives 0 for it and
// keeps the other values.
TEST(ProjectFile, Version103HasNoTulkManual) {
    auto lines = Lines(ReadBytes(DataFile("gafe_metric_11.KSP")));
    lines[0] = "KESP_103";
    // The last line of each multiple-seam section before its end tag is TULKManual.
    DropTulkManual(lines);
    Bench b;
    WriteBytes(b.dir / "v103.KSP", Join(lines));
    b.project.FileName = b.dir / "v103.KSP";
    ASSERT_TRUE(b.commands.FileOpen());
    EXPECT_EQ(b.project.FileVersion, 103);
    EXPECT_EQ(b.project.proj.ProjPIMO2.TULKManual, 0);
    EXPECT_EQ(b.project.proj.ProjPIMO2.TULKOption, 2);
    EXPECT_FLOAT_EQ(b.project.proj.ProjPIMO2.TULK, 52.5f);
}

// Rebuilds a version 102 file from the English golden file by dropping the lines that version
// lacks. The header is given values unlike the golden TORVA record, so the checks show where the
// reader took each flag from.
TEST(ProjectFile, Version102TakesTheMethodFlagsFromTheHeader) {
    auto lines = Lines(ReadBytes(DataFile("torva_english_2.KSP")));
    lines[0] = "KESP_102";
    // Header: PillarRec 0, MultiSeam 1, so that the TORVA record shows where its flags came from.
    const auto kesp = std::find(lines.begin(), lines.end(), "##KESP START##") - lines.begin();
    lines[kesp + 2] = " 0 ";
    lines[kesp + 3] = " 1 ";
    // TORVA: AutoAMZ, AutoArch, Advanced, PillarRec, MultiSeam, LoadingCondition follow the
    // three reals after the pillar items; drop PillarRec and MultiSeam.
    const auto torvaArch = std::find(lines.begin(), lines.end(), " .85 ") - lines.begin();
    lines.erase(lines.begin() + torvaArch - 3, lines.begin() + torvaArch - 1);
    // GAFE: drop MultiSeam (two lines before LoadingCondition's ArchFactor " 1 ").
    const auto gafe = std::find(lines.begin(), lines.end(), "##GAFE START##") - lines.begin();
    // 5 + 1 + 3 + 3 + 5 + 1 is 18 lines after the GAFE tag; the ASSERT stops the test if the
    // layout no longer puts ArchFactor there.
    const long gafeArch = gafe + 5 + 1 + 3 + 3 + 5 + 1;  // reals, count, pillars, reals, flags
    ASSERT_EQ(lines[gafeArch], " 1 ");                     // ArchFactor
    lines.erase(lines.begin() + gafeArch - 2);              // MultiSeam
    DropTulkManual(lines);

    Bench b;
    WriteBytes(b.dir / "v102.KSP", Join(lines));
    b.project.FileName = b.dir / "v102.KSP";
    ASSERT_TRUE(b.commands.FileOpen());
    const auto& t = b.project.proj.ProjTORVA;
    EXPECT_EQ(b.project.FileVersion, 102);
    EXPECT_EQ(t.PillarRec, 0);
    EXPECT_EQ(t.MultiSeam, 1);
    EXPECT_EQ(b.project.proj.ProjGAFE.MultiSeam, 1);
    // LoadingCondition and the gob values are still read from the file after the two TORVA lines
    // are removed.
    EXPECT_EQ(t.LoadingCondition, 2);
    EXPECT_FLOAT_EQ(t.ArchFactor, 0.85f);
    EXPECT_DOUBLE_EQ(t.ActiveGob.Extent, 500);
    EXPECT_EQ(b.project.proj.ProjGAFE.LoadingCondition, 0);
    EXPECT_FLOAT_EQ(b.project.proj.ProjPIMO2.TULK, 35);
}

// Values above their range are brought back into it when read: Units 2 becomes 0 and
// LoadingCondition 7 becomes 3. A LoadingCondition of -1 is refused instead
// (NegativeLoadingCondition).
TEST(ProjectFile, OutOfRangeValuesTheReaderCorrects) {
    auto lines = Lines(ReadBytes(DataFile("torva_english_2.KSP")));
    lines[1] = " 2 ";  // Units
    const auto lc = std::find(lines.begin(), lines.end(), " .85 ") - lines.begin() - 1;
    lines[lc] = " 7 ";  // LoadingCondition
    Bench b;
    WriteBytes(b.dir / "fix.KSP", Join(lines));
    b.project.FileName = b.dir / "fix.KSP";
    ASSERT_TRUE(b.commands.FileOpen());
    EXPECT_EQ(b.project.Units, 0);
    EXPECT_EQ(b.project.proj.ProjTORVA.LoadingCondition, 3);
}

// Damaged or foreign files: refused with a message; the open project stays as it was.
struct DamageCase {
    const char* name;
    std::string (*damage)(std::vector<std::string>);
    const char* message;  // part of the message shown
};

// Keeps the first keep lines; keep 3 means the token, units and title.
std::string Truncate(std::vector<std::string> l, std::size_t keep) {
    l.resize(keep);
    return Join(l);
}

// Replaces the line offset lines from the first line equal to from; that line must be present.
std::string Replace(std::vector<std::string> l, const std::string& from, int offset,
                    const std::string& to) {
    const auto at = std::find(l.begin(), l.end(), from) - l.begin() + offset;
    l[at] = to;
    return Join(l);
}

// The token must match exactly, case included. A file cut after line n names "Line n+1", the first
// line missing, except within the description, where the end tag is named. The entry limits of
// eleven for TORVA and six for GAFE are checked on the count line, and a flag of 2 or a TULKRegion
// of 6 is refused by name.
const DamageCase kDamage[] = {
    {"WrongToken", [](auto l) { l[0] = "KESP_105"; return Join(l); }, "Invalid KESP file format"},
    {"OldToken101", [](auto l) { l[0] = "KESP_101"; return Join(l); }, "Invalid KESP file format"},
    {"TokenCase", [](auto l) { l[0] = "kesp_104"; return Join(l); }, "Invalid KESP file format"},
    {"Empty", [](auto) { return std::string(); }, "Invalid KESP file format"},
    {"TruncatedAfterTitle", [](auto l) { return Truncate(l, 3); }, "Line 4"},
    {"TruncatedInDescription", [](auto l) { return Truncate(l, 7); }, "##EndDesc##"},
    {"TruncatedInTorva", [](auto l) { return Truncate(l, 30); }, "Line 31"},
    {"TruncatedBeforeLastItem", [](auto l) { return Truncate(l, 110); }, "Line 111"},
    {"TwelveEntries", [](auto l) { return Replace(l, "##TORVA START##", 6, " 12 "); },
     "NumberEntries is 12"},
    {"SevenGafeEntries", [](auto l) { return Replace(l, "##GAFE START##", 6, " 7 "); },
     "NumberEntries is 7"},
    {"NegativeLoadingCondition", [](auto l) { return Replace(l, " .85 ", -1, "-1 "); },
     "LoadingCondition is -1, allowed are 0 to 3"},
    // The quoted text shows the NUL, so that it cannot read like the number 6.
    {"NulInsideANumber",
     [](auto l) { return Replace(l, "##TORVA START##", 2, std::string("6\0" "50", 4)); },
     "Line 20 of"},
    {"NulShownInTheQuote",
     [](auto l) { return Replace(l, "##TORVA START##", 2, std::string("6\0" "50", 4)); },
     "found \"6\\x0050\""},
    {"TextInNumber", [](auto l) { return Replace(l, "##TORVA START##", 2, "6S0"); },
     "Line 20 of"},
    {"FlagTwo", [](auto l) { return Replace(l, "##KESP START##", 1, " 2 "); }, "Mining is 2"},
    {"RegionSix", [](auto l) { return Replace(l, "##PIMO - 1 END##", -3, " 6 "); },
     "TULKRegion is 6"},
    {"RockRowBeyondItsRegion",
     [](auto l) {
         // Region 4 has rock rows 0 to 6 only.
         const auto end = std::find(l.begin(), l.end(), "##PIMO - 1 END##") - l.begin();
         // Region 4 with rock row 7, one above the last row of that region.
         l[end - 3] = " 4 ";
         l[end - 2] = " 7 ";
         return Join(l);
     },
     "TULKOption is 7"},
    {"EmptyNumberLine", [](auto l) { return Replace(l, "##GAFE START##", 1, ""); },
     "a number was expected, the line is empty"},
    // Anything after the units number would push the title into the description.
    {"StrayItemAfterUnits", [](auto l) { l[1] = " 0 x"; return Join(l); }, "Line 2 of"},
    {"CommaItemAfterUnits", [](auto l) { l[1] = " 0 ,Mine"; return Join(l); }, "Units must stand alone"},
    {"NulAfterUnits", [](auto l) { l[1] = std::string(" 0 \0", 4); return Join(l); }, "found \"\\x00\" after it"},
    {"NulRightAfterUnits", [](auto l) { l[1] = std::string(" 0\0", 3); return Join(l); }, "Line 2 of"},
};

// Lets gtest name the case in failure output.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

// A refused file changes nothing: the open project, its name, title, units and version stay as
// before. Exactly one box names the fault, the recent list gains no entry, and the window is not
// left busy.
TEST_P(DamagedFiles, AreRefusedAndTheProjectStaysAsItWas) {
    Bench b;
    MakeGafeMetric(b.project, b.settings);
    b.project.FileName = b.dir / "current.KSP";
    b.project.Saved = FlagSet;
    b.project.FileEmpty = FlagClear;
    const Project before = b.project;

    const auto& c = GetParam();
    WriteBytes(b.dir / "damaged.KSP", c.damage(Lines(ReadBytes(DataFile("torva_english_2.KSP")))));
    // The current name is saved as the previous one, as an open would; the check on FileName shows
    // the failed load puts it back.
    b.project.PrevFileName = b.project.FileName;
    b.project.FileName = b.dir / "damaged.KSP";
    EXPECT_FALSE(b.commands.LoadProjFile());

    ExpectSameProjectCopy(b.project.proj, before.proj);
    EXPECT_EQ(b.project.FileName, before.FileName);
    EXPECT_EQ(b.project.ProjectTitle, before.ProjectTitle);
    EXPECT_EQ(b.project.Units, before.Units);
    EXPECT_EQ(b.project.FileEmpty, FlagClear);
    EXPECT_EQ(b.project.FileVersion, before.FileVersion);
    ASSERT_EQ(b.box.calls.size(), 1u);
    EXPECT_NE(b.box.calls[0].prompt.find(c.message), std::string::npos) << b.box.calls[0].prompt;
    EXPECT_EQ(b.settings.recent.MaxLastFiles, 0);
    EXPECT_FALSE(b.window.busy);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file is not a format error: FileOpen throws RuntimeError number 53 instead of
// returning false, and the title and the previous file name are kept.
TEST(ProjectFile, MissingFileIsARuntimeErrorAndKeepsTheProject) {
    Bench b;
    b.project.ProjectTitle = "kept";
    b.project.PrevFileName = "/somewhere/kept.KSP";
    b.project.FileName = b.dir / "missing.KSP";
    try {
        b.commands.FileOpen();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
    EXPECT_EQ(b.project.ProjectTitle, "kept");
    EXPECT_EQ(b.project.FileName, "/somewhere/kept.KSP");
}

// Saving never destroys the earlier file.
TEST(ProjectFile, SaveThatCannotWriteLeavesTheOldFileIntact) {
    Bench b;
    const std::string path = b.dir / "keep.KSP";
    const std::string old = ReadBytes(DataFile("gafe_metric_11.KSP"));
    WriteBytes(path, old);
    MakeTorvaEnglish(b.project, b.settings);
    b.project.FileName = path;
    b.project.Saved = 0;

    bool ok = true;
    {
        const FileSizeLimit full(200);
        ok = b.commands.FileMenuSave(false);
    }

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(b.dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    EXPECT_FALSE(b.window.busy);
}

// With the folder read-only, save fails and the old file is kept. Permissions come back before the
// checks so the folder can be removed.
TEST(ProjectFile, SaveIntoReadOnlyFolderLeavesTheOldFileIntact) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    Bench b;
    const std::string path = b.dir / "keep.KSP";
    WriteBytes(path, "KESP_104\r\n");
    fs::permissions(b.dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    b.project.FileName = path;
    b.project.Saved = 0;
    EXPECT_FALSE(b.commands.FileMenuSave(false));
    fs::permissions(b.dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(path), "KESP_104\r\n");
    EXPECT_EQ(b.project.Saved, 0);
}

// The folder stays writable, but the file itself is not. Save must refuse, leave the bytes and the
// read-only mode of the file as they were, report it, and leave no other file in the folder.
TEST(ProjectFile, SaveOverAReadOnlyFileFailsAndLeavesItIntact) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    Bench b;
    const std::string path = b.dir / "locked.KSP";
    WriteBytes(path, "KESP_104\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    b.project.FileName = path;
    b.project.Saved = 0;
    EXPECT_FALSE(b.commands.FileMenuSave(false));
    EXPECT_EQ(ReadBytes(path), "KESP_104\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_FALSE(b.box.calls.empty()) << "the failure is reported";
    EXPECT_EQ(std::distance(fs::directory_iterator(b.dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // The temporary work file of a run is refused in the same way.
    EXPECT_THROW(WriteTempWorkFile(b.project, path), RuntimeError);
    EXPECT_EQ(ReadBytes(path), "KESP_104\r\n");
}

// Each pair is the lowest or highest allowed for its region, so every one must read back
// unchanged.
TEST(ProjectFile, RockRowIsReadWithinTheRowsOfItsRegion) {
    // Regions 0 to 3 have rock rows 0 to 7, regions 4 and 5 rows 0 to 6.
    const struct {
        std::int16_t region, row;
    } cases[] = {{0, 7}, {3, 7}, {4, 6}, {5, 6}, {5, 0}};
    for (const auto& c : cases) {
        auto lines = Lines(ReadBytes(DataFile("gafe_metric_11.KSP")));
        const auto end = std::find(lines.begin(), lines.end(), "##PIMO - 2 END##") - lines.begin();
        // PrintItem gives the values in the form the writer uses for the line.
        lines[end - 3] = PrintItem(static_cast<int>(c.region));
        lines[end - 2] = PrintItem(static_cast<int>(c.row));
        Bench b;
        WriteBytes(b.dir / "rock.KSP", Join(lines));
        b.project.FileName = b.dir / "rock.KSP";
        ASSERT_TRUE(b.commands.FileOpen()) << c.region << " " << c.row;
        EXPECT_EQ(b.project.proj.ProjPIMO2.TULKRegion, c.region);
        EXPECT_EQ(b.project.proj.ProjPIMO2.TULKOption, c.row);
    }
}

// A failed save keeps the project marked modified and shows a box.
TEST(ProjectFile, SaveIntoMissingFolderFailsAndKeepsTheProjectModified) {
    Bench b;
    b.project.FileName = b.dir / "no/such/folder/x.KSP";
    b.project.Saved = 0;
    EXPECT_FALSE(b.commands.FileMenuSave(false));
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_FALSE(b.box.calls.empty()) << "the failure is reported";
}

// The replaced file had mode 0600; the saved file must have the same mode.
TEST(ProjectFile, SaveKeepsThePermissionsOfTheFileItReplaces) {
    Bench b;
    const std::string path = b.dir / "perm.KSP";
    WriteBytes(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    b.project.FileName = path;
    ASSERT_TRUE(FileSave(b.project));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Each of CR and LF in the title becomes one blank, so "North\r\nmains" comes back as "North
// mains" on one line.
TEST(ProjectFile, TitleWithALineBreakStaysOneLine) {
    Bench b;
    b.project.ProjectTitle = "North\r\nmains";
    b.project.FileName = b.dir / "title.KSP";
    ASSERT_TRUE(FileSave(b.project));
    Bench r;
    r.project.FileName = b.project.FileName;
    ASSERT_TRUE(r.commands.FileOpen());
    EXPECT_EQ(r.project.ProjectTitle, "North  mains");
}

// Saving under hostile or unlucky names and links.
struct SaveCase {
    const char* name;
    // Prepares the folder and gives the name to save under.
    std::string (*prepare)(const ScratchDir& dir);
    // Checks the folder after the save.
    void (*check)(const ScratchDir& dir, const std::string& saved);
};

// A saved link stays a link and the file it points to gets the saved bytes, whether or not that
// file exists yet. A relative link is resolved from the link's folder, and a link to a link is
// followed to the last one.
const SaveCase kSaves[] = {
    {"DanglingLinkKeepsTheLinkAndWritesItsTarget",
     [](const ScratchDir& d) {
         fs::create_symlink("target.KSP", d / "link.KSP");
         return d / "link.KSP";
     },
     [](const ScratchDir& d, const std::string& saved) {
         EXPECT_TRUE(fs::is_symlink(d / "link.KSP"));
         EXPECT_EQ(ReadBytes(d / "target.KSP"), saved);
     }},
    {"LiveLinkKeepsTheLinkAndWritesItsTarget",
     [](const ScratchDir& d) {
         fs::create_directory(d / "real");
         WriteBytes(d / "real/target.KSP", "old");
         fs::create_symlink("real/target.KSP", d / "link.KSP");
         return d / "link.KSP";
     },
     [](const ScratchDir& d, const std::string& saved) {
         EXPECT_TRUE(fs::is_symlink(d / "link.KSP"));
         EXPECT_EQ(ReadBytes(d / "real/target.KSP"), saved);
     }},
    {"LinkToALinkIsFollowedToTheEnd",
     [](const ScratchDir& d) {
         fs::create_symlink("second.KSP", d / "first.KSP");
         fs::create_symlink(d / "target.KSP", d / "second.KSP");
         return d / "first.KSP";
     },
     [](const ScratchDir& d, const std::string& saved) {
         EXPECT_TRUE(fs::is_symlink(d / "first.KSP"));
         EXPECT_TRUE(fs::is_symlink(d / "second.KSP"));
         EXPECT_EQ(ReadBytes(d / "target.KSP"), saved);
     }},
    {"NameOf255Bytes",
     [](const ScratchDir& d) { return d / (std::string(251, 'n') + ".KSP"); },
     [](const ScratchDir& d, const std::string& saved) {
         EXPECT_EQ(ReadBytes(d / (std::string(251, 'n') + ".KSP")), saved);
     }},
    {"NameOf244BytesOverAnOldFile",
     [](const ScratchDir& d) {
         // 240 characters plus ".KSP" make 244 bytes, saved over an existing file.
         const std::string path = d / (std::string(240, 'o') + ".KSP");
         WriteBytes(path, "old");
         return path;
     },
     [](const ScratchDir& d, const std::string& saved) {
         EXPECT_EQ(ReadBytes(d / (std::string(240, 'o') + ".KSP")), saved);
     }},
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveTargets : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveTargets, AreWrittenAndNoTemporaryFileStays) {
    Bench b;
    MakeTorvaEnglish(b.project, b.settings);
    b.project.FileName = GetParam().prepare(b.dir);
    b.project.Saved = 0;
    // On failure the first box prompt is shown to explain why.
    ASSERT_TRUE(b.commands.FileMenuSave(false)) << (b.box.calls.empty() ? "" : b.box.calls[0].prompt);
    EXPECT_EQ(b.project.Saved, FlagSet);
    // Every target must end up holding exactly the bytes of the English golden file.
    GetParam().check(b.dir, ReadBytes(DataFile("torva_english_2.KSP")));
    // Any regular file left with another extension, anywhere under the folder, fails the test.
    for (const auto& e : fs::recursive_directory_iterator(b.dir.path()))
        if (e.is_regular_file()) {
            EXPECT_EQ(e.path().extension(), ".KSP") << e.path();
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveTargets, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// The message names the missing folder and does not call the file not found.
TEST(ProjectFile, SaveIntoAMissingFolderNamesTheFolder) {
    Bench b;
    const std::string folder = b.dir / "no/such";
    b.project.FileName = folder + "/x.KSP";
    b.project.Saved = 0;
    EXPECT_FALSE(b.commands.FileMenuSave(false));
    ASSERT_EQ(b.box.calls.size(), 1u);
    const std::string& prompt = b.box.calls[0].prompt;
    EXPECT_NE(prompt.find("The folder " + folder + " does not exist"), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("File not found"), std::string::npos) << prompt;
}

// The error description includes the full path of the missing file.
TEST(ProjectFile, OpenOfAMissingFileNamesTheFile) {
    Bench b;
    b.project.FileName = b.dir / "gone.KSP";
    try {
        b.commands.FileOpen();
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_NE(e.Description().find(b.dir / "gone.KSP"), std::string::npos) << e.Description();
    }
}

// The version check takes the first item as the item reader gives it, and reads no further: a
// token line followed by a line longer than any reader takes still gives the token.
TEST(ProjectFile, FirstItemAsTheItemReaderGivesIt) {
    const struct {
        std::string text, item;
    } cases[] = {
        {"KESP_104\r\nrest", "KESP_104"},
        {"  \tKESP_104 \t\nrest", "KESP_104"},
        {"KESP_104,second", "KESP_104"},
        {"KESP 104\r\n", "KESP 104"},
        {"", ""},
        {"\r\nKESP_104", ""},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        WriteBytes(dir / "f.KSP", c.text);
        EXPECT_EQ(ReadFirstItem(dir / "f.KSP"), c.item) << c.text;
        ItemReader in(c.text, "f");
        // An empty text is at its end at once, so no item is read from it.
        EXPECT_EQ(in.AtEnd() ? std::string() : in.ReadText(), c.item) << c.text;
    }
    // Read no further than a token can reach, and never take a longer item for one.
    for (const std::string& text : {"KESP_104" + std::string(100, ' ') + "x",
                                    "KESP_104" + std::string(100, 'x')}) {
        WriteBytes(dir / "f.KSP", text);
        EXPECT_NE(ReadFirstItem(dir / "f.KSP"), "KESP_104");
    }
    // Only the first line counts: ReadFirstItem still returns the token, while reading the whole
    // file refuses the overlong second line.
    WriteBytes(dir / "f.KSP", "KESP_103\r\n" + std::string(ItemReader::MaxLineLength + 1, 'x') + "\r\n");
    EXPECT_EQ(ReadFirstItem(dir / "f.KSP"), "KESP_103");
    EXPECT_THROW(ItemReader::FromFile(dir / "f.KSP").ReadText(), FileFormatError) << "a whole-file reader refuses it";
}

// The description block.
TEST(Description, WrapCases) {
    struct Case {
        std::string line;
        std::vector<std::size_t> pieces;
    };
    const std::string a44 = std::string(44, 'a');
    const Case cases[] = {
        {a44 + " " + std::string(24, 'b') + " " + std::string(5, 'c'), {45, 30}},
        {std::string(100, 'z'), {60, 40}},
        {std::string(59, 'q') + " " + std::string(30, 'r'), {60, 30}},  // blank at 60
        {std::string(130, 'y'), {60, 60, 10}},
        // A remainder of 60 characters or fewer with a blank at 40 or later is split once more.
        {std::string(60, 'm') + std::string(41, 'n') + " " + std::string(8, 'o'), {60, 42, 8}},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        WrapDescriptionLine(line);
        std::vector<std::size_t> got;
        for (const auto& piece : Lines(line)) got.push_back(piece.size());
        EXPECT_EQ(got, c.pieces) << c.line;
        std::string joined;
        for (const auto& piece : Lines(line)) joined += piece;
        EXPECT_EQ(joined, c.line);
    }
}

// Positions count characters: a character of several bytes is never split, and a piece of
// blanks alone is not written (reading would drop it and the next save would differ).
TEST(Description, WrapCountsCharactersAndWritesNoBlankPiece) {
    const auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    const std::string e = "\xC3\xA9";          // two bytes
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes
    const struct {
        std::string line;
        std::vector<std::string> pieces;
    } cases[] = {
        {repeat(e, 100), {repeat(e, 60), repeat(e, 40)}},
        {repeat(euro, 61), {repeat(euro, 60), euro}},
        {"a" + repeat(clef, 70), {"a" + repeat(clef, 59), repeat(clef, 11)}},
        {repeat(e, 44) + " " + repeat(euro, 30), {repeat(e, 44) + " ", repeat(euro, 30)}},
        {std::string(120, 'x') + " ", {std::string(60, 'x'), std::string(60, 'x')}},
        {std::string(60, 'x') + std::string(70, ' ') + "y",
         {std::string(60, 'x'), std::string(10, ' ') + "y"}},
        // A stray byte counts as one character.
        {std::string(59, 'x') + "\xA9" + "yy", {std::string(59, 'x') + "\xA9", "yy"}},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        WrapDescriptionLine(line);
        EXPECT_EQ(Lines(line), c.pieces) << c.line;
    }
}

// Save, open and save again give the same bytes.
TEST(Description, SaveOpenSaveGivesTheSameBytes) {
    const std::string e = "\xC3\xA9";
    std::string utf8;
    // 130 characters, every seventh a blank.
    for (int i = 0; i < 130; ++i) utf8 += i % 7 == 6 ? std::string(" ") : e;
    const std::string cases[] = {
        std::string(120, 'x') + " ",
        std::string(60, 'x') + std::string(70, ' ') + "y",
        std::string(60, ' ') + std::string(61, 'z'),
        utf8,
        "##EndDesc##\r\n##StartDesc##\r\n" + std::string(59, 'q') + " ##EndDesc##",
        "\t tab\t\r\n\t\r\n" + std::string(61, '\t'),
    };
    // Each description must survive a save, an open and a second save with identical bytes, end
    // tags inside the text and tabs included.
    for (const std::string& desc : cases) {
        Bench b;
        b.project.ProjectDesc = desc;
        b.project.FileName = b.dir / "first.KSP";
        ASSERT_TRUE(FileSave(b.project));
        Bench r;
        r.project.FileName = b.project.FileName;
        ASSERT_TRUE(r.commands.FileOpen()) << desc;
        r.project.FileName = r.dir / "second.KSP";
        ASSERT_TRUE(FileSave(r.project));
        EXPECT_EQ(ReadBytes(r.project.FileName), ReadBytes(b.project.FileName)) << desc;
    }
}

// Line ends become CR LF, empty and blank-only lines are removed, and no break is kept after the
// last line. Blanks inside a line stay, and a 65-character line is not wrapped by normalising.
TEST(Description, NormalizeCases) {
    const std::string long65 = std::string(10, ' ') + std::string(55, 'x');
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"   \r\n  \r\n", ""},
        {"one, \"two\"\r\n\r\nthree", "one, \"two\"\r\nthree"},
        {"lf\nonly\n", "lf\r\nonly"},
        {"lone\rcr", "lone\r\ncr"},
        {long65, long65},
        {"  keep blanks  ", "  keep blanks  "},
    };
    for (const auto& c : cases) {
        std::string d = c.in;
        NormalizeDescription(d);
        EXPECT_EQ(d, c.out) << c.in;
    }
}

// The end tag inside the text does not end the block: it comes back with a blank after it, and
// DepthCover, read after the block, is still 432.
TEST(Description, EndLineInsideTheDescriptionDoesNotEndTheBlock) {
    Bench b;
    b.project.ProjectDesc = "before\r\n##EndDesc##\r\nafter";
    b.project.proj.ProjTORVA.DepthCover = 432;
    b.project.FileName = b.dir / "end.KSP";
    ASSERT_TRUE(FileSave(b.project));
    Bench r;
    r.project.FileName = b.project.FileName;
    ASSERT_TRUE(r.commands.FileOpen());
    EXPECT_EQ(r.project.ProjectDesc, "before\r\n##EndDesc## \r\nafter\r\n");
    EXPECT_DOUBLE_EQ(r.project.proj.ProjTORVA.DepthCover, 432);
}

// A description of blanks alone is written as one empty line between the start and end tags and
// reads back empty.
TEST(Description, BlankOnlyDescriptionIsOneEmptyLine) {
    Bench b;
    b.project.ProjectDesc = "   \r\n   ";
    b.project.FileName = b.dir / "blank.KSP";
    ASSERT_TRUE(FileSave(b.project));
    const auto lines = Lines(ReadBytes(b.project.FileName));
    EXPECT_EQ(lines[3], "##StartDesc##");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "##EndDesc##");
    Bench r;
    r.project.FileName = b.project.FileName;
    ASSERT_TRUE(r.commands.FileOpen());
    EXPECT_EQ(r.project.ProjectDesc, "");
}

// The item reader.
TEST(ItemReader, ItemsOnOneLineAndNumberForms) {
    // Items are split at commas and line ends and trimmed of blanks; ".93" and "-2.5E+01" are
    // numbers. A lone CR also ends a line.
    ItemReader in("  Tag one ,  12 ,.93, -2.5E+01\r\n 7 \n1e3\r2.5\r\n3.5\r\n whole line, kept \r\n",
                  "x");
    EXPECT_EQ(in.ReadText(), "Tag one");
    EXPECT_EQ(in.ReadInt16(), 12);
    EXPECT_FLOAT_EQ(in.ReadFloat(), 0.93f);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), -25);
    EXPECT_EQ(in.LineNumber(), 2);
    EXPECT_EQ(in.ReadInt16(), 7);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), 1000);
    // A halfway value rounds to the even integer: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(in.ReadInt16(), 2);  // halves to even
    EXPECT_EQ(in.ReadInt16(), 4);
    // ReadLine returns the rest of the line as it stands, blanks and comma included.
    EXPECT_EQ(in.ReadLine(), " whole line, kept ");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_THROW(in.ReadText(), FileFormatError);
}

TEST(ItemReader, RefusesWhatIsNoNumber) {
    // 40000 is beyond the 16-bit range, 1E999 beyond the range of a double; the others are not
    // numbers at all.
    for (const char* text : {"abc", "12abc", "1.2.3", "--1", "E5", ".", "1E", "40000", "1E999"}) {
        ItemReader in(text, "f.KSP");
        EXPECT_THROW(in.ReadInt16(), FileFormatError) << text;
    }
}

// Engine file paths.
TEST(TempFilePath, FolderByOptionAndSafeName) {
    Settings s;
    UserFolders f;
    f.AppPath = "/opt/kesp/";
    f.PrivateTempFolder = "/tmp/kesp-1000/";
    f.OrvalisTempFolder = "/home/a/Documents/Orvalis/Temp/";
    const struct {
        std::int16_t opt;
        std::string base, ext, out;
    } cases[] = {
        {0, "/data/Mine.KSP", ".grid", "/opt/kesp/Mine.grid"},
        {1, "/data/Mine.KSP", ".in2", "/tmp/kesp-1000/Mine.in2"},
        {2, "/data/Mine.KSP", ".pm1", "/tmp/kesp-1000/Mine.pm1"},
        {3, "/data/Mine.A.KSP", ".in2", "/home/a/Documents/Orvalis/Temp/Mine.in2"},
        {3, "/data/my pit (2)$.KSP", ".dat", "/home/a/Documents/Orvalis/Temp/mypit2.dat"},
        {3, "/data/../x;rm -rf", ".pm2", "/home/a/Documents/Orvalis/Temp/xrm-rf.pm2"},
        {3, "Untitled", ".grid", "/home/a/Documents/Orvalis/Temp/Untitled.grid"},
        {3, "/data/%%%.KSP", ".grid", "/home/a/Documents/Orvalis/Temp/KESP.grid"},
        {4, "/data/Mine.KSP", ".grid", ""},
    };
    for (const auto& c : cases) {
        s.options.iOptDir = c.opt;
        EXPECT_EQ(GetTempFilePath(c.base, c.ext, s, f), c.out) << c.base;
    }
}

}  // namespace
