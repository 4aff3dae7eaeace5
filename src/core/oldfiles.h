// Import of the project files of the older single-method programs: TORVA (.TRV), GAFE (.GAF)
// and the multiple-seam PIMO (.PIM) files.
#pragma once

#include <string>

namespace kesp {

struct Project;
struct Settings;
class ItemReader;
class Messages;

enum class OldFileKind { TORVA, GAFE, PIMO };

struct OldFileFormat {
    const char* token;        // first item of the file
    const char* extension;    // "TRV", "GAF", "PIM"
    const char* dialogTitle;  // "Import TORVA Project Files", ...
    const char* message;      // shown when the first item is not the token
};

const OldFileFormat& OldFormat(OldFileKind kind);

// Reads the first item of `path`; true when it is the format's token, else the format's
// message is shown. An I/O failure throws RuntimeError.
bool CheckOldFileVersion(OldFileKind kind, const std::string& path, Messages& messages);

// Reads a whole older file into the project copy of `p` (which should be fresh) and sets the
// project flags (project type, multiple seam, retreat mining, Saved, FileEmpty, UnitsLocked).
// A file in the other unit system than the fresh project's first gets the new-project values of
// that system, so that the records the format lacks hold values in the project's own units.
// A damaged file throws FileFormatError.
void ReadOldFile(OldFileKind kind, ItemReader& in, Project& p, const Settings& settings);

}  // namespace kesp
