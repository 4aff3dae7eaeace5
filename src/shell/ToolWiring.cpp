/*
 * Fills the unit-conversion and example-library entries of ShellWindows; both capture their
 * arguments by reference.
 */
#include "shell/ToolWiring.h"

#include "core/startup.h"
#include "widgets/FormHelpers.h"
#include "widgets/WindowPlacement.h"
#include "shell/MainWindow.h"
#include "tools/ExamplesWindow.h"
#include "tools/UnitsDialog.h"

namespace kesp {

void ConnectToolWindows(ShellWindows& w, MainWindow& main, Messages& messages, const UserFolders& folders,
                        FileViewerLauncher& launcher) {
    w.unitConversions = [&main, &messages] {
        UnitsDialog dialog(messages, &main);
        dialog.exec();
    };
    w.examples = [&main, &messages, &folders, &launcher]() -> std::string {
        // The library gets the program and data folders; it has no parent but is centred over
        // main.
        ExamplesWindow window({folders.AppPath, folders.DataFolder}, messages, launcher);
        CenterOnOwner(window, &main);
        window.exec();
        // An empty string means no example was chosen to load.
        return window.ExampleLoadRequested() ? window.ExampleLoadPath() : std::string();
    };
}

}  // namespace kesp
