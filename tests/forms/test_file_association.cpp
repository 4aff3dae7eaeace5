// The file-type association without a desktop: the files written, the programs run with their
// argument lists, the refusals and the failure of each step.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/messages.h"
#include "core/projfile_support.h"
#include "core/settings.h"
#include "forms/file_association.h"

using namespace kesp;
using kesp::testing::ReadBytes;
using kesp::testing::RecordingBox;
using kesp::testing::ScratchDir;

namespace {

// Each test gets a fresh fixture. Members are constructed in declaration order: the settings come
// before the history log built from them, and the log and recording box come before the messages
// that take both. Reordering them would hand the later members objects not yet built.
struct AssociationFixture : ::testing::Test {
    Settings s;
    HistoryLog history{s.app};
    RecordingBox box;
    Messages messages{history, &box};
    ScratchDir dir;
    AssociationTarget t;
    std::vector<ProcessCall> calls;
    std::vector<ProcessOutcome> outcomes;  // by call; missing ones succeed
    // The runner records every call instead of starting a program. Call n returns outcomes[n-1]
    // while such an entry exists. Otherwise it returns a start that succeeded with exit code 0 and
    // no text, so an empty outcomes list makes every step succeed.
    ProcessRunner run = [this](const ProcessCall& c) {
        calls.push_back(c);
        if (calls.size() <= outcomes.size()) return outcomes[calls.size() - 1];
        return ProcessOutcome{true, 0, ""};
    };

    void SetUp() override {
        s.app.DisplayHistoryWin = 1;
        messages.ProgramTitle = "KESP";
        messages.InitTitleContexts();
        messages.SetMessageTitles(7);
        t.dataFolder = dir.path().string();
        // The space in the path lets the tests check that the entry's Exec line quotes the whole
        // path as one argument.
        t.programPath = "/opt/kesp tools/kesp";
        t.exeName = "KESP";
        // The extension is given in capitals. The messages show it as typed, while the glob
        // written to the type file is lower case ("*.ksp").
        t.extension = "KSP";
    }
    bool Exists(const std::string& p) const { return std::filesystem::exists(p); }
};

TEST_F(AssociationFixture, CurrentUserWritesTheTypeAndEntryThenRunsBothUpdates) {
    // The recording box replays this answer to the Yes/No question, so the association goes ahead.
    box.answers = {mb::AnsYes};
    ASSERT_TRUE(CreateFileAssociation(AssociationScope::CurrentUser, t, messages, run));

    const std::string mime = ReadBytes(dir / "mime/packages/kesp-project.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-kesp-project\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.ksp\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<match type=\"string\" offset=\"0\" value=\"KESP_10\"/>"), std::string::npos);
    const std::string entry = ReadBytes(dir / "applications/kesp.desktop");
    EXPECT_NE(entry.find("Exec=\"/opt/kesp tools/kesp\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-kesp-project;\n"), std::string::npos);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].program, "update-mime-database");
    // update-mime-database gets one argument: the mime folder under the data folder.
    EXPECT_EQ(calls[0].args, std::vector<std::string>{dir.path().string() + "/mime"});
    EXPECT_EQ(calls[1].program, "xdg-mime");
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"default", "kesp.desktop", "application/x-kesp-project"}));

    // Two boxes are shown, in order: the Yes/No warning, then the success report.
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[0].prompt,
              "This operation may break an existing association of file extension KSP with other programs on "
              "this computer. Proceed?");
    EXPECT_EQ(box.calls[0].buttons, mb::YesNo);
    EXPECT_EQ(box.calls[1].prompt, "The KSP file extensions has been associated to /opt/kesp tools/kesp");
    EXPECT_NE(history.Text().find("/opt/kesp tools/kesp KESP KSP"), std::string::npos);

    // A second run overwrites the same files.
    box.answers = {mb::AnsYes};
    // The second run must leave a byte-identical type file, so repeating the association rewrites
    // the file rather than adding to it.
    ASSERT_TRUE(CreateFileAssociation(AssociationScope::CurrentUser, t, messages, run));
    EXPECT_EQ(ReadBytes(dir / "mime/packages/kesp-project.xml"), mime);
}

TEST_F(AssociationFixture, AllUsersOffersTheProgramWithoutChangingAnyonesDefault) {
    // AssociationCommands only lists the steps. For all users the list holds the database update
    // alone, with no xdg-mime default.
    const auto c = AssociationCommands(AssociationScope::AllUsers, t);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].program, "update-mime-database");
}

