// What the text-file browser works out without a widget: its start folder and pattern, the
// full path of a chosen file, the viewer's copy and the viewer's command.
#pragma once

#include <string>
#include <string_view>

#include "forms/engine_file_viewer.h"

namespace kesp {

// The browser's state that lasts for one run of the program and is not kept in the settings.
struct TextBrowseSession {
    std::string BrowseLastFolder;  // the folder shown when the browser was last closed
};

// The list's pattern: the saved one, or "*." and the project extension when it is blank.
std::string BrowseStartPattern(const std::string& savedFilter, const std::string& fileExtension);

// The folder the browser opens on: the last one of this run, else the data folder.
std::string BrowseStartFolder(const TextBrowseSession& session, const std::string& dataPath);

// Folder and file name joined by a single "/" (none added when the folder ends in one).
std::string BrowseFullPath(std::string_view folder, std::string_view fileName);

// The copy of the chosen file that the external viewer gets.
std::string BrowseViewerCopy(const std::string& tempFolder);

// A pattern box's text split into a folder part (empty when none) and the file patterns; the
// all-files pattern "*.*" also lists files without an extension.
struct BrowsePattern {
    std::string folder;
    std::string patterns;  // ";"-separated
};
BrowsePattern SplitBrowsePattern(std::string_view text);

// "Shell operation failed. Check status of External Viewer: " and the viewer's command.
std::string ViewerFailedText(const std::string& externalEditor);

}  // namespace kesp
