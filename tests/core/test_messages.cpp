// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/settings.h"

using namespace kesp;

namespace {

// One box as the service received it. The defaulted == lets whole vectors of boxes be compared
// with EXPECT_EQ.
struct Shown {
    std::string prompt;
    int buttons;
    std::string title;
    bool operator==(const Shown&) const = default;
};

// Records every box and answers from a script (OK when the script is empty).
class RecordingBox : public MessageBoxService {
public:
    // Each box is recorded before it answers. Scripted answers are used in order, and with none
    // left AnsOK comes back, so tests of OK-only boxes need no script.
    int Show(const std::string& prompt, int buttons, const std::string& title) override {
        shown.push_back({prompt, buttons, title});
        if (answers.empty()) return mb::AnsOK;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<int> answers;
};

class MessagesTest : public ::testing::Test {
protected:
    // The history window is on with a limit of 16384 and the program title is "KESP".
    // InitTitleContexts runs so that SetMessageTitles has context prefixes to choose from.
    MessagesTest() {
        app_.DisplayHistoryWin = 1;
        app_.MaxDisplaySize = 16384;
        msg_.ProgramTitle = "KESP";
        msg_.InitTitleContexts();
    }
    // The history lines without their numbers.
    std::vector<std::string> Lines() const {
        // The text is split at each CRLF, and everything up to the first ". " is dropped, so "12.
        // Message: x" gives "Message: x". Text after the last CRLF is not returned.
        std::vector<std::string> out;
        const std::string& t = history_.Text();
        std::size_t start = 0;
        for (auto end = t.find("\r\n"); end != std::string::npos; end = t.find("\r\n", start)) {
            const std::string line = t.substr(start, end - start);
            out.push_back(line.substr(line.find(". ") + 2));
            start = end + 2;
        }
        return out;
    }

