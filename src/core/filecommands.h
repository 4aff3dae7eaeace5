// The project-file commands of the main window: Save / Save As, Open, the recent-file command,
// the imports of older files, the save question on closing and the unit conversion command.
// The dialogs and the window are reached through the two interfaces below, so that the logic
// runs without a GUI.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/oldfiles.h"

namespace kesp {

struct Project;
struct Settings;
struct UserFolders;
class Messages;
class RecentFileList;
class RuntimeError;

// The platform's Open and Save As dialogs.
class FileDialogService {
public:
    enum Mode { Open = 1, SaveAs = 2 };
    struct Request {
        int mode = Open;
        std::string title;             // empty: the platform's own title
        std::string fileName;          // preset file name, without folder; may be empty
        std::string initialPath;       // a folder or a file whose folder to start in; empty: default
        std::string filter;            // "All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP"
        int filterIndex = 2;           // 1-based entry of `filter` offered first
        std::string defaultExtension;  // "KSP"
        int maxLength = 300;
        bool mustExist = false;         // Open: the file and its folder must exist
        bool confirmOverwrite = false;  // Save As: ask before replacing a file
    };
    virtual ~FileDialogService() = default;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::string> Show(const Request& request) = 0;
};

// What the file commands call on the main window.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // The Input menu offers the parameter dialog of the project's own type.
    virtual void SetEditOptionsProject() = 0;
    // "KESP: " and the file name, "*" while modified.
    virtual void UpdateCaption() = 0;
    // 0 opens the project description dialog.
    virtual void mnuEditItem_Click(std::int16_t index) = 0;
    // The hourglass (true) or the normal pointer.
    virtual void SetBusyPointer(bool busy) { (void)busy; }
    // The recent-file list changed; the File menu shows it anew.
    virtual void RecentFilesChanged() {}
};

class FileCommands {
public:
    FileCommands(Project& project, Settings& settings, Messages& messages, FileDialogService& dialogs,
                 MainWindowHost& window, RecentFileList& recent, const UserFolders& folders);

    // Remembered paths of the dialogs (empty at start: the first dialog starts in DataPath).
    std::string OpenDialogPath;
    std::string SaveDialogPath;
    std::string ImportDialogPath;
    // Set when a command was cancelled through the error handler or a dialog.
    bool DialogCancelled = false;

    // Save (forceDialog false) or Save As (true). True when the project file was written; a
    // failure is reported through HandleError and leaves any earlier file as it was.
    bool FileMenuSave(bool forceDialog);
    // Asks for a project file name; true with FileName and rememberedPath set, false on Cancel.
    bool ShowProjectFileDialog(int mode, std::string& rememberedPath);
    // Opens the project named by FileName; true when it became the current project.
    // I/O errors are thrown (RuntimeError) for the caller's error handling.
    bool LoadProjFile();
    // Reads FileName; the current project changes only when the whole file was read.
    bool FileOpen();

    // File > Open: dialog, then the project, errors through HandleError.
    bool MenuOpen();
    // File > Save and Save As, followed by the recent list and the caption.
    bool MenuSave(bool saveAs);
    // The recent-file command for menu item `index` (1..4).
    bool OpenRecent(int index);
    // Opens `path` with the errors handled as the recent-file command does (start-up).
    bool OpenNamed(const std::string& path);
    // The Import items of the File menu.
    bool MenuImport(OldFileKind kind);
    // The import dialog of a kind; true with FileName and startPath set, false on Cancel.
    bool ShowImportDialog(OldFileKind kind, std::string& startPath);
    // Reads an older file named by FileName into a new project; the loader of an Import item.
    bool FileOpenOld(OldFileKind kind);

    // Closing the main window: asks to save a modified project. True when it may close.
    bool QueryUnload();

    // For a main window that runs the menu flows itself: the dialogs throw RuntimeError 32755
    // when cancelled; OpenAndRecord reads FileName and enters it in the recent-file list (no
    // window calls); LoadImport reads the older file FileName (kind 0 TORVA, 1 GAFE, 2 PIMO).
    void ShowOpenDialog();
    void ShowImportDialog(int kind);
    bool OpenAndRecord();
    bool LoadImport(int kind);
    void AddToRecentFiles();

    // The conversion dialog's command: converts, renews the caption; a converted project is
    // saved through the Save As dialog.
    bool ConvertUnits(std::int16_t targetUnits);

private:
    // Asks "Save changes to: <name>?" (Yes / No / Cancel, `defaultButton` an mb::DefaultButton
    // flag or 0 for Yes); answers with the button.
    int AskSaveChanges(const std::string& name, int defaultButton);
    // Saves the previous project before another replaces it; false when the open must stop.
    bool SaveBeforeReplacing();
    // Shows `r` completed with the preset name, the start folder and a filter for `extension`;
    // true with FileName and rememberedPath set, false on Cancel.
    bool ShowFileDialog(FileDialogService::Request r, const std::string& extension, std::string& rememberedPath);
    // Reads FileName into a fresh project through `read` and makes it the current one; false
    // (FileName back to the previous name) when the user kept the old project or `read` refused
    // the file. A damaged file is reported; other I/O errors are thrown.
    bool ReplaceProject(const std::function<bool(Project&)>& read);
    // Runs `load` with `path` as FileName, through HandleError's retry loop.
    bool LoadTrapped(const std::string& path, const std::function<bool()>& load);
    void ReportUnreadable(const RuntimeError& err);
    // Records a dialog the user cancelled, as the error handler does for the cancel error.
    void LogDialogCancelled();

    Project& p_;
    Settings& settings_;
    Messages& messages_;
    FileDialogService& dialogs_;
    MainWindowHost& window_;
    RecentFileList& recent_;
    const UserFolders& folders_;
    std::string convertedName_;  // FileName given by the last unit conversion
};

}  // namespace kesp
