// Runs a fuzz target over every file of a corpus folder, outside libFuzzer: the test build's
// check that each target still builds and that no corpus input breaks it again.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[1], ec))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    if (ec || inputs.empty()) {
        std::cerr << "no corpus inputs in " << argv[1] << "\n";
        return 2;
    }
    // The targets see a temporary folder of their own, which must be empty again at the end:
    // a replay leaves nothing behind.
    const fs::path scratch = fs::temp_directory_path(ec) / ("kesp-replay-" + std::to_string(::getpid()));
    if (ec || !fs::create_directory(scratch, ec) || ::setenv("TMPDIR", scratch.c_str(), 1) != 0) {
        std::cerr << "no temporary folder for the replay\n";
        return 2;
    }
    int failed = 0;
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        } catch (const std::exception& e) {
            std::cerr << p.filename().string() << ": " << e.what() << "\n";
            ++failed;
        }
    }
    for (const auto& left : fs::directory_iterator(scratch, ec)) {
        std::cerr << "left behind: " << left.path().filename().string() << "\n";
        ++failed;
    }
    fs::remove_all(scratch, ec);
    std::cout << inputs.size() << " inputs, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
