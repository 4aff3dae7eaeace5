// Connects the Help menu, the help viewer and the text-file browser to the main window.
#pragma once

#include "shell/MainWindow.h"

namespace kesp {

class FileViewerLauncher;
class HelpMenu;
struct TextBrowseSession;
struct UserFolders;

// The Help menu's items (through `menu`), the viewer's closing at the main window's unload and
// File > View Source Files (modal over the main window). `menu` and `session` outlive the window.
void ConnectHelpWindows(ShellWindows& w, MainWindow& main, HelpMenu& menu, Settings& settings,
                        TextBrowseSession& session, const UserFolders& folders, Messages& messages,
                        FileViewerLauncher& launcher);

}  // namespace kesp
