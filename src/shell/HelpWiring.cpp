/*
 * Fills the shell's help callbacks. Opening an item and checking its availability go to the help
 * menu, and closing goes to the menu's help viewer when one exists. Viewing source files runs a
 * modal text browser. The lambdas capture main, menu, settings, session, messages and launcher by
 * reference.
 */
#include "shell/HelpWiring.h"

#include "core/startup.h"
#include "help/HelpMenu.h"
#include "help/HelpWindow.h"
#include "help/frmTextBrow.h"

namespace kesp {

void ConnectHelpWindows(ShellWindows& w, MainWindow& main, HelpMenu& menu, Settings& settings,
                        TextBrowseSession& session, const UserFolders& folders, Messages& messages,
                        FileViewerLauncher& launcher) {
    w.helpItem = [&main, &menu](int code) { return menu.Open(code, &main); };
    w.helpItemAvailable = [&menu](int code) { return menu.Available(code); };
    // The code is ignored, and nothing happens when there is no viewer.
    w.closeHelp = [&menu](int) {
        if (HelpViewer* help = menu.Context().help) help->Close();
    };
    // This copies the callback as it is now, so a later change to w.writeSettings does not reach
    // the browser.
    auto writeSettings = w.writeSettings;
    const std::string temp = folders.OrvalisTempFolder;
    w.viewSourceFiles = [&main, &settings, &session, &messages, &launcher, temp, writeSettings] {
        TextBrowseHooks hooks;
        hooks.writeSettings = writeSettings;
        // The browser is modal over the main window and is destroyed when exec returns.
        frmTextBrow browser(settings, session, temp, messages, launcher, hooks, &main);
        browser.exec();
    };
}

}  // namespace kesp
