// Connects the main window's menu entries to the tool windows: the unit calculator (Utilities)
// and the example library (Help).
#pragma once

namespace kesp {

struct ShellWindows;
struct UserFolders;
class FileViewerLauncher;
class MainWindow;
class Messages;

// Utilities > Unit Conversions opens the calculator modal over the main window; Help > Examples
// opens the example library (modal, without an owner) and hands back the copy of the example the
// user chose to load, which the main window then opens. `folders` and `launcher` must outlive
// the main window's use of the entries.
void ConnectToolWindows(ShellWindows& w, MainWindow& main, Messages& messages, const UserFolders& folders,
                        FileViewerLauncher& launcher);

}  // namespace kesp
