// The calling thread runs under the "C" locale while an object of this class lives, so that the C
// library prints and reads numbers with "." whatever locale the program runs under; the thread's
// own locale comes back afterwards. Other threads are not touched. For code that hands numbers to
// printf-style formatting it does not own (a library, a log line).
#pragma once

#include <locale.h>

namespace kesp::stress {

class ClassicNumbers {
public:
    // The "C" locale object of the C library: nothing is loaded or allocated for it.
    ClassicNumbers() : classic_(newlocale(LC_ALL_MASK, "C", nullptr)) {
        if (classic_) previous_ = uselocale(classic_);
    }
    ~ClassicNumbers() {
        if (!classic_) return;
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t classic_;
    locale_t previous_ = nullptr;
};

}  // namespace kesp::stress