    // Members are built in declaration order. history_ needs app_, and msg_ needs history_ and
    // box_, so each is declared after what it uses.
    AppSettings app_;
    HistoryLog history_{app_};
    RecordingBox box_;
    Messages msg_{history_, &box_};
};

// ---- ShowMessage

TEST_F(MessagesTest, EmptyTitleLogsMessageAndShowsProgramTitle) {
    std::string title;
    // An empty title logs the prompt under "Message", shows the program title, and stores that
    // title back through the reference.
    EXPECT_EQ(msg_.ShowMessage("File saved", mb::OKOnly, title), mb::AnsOK);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Message: File saved"});
    EXPECT_EQ(box_.shown, (std::vector<Shown>{{"File saved", 0, "KESP"}}));
    EXPECT_EQ(title, "KESP");  // written back into the caller's variable
}

TEST_F(MessagesTest, TitledMessageLogsTitleAndPromptAndReturnsTheAnswer) {
    box_.answers = {mb::AnsNo};
    // The button code reaches the box as the sum, 36 here, and the scripted No is returned
    // unchanged.
    EXPECT_EQ(msg_.ShowMessage("Continue?", mb::YesNo + mb::Question, "Settings: Error"), mb::AnsNo);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Settings: Error: Continue?"});
    EXPECT_EQ(box_.shown, (std::vector<Shown>{{"Continue?", 36, "Settings: Error"}}));
}

TEST_F(MessagesTest, WithoutProgramTitleTheApplicationTitleIsUsed) {
    msg_.ProgramTitle.clear();
    // With ProgramTitle cleared, the box still shows "KESP".
    msg_.ShowMessage("x", mb::OKOnly, "");
    EXPECT_EQ(box_.shown.at(0).title, "KESP");
}

TEST_F(MessagesTest, WithoutABoxTheAnswerCommitsToNothing) {
    // With no box, each call returns the answer that commits to nothing: OK for OK-only, No for
    // Yes/No, and Cancel whenever Cancel is offered. All four calls are still logged.
    msg_.SetBox(nullptr);
    const std::pair<int, int> cases[] = {{mb::OKOnly, mb::AnsOK},
                                         {mb::YesNo + mb::Question, mb::AnsNo},
                                         {mb::YesNoCancel, mb::AnsCancel},
                                         {mb::RetryCancel + mb::Critical, mb::AnsCancel}};
    for (const auto& [buttons, answer] : cases) EXPECT_EQ(msg_.ShowMessage("p", buttons, "t"), answer) << buttons;
    EXPECT_EQ(Lines().size(), 4u);
}

// ---- titles

TEST_F(MessagesTest, TitlesTakeTheContextPrefix) {
    // Only contexts 1, 2, 7 and 8 give a prefix. Zero, negative and other numbers give an empty
    // one.
    const std::pair<std::int16_t, std::string> cases[] = {
        {1, "Project Description: "}, {2, "Project Parameters: "}, {7, "Program Options: "},
        {8, "Settings: "}, {10, ""}, {12, ""}, {13, ""}, {0, ""}, {14, ""}, {-3, ""}};
    for (const auto& [context, prefix] : cases) {
        // MessageTitle is cleared before each call to show that SetMessageTitles sets it back to
        // "Message" every time.
        msg_.MessageTitle.clear();
        msg_.SetMessageTitles(context);
        EXPECT_EQ(msg_.MessageTitle, "Message");
        EXPECT_EQ(msg_.TitleRangeError, prefix + "Range Error") << context;
        EXPECT_EQ(msg_.TitleRangeWarning, prefix + "Range Warning") << context;
        EXPECT_EQ(msg_.TitleInvalidChar, prefix + "Invalid Character") << context;
        EXPECT_EQ(msg_.TitleError, prefix + "Error") << context;
        EXPECT_EQ(msg_.TitleLogicError, prefix + "Logic Error") << context;
    }
}

TEST(TitleContexts, StartupFillsFourContexts) {
    AppSettings app;
    HistoryLog h(app);
    // The box is null here. Only InitTitleContexts is under test.
    Messages m(h, nullptr);
    m.InitTitleContexts();
    EXPECT_EQ(m.MessageTitle, "Message");
    int filled = 0;
    for (const auto& t : m.TitleContexts) filled += !t.empty();
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(m.TitleError, "");  // until a window sets its titles
}

// ---- HandleError

struct ErrorCase {
    const char* name;
    std::int32_t number;
    bool show;
    int answer;              // what the user presses when a box comes
    std::int16_t action;     // what the handler is told
    std::string logged;      // "" when nothing is logged
    std::string prompt;      // "" when no box is shown
    int buttons;
};

class HandleErrorTable : public MessagesTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(HandleErrorTable, ClassifiesLogsAndAsks) {
    const auto& c = GetParam();
    // Context 2 makes the box title "Project Parameters: Error", and the script holds the one
    // answer the row needs.
    msg_.SetMessageTitles(2);
    box_.answers = {c.answer};
    EXPECT_EQ(msg_.HandleError(c.number, ErrorDescription(c.number), c.show), c.action);

    // HandleError's own "Error  N:text" line comes first. The box's prompt follows, logged under
    // the title as ShowMessage logs it.
    std::vector<std::string> expectedLog;
    if (!c.logged.empty()) expectedLog.push_back(c.logged);
    if (!c.prompt.empty()) expectedLog.push_back("Project Parameters: Error: " + c.prompt);
    EXPECT_EQ(Lines(), expectedLog);

