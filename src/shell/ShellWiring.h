// Connects the main window's menu entries to the program's other windows.
#pragma once

#include <functional>

#include "shell/MainWindow.h"

namespace kesp {

class ResultsPrinting;
class TORVA_Engine;
class PrintService;
struct MultiSeamContext;
struct PimoTabShared;

// The multiple-seam side of the parameter dialogs: the run's stress engine and state, what the
// Multiple Seam tabs share (estimator record, large view sketch) and the large view's printer.
struct MultiSeamWiring {
    MultiSeamContext* run = nullptr;
    PimoTabShared* tab = nullptr;
    PrintService* print = nullptr;
};

// The windows the Input and File menus open: the project description dialog (modal; its
// "Next Form" asks for the parameter dialog on the main window's next activation), the
// room-and-pillar parameter dialog (modeless over the disabled main window; its "Prev Form" asks
// for the description dialog; its Results command runs the engine when one is given, and the multiple-seam analysis
// through the stress engine of `multiSeam` when that is given), the TORVA
// input echo of the Print and Print Preview commands, and the print preview. Entries of windows
// not built yet stay empty.
ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings,
                            MultiSeamWiring multiSeam = {});

}  // namespace kesp
