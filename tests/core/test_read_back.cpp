// Files the program writes are files its own readers take: a write that would give a file the
// program then refuses to read is refused before anything is written, with a message naming the
// file and why (for a size, the size and the bound), and the file already there stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/ini.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "projfile_support.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

// `count` repeats of `piece`.
std::string Repeat(std::string_view piece, std::size_t count) {
    std::string s;
    s.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) s += piece;
    return s;
}

// The project file of `p` with the given description lines (each already ended by CR LF), built
// apart from the writer's description code: the file of an empty description, whose one empty
// line makes way for the lines.
std::string FileWithDescriptionLines(const Project& p, const std::string& lines) {
    const auto& c = p.proj;
    std::string text =
        ProjectFileText(p.Units, p.ProjectTitle, "", c.ProjHeader, c.ProjTORVA, c.ProjGAFE, c.ProjPIMO1, c.ProjPIMO2);
    const std::string empty = "##StartDesc##\r\n\r\n##EndDesc##";
    const auto at = text.find(empty);
    text.replace(at, empty.size(), "##StartDesc##\r\n" + lines + "##EndDesc##");
    return text;
}

// ---- project files

// Names the project of `b` after `name` in its folder, where an earlier file holds "old" CR LF.
std::string OverAnOldFile(Bench& b, const std::string& name) {
    const std::string path = b.dir / name;
    WriteBytes(path, "old\r\n");
    b.project.FileName = path;
    return path;
}