    std::vector<Shown> expectedBoxes;
    if (!c.prompt.empty()) expectedBoxes.push_back({c.prompt, c.buttons, "Project Parameters: Error"});
    EXPECT_EQ(box_.shown, expectedBoxes);
}

// Numbers 53, 61, 70 and 482 offer Retry/Cancel: Retry gives Retry and Cancel gives ResumeNext,
// and silent 484 gives ResumeNext without asking. Others such as 6, 9, 75 and 76 show an OK box
// ending in ". Procedure Terminated" and give Leave. 32755 only logs "Cancel was selected." and
// gives Cancelled. The negative number gives LeaveDb. Silent rows log and show nothing. In the log
// a positive number takes a blank before it ("Error  53") and a negative its sign ("Error
// -2147217900").
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleErrorTable,
    ::testing::Values(
        ErrorCase{"FileNotFoundRetry", 53, true, mb::AnsRetry, ErrorAction::Retry,
                  "Error  53:File not found", "Error occurred: File not found (53)", mb::RetryCancel},
        ErrorCase{"FileNotFoundCancel", 53, true, mb::AnsCancel, ErrorAction::ResumeNext,
                  "Error  53:File not found", "Error occurred: File not found (53)", mb::RetryCancel},
        ErrorCase{"FileNotFoundSilent", 53, false, mb::AnsRetry, ErrorAction::ResumeNext, "", "", 0},
        ErrorCase{"DiskFullRetry", 61, true, mb::AnsRetry, ErrorAction::Retry,
                  "Error  61:Disk full", "Error occurred: Disk full (61)", mb::RetryCancel},
        ErrorCase{"PermissionDenied", 70, true, mb::AnsCancel, ErrorAction::ResumeNext,
                  "Error  70:Permission denied", "Error occurred: Permission denied (70)", mb::RetryCancel},
        ErrorCase{"PrinterRetry", 482, true, mb::AnsRetry, ErrorAction::Retry,
                  "Error  482:Printer error", "Error occurred: Printer error (482)", mb::RetryCancel},
        ErrorCase{"PrinterSilent", 484, false, mb::AnsRetry, ErrorAction::ResumeNext, "", "", 0},
        ErrorCase{"Overflow", 6, true, mb::AnsOK, ErrorAction::Leave, "Error  6:Overflow",
                  "Error occurred: Overflow (6). Procedure Terminated", mb::OKOnly},
        ErrorCase{"OverflowSilent", 6, false, mb::AnsOK, ErrorAction::Leave, "", "", 0},
        ErrorCase{"PathNotFound", 76, true, mb::AnsOK, ErrorAction::Leave, "Error  76:Path not found",
                  "Error occurred: Path not found (76). Procedure Terminated", mb::OKOnly},
        ErrorCase{"FileAccess", 75, true, mb::AnsOK, ErrorAction::Leave,
                  "Error  75:Path/File access error",
                  "Error occurred: Path/File access error (75). Procedure Terminated", mb::OKOnly},
        ErrorCase{"SubscriptIsOther", 9, true, mb::AnsOK, ErrorAction::Leave,
                  "Error  9:Subscript out of range",
                  "Error occurred: Subscript out of range (9). Procedure Terminated", mb::OKOnly},
        ErrorCase{"UnknownIsOther", 1234, false, mb::AnsOK, ErrorAction::Leave, "", "", 0},
        ErrorCase{"DialogCancel", 32755, true, mb::AnsOK, ErrorAction::Cancelled,
                  "Cancel was selected.", "", 0},
        ErrorCase{"DialogCancelSilent", 32755, false, mb::AnsOK, ErrorAction::Cancelled, "", "", 0},
        ErrorCase{"Database", -2147217900, true, mb::AnsOK, ErrorAction::LeaveDb,
                  "Error -2147217900:Application-defined or object-defined error",
                  "Error occurred: Application-defined or object-defined error (-2147217900). "
                  "Procedure Terminated",
                  mb::OKOnly},
        ErrorCase{"DatabaseSilent", -2147217900, false, mb::AnsOK, ErrorAction::LeaveDb, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessagesTest, ErrorTitleStillEmptyTakesProgramTitle) {
    // No titles were set, so TitleError is empty. The box takes the program title and TitleError
    // keeps it. A call without the flag still shows a box.
    msg_.HandleError(RuntimeError(6, "Overflow"));
    EXPECT_EQ(box_.shown.at(0).title, "KESP");
    EXPECT_EQ(msg_.TitleError, "KESP");
}

TEST_F(MessagesTest, ErrorWithoutDescriptionGetsTheStandardOne) {
    // An empty description is replaced by the standard text for the number.
    msg_.HandleError(RuntimeError(53, ""), true);
    EXPECT_EQ(Lines().at(0), "Error  53:File not found");
}

// ---- errors and their numbers

TEST(ErrorNumbers, StandardDescriptions) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {5, "Invalid procedure call or argument"}, {6, "Overflow"}, {7, "Out of memory"},
        {52, "Bad file name or number"}, {53, "File not found"}, {57, "Device I/O error"},
        {61, "Disk full"}, {62, "Input past end of file"}, {64, "Bad file name"},
        {67, "Too many files"}, {70, "Permission denied"}, {75, "Path/File access error"},
        {76, "Path not found"}, {0, "Application-defined or object-defined error"}};
    // Number 0 gives the generic application-defined text.
    for (const auto& [n, text] : cases) EXPECT_EQ(ErrorDescription(n), text) << n;
}

TEST(ErrorNumbers, OperatingSystemErrorsMapOntoClassicNumbers) {
    // Each operating-system error maps to a fixed number, and its description is the standard text
    // for that number.
    const std::pair<int, std::int32_t> cases[] = {
        {ENOENT, 53}, {EACCES, 70}, {EPERM, 70},  {ENOSPC, 61},       {ENOTDIR, 76},
                      {EIO, 57},    {EISDIR, 75}, {ENAMETOOLONG, 64}, {EMFILE, 67},
        {EEXIST, 58}, {ENOMEM, 7},  {EXDEV, 74}};
    for (const auto& [err, number] : cases) {
        const RuntimeError e = ErrorFromErrno(err);
        EXPECT_EQ(e.Number(), number) << err;
        EXPECT_EQ(e.Description(), ErrorDescription(number)) << err;
    }
    // An errno outside the table becomes 75.
    EXPECT_EQ(ErrorFromErrno(0x7fff).Number(), 75);  // anything else: a file access error
}

// A save into a read-only mount fails with EROFS at the temporary's open (or at the check of the
// file it would replace): the box says so rather than leave the user with the number's text.
TEST_F(MessagesTest, ReadOnlyFileSystemIsNamed) {
    // EROFS keeps number 75 but gets its own description. Given a path, the message names that
    // path in the prompt.
    EXPECT_EQ(ErrorFromErrno(EROFS).Number(), 75);
    EXPECT_EQ(ErrorFromErrno(EROFS).Description(), "Path/File access error: the file system is read-only");
    const RuntimeError e = ErrorFromErrno(EROFS, "/media/stick/Mine.KSP");
    EXPECT_EQ(e.Number(), 75);
    msg_.HandleError(e);
    ASSERT_EQ(box_.shown.size(), 1u);
    EXPECT_EQ(box_.shown[0].prompt, "Error occurred: Path/File access error: /media/stick/Mine.KSP is on a "
                                    "read-only file system (75). Procedure Terminated");
}

TEST(ErrorNumbers, RaiseErrorThrowsNumberAndDescription) {
    try {
        // RaiseError throws RuntimeError, whose what() is the standard description.
        RaiseError(62);
        FAIL() << "no throw";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 62);
        EXPECT_STREQ(e.what(), "Input past end of file");
    }
}

