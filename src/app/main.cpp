// KESP: coal-mine pillar design.
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <clocale>
#include <string>
#include <vector>

#include "analysis/multi_seam_run.h"
#include "stressengine/pimozub.h"
#include "core/filecommands.h"
#include "core/messages.h"
#include "core/recentfiles.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/gafe_engine.h"
#include "engines/torva_engine.h"
#include "platform/XdgDesktopServices.h"
#include "forms/form_text.h"
#include "forms/pimo_tab.h"
#include "input/frmTULKEst.h"
#include "forms/grid_colors.h"
#include "forms/text_browse.h"
#include "help/HelpMenu.h"
#include "help/HelpWindow.h"
#include "shell/HelpWiring.h"
#include "shell/ToolWiring.h"
#include "shell/DesktopLauncher.h"
#include "shell/MainWindow.h"
#include "shell/ProcessRunner.h"
#include "forms/graph_workbook.h"
#include "widgets/QtFileDialogs.h"
#include "widgets/QtResultsPrinting.h"
#include "widgets/ReportPrinter.h"
#include "widgets/ShellServices.h"
#include "shell/ShellWiring.h"
#include "tools/UpdateService.h"

namespace {

// What start-up asks of the main window.
class Host : public kesp::StartupHost {
public:
    explicit Host(kesp::MainWindow& window) : window_(window) {}
    bool LoadMainWindow() override { return window_.Load(); }
    kesp::EditOptionsSink* EditOptions() override { return &window_; }
    void ShowMainWindow() override {
        window_.UpdateCaption();
        window_.show();
        window_.ApplyHistoryFont();
    }

private:
    kesp::MainWindow& window_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("KESP");
    // The application object takes the user's locale for the C library too; numbers are read and
    // written with "." whatever the user's decimal symbol, so the numeric part goes back to "C".
    std::setlocale(LC_NUMERIC, "C");

    // Declared in the order of use: whatever the main window and its child windows (parameter
    // dialogs, run sessions, results windows) work with is made before the window and so lives
    // until the window and its children are gone.
    kesp::Settings settings;
    kesp::Project project;
    kesp::HistoryLog history(settings.app);
    kesp::QtMessageBoxService box;
    kesp::Messages messages(history, &box);
    kesp::XdgDesktopServices desktop;
    kesp::QtPrintService print{QString()};
    kesp::QtResultsPrinting printing(print);
    kesp::TORVA_Engine engine(project, settings, messages);
    kesp::GAFE_Engine gafeEngine(project, settings, messages);

    kesp::MainWindow window(project, settings, messages);
    box.SetParent(&window);
    Host host(window);

    // Folders, start-up values, the settings file and the example projects.
    const kesp::UserFolders folders = kesp::PrepareStartup(project, settings, messages, desktop, host,
                                                           kesp::GetDefaultScreenFont(kesp::SystemFontFamilies()));
    print.SetPdfFolder(QString::fromStdString(folders.DataFolder));

    // A settings file that cannot be written (disk full, read-only folder) is told, with the
    // file and the reason, also at the end of the run, when the window writes [FileMenu].
    auto writeSettings = [&](int section) {
        kesp::WriteSettingsOrTell(settings, static_cast<std::int16_t>(section), messages);
    };
    // The file commands work for the window and are dropped before it; the window forgets them
    // first (see the end of main).
    kesp::QtFileDialogService dialogs(&window);
    kesp::RecentFileList recent(settings, [&] { writeSettings(3); });
    kesp::FileCommands commands(project, settings, messages, dialogs, window, recent, folders);
    window.SetFileCommands(&commands, &recent);
    window.SetPrintService(&print);
    printing.SetStatusSink([&window](const std::string& line) { window.ShowStatus(line); });
    // The stress engine of the multiple-seam runs.
    kesp::MultiSeamContext multiSeam{folders, kesp::PIMOZub, {}};
    kesp::PimoTabShared pimoTabs;
    // The layout grid's colours: the default set at every start, edited for the rest of the run.
    kesp::GridColors gridColors;
    kesp::DesktopLauncher launcher;
    kesp::ShellWindows windows = kesp::ConnectWindows(
        window, project, settings, messages, printing, &engine, writeSettings, &gafeEngine,
        {&multiSeam, &pimoTabs, &print, &gridColors, &launcher}, {&dialogs, kesp::WriteGraphWorkbook});
    kesp::UtilityServices utilities;
    utilities.folders = &folders;
    utilities.files = &dialogs;
    utilities.commands = &commands;
    utilities.run = [](const kesp::ProcessCall& call) { return kesp::RunProcess(call); };
    utilities.programPath = QCoreApplication::applicationFilePath().toStdString();
    utilities.userDataFolder = kesp::UserDataFolder;
    // The options dialog estimates its default roof rating with the dialogs' estimator window.
    utilities.tulkExchange = &pimoTabs.Tulk;
    utilities.multiSeam = &multiSeam;
    utilities.showTulkEstimator = [&](QWidget* owner) {
        kesp::frmTULKEst estimator(pimoTabs.Tulk, project, messages, owner);
        estimator.exec();
    };
    kesp::ConnectUtilityWindows(windows, window, project, settings, messages, utilities);
    // The help: F1 in every window, the Help menu, the manual and documents beside the program,
    // and the text-file browser.
    kesp::HelpViewer help;
    messages.SetHelpHandler([&help](int context) { help.ShowContext(context); });
    kesp::HelpMenuContext helpContext;
    helpContext.help = &help;
    helpContext.messages = &messages;
    helpContext.launcher = &launcher;
    helpContext.programFolder = folders.AppPath;
    helpContext.exeName = folders.ExeName;
    helpContext.longVersion = kesp::GetVersionString(true);
    kesp::HelpMenu helpMenu(std::move(helpContext));
    kesp::TextBrowseSession textBrowse;
    kesp::ConnectHelpWindows(windows, window, helpMenu, settings, textBrowse, folders, messages, launcher);
    // The unit calculator and the example library (installed in "examples/" beside the program).
    kesp::ConnectToolWindows(windows, window, messages, folders, launcher);
    // The update check at start-up and Help > Program Updates. A setup file is handed to the
    // desktop only after the main window has closed the normal way.
    kesp::UpdateWindowServices updateServices;
    updateServices.exeName = folders.ExeName;
    updateServices.writeSettings = writeSettings;
    updateServices.closeProgram = [&window] { return window.close(); };
    updateServices.openFile = [&launcher](const std::string& path) { return launcher.OpenWithDesktop(path, {}); };
    updateServices.openUrl = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };
    kesp::UpdateService updates(window, settings, messages, kesp::ProgramUpdateServer(settings), updateServices);
    windows.checkForUpdates = [&updates] { updates.CheckForUpdates(); };
    windows.programUpdates = [&updates] { updates.ShowUpdateWindow(); };
    window.SetWindows(std::move(windows));

    // The main window's load (disclaimer included), a new project, the window shown, then the last
    // project when the settings ask for it and the project named on the command line.
    const std::vector<std::string> args(argv + 1, argv + argc);
    int result = 0;
    if (kesp::FinishStartup(project, settings, messages, commands, host, args)) result = QApplication::exec();
    // The windows opened from the main window go now, while everything they use still exists.
    window.SetFileCommands(nullptr, nullptr);
    printing.SetStatusSink(nullptr);
    window.DeleteChildWindows();
    messages.SetHelpHandler(nullptr);
    return result;
}
