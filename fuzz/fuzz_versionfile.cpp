// libFuzzer entry point: the reader of the update server's version file, whose text comes from
// the network.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/update_check.h"
#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kesp;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const VersionFileInfo info = ParseVersionFile(text);
    if (info.version != VersionFileFirstItem(text)) fuzz::Broken("first item");
    if ((info.problem == VersionFileProblem::None) != info.setup.has_value()) fuzz::Broken("problem and setup");
    // The version order is strict: nothing is newer than itself, and of two versions at most one
    // is newer than the other.
    const std::string_view current = "4.6.03";
    if (ServerVersionIsNewer(info.version, info.version)) fuzz::Broken("newer than itself");
    if (ServerVersionIsNewer(info.version, current) && ServerVersionIsNewer(current, info.version))
        fuzz::Broken("order");
    if (!info.setup) return 0;
    // A setup file that was accepted stays in the download folder and has a checkable line.
    const SetupFileInfo& s = *info.setup;
    if ((!IsShortVersion(s.version) && !ParseVersion(s.version)) || s.version != info.version) fuzz::Broken("version");
    if (!IsSetupFileName(s.fileName, s.version) || s.fileName.find_first_of("/\\") != std::string::npos)
        fuzz::Broken("file name");
    if (s.size == 0 || s.size > MaxSetupFileBytes) fuzz::Broken("size");
    if (s.sha256.size() != 64 || s.sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
        fuzz::Broken("sha256");
    if (s.signature.size() != 88) fuzz::Broken("signature");
    return 0;
}
