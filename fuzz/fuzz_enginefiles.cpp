// libFuzzer entry point: the readers of the stress engine's result files.
#include "fuzz_enginefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kesp::fuzz::EngineFileInput(data, size);
    return 0;
}
