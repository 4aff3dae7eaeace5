// A comma-decimal locale for the length of a test: the C locale's LC_ALL switched to a German (or
// similar) locale where the machine or the build (KESP_TEST_LOCPATH) has one, and the C++ global
// locale given a numpunct with "," as the decimal point and "." for grouping. Both come back when
// the object goes.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace kesp::test {

// A comma as the decimal separator and a dot for grouping, as several European locales have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale {
public:
    CommaLocale() : oldGlobal_(std::locale()) {
        if (const char* c = std::setlocale(LC_ALL, nullptr)) oldC_ = c;
#ifdef KESP_TEST_LOCPATH
        // The locale the build made, wherever the test runs from.
        if (Expected()) ::setenv("LOCPATH", KESP_TEST_LOCPATH, 0);
#endif
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                cLocaleName_ = name;
                break;
            }
        }
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
    ~CommaLocale() {
        std::locale::global(oldGlobal_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool HasCommaCLocale() const { return !cLocaleName_.empty(); }
    // Where the build made its comma-decimal C locale, the C locale must have switched.
    static bool Expected() {
#ifdef KESP_TEST_LOCPATH
        std::error_code ec;
        return std::filesystem::is_directory(std::filesystem::path(KESP_TEST_LOCPATH) / "de_DE.UTF-8", ec);
#else
        return std::getenv("LOCPATH") != nullptr;
#endif
    }

private:
    std::locale oldGlobal_;
    std::string oldC_ = "C";
    std::string cLocaleName_;
};

}  // namespace kesp::test
