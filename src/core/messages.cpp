// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include "core/messages.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "core/numtext.h"
#include "core/settings.h"
#include "core/textutil.h"

namespace kesp {

namespace {

// One row of ErrorTexts, which links a run-time error number to its description.
struct ErrorText {
    std::int32_t number;
    std::string_view text;
};

// The standard descriptions of the classic run-time error numbers.
constexpr ErrorText ErrorTexts[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "Expression too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {482, "Printer error"},
    {483, "Printer driver does not support specified property"},
    {484, "Problem getting printer information from the system. Make sure the printer is set up correctly"},
    {32755, "Cancel was selected."},
};

// How HandleError treats an error number.
enum class ErrorClass { Printer, Device, Arithmetic, FileName, Other, Cancel, Database };

constexpr std::int32_t DatabaseError = -2147217900;  // hexadecimal 80040E14
constexpr std::int32_t DialogCancelError = 32755;

// Sorts an error number into the branch HandleError takes. Any number not listed here, including
// those with a text in ErrorTexts such as 9 or 13, falls into Other.
ErrorClass ClassOf(std::int32_t n) {
    switch (n) {
        case 482: case 483: case 484:
            return ErrorClass::Printer;
        case 24: case 25: case 27: case 53: case 57: case 61: case 62: case 70: case 71: case 72:
            return ErrorClass::Device;
        case 5: case 6: case 7:
            return ErrorClass::Arithmetic;
        case 52: case 55: case 64: case 68: case 75: case 76:
            return ErrorClass::FileName;
        case DialogCancelError:
            return ErrorClass::Cancel;
        case DatabaseError:
            return ErrorClass::Database;
        default:
            return ErrorClass::Other;
    }
}

}  // namespace

// Gives the answer used when no message box is set. Only the low three bits of `buttons` choose
// the answer, so icon bits such as mb::Critical do not change it.
int UnattendedAnswer(int buttons) {
    switch (buttons & 7) {
        case 0: return mb::AnsOK;
        case mb::YesNo: return mb::AnsNo;
        case 2: return 3;  // Abort of Abort, Retry, Ignore
        default: return mb::AnsCancel;
    }
}

// Searches the table in order. A number not in the table, such as 1, gets the generic
// application-defined text.
std::string ErrorDescription(std::int32_t number) {
    for (const auto& e : ErrorTexts)
        if (e.number == number) return std::string(e.text);
    return "Application-defined or object-defined error";
}

// Maps an errno value to one of the table's error numbers; any errno not listed here gets 75. For
// example, ENOENT gives 53, "File not found".
RuntimeError ErrorFromErrno(int err) {
    std::int32_t n = 75;  // Path/File access error
    switch (err) {
        case ENOENT: n = 53; break;
        case EACCES: case EPERM: case EBUSY: case ETXTBSY: n = 70; break;
        case ENOSPC: case EFBIG: n = 61; break;
#ifdef EDQUOT
        case EDQUOT: n = 61; break;
#endif
        case ENOTDIR: n = 76; break;
        case EROFS: case EISDIR: case ENOTEMPTY: case ELOOP: n = 75; break;
        case EIO: n = 57; break;
        case ENAMETOOLONG: n = 64; break;
        case EMFILE: case ENFILE: n = 67; break;
        case EEXIST: n = 58; break;
        case EXDEV: n = 74; break;
        case ENXIO: case ENODEV: n = 68; break;
        case ETIMEDOUT: n = 24; break;
        case EBADF: n = 52; break;
        case ENOMEM: n = 7; break;
        case EINVAL: n = 5; break;
        case ERANGE: case EOVERFLOW: n = 6; break;
        default: break;
    }
    // EROFS already gives 75 through the switch. This line only adds the read-only reason to the
    // text.
    if (err == EROFS) return RuntimeError(n, ErrorDescription(n) + ": the file system is read-only");
    return RuntimeError(n, ErrorDescription(n));
}

// Adds the name of the file or folder to the text. For example, ENOENT with "a.ini" gives 53,
// "File not found: a.ini".
RuntimeError ErrorFromErrno(int err, const std::string& what) {
    const RuntimeError e = ErrorFromErrno(err);
    // The number's text alone does not tell a read-only file system from a damaged path.
    if (err == EROFS)
        return RuntimeError(e.Number(), ErrorDescription(e.Number()) + ": " + what + " is on a read-only file system");
    if (err == ELOOP)
        return RuntimeError(e.Number(), e.Description() + ": " + what + " leads into a loop of symbolic links");
    return RuntimeError(e.Number(), e.Description() + ": " + what);
}

void RaiseError(std::int32_t number) { throw RuntimeError(number, ErrorDescription(number)); }

// Every change to the text calls the changed_ callback if one is set.
void HistoryLog::SetText(std::string t) {
    text_ = std::move(t);
    if (changed_) changed_();
}

// Lines are added only when DisplayHistoryWin is 1. Each line is numbered with a counter that goes
// back to 1 after 16384.
void HistoryLog::LogHistory(const std::string& line) {
    if (settings_.DisplayHistoryWin == 1) {
        // Once the text reaches MaxDisplaySize, the oldest lines are dropped until only two CR LF
        // ends remain, which keeps the last two lines.
        if (text_.size() >= static_cast<std::size_t>(settings_.MaxDisplaySize)) {
            std::size_t count = 0;
            for (std::size_t pos = text_.find("\r\n"); pos != std::string::npos;
                 pos = text_.find("\r\n", pos + 1))
                ++count;
            while (count > 2) {
                const auto first = text_.find("\r\n");
                text_.erase(0, first + 2);
                --count;
            }
        }
        count_ = static_cast<std::int16_t>(count_ + 1 > 16384 ? 1 : count_ + 1);
        text_ += std::to_string(count_) + ". " + line + "\r\n";
    }
    // Whether or not a line was written, the box scrolls to its end.
    if (changed_) changed_();
}

// Every context prefix is cleared first, so any index not set below (0, 3 to 6, and any higher)
// has no prefix.
void Messages::InitTitleContexts() {
    for (auto& t : TitleContexts) t.clear();
    TitleContexts[1] = "Project Description: ";
    TitleContexts[2] = "Project Parameters: ";
    TitleContexts[7] = "Program Options: ";
    TitleContexts[8] = "Settings: ";
    MessageTitle = "Message";
}

// A context outside 1 to size()-1 gets no prefix. For example, context 2 gives "Project
// Parameters: Range Error", while 0 gives "Range Error".
void Messages::SetMessageTitles(std::int16_t context) {
    MessageTitle = "Message";
    const std::string prefix =
        (context >= 1 && context < static_cast<std::int16_t>(TitleContexts.size()))
            ? TitleContexts[static_cast<std::size_t>(context)]
            : std::string();
    TitleRangeError = prefix + "Range Error";
    TitleRangeWarning = prefix + "Range Warning";
    TitleInvalidChar = prefix + "Invalid Character";
    TitleError = prefix + "Error";
    TitleLogicError = prefix + "Logic Error";
}

// The history line uses "Message" when the title is empty. The title is then filled in through the
// reference, so the caller's member, such as TitleError, keeps that default.
int Messages::ShowMessage(const std::string& prompt, int buttons, std::string& title) {
    history_.LogHistory((title.empty() ? std::string("Message") : title) + ": " + prompt);
    if (title.empty()) title = ProgramTitle.empty() ? ApplicationTitle : ProgramTitle;
    // When no box is set, the call returns the unattended answer and shows nothing.
    if (!box_) return UnattendedAnswer(buttons);
    return box_->Show(prompt, buttons, title);
}

// An empty description is replaced by the table text. Only when `show` is true is the error logged
// or shown to the user.
std::int16_t Messages::HandleError(const RuntimeError& err, bool show) {
    const std::int32_t n = err.Number();
    const std::string description =
        err.Description().empty() ? ErrorDescription(n) : err.Description();
    const ErrorClass c = ClassOf(n);

    if (show) {
        if (c == ErrorClass::Cancel)
            history_.LogHistory(description);
        else
            history_.LogHistory("Error " + std::string(n >= 0 ? " " : "") + std::to_string(n) + ":" +
                                description);
    }

    const std::string terminated =
        "Error occurred: " + description + " (" + std::to_string(n) + "). Procedure Terminated";
    // Arithmetic, file-name, other and database errors show the "Procedure Terminated" text and
    // leave. Cancel returns without any message. Printer and device errors go on to the prompt
    // below.
    switch (c) {
        case ErrorClass::Arithmetic:
        case ErrorClass::FileName:
        case ErrorClass::Other:
            if (show) ShowMessage(terminated, mb::OKOnly, TitleError);
            return ErrorAction::Leave;
        case ErrorClass::Cancel:
            return ErrorAction::Cancelled;
        case ErrorClass::Database:
            if (show) ShowMessage(terminated, mb::OKOnly, TitleError);
            return ErrorAction::LeaveDb;
        case ErrorClass::Printer:
        case ErrorClass::Device:
            break;
    }
    // For a printer or device error, the user chooses. For example, 61 (Disk full) asks Retry or
    // Cancel, and Retry returns ErrorAction::Retry while any other answer resumes.
    if (!show) return ErrorAction::ResumeNext;
    const int answer = ShowMessage("Error occurred: " + description + " (" + std::to_string(n) + ")",
                                   mb::RetryCancel, TitleError);
    return answer == mb::AnsRetry ? ErrorAction::Retry : ErrorAction::ResumeNext;
}

// A field that is blank after trimming is refused before any number is read from it.
bool Messages::CheckRange(const std::string& text, double min, double max,
                          const std::string& fieldName) {
    const std::string prefix = fieldName.empty() ? std::string() : fieldName + ": ";
    const std::string trimmed(TrimBlanks(text));
    if (trimmed.empty()) {
        ShowMessage(prefix + "Blank field not allowed", mb::Critical, TitleRangeError);
        return false;
    }
    // The bounds are inclusive, so with min 0 and max 10 the value 10 passes. The range message
    // shows both bounds through GeneralNumber.
    const double v = LeadingNumber(text);
    if (v < min || v > max) {
        ShowMessage(prefix + "Value '" + trimmed + "' is outside input range\r\nValid range is: " +
                        GeneralNumber(min) + "-" + GeneralNumber(max),
                    mb::Critical, TitleRangeError);
        return false;
    }
    return true;
}

}  // namespace kesp
