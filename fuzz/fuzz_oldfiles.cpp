// libFuzzer entry point: the readers of the older single-method files.
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesp::fuzz::OldFileInput(data, size);
    return 0;
}
