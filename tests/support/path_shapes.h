// The shapes a path given to a reader of the program's files may have: a regular file, or one of
// the things that are not files (a named pipe, a folder, a device reached through a link, a device
// itself, a link that leads back to itself). Each reader's test runs its reader over the table: a regular file is read, anything
// else is refused at once with a message that names the path and what it is.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kesp::testing {

enum class PathShape { Regular, NamedPipe, Folder, LinkToDevZero, DevNull, LinkLoop };

struct PathShapeCase {
    const char* name;
    PathShape shape;
    const char* refusal;  // what the message says the path is; empty for a regular file
};

inline constexpr PathShapeCase PathShapeCases[] = {
    {"RegularFile", PathShape::Regular, ""},
    {"NamedPipe", PathShape::NamedPipe, "is a named pipe, not a file"},
    {"Folder", PathShape::Folder, "is a folder"},
    {"LinkToDevZero", PathShape::LinkToDevZero, "is a device, not a file"},
    {"DevNull", PathShape::DevNull, "is a device, not a file"},
    {"LinkLoop", PathShape::LinkLoop, "leads into a loop of symbolic links"},
};

inline void PrintTo(const PathShapeCase& c, std::ostream* os) { *os << c.name; }

// Makes the shape at `path` (a regular file holding `content`) and returns the path the reader is
// to be given: `path`, or /dev/null itself.
inline std::string MakePathShape(PathShape shape, const std::string& path, const std::string& content) {
    namespace fs = std::filesystem;
    switch (shape) {
        case PathShape::Regular: std::ofstream(path, std::ios::binary) << content; break;
        case PathShape::NamedPipe: ::mkfifo(path.c_str(), 0600); break;
        case PathShape::Folder: fs::create_directory(path); break;
        case PathShape::LinkToDevZero: fs::create_symlink("/dev/zero", path); break;
        case PathShape::DevNull: return "/dev/null";
        case PathShape::LinkLoop: fs::create_symlink(fs::path(path).filename(), path); break;
    }
    return path;
}

}  // namespace kesp::testing
