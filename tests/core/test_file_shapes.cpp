// The readers of the program's files over paths that are not regular files: each reads a regular
// file and refuses anything else at once (a named pipe is never waited on, a device never read
// without end) with its message naming the path and what it is, and nothing the user has changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ini.h"
#include "core/oldfiles.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/safefile.h"
#include "projfile_support.h"
#include "support/path_shapes.h"

using namespace kesp;
using namespace kesp::testing;

namespace {

class FileShapes : public ::testing::TestWithParam<PathShapeCase> {
protected:
    bool Regular() const { return GetParam().shape == PathShape::Regular; }
    // Expects `text` to refuse `path` in the case's words.
    void ExpectRefusal(const std::string& text, const std::string& path) const {
        EXPECT_NE(text.find(path + " " + GetParam().refusal), std::string::npos) << text;
    }
    std::string Make(const std::string& path, const std::string& content) const {
        return MakePathShape(GetParam().shape, path, content);
    }
};

TEST_P(FileShapes, ProjectOpenedByName) {
    Bench b;
    b.project.FileName = b.dir / "cur.KSP";
    b.project.ProjectTitle = "cur";
    const std::string path = Make(b.dir / "named.KSP", ReadBytes(DataFile("torva_english_2.KSP")));
    const bool opened = b.commands.OpenNamed(path);
    EXPECT_EQ(opened, Regular());
    if (Regular()) return;
    EXPECT_EQ(b.project.ProjectTitle, "cur");
    EXPECT_EQ(b.project.FileName, b.dir / "cur.KSP");
    ASSERT_EQ(b.box.calls.size(), 1u);
    ExpectRefusal(b.box.calls[0].prompt, path);
}

TEST_P(FileShapes, OlderFileImported) {
    Bench b;
    b.project.ProjectTitle = "cur";
    const std::string path = Make(b.dir / "old.TRV", ReadBytes(DataFile("old_torva.TRV")));
    b.dialog.answers.push_back(path);
    EXPECT_EQ(b.commands.MenuImport(OldFileKind::TORVA), Regular());
    if (Regular()) return;
    EXPECT_EQ(b.project.ProjectTitle, "cur");
    ASSERT_EQ(b.box.calls.size(), 1u);
    ExpectRefusal(b.box.calls[0].prompt, path);
}

TEST_P(FileShapes, TextFileCopied) {
    Bench b;
    const std::string target = b.dir / "copy.txt";
    WriteBytes(target, "kept");
    const std::string path = Make(b.dir / "source.txt", "a\nb");
    EXPECT_EQ(CopyTextFile(path, target, b.messages), Regular());
    EXPECT_EQ(ReadBytes(target), Regular() ? "a\r\nb\r\n" : "kept");
    if (Regular()) return;
    ASSERT_EQ(b.box.calls.size(), 1u);
    ExpectRefusal(b.box.calls[0].prompt, path);
}

TEST_P(FileShapes, SettingsFileLoaded) {
    ScratchDir dir;
    const std::string path = Make(dir / "KESP.INI", "[Version]\r\nINIFileVersion=181201\r\n");
    IniDocument doc;
    std::string why;
    EXPECT_EQ(LoadIniDocument(path, doc, &why), Regular());
    if (Regular()) {
        EXPECT_EQ(doc.Get("Version", "INIFileVersion"), "181201");
        return;
    }
    ExpectRefusal(why, path);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileShapes, ::testing::ValuesIn(PathShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reader takes at most what its kind of file can hold: the size is looked at on opening, so
// a larger file is refused before a byte of it is read.
TEST(ReadableFile, TakesAtMostItsLimit) {
    ScratchDir dir;
    const std::string path = dir / "f.txt";
    WriteBytes(path, std::string(100, 'x'));
    EXPECT_EQ(ReadRegularFile(path, 100), std::string(100, 'x'));
    try {
        ReadRegularFile(path, 99);
        FAIL() << "no refusal";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Description(), "Path/File access error: " + path + " is too large to be read (more than 99 bytes)");
    }
    // A file far larger than the limit is refused as quickly: nothing of it is read.
    std::filesystem::resize_file(path, std::uint64_t{1} << 30);
    EXPECT_THROW(ReadRegularFile(path, MaxProjectFileBytes), RuntimeError);
}

TEST(ReadableFile, MissingFileIsFileNotFound) {
    ScratchDir dir;
    try {
        ReadRegularFile(dir / "gone.KSP", 10);
        FAIL() << "no refusal";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Description(), "File not found: " + (dir / "gone.KSP"));
    }
}

// Lines are taken as the items need them, so one line without end is refused at its limit
// rather than held whole.
TEST(ItemReaderFile, RefusesALineLongerThanAnyItsFilesHold) {
    ScratchDir dir;
    const std::string path = dir / "long.KSP";
    WriteBytes(path, "KESP_104\r\n" + std::string(ItemReader::MaxLineLength + 1, 'x'));
    try {
        ItemReader in = ItemReader::FromFile(path);
        in.ReadText();
        in.ReadLine();
        FAIL() << "no refusal";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(std::string(e.what()), "Line 2 of " + path + ": the line is longer than " +
                                             std::to_string(ItemReader::MaxLineLength) + " bytes");
    }
}

// Line ends split across the blocks the file is read in end one line, not two.
TEST(ItemReaderFile, LineEndsAcrossBlocks) {
    ScratchDir dir;
    const std::string path = dir / "blocks.txt";
    std::string text(65535, 'a');
    text += "\r\nb\rc\n\nd";
    WriteBytes(path, text);
    ItemReader in = ItemReader::FromFile(path);
    EXPECT_EQ(in.ReadLine(), std::string(65535, 'a'));
    EXPECT_EQ(in.ReadLine(), "b");
    EXPECT_EQ(in.ReadLine(), "c");
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_EQ(in.ReadLine(), "d");
    EXPECT_TRUE(in.AtEnd());
}

}  // namespace
