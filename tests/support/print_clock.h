// The fixed start of a test printout: 7 March 2026, 14:05:09 (header "3/7/2026, 14:05:09",
// file stamp "20260307-140509").
#pragma once

#include <ctime>

namespace kesp::testing {

inline std::tm FixedPrintClock() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

}  // namespace kesp::testing
