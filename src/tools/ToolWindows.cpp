/*
 * Fills the shell's two tool callbacks: unit conversions runs a modal UnitsDialog, and examples
 * runs a centred modal ExamplesWindow and returns the path of the chosen copy, or "" when no load
 * was requested.
 */
#include "tools/ToolWindows.h"

#include "core/startup.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "tools/ExamplesWindow.h"
#include "tools/UnitsDialog.h"

namespace kesp {

void ConnectToolWindows(ShellWindows& w, MainWindow& main, Messages& messages, const UserFolders& folders,
                        FileViewerLauncher& launcher) {
    // Both lambdas capture by reference, so main, messages, folders and launcher must outlive the
    // callbacks stored in w.
    w.unitConversions = [&main, &messages] {
        UnitsDialog dialog(messages, &main);
        dialog.exec();
    };
    w.examples = [&messages, &folders, &launcher]() -> std::string {
        ExamplesWindow window({folders.AppPath, folders.DataFolder}, messages, launcher);
        CenterForm(window);
        window.exec();
        return window.ExampleLoadRequested() ? window.ExampleLoadPath() : std::string();
    };
}

}  // namespace kesp
