/*
 * Carries out the main window's project-file commands on one shared Project. The open commands
 * record the current name in PrevFileName and run a loader through LoadTrapped, which retries with
 * HandleError. The loaders go through ReplaceProject: it offers to save a modified project, reads
 * into a separate Project and swaps it in only on success. Saving goes through FileMenuSave, which
 * decides when a Save As dialog is needed. Every dialog goes through ShowFileDialog, which writes
 * the chosen path to both FileName and the dialog's remembered path.
 */
#include "core/filecommands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/projectfile.h"
#include "core/recentfiles.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/unitconvert.h"

namespace kesp {

namespace {

// The error number of a dialog the user cancelled.
constexpr std::int32_t DialogCancelError = 32755;

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// The cast to unsigned char keeps toupper defined for bytes above 127; the result serves the
// case-blind "UNTITLED" test.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Returns the window's pointer to normal however the scope is left.
class BusyPointer {
public:
    // Busy on construction and normal in the destructor; copying is deleted so the pointer is
    // restored exactly once.
    explicit BusyPointer(MainWindowHost& w) : w_(w) { w_.SetBusyPointer(true); }
    ~BusyPointer() { w_.SetBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    MainWindowHost& w_;
};

}  // namespace

FileCommands::FileCommands(Project& project, Settings& settings, Messages& messages, FileDialogService& dialogs,
                           MainWindowHost& window, RecentFileList& recent, const UserFolders& folders)
    : p_(project),
      settings_(settings),
      messages_(messages),
      dialogs_(dialogs),
      window_(window),
      recent_(recent),
      folders_(folders) {}

int FileCommands::AskSaveChanges(const std::string& name, int defaultButton) {
    // The platform box itself: this question is not written to the history.
    MessageBoxService* box = messages_.Box();
    // With no box the answer is Cancel, so replacing a project stops and QueryUnload keeps the
    // window open.
    if (!box) return mb::AnsCancel;
    const std::string title = messages_.ProgramTitle.empty() ? ProgramTitle : messages_.ProgramTitle;
    return box->Show("Save changes to: " + name + "?", mb::YesNoCancel | mb::Question | defaultButton, title);
}

bool FileCommands::SaveBeforeReplacing() {
    // Any value but FlagClear means nothing is unsaved, so the question is not asked.
    if (p_.Saved != FlagClear) return true;
    // No is the default answer before another project replaces this one.
    const int answer = AskSaveChanges(p_.PrevFileName, mb::DefaultButton2);
    if (answer == mb::AnsNo) return true;
    if (answer != mb::AnsYes) return false;
    // By now FileName holds the newly chosen file and PrevFileName the open project, so FileName
    // is swapped for the save and then restored so the read opens the right file.
    const std::string chosen = p_.FileName;
    p_.FileName = p_.PrevFileName;
    const bool saved = FileMenuSave(false);
    // A Save As may have given the previous project another name.
    p_.PrevFileName = p_.FileName;
    p_.FileName = chosen;
    return saved;
}

bool FileCommands::ShowFileDialog(FileDialogService::Request r, const std::string& extension,
                                  std::string& rememberedPath) {
    // Cleared first so the flag reflects only this dialog.
    DialogCancelled = false;
    if (!IsBlank(p_.FileName)) r.fileName = GetFileName(p_.FileName, false);
    if (!rememberedPath.empty()) {
        r.initialPath = rememberedPath;
    } else {
        const std::string& data = settings_.app.DataPath;
        if (!data.empty() && data.back() == '/') r.initialPath = data.substr(0, data.size() - 1);
    }
    // The filter holds description|pattern pairs; filterIndex 2 offers the program's own files
    // first, for example "*.KSP".
    r.filter = "All Files (*.*)|*.*|" + folders_.ExeName + " Files (*." + extension + ")|*." + extension;
    r.filterIndex = 2;
    r.defaultExtension = settings_.app.FileExtension;
    const auto chosen = dialogs_.Show(r);
    if (!chosen) {
        DialogCancelled = true;
        return false;
    }
    // Both are changed only when a path was chosen; on Cancel they keep their old values.
    p_.FileName = *chosen;
    rememberedPath = *chosen;
    return true;
}

bool FileCommands::ShowProjectFileDialog(int mode, std::string& rememberedPath) {
    FileDialogService::Request r;
    r.mode = mode;
    r.mustExist = mode == FileDialogService::Open;
    r.confirmOverwrite = mode == FileDialogService::SaveAs;
    return ShowFileDialog(r, settings_.app.FileExtension, rememberedPath);
}

void FileCommands::LogDialogCancelled() {
    // A cancelled dialog takes the error handler's cancel path: one history line, no message.
    messages_.HandleError(RuntimeError(DialogCancelError, ErrorDescription(DialogCancelError)), true);
    DialogCancelled = true;
}

bool FileCommands::FileMenuSave(bool forceDialog) {
    // A name left by a unit conversion forces Save As, so a converted project is not written over
    // the file it came from; a successful save clears convertedName_.
    const bool needDialog = forceDialog || IsBlank(p_.FileName) || Upper(p_.FileName) == "UNTITLED" ||
                            (!convertedName_.empty() && p_.FileName == convertedName_);
    if (needDialog && !ShowProjectFileDialog(FileDialogService::SaveAs, SaveDialogPath)) {
        LogDialogCancelled();
        return false;
    }
    // Loops while HandleError answers Retry. BusyPointer sits inside the try, so unwinding
    // restores the pointer before the handler shows its message.
    for (;;) {
        try {
            BusyPointer busy(window_);
            FileSave(p_, &messages_.History());
            convertedName_.clear();
            return true;
        } catch (const RuntimeError& e) {
            const auto action = messages_.HandleError(e);
            if (action == ErrorAction::Retry) continue;
            if (action == ErrorAction::Cancelled) DialogCancelled = true;
            return false;
        }
    }
}

void FileCommands::ReportUnreadable(const RuntimeError& err) {
    messages_.ShowMessage(
        "The file could not be read. " + err.Description() + ". The current project was left as it was.",
        mb::OKOnly | mb::Exclamation, messages_.TitleError);
}

bool FileCommands::ReplaceProject(const std::function<bool(Project&)>& read) {
    // Restores the previous name, or "Untitled" when there is none. The pointer is reset directly
    // because the first call happens before `busy` exists.
    auto giveUp = [this] {
        window_.SetBusyPointer(false);
        p_.FileName = p_.PrevFileName.empty() ? std::string("Untitled") : p_.PrevFileName;
        return false;
    };
    if (!SaveBeforeReplacing()) return giveUp();

    BusyPointer busy(window_);
    // Read into a fresh project of its own; the current one changes only when all was read.
    Project stage = p_;
    FileNew(stage, settings_, false, true, &messages_.History());
    messages_.History().LogHistory("Opening: " + stage.FileName);
    try {
        if (!read(stage)) return giveUp();
    } catch (const FileFormatError& e) {
        giveUp();
        ReportUnreadable(e);
        return false;
    } catch (const RuntimeError&) {
        giveUp();
        throw;
    } catch (const std::exception& e) {
        // Not memory enough for the file (bad_alloc, length_error): refused like a damaged one.
        giveUp();
        ReportUnreadable(ErrorFromErrno(ENOMEM, stage.FileName));
        return false;
    }
    // Reached only when `read` returned true; every earlier exit leaves p_ as it was apart from
    // FileName.
    p_ = std::move(stage);
    return true;
}

bool FileCommands::FileOpen() {
    const bool replaced = ReplaceProject([this](Project& stage) {
        if (!CheckProjectVersion(stage, messages_)) return false;
        ItemReader in = ItemReader::FromFile(stage.FileName);
        ReadProjectFile(in, stage.FileVersion, stage);
        // A freshly read project counts as saved with its units locked, and the working copies
        // start from the sections read from the file.
        stage.Saved = FlagSet;
        stage.FileEmpty = FlagClear;
        stage.UnitsLocked = FlagSet;
        stage.work.WorkHeader = stage.proj.ProjHeader;
        stage.work.WorkTORVA = stage.proj.ProjTORVA;
        stage.work.WorkPIMO1 = stage.proj.ProjPIMO1;
        return true;
    });
    if (replaced) window_.SetEditOptionsProject();
    return replaced;
}

bool FileCommands::LoadProjFile() {
    if (!OpenAndRecord()) return false;
    window_.UpdateCaption();
    if (settings_.options.ShowInputScreenOnLoad == 1) window_.mnuEditItem_Click(0);
    return true;
}

// FileName is reset to `path` before each attempt because a failed load's giveUp rewrites it.
bool FileCommands::LoadTrapped(const std::string& path, const std::function<bool()>& load) {
    for (;;) {
        p_.FileName = path;
        try {
            return load();
        } catch (const RuntimeError& e) {
            // The pointer goes back to normal before the error message is shown.
            window_.SetBusyPointer(false);
            const auto action = messages_.HandleError(e);
            if (action == ErrorAction::Retry) continue;
            if (action == ErrorAction::Cancelled) DialogCancelled = true;
            return false;
        }
    }
}

bool FileCommands::MenuOpen() {
    // Saved before the dialog overwrites FileName, so ReplaceProject can name and restore the
    // project being replaced.
    p_.PrevFileName = p_.FileName;
    if (!ShowProjectFileDialog(FileDialogService::Open, OpenDialogPath)) {
        LogDialogCancelled();
        return false;
    }
    return LoadTrapped(p_.FileName, [this] { return LoadProjFile(); });
}

bool FileCommands::MenuSave(bool saveAs) {
    if (!FileMenuSave(saveAs)) return false;
    AddToRecentFiles();
    window_.UpdateCaption();
    return true;
}

bool FileCommands::OpenRecent(int index) {
    // Indexes below 1, or ones with no list entry, do nothing.
    if (index < 1) return false;
    const std::string path = recent_.GetRecentFile(index);
    if (path.empty()) return false;
    p_.PrevFileName = p_.FileName;
    return LoadTrapped(path, [this] { return LoadProjFile(); });
}

bool FileCommands::OpenNamed(const std::string& path) {
    if (IsBlank(path)) return false;
    p_.PrevFileName = p_.FileName;
    return LoadTrapped(path, [this] { return LoadProjFile(); });
}

bool FileCommands::ShowImportDialog(OldFileKind kind, std::string& startPath) {
    const OldFileFormat& f = OldFormat(kind);
    FileDialogService::Request r;
    r.mode = FileDialogService::Open;
    r.title = f.dialogTitle;
    r.mustExist = true;
    return ShowFileDialog(r, f.extension, startPath);
}

bool FileCommands::FileOpenOld(OldFileKind kind) {
    return ReplaceProject([this, kind](Project& stage) {
        if (!CheckOldFileVersion(kind, stage.FileName, messages_)) return false;
        ItemReader in = ItemReader::FromFile(stage.FileName);
        ReadOldFile(kind, in, stage, settings_);
        return true;
    });
}

bool FileCommands::MenuImport(OldFileKind kind) {
    p_.PrevFileName = p_.FileName;
    if (!ShowImportDialog(kind, ImportDialogPath)) {
        LogDialogCancelled();
        return false;
    }
    // FileVersion holds 50 only for the load and is set to 0 afterwards on whichever project is
    // then current.
    p_.FileVersion = 50;
    const bool ok = LoadTrapped(p_.FileName, [this, kind] { return FileOpenOld(kind); });
    p_.FileVersion = 0;
    // A successful import is renamed "Untitled", so the next Save asks for a name instead of
    // overwriting the older file.
    if (ok) p_.FileName = "Untitled";
    window_.UpdateCaption();
    window_.SetEditOptionsProject();
    if (ok && settings_.options.ShowInputScreenOnLoad == 1) window_.mnuEditItem_Click(0);
    return ok;
}

bool FileCommands::QueryUnload() {
    if (p_.Saved != FlagClear) return true;
    // Default button 0 makes Yes the default when closing.
    const int answer = AskSaveChanges(p_.FileName, 0);
    if (answer == mb::AnsNo) return true;
    if (answer != mb::AnsYes) return false;
    // A failed or cancelled save keeps the window open.
    if (!FileMenuSave(false)) return false;
    AddToRecentFiles();
    return true;
}

namespace {

OldFileKind KindOf(int kind) {
    // Only kinds 0 to 2 are accepted; any other value raises error 5.
    if (kind < 0 || kind > 2) RaiseError(5);
    return static_cast<OldFileKind>(kind);
}
}  // namespace

void FileCommands::ShowOpenDialog() {
    // Cancelling raises the cancel error for callers that run the menu flow themselves.
    if (!ShowProjectFileDialog(FileDialogService::Open, OpenDialogPath)) RaiseError(DialogCancelError);
}

void FileCommands::ShowImportDialog(int kind) {
    if (!ShowImportDialog(KindOf(kind), ImportDialogPath)) RaiseError(DialogCancelError);
}

bool FileCommands::OpenAndRecord() {
    if (!FileOpen()) return false;
    AddToRecentFiles();
    return true;
}

bool FileCommands::LoadImport(int kind) { return FileOpenOld(KindOf(kind)); }

void FileCommands::AddToRecentFiles() {
    recent_.AddToRecentFiles(p_.FileName, p_.FileKind);
    window_.RecentFilesChanged();
}

bool FileCommands::ConvertUnits(std::int16_t targetUnits) {
    if (!ConvertProjectUnits(p_, targetUnits)) return false;
    // The converted name makes the next Save go through Save As.
    convertedName_ = p_.FileName;
    window_.UpdateCaption();
    return true;
}

}  // namespace kesp
