// Temporary stand-ins until the shared number-text and message services land; the real
// definitions override these weak ones.
#include <cstdio>
#include <string>

#include "core/messages.h"

namespace kesp {

std::string GeneralNumber(float v);

__attribute__((weak)) std::string GeneralNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

__attribute__((weak)) int Messages::ShowMessage(const std::string& prompt, int buttons, std::string& title) {
    history_.LogHistory((title.empty() ? std::string("Message") : title) + ": " + prompt);
    if (title.empty()) title = ProgramTitle;
    return box_ ? box_->Show(prompt, buttons, title) : mb::AnsOK;
}

}  // namespace kesp
