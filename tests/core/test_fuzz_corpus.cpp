// Replays the fuzz corpus of the file readers: every input is refused cleanly or read into a
// project that keeps its ranges and writes back stably.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#define KESP_FUZZ_REPLAY
#include "../../fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

void Replay(const std::string& corpus, void (*target)(const std::uint8_t*, std::size_t)) {
    const fs::path dir = fs::path(KESP_SOURCE_DIR) / "fuzz/corpus" / corpus;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string data = ss.str();
        EXPECT_NO_THROW(target(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()))
            << entry.path();
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(FuzzCorpus, ProjectFileReader) { Replay("projectfile", kesp::fuzz::ProjectFileInput); }

TEST(FuzzCorpus, OldFileReaders) { Replay("oldfiles", kesp::fuzz::OldFileInput); }

}  // namespace
