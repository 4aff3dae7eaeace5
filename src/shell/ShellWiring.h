// Connects the main window's menu entries to the program's other windows.
#pragma once

#include <functional>

#include "shell/MainWindow.h"

namespace kesp {

class ResultsPrinting;

// The windows the Input and File menus open: the project description dialog (modal; its
// "Next Form" asks for the parameter dialog on the main window's next activation), the
// room-and-pillar parameter dialog (modeless over the disabled main window; its "Prev Form" asks
// for the description dialog) and the print preview. Entries of windows not built yet stay empty.
ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, std::function<void(int section)> writeSettings);

}  // namespace kesp