// A description of one-character lines ended by LF alone, as another editor leaves them, grows
// by half when the save writes CR LF: a description of two thirds of the reader's bound makes a
// file over it. The save works the size out exactly: one byte over is refused, the bound itself
// is written byte for byte and opens again.
TEST(ProjectSave, AFileOverTheReadersBoundIsRefusedAndOneAtTheBoundOpensAgain) {
    Bench b;
    const std::string path = OverAnOldFile(b, "big.KSP");
    b.project.ProjectTitle = "Big";
    b.project.Saved = 0;

    // Bytes the description lines take in the file, CR LF included, for a file one byte over.
    const std::uint64_t frame = FileWithDescriptionLines(b.project, "").size();
    const std::uint64_t room = MaxProjectFileBytes + 1 - frame;
    const std::size_t shortLines = room / 3 - 2;
    const std::size_t lastLength = room - 3 * shortLines - 2;  // 4 to 6 characters
    b.project.ProjectDesc = Repeat("x\n", shortLines) + std::string(lastLength, 'y') + "\n";
    ASSERT_LT(b.project.ProjectDesc.size(), MaxProjectFileBytes * 2 / 3 + 64);

    EXPECT_FALSE(b.commands.FileMenuSave(false));
    ASSERT_EQ(b.box.calls.size(), 1u);
    EXPECT_EQ(b.box.calls[0].prompt, "Error occurred: Path/File access error: " + path +
                                         " was not written: it would be " + std::to_string(MaxProjectFileBytes + 1) +
                                         " bytes, too large to be read back (more than " +
                                         std::to_string(MaxProjectFileBytes) + " bytes) (75). Procedure Terminated");
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(b.project.Saved, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(b.dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // One character less: the file is exactly as large as the reader takes.
    b.project.ProjectDesc.pop_back();
    ASSERT_TRUE(b.commands.FileMenuSave(false));
    EXPECT_EQ(b.project.Saved, FlagSet);
    const std::string lines = Repeat("x\r\n", shortLines) + std::string(lastLength - 1, 'y') + "\r\n";
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.size(), MaxProjectFileBytes);
    EXPECT_TRUE(written == FileWithDescriptionLines(b.project, lines)) << "the file differs from the layout";

    b.project.ProjectDesc.clear();
    ASSERT_TRUE(b.commands.FileOpen());
    EXPECT_TRUE(b.project.ProjectDesc == lines);
}

// The reader takes a line whole up to ItemReader::MaxLineLength bytes. A title is one line, and so is a
// description line whose text without its blanks is short, however many blanks surround it: the
// save refuses either when it is longer than the reader takes, naming the line.
TEST(ProjectSave, ALineLongerThanTheReaderTakesIsRefused) {
    constexpr std::size_t Max = ItemReader::MaxLineLength;
    const struct {
        const char* name;
        std::string title, desc;
        int line;            // the line refused, 0: none
        std::size_t length;  // its length
    } cases[] = {
        {"title at the limit", std::string(Max, 't'), "", 0, 0},
        {"title over it", std::string(Max + 1, 't'), "", 3, Max + 1},
        {"padded description line at the limit", "T", "first\r\n" + std::string(Max - 1, ' ') + "x", 0, 0},
        {"padded description line over it", "T", "first\r\n" + std::string(Max, ' ') + "x", 6, Max + 1},
        // Counted in bytes, as the reader counts: half as many two-byte letters as the bound takes.
        {"title of two-byte letters over it", Repeat("\xC3\xA9", Max / 2) + "t", "", 3, Max + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        const std::string path = OverAnOldFile(b, "line.KSP");
        b.project.ProjectTitle = c.title;
        b.project.ProjectDesc = c.desc;
        if (c.line == 0) {
            ASSERT_TRUE(FileSave(b.project));
            b.project.ProjectTitle.clear();
            ASSERT_TRUE(b.commands.FileOpen());
            EXPECT_EQ(b.project.ProjectTitle.size(), c.title.size());
            // Read back with a line end after its last line.
            EXPECT_EQ(b.project.ProjectDesc.size(), c.desc.empty() ? 0 : c.desc.size() + 2);
            continue;
        }
        try {
            FileSave(b.project);
            ADD_FAILURE() << "no refusal";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrPathFileAccess);
            EXPECT_EQ(e.Description(), "Path/File access error: " + path + " was not written: its line " +
                                           std::to_string(c.line) + " would be " + std::to_string(c.length) +
                                           " bytes long, too long to be read back (more than " + std::to_string(Max) +
                                           " bytes)");
        }
        EXPECT_EQ(ReadBytes(path), "old\r\n");
    }
}

// A value that opening the file would refuse is not written either. The message gives the line
// it would have had, after a description of three lines.
TEST(ProjectSave, AValueTheReaderRefusesIsNotWritten) {
    const struct {
        const char* name;
        void (*spoil)(Project&);
        std::string item;     // the line the reader would stop at
        std::string problem;  // what it would say
    } cases[] = {
        {"flag of 2", [](Project& p) { p.proj.ProjTORVA.AutoAMZ = 2; }, " 2 ", "AutoAMZ is 2, allowed are 0 to 1"},
        {"depth of cover not finite", [](Project& p) { p.proj.ProjGAFE.DepthCover = INFINITY; }, "Inf",
         "a number was expected, found \"Inf\""},
        {"negative loading condition", [](Project& p) { p.proj.ProjTORVA.LoadingCondition = -1; }, "-1 ",
         "LoadingCondition is -1, allowed are 0 to 3 (a larger value reads as 3)"},
        {"rock region 9", [](Project& p) { p.proj.ProjPIMO2.TULKRegion = 9; }, " 9 ",
         "TULKRegion is 9, allowed are 0 to 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        const std::string path = OverAnOldFile(b, "value.KSP");
        b.project.ProjectDesc = "one\r\ntwo\r\nthree";
        c.spoil(b.project);
        // The text the save would have written, to look the refused line up in.
        const std::vector<std::string> lines = Lines(ProjectSaveText(b.project));
        int line = 0;
        try {
            FileSave(b.project);
            ADD_FAILURE() << "no refusal";
        } catch (const RuntimeError& e) {
            const std::string d = e.Description();
            const std::string head =
                "Path/File access error: " + path + " was not written: it could not be read back (line ";
            ASSERT_EQ(d.substr(0, head.size()), head);
            line = std::stoi(d.substr(head.size()));
            EXPECT_EQ(d.substr(d.find(':', head.size())), ": " + c.problem + ")");
        }
        ASSERT_GT(line, 8);
        EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], c.item);
        EXPECT_EQ(ReadBytes(path), "old\r\n");
    }
}

// ---- the settings file

