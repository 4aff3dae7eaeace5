// Test harness of the input echo (report page 0): its dotted lines, and a new project with a file
// name, a title and a description whose page `Build` writes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/records.h"
#include "core/settings.h"
#include "forms/echo_page.h"

namespace kesp::test {

inline std::string Dots(int n) { return std::string(static_cast<std::size_t>(n), '.'); }
// A label, dots to column 55 and the value.
inline std::string ValueLine(const std::string& label, const std::string& value) {
    return label + Dots(55 - static_cast<int>(label.size())) + value + "\r\n";
}
// A label, dots and a text that ends at column 55.
inline std::string LeaderLine(const std::string& label, const std::string& text) {
    return label + Dots(55 - static_cast<int>(label.size() + text.size())) + text + "\r\n";
}

template <auto Build>
struct EchoPageFixture : ::testing::Test {
    Settings s;
    Project p;
    EchoContext ctx{"4.6.03", nullptr};

    EchoPageFixture(const char* fileName, const char* title, const char* description) {
        FileNew(p, s, true, true);
        p.FileName = fileName;
        p.ProjectTitle = title;
        p.ProjectDesc = description;
    }
    std::string Echo(int mode = EchoMode::SingleSeamRun) { return Build(p, s, mode, ctx); }
};

}  // namespace kesp::test
