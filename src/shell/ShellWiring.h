// Connects the main window's menu entries to the program's other windows.
#pragma once

#include <functional>

#include "shell/MainWindow.h"

namespace kesp {

struct GridColors;
class FileViewerLauncher;
class ResultsPrinting;
class TORVA_Engine;

// The windows the Input and File menus open: the project description dialog (modal; its
// "Next Form" asks for the parameter dialog on the main window's next activation), the
// room-and-pillar parameter dialog (modeless over the disabled main window; its "Prev Form" asks
// for the description dialog; its Results command runs the engine when one is given), the TORVA
// input echo of the Print and Print Preview commands, the print preview and, with the program's
// colour table, the grid-colour editor of the Utilities menu. The results windows of the runs
// open the layout grid with `gridColors` and the engine files through `launcher`. Entries of
// windows not built yet stay empty.
ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings, GridColors* gridColors = nullptr,
                            FileViewerLauncher* launcher = nullptr);

}  // namespace kesp