class SettingsBound : public ::testing::Test {
protected:
    void SetUp() override {
        s_.IniFile = dir_ / "KESP.INI";
        SetStartupValues(s_, dir_.str(), "Mono", "KESP");
    }
    // A settings file of `bytes` bytes: the version, then notes of the user's that the program
    // keeps, in a section of their own.
    void WriteFileOf(std::size_t bytes) {
        std::string text = "[Version]\r\nINIFileVersion=181201\r\n[Notes]\r\n";
        while (bytes - text.size() >= 49) text += "note=" + std::string(35, 'n') + "\r\n";
        text += "note=" + std::string(bytes - text.size() - 7, 'n') + "\r\n";
        ASSERT_EQ(text.size(), bytes);
        WriteBytes(s_.IniFile, text);
    }
    ScratchDir dir_;
    Settings s_;
    HistoryLog history_{s_.app};
};

// The program's keys added to a file near the bound would take it over: the next start would
// refuse the file and run on its defaults. The write is refused and told as a failed write, the
// file staying as it is; a file the keys leave at the bound is written and read again.
TEST_F(SettingsBound, AWriteThatWouldTakeTheFileOverTheBoundIsRefusedAndTold) {
    // What writing every section adds to a file without them.
    WriteFileOf(4096);
    ASSERT_TRUE(WriteSettings(s_, IniSection::All, history_));
    const std::size_t keys = ReadBytes(s_.IniFile).size() - 4096;

    WriteFileOf(MaxIniFileBytes - keys + 1);
    const std::string before = ReadBytes(s_.IniFile);
    RecordingBox box;
    Messages messages(history_, &box);
    EXPECT_FALSE(WriteSettingsOrTell(s_, IniSection::All, messages));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt,
              "The settings could not be saved to " + s_.IniFile + " (Path/File access error: " + s_.IniFile +
                  " was not written: it would be " + std::to_string(MaxIniFileBytes + 1) +
                  " bytes, too large to be read back (more than " + std::to_string(MaxIniFileBytes) +
                  " bytes)). The file was left as it was; settings changed in this run last "
                  "only until the program ends.");
    EXPECT_TRUE(ReadBytes(s_.IniFile) == before);

    WriteFileOf(MaxIniFileBytes - keys);
    ASSERT_TRUE(WriteSettingsOrTell(s_, IniSection::All, messages));
    EXPECT_EQ(ReadBytes(s_.IniFile).size(), MaxIniFileBytes);
    IniDocument doc;
    EXPECT_TRUE(LoadIniDocument(s_.IniFile, doc));
    EXPECT_EQ(doc.Get("KESPOptions", "DefaultTULK"), "35");
}

// ---- text files the program copies

// A copy is written with CR LF: a source of LF lines within the copy's bound can give a copy
// over it, which neither this copy nor the project reader would take again.
TEST(TextCopy, ACopyOverTheBoundIsRefusedAndOneAtTheBoundIsWritten) {
    ScratchDir dir;
    RecordingBox box;
    Settings settings;
    HistoryLog history(settings.app);
    Messages msgs(history, &box);
    const std::string source = dir / "source.KSP";
    const std::string target = dir / "copy.KSP";
    // "x" LF lines and one last longer line: the copy is exactly `bytes` long.
    const auto makeSource = [&](std::uint64_t bytes) {
        const std::size_t lines = bytes / 3 - 1;
        const std::size_t last = bytes - 3 * lines - 2;
        WriteBytes(source, Repeat("x\n", lines) + std::string(last, 'y'));
    };

    makeSource(MaxCopiedTextBytes + 1);
    WriteBytes(target, "old\r\n");
    EXPECT_FALSE(CopyTextFile(source, target, msgs));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].prompt, "File I/O problem with TMP file: " + target + " (Path/File access error: " + target +
                                       " was not written: it would be " + std::to_string(MaxCopiedTextBytes + 1) +
                                       " bytes, too large to be read back (more than " +
                                       std::to_string(MaxCopiedTextBytes) + " bytes))");
    EXPECT_EQ(ReadBytes(target), "old\r\n");

    makeSource(MaxCopiedTextBytes);
    EXPECT_TRUE(CopyTextFile(source, target, msgs));
    EXPECT_EQ(fs::file_size(target), MaxCopiedTextBytes);
    EXPECT_TRUE(CopyTextFile(target, dir / "again.KSP", msgs)) << "a copy is copied again";
    EXPECT_EQ(box.calls.size(), 1u);
}

}  // namespace
