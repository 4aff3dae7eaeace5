#include "core/messages.h"

#include "core/settings.h"

namespace kesp {

void HistoryLog::SetText(std::string t) {
    text_ = std::move(t);
    if (changed_) changed_();
}

void HistoryLog::LogHistory(const std::string& line) {
    if (settings_.DisplayHistoryWin == 1) {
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
    if (changed_) changed_();
}

}  // namespace kesp
