// The main window: menus, toolbar, logo, version label, history window and the file commands.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/records.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QWidget;

namespace kesp {

struct Settings;
class PrintService;
class RecentFileList;

// Windows and services that other parts of the program provide. A menu item whose entry is
// empty stays disabled.
struct ShellWindows {
    std::function<void()> projectDescription;  // Input 0, modal
    std::function<void()> torvaParameters;     // Input 1, modeless; enables the main window when closed
    std::function<void()> gafeParameters;      // Input 2, likewise
    std::function<void()> settingsDialog;      // Utilities 0, modal
    std::function<void()> optionsDialog;       // Utilities 1, modeless; enables the main window when closed
    std::function<void()> gridColors;          // Utilities 2, modal
    std::function<void()> unitConversions;     // Utilities 3, modal
    std::function<void()> fileConversion;      // Utilities 4, modal
    std::function<void(const std::string& page)> printPreview;  // File 11, shows the input echo
    std::function<void()> viewSourceFiles;                      // File 13, modal
    // Help items other than the disclaimer; returns the path of an example to open, or "".
    std::function<std::string(int)> helpItem;
    // Whether a Help menu item (by its code) can run; while this is empty every item but the
    // disclaimer follows `helpItem`.
    std::function<bool(int)> helpItemAvailable;
    // Help 4: the example library, modal; the path of the example copy to open, "" for none.
    std::function<std::string()> examples;
    // The input echo of a project for File > Print and Print Preview, built from the given copy
    // of the project; one per project type. While a type has none, printing it is refused with
    // a message.
    std::function<std::string(const Project&)> torvaPrintEcho;
    std::function<std::string(const Project&)> gafePrintEcho;
    std::function<void()> setHelpFile;
    std::function<void(int kind)> closeHelp;
    std::function<void()> checkForUpdates;
    std::function<void()> programUpdates;  // Help 10, the update window, modal
    // Writes a section of the settings file (2 [Settings], 3 [FileMenu]).
    std::function<void(int section)> writeSettings;
};

class MainWindow : public QMainWindow, public EditOptionsSink, public MainWindowHost {
    Q_OBJECT
public:
    MainWindow(Project& project, Settings& settings, Messages& messages, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Services; the window does not own them.
    // The file commands and the recent-file list the File menu shows.
    void SetFileCommands(FileCommands* commands, RecentFileList* recent);
    void SetPrintService(PrintService* print);
    void SetWindows(ShellWindows windows);
    const ShellWindows& Windows() const { return windows_; }
    // Replaces the disclaimer window (tests); returns true when accepted.
    void SetDisclaimer(std::function<bool()> show) { disclaimer_ = std::move(show); }

    // The load steps, run before the window is first shown; false when the disclaimer was
    // refused, and the program ends.
    bool Load();
    // The activation steps (each time the window becomes the active window).
    void HandleActivation();

    // Public operations other windows use.
    // Shows a line in the window's status bar until the next one.
    void ShowStatus(const std::string& text);
    void FileNew(bool resetName, bool resetUnits);
    void SetEditOptions() override;
    void SetEditOptionsProject() override;
    // The same, for the project type the description dialog has just chosen.
    void SetEditMenu(std::int16_t mining);
    void UpdateCaption() override;
    void mnuEditItem_Click(std::int16_t index) override;
    void SetBusyPointer(bool busy) override;
    void RecentFilesChanged() override;
    void mnuFileItem_Click(int index);
    void mnuFileArray_Click(int index);
    void mnuUtilItem_Click(int index);
    void mnuHelpItem_Click(int index);
    void Toolbar1_ButtonClick(int button);

    // Layout and settings.
    void ApplyMainSettings();
    void LayoutMain();
    void CenterPicture();
    void PositionVersionLabel();
    void ApplyHistoryFont();
    void BuildRecentFilesMenu();

    // Deletes the windows opened from this one (dialogs, results windows and the run sessions
    // they own) at once: `main` calls it at the end, while everything they use still exists.
    void DeleteChildWindows();

    // The parameter dialog enabled in the Input menu: 1 TORVA, 2 GAFE.
    int EditChoice() const { return editChoice_; }
    bool HistoryShown() const;

    // Window state. The remembered paths of the file dialogs are kept by the file commands.
    bool Cancelled = false;
    std::uint8_t RecentFilesShown = 0;
    bool OpenParmFormOnActivate = false;
    bool OpenDescFormOnActivate = false;
    std::string ParmFormCaller;

    // Controls, by their names.
    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 6> ToolbarButtons{};  // [1..5]
    QLabel* Picture1 = nullptr;
    QLabel* lblVer = nullptr;
    QPlainTextEdit* txtMain = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuUtil = nullptr;
    QMenu* mnuHelp = nullptr;
    std::array<QAction*, 16> mnuFileItem{};
    std::array<QAction*, 5> mnuFileArray{};
    std::array<QAction*, 3> mnuEditItem{};
    std::array<QAction*, 9> mnuUtilItem{};
    std::array<QAction*, 13> mnuHelpItem{};

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildCentre();
    void RefreshHistory();
    void RefreshEnables();
    void RefreshRecentFilesMenu();
    bool QueryUnload();
    // Closes the windows that belong to this one, each through its own close request, the
    // window in front first; false when one of them stays open.
    bool CloseChildWindows();
    void Unload();
    // Asks whether to save a modified project; false when the user cancelled or the save failed.
    bool AskSaveChanges();
    void FileCommand(int index);
    void PrintInputData(bool preview);
    void PrintOutBuf0(const std::string& page);

    // Runs one step of a command through the central error handler: true when the command goes
    // on (after success, a resumed or a cancelled step), false when it ends.
    bool RunStep(const std::function<void()>& step);
    // Runs an event handler so that no error leaves it.
    void Guard(const std::function<void()>& handler);
    std::int16_t Handle(const RuntimeError& err);

    Project& project_;
    Settings& settings_;
    Messages& messages_;
    FileCommands* files_ = nullptr;
    RecentFileList* recent_ = nullptr;
    int busy_ = 0;
    PrintService* print_ = nullptr;
    ShellWindows windows_;
    std::function<bool()> disclaimer_;
    int editChoice_ = 1;
    bool unloaded_ = false;
    QWidget* logoArea_ = nullptr;
};

}  // namespace kesp
