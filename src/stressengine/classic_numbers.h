// The calling thread's numeric locale set to "C" while an object of this class lives, so that
// the C library prints and reads numbers with "." whatever locale the program runs under; the
// thread's own locale comes back afterwards. Other threads are not touched. For code that hands
// numbers to printf-style formatting it does not own (a library, a log line).
#pragma once

#include <locale.h>

namespace kesp::stress {

class ClassicNumbers {
public:
    ClassicNumbers() {
        const locale_t base = duplocale(uselocale(nullptr));
        if (!base) return;
        classic_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!classic_) {
            freelocale(base);
            return;
        }
        previous_ = uselocale(classic_);
    }
    ~ClassicNumbers() {
        if (!classic_) return;
        uselocale(previous_);
        freelocale(classic_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t classic_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace kesp::stress
