// Temporary stand-ins for message services that the shared core does not define yet.
#include "core/messages.h"

namespace kesp {

// Only contexts 1, 2, 7 and 8 get a prefix here; any other index keeps whatever TitleContexts
// already holds.
void Messages::InitTitleContexts() {
    TitleContexts[1] = "Project Description: ";
    TitleContexts[2] = "Project Parameters: ";
    TitleContexts[7] = "Program Options: ";
    TitleContexts[8] = "Settings: ";
}

void Messages::SetMessageTitles(std::int16_t context) {
    // An empty entry 2 is taken to mean the table was never filled, so the first call fills it.
    if (TitleContexts[2].empty()) InitTitleContexts();
    // A context outside 1..13 gives no prefix. Context 2, for example, yields "Project Parameters:
    // Range Error".
    const std::string prefix = context >= 1 && context <= 13 ? TitleContexts[context] : std::string();
    MessageTitle = "Message";
    TitleRangeError = prefix + "Range Error";
    TitleRangeWarning = prefix + "Range Warning";
    TitleInvalidChar = prefix + "Invalid Character";
    TitleError = prefix + "Error";
    TitleLogicError = prefix + "Logic Error";
}

int Messages::ShowMessage(const std::string& prompt, int buttons, std::string& title) {
    // An empty title is logged as "Message" and then replaced by ProgramTitle through the
    // reference, so the caller's title changes too. With no message box, AnsOK is returned as if
    // OK had been pressed.
    history_.LogHistory((title.empty() ? std::string("Message") : title) + ": " + prompt);
    if (title.empty()) title = ProgramTitle;
    return box_ ? box_->Show(prompt, buttons, title) : mb::AnsOK;
}

}  // namespace kesp
