// KESP: coal-mine pillar design.
#include <QApplication>
#include <string>
#include <vector>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/recentfiles.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "engines/torva_engine.h"
#include "platform/XdgDesktopServices.h"
#include "forms/form_text.h"
#include "forms/grid_colors.h"
#include "shell/DesktopLauncher.h"
#include "shell/MainWindow.h"
#include "shell/QtFileDialogs.h"
#include "shell/QtResultsPrinting.h"
#include "shell/ReportPrinter.h"
#include "shell/ShellServices.h"
#include "shell/ShellWiring.h"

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

    kesp::Settings settings;
    kesp::Project project;
    kesp::HistoryLog history(settings.app);
    kesp::QtMessageBoxService box;
    kesp::Messages messages(history, &box);

    kesp::MainWindow window(project, settings, messages);
    box.SetParent(&window);
    Host host(window);

    // Folders, start-up values, the settings file and the example projects.
    kesp::XdgDesktopServices desktop;
    const kesp::UserFolders folders = kesp::PrepareStartup(project, settings, messages, desktop, host,
                                                           kesp::DefaultScreenFont(kesp::SystemFontFamilies()));

    auto writeSettings = [&](int section) {
        kesp::WriteSettings(settings, static_cast<std::int16_t>(section), history);
    };
    kesp::QtFileDialogService dialogs(&window);
    kesp::RecentFileList recent(settings, [&] { writeSettings(3); });
    kesp::FileCommands commands(project, settings, messages, dialogs, window, recent, folders);
    window.SetFileCommands(&commands, &recent);

    kesp::QtPrintService print(QString::fromStdString(folders.DataFolder));
    window.SetPrintService(&print);
    kesp::QtResultsPrinting printing(print);
    printing.SetStatusSink([&window](const std::string& line) { window.ShowStatus(line); });
    kesp::TORVA_Engine engine(project, settings, messages);
    // The layout grid's colours: the default set at every start, edited for the rest of the run.
    kesp::GridColors gridColors;
    kesp::DesktopLauncher launcher;
    window.SetWindows(kesp::ConnectWindows(window, project, settings, messages, printing, &engine, writeSettings,
                                           &gridColors, &launcher));

    // The main window's load (disclaimer included), a new project, the window shown, then the last
    // project when the settings ask for it and the project named on the command line.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!kesp::FinishStartup(project, settings, messages, commands, host, args)) return 0;  // disclaimer refused
    return QApplication::exec();
}
