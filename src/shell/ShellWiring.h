// Connects the main window's menu entries to the program's other windows.
#pragma once

#include <functional>

#include "shell/MainWindow.h"

namespace kesp {

class ResultsPrinting;
class TORVA_Engine;
class GAFE_Engine;

// The windows the Input and File menus open: the project description dialog (modal; its
// "Next Form" asks for the parameter dialog on the main window's next activation), the
// room-and-pillar and longwall gate-entry parameter dialogs (modeless over the disabled main
// window; their "Prev Form" asks for the description dialog; their Results command runs the
// method's engine when one is given), the input echo of each project type for the Print and
// Print Preview commands, and the print preview. Entries of windows not built yet stay empty.
ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings, GAFE_Engine* gafeEngine = nullptr);

}  // namespace kesp
