// libFuzzer entry point: the project-file reader.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesp::fuzz::ProjectFileInput(data, size);
    return 0;
}
