// Replays one folder of the fuzz corpus through a fuzz target: every input must pass.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kesp::test {

inline void ReplayCorpus(const std::string& corpus, void (*target)(const std::uint8_t*, std::size_t)) {
    const std::filesystem::path dir = std::filesystem::path(KESP_SOURCE_DIR) / "fuzz/corpus" / corpus;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string data = ss.str();
        EXPECT_NO_THROW(target(reinterpret_cast<const std::uint8_t*>(data.data()), data.size())) << entry.path();
        ++count;
    }
    EXPECT_GT(count, 0);
}

}  // namespace kesp::test