TEST_F(AssociationFixture, NoWritesNothingAndEmptyExtensionIsRefusedBeforeAsking) {
    // Answering No returns false before any folder is made or any program runs.
    box.answers = {mb::AnsNo};
    EXPECT_FALSE(CreateFileAssociation(AssociationScope::CurrentUser, t, messages, run));
    EXPECT_FALSE(Exists(dir / "mime"));
    EXPECT_FALSE(Exists(dir / "applications"));
    EXPECT_TRUE(calls.empty());

    box.calls.clear();
    // An empty extension, one with a dot and one with a space are each refused, and
    // AssociationRefusal gives a non-empty reason for each.
    for (const char* ext : {"", "K.S", "K S"}) {
        t.extension = ext;
        EXPECT_FALSE(CreateFileAssociation(AssociationScope::CurrentUser, t, messages, run)) << ext;
        EXPECT_FALSE(AssociationRefusal(t).empty()) << ext;
    }
    EXPECT_EQ(box.calls.size(), 3u);  // the refusals, no question
    // Masking with 7 keeps only the low three bits, the button set, so flags added beside the OK
    // button still pass.
    for (const auto& c : box.calls) EXPECT_EQ(c.buttons & 7, mb::OKOnly);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Exists(dir / "mime"));
}

TEST_F(AssociationFixture, EachFailingStepIsReportedAndStopsTheRest) {
    struct Case {
        std::vector<ProcessOutcome> outcomes;
        std::size_t callsRun;
        std::string reason;
    };
    // Each case gives the scripted outcomes, how many programs run before the chain stops, and
    // text the error box must contain. A start that failed stops at call 1. Exit code 2 stops at
    // call 1 and appends the program's text after a CR LF. A successful update followed by
    // xdg-mime exiting with code 1 stops at call 2.
    const std::vector<Case> cases = {
        {{{false, -1, "No such file"}}, 1, "Could not run update-mime-database."},
        {{{true, 2, "bad package"}}, 1, "failed (exit code 2):\r\nbad package"},
        {{{true, 0, ""}, {true, 1, ""}}, 2, "xdg-mime default kesp.desktop application/x-kesp-project failed"},
    };
    for (const Case& c : cases) {
        calls.clear();
        box.calls.clear();
        outcomes = c.outcomes;
        box.answers = {mb::AnsYes};
        EXPECT_FALSE(CreateFileAssociation(AssociationScope::CurrentUser, t, messages, run)) << c.reason;
        EXPECT_EQ(calls.size(), c.callsRun) << c.reason;
        ASSERT_EQ(box.calls.size(), 2u) << c.reason;
        const auto& shown = box.calls.back();
        // rfind with position 0 can only match at the start, so this checks a prefix.
        EXPECT_EQ(shown.prompt.rfind("The KSP file extension could not be associated to /opt/kesp tools/kesp", 0), 0u)
            << shown.prompt;
        EXPECT_NE(shown.prompt.find(c.reason), std::string::npos) << shown.prompt;
        EXPECT_EQ(shown.buttons, mb::OKOnly + mb::Critical);
        EXPECT_EQ(shown.title, "Program Options: Error");
    }

    // A data folder that cannot be written is reported before any program runs.
    calls.clear();
    outcomes.clear();
    // The data folder names a regular file, written next, so creating folders beneath it fails.
    t.dataFolder = dir / "file";
    kesp::testing::WriteBytes(t.dataFolder, "x");
    // RegisterFileType skips the question and returns the error text. The folder failure is found
    // before the runner is called.
    EXPECT_NE(RegisterFileType(AssociationScope::CurrentUser, t, run).find("Cannot create the folder"),
              std::string::npos);
    EXPECT_TRUE(calls.empty());
}

// Each path is wrapped in double quotes. A quote, $ or backtick gets two backslashes before it, a
// backslash becomes four, and % is doubled. For example, /opt/a"b/kesp becomes "/opt/a\\"b/kesp".
TEST(DesktopEntry, ProgramPathIsOneQuotedArgument) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/kesp/kesp", "\"/opt/kesp/kesp\""},     {"/opt/my kesp/kesp", "\"/opt/my kesp/kesp\""},
        {"/opt/a\"b/kesp", "\"/opt/a\\\\\"b/kesp\""}, {"/opt/$HOME/`x`", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},         {"/opt/100%/kesp", "\"/opt/100%%/kesp\""},
    };
    for (const auto& [path, quoted] : cases) EXPECT_EQ(QuoteExecArgument(path), quoted) << path;
    // A target field holding a newline followed by a second Exec line must be refused.
    AssociationTarget t{"/tmp/x", "/opt/a\nExec=evil", "KESP", "KSP"};
    EXPECT_FALSE(AssociationRefusal(t).empty());
}

}  // namespace
