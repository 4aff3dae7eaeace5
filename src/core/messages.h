// Message boxes, the central error handler, the history log and the range check of text fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace kesp {

struct AppSettings;

// Message-box styles and answers, in the classic numbering the callers use.
namespace mb {
constexpr int OKOnly = 0;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int AnsOK = 1;
constexpr int AnsCancel = 2;
constexpr int AnsRetry = 4;
constexpr int AnsYes = 6;
constexpr int AnsNo = 7;
}  // namespace mb

// The one message box. Windows implement it with a real box; tests with a recorder.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box and returns the button pressed (mb::Ans*).
    virtual int Show(const std::string& prompt, int buttons, const std::string& title) = 0;
};

// The answer of a box that nobody can see: the one that commits to nothing (OK, No, Cancel).
int UnattendedAnswer(int buttons);

// A run-time error in the classic numbering (53 file not found, 70 permission denied, ...).
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(std::int32_t number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    std::int32_t Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    std::int32_t number_;
};

// Error numbers the file readers and writers raise and callers tell apart.
constexpr std::int32_t ErrFileNotFound = 53;
constexpr std::int32_t ErrPathFileAccess = 75;

// Standard description of a classic error number ("File not found" for 53, ...).
std::string ErrorDescription(std::int32_t number);
// A RuntimeError for an operating-system errno (ENOENT -> 53, EACCES -> 70, ENOSPC -> 61 ...).
// A read-only file system (75) says so after the number's text.
RuntimeError ErrorFromErrno(int err);
// The same, its description followed by ": " and `what` (the file or folder that failed); for a
// read-only file system, ": <what> is on a read-only file system"; for a path whose symbolic
// links loop, ": <what> leads into a loop of symbolic links".
RuntimeError ErrorFromErrno(int err, const std::string& what);
// Throws `RuntimeError(number, ErrorDescription(number))`.
[[noreturn]] void RaiseError(std::int32_t number);

// ErrorAction codes returned by HandleError.
namespace ErrorAction {
constexpr std::int16_t Retry = 0;
constexpr std::int16_t ResumeNext = 1;
constexpr std::int16_t Cancelled = 2;
constexpr std::int16_t Leave = 3;
constexpr std::int16_t LeaveDb = 6;
}  // namespace ErrorAction

// The history log the main window shows in its history box.
class HistoryLog {
public:
    explicit HistoryLog(const AppSettings& settings) : settings_(settings) {}

    void LogHistory(const std::string& line);
    const std::string& Text() const { return text_; }
    void SetText(std::string t);  // the history window's clear command
    std::int16_t HistoryCount() const { return count_; }
    void SetHistoryCount(std::int16_t c) { count_ = c; }
    // Called after every change, and to bring the last line into view.
    void SetChangedCallback(std::function<void()> cb) { changed_ = std::move(cb); }

private:
    const AppSettings& settings_;
    std::string text_;
    std::int16_t count_ = 0;
    std::function<void()> changed_;
};

// Message titles and the message services of one program run.
class Messages {
public:
    Messages(HistoryLog& history, MessageBoxService* box) : history_(history), box_(box) {}

    std::array<std::string, 14> TitleContexts{};  // [1..13]
    std::string MessageTitle;
    std::string TitleRangeError;
    std::string TitleRangeWarning;
    std::string TitleInvalidChar;
    std::string TitleError;
    std::string TitleLogicError;
    std::string ProgramTitle;
    std::string ApplicationTitle = "KESP";  // the box title when ProgramTitle is empty too

    // The message contexts of the windows (the index into TitleContexts).
    static constexpr std::int16_t DescriptionContext = 1;  // description dialog, TULK estimator
    static constexpr std::int16_t ParametersContext = 2;   // both parameter dialogs

    void InitTitleContexts();  // start-up: contexts 1, 2, 7, 8 and MessageTitle
    // The five titles of a window's messages: its context's prefix and the title words.
    // A context outside 1..13 has no prefix.
    void SetMessageTitles(std::int16_t context);

    // Logs "title: prompt" (or "Message: prompt"), fills an empty title with ProgramTitle,
    // shows the box and returns the button pressed. Without a box nothing is shown and the
    // answer is the one that commits to nothing: Cancel, No for Yes/No, OK for OK only.
    int ShowMessage(const std::string& prompt, int buttons, std::string& title);
    int ShowMessage(const std::string& prompt, int buttons, const std::string& title) {
        std::string t = title;
        return ShowMessage(prompt, buttons, t);
    }

    // Tells a trapping handler what to do with the error it caught (ErrorAction codes); with
    // `show` false nothing is logged or shown.
    std::int16_t HandleError(const RuntimeError& err, bool show = true);
    std::int16_t HandleError(std::int32_t number, const std::string& description, bool show = true) {
        return HandleError(RuntimeError(number, description), show);
    }

    // True when the text's leading number lies in [min, max]; otherwise shows the reason.
    bool CheckRange(const std::string& text, double min, double max, const std::string& fieldName = "");

    HistoryLog& History() { return history_; }
    // The help of a context number (F1 in a window); ShowHelp is false while the program has
    // no help to show.
    void SetHelpHandler(std::function<void(int context)> show) { help_ = std::move(show); }
    bool ShowHelp(int context) {
        if (!help_) return false;
        help_(context);
        return true;
    }
    void SetBox(MessageBoxService* box) { box_ = box; }
    MessageBoxService* Box() const { return box_; }

private:
    HistoryLog& history_;
    MessageBoxService* box_;
    std::function<void(int context)> help_;
};

}  // namespace kesp
