// A stand-in for the stress engine and the result files it writes, for the tests of the engine
// call and of the multiple-seam run.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/zub2d_files.h"
#include "analysis/zub2d_results.h"

namespace kesp::test {

// A .dat text of `count` cells per row: the header lines, the row-1 records, a blank line and the
// row-2 records.
inline std::string GoodDat(int count) {
    std::string text;
    for (int i = 0; i < DatHeaderLines; ++i) text += "header\r\n";
    for (int row = 1; row <= 2; ++row) {
        if (row == 2) text += "\r\n";
        for (int i = 1; i <= count; ++i) text += std::to_string(i) + " 1 1 500 20 480 0.01 2 300000\r\n";
    }
    return text;
}

// A .pm2 text of `count` stress pairs.
inline std::string GoodPm2(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "480 500\r\n";
    return text;
}

// A stand-in for the stress engine: it reads the cell count from the .in2 file it is given,
// writes the four result files beside it (the .pm1 file holding `pm1`) and answers `code`. It
// records the .in2 text of every call, and `during` runs inside the call.
struct FakeStressEngine {
    std::uint16_t code = 0;
    std::string pm1 = "1200,300,450\r\n";
    std::vector<std::string> inputs;
    std::function<void()> during;

    Zub2DEngine Engine() {
        return [this](const std::string& in2, std::string*) -> std::uint16_t {
            std::ifstream in(in2, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            inputs.push_back(text.str());
            if (during) during();
            // Line 1: the eleven numbers; the fifth is the cell count.
            std::istringstream line(text.str().substr(0, text.str().find('\r')));
            std::string item;
            for (int i = 0; i < 5; ++i) std::getline(line, item, ',');
            const int cells = item.empty() ? 0 : std::stoi(item);
            const auto write = [&](const char* ext, const std::string& bytes) {
                std::ofstream(EngineOutputPath(in2, ext), std::ios::binary) << bytes;
            };
            write(Zub2DExtension::Averages, pm1);
            write(Zub2DExtension::CellRecords, GoodDat(cells));
            write(Zub2DExtension::StressPairs, GoodPm2(cells));
            write(Zub2DExtension::Log, "run complete\r\n");
            return code;
        };
    }
};

}  // namespace kesp::test