// ---- history

TEST_F(MessagesTest, HistoryLinesAreNumbered) {
    history_.LogHistory("first");
    history_.LogHistory("second");
    // Lines are numbered from 1 with ". " and end in CRLF, and the count follows the number.
    EXPECT_EQ(history_.Text(), "1. first\r\n2. second\r\n");
    EXPECT_EQ(history_.HistoryCount(), 2);
}

TEST_F(MessagesTest, HistoryOffWritesNothingButStillScrolls) {
    app_.DisplayHistoryWin = 0;
    int scrolled = 0;
    history_.SetChangedCallback([&] { ++scrolled; });
    history_.LogHistory("hidden");
    msg_.ShowMessage("shown", mb::OKOnly, "T");
    EXPECT_EQ(history_.Text(), "");
    EXPECT_EQ(history_.HistoryCount(), 0);
    // The changed callback fires for both the direct log call and the one inside ShowMessage, even
    // though nothing is written and the count stays 0.
    EXPECT_EQ(scrolled, 2);
    EXPECT_EQ(box_.shown.size(), 1u);
}

TEST_F(MessagesTest, FullHistoryKeepsLastTwoLinesAndTheNewOne) {
    app_.MaxDisplaySize = 4096;
    const std::string filler(100, 'x');
    while (history_.Text().size() < 4096) history_.LogHistory(filler);
    const std::int16_t n = history_.HistoryCount();
    const std::string lastTwo = std::to_string(n - 1) + ". " + filler + "\r\n" +
                                std::to_string(n) + ". " + filler + "\r\n";
    ASSERT_EQ(history_.Text().substr(history_.Text().size() - lastTwo.size()), lastTwo);

    history_.LogHistory("new");
    // Once the text is at the limit, the next line drops all but the last two whole lines, and
    // numbering goes on from n.
    EXPECT_EQ(history_.Text(), lastTwo + std::to_string(n + 1) + ". new\r\n");
}

