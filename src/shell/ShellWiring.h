// Connects the main window's menu entries to the program's other windows.
#pragma once

#include <functional>
#include <string>

#include "forms/file_association.h"
#include "forms/graph_format.h"
#include "shell/MainWindow.h"
#include "shell/SettingsDialog.h"

namespace kesp {

class FileCommands;
class FileDialogService;
struct GridColors;
class FileViewerLauncher;
class ResultsPrinting;
class TORVA_Engine;
class GAFE_Engine;
class PrintService;
struct MultiSeamContext;
struct PimoTabShared;
struct TULKEstimate;
struct UserFolders;

// The multiple-seam side of the parameter dialogs: the run's stress engine and state, what the
// Multiple Seam tabs share (estimator record, large view sketch) and the large view's printer.
struct MultiSeamWiring {
    MultiSeamContext* run = nullptr;
    PimoTabShared* tab = nullptr;
    PrintService* print = nullptr;
    // The program's grid colours (also the Utilities menu's editor) and file launcher, with which
    // a run's results window opens the layout grid and the engine files.
    GridColors* colors = nullptr;
    FileViewerLauncher* launcher = nullptr;
};

// What the graph windows of the results windows use beyond the printer: the file dialog that
// names a workbook or bitmap, and the workbook export. The sweeps are the run controllers' own.
struct GraphWiring {
    FileDialogService* files = nullptr;
    GraphExportFn exportWorkbook;
};

// The windows the Input and File menus open: the project description dialog (modal; its
// "Next Form" asks for the parameter dialog on the main window's next activation), the
// room-and-pillar and longwall gate-entry parameter dialogs (modeless over the disabled main
// window; their "Prev Form" asks for the description dialog; their Results command runs the
// method's engine when one is given, TORVA's multiple-seam analysis through the stress engine of
// `multiSeam` when that is given), the input echo of each project type for the Print and
// Print Preview commands, and the print preview. Without an engine (tests of the windows alone)
// a parameter dialog opens without a run session, and its Results command stops after the
// dialog's own checks.
ShellWindows ConnectWindows(MainWindow& main, Project& project, Settings& settings, Messages& messages,
                            ResultsPrinting& printing, TORVA_Engine* engine,
                            std::function<void(int section)> writeSettings, GAFE_Engine* gafeEngine = nullptr,
                            MultiSeamWiring multiSeam = {}, GraphWiring graphs = {});

// What the Utilities menu's windows need besides the program's state.
struct UtilityServices {
    const UserFolders* folders = nullptr;  // the folder picker's shortcuts, the program's name
    FileDialogService* files = nullptr;    // the settings dialog's "&Select"
    FileCommands* commands = nullptr;      // the file conversion's command
    // The settings dialog's folder picker and font dialog; the real ones while empty.
    decltype(SettingsDialogHooks::pickFolder) pickFolder;
    decltype(SettingsDialogHooks::chooseFont) chooseFont;
    ProcessRunner run;                            // the file-type association's programs
    std::string programPath;                      // the program file the association opens projects with
    std::function<std::string()> userDataFolder;  // the per-user data folder of the association
    // The TULK estimator of the options dialog; while it is empty the dialog's button is disabled.
    TULKEstimate* tulkExchange = nullptr;
    std::function<void(QWidget* owner)> showTulkEstimator;
    // The multiple-seam cases of the options dialog's CSV batch run through this; without it
    // they fail as the dialogs' Results fails without the stress engine.
    MultiSeamContext* multiSeam = nullptr;
};

// The Utilities menu's settings dialog (modal, with its folder picker), options dialog (modeless
// over the disabled main window, with the file-type association) and file conversion dialog.
void ConnectUtilityWindows(ShellWindows& w, MainWindow& main, Project& project, Settings& settings, Messages& messages,
                           UtilityServices services);

}  // namespace kesp