TEST_F(MessagesTest, HistoryBelowLimitIsNotCut) {
    app_.MaxDisplaySize = 4096;
    history_.SetText(std::string(4095, 'y'));  // one line without an end, just below the limit
    history_.LogHistory("a");
    // 4095 characters are below the limit of 4096, so the text is kept as it is.
    EXPECT_EQ(history_.Text(), std::string(4095, 'y') + "1. a\r\n");
    history_.LogHistory("b");  // now over the limit, but only one line end before: nothing cut
    EXPECT_EQ(history_.Text(), std::string(4095, 'y') + "1. a\r\n2. b\r\n");
}

TEST_F(MessagesTest, HistoryNumberingWrapsAfter16384) {
    history_.SetHistoryCount(16383);
    history_.LogHistory("a");
    history_.LogHistory("b");
    history_.LogHistory("c");
    // After 16384 the numbering starts again at 1.
    EXPECT_EQ(history_.Text(), "16384. a\r\n1. b\r\n2. c\r\n");
}

TEST_F(MessagesTest, ClearingTheBoxKeepsTheCount) {
    history_.LogHistory("a");
    // Clearing the text keeps the count, so the next line is numbered 2.
    history_.SetText("");
    history_.LogHistory("b");
    EXPECT_EQ(history_.Text(), "2. b\r\n");
}

// ---- CheckRange

struct RangeCase {
    const char* text;
    double min, max;
    const char* field;
    bool ok;
    // An empty string means that no box is expected for the row.
    const char* prompt;  // "" when no box
};

TEST_F(MessagesTest, CheckRangeTable) {
    // Blank or whitespace-only text is refused with the field name as prefix ("Entries: ").
    // Out-of-range values are quoted trimmed with the range, for example "-5--2" for negatives.
    // Both bounds are accepted, "5abc" passes because its leading number is read, and "abc" is
    // reported as outside the range.
    const RangeCase cases[] = {
        {"  ", 1, 10, "Entries", false, "Entries: Blank field not allowed"},
        {"", 1, 10, "", false, "Blank field not allowed"},
        {"12", 1, 10, "", false, "Value '12' is outside input range\r\nValid range is: 1-10"},
        {" 0 ", 1, 10, "Depth", false, "Depth: Value '0' is outside input range\r\nValid range is: 1-10"},
        {"0.4", 0.5, 4096, "", false, "Value '0.4' is outside input range\r\nValid range is: 0.5-4096"},
        {"abc", 1, 10, "", false, "Value 'abc' is outside input range\r\nValid range is: 1-10"},
        {"-3", -5, -2, "", true, ""},
        {"-1", -5, -2, "", false, "Value '-1' is outside input range\r\nValid range is: -5--2"},
        {"10", 1, 10, "", true, ""},
        {"1", 1, 10, "", true, ""},
        {"5abc", 1, 10, "", true, ""},
        {" 0.5 ", 0.5, 4096, "", true, ""},
    };
    msg_.SetMessageTitles(2);
    for (const auto& c : cases) {
        // Boxes are cleared for each row, so each row sees only the box it caused.
        box_.shown.clear();
        EXPECT_EQ(msg_.CheckRange(c.text, c.min, c.max, c.field), c.ok) << c.text;
        std::vector<Shown> expected;
        // Every refusal shows a Critical box titled "Project Parameters: Range Error", set by
        // context 2.
        if (*c.prompt) expected.push_back({c.prompt, mb::Critical, "Project Parameters: Range Error"});
        EXPECT_EQ(box_.shown, expected) << c.text;
    }
}

}  // namespace
