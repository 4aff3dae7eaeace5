/*
 * Moves the application settings into the Settings dialog's form and back. LoadSettingsForm fills
 * the form, and ValidateSettings normalises it and shows the message for the first failing field,
 * which it returns. StoreSettingsForm then writes the form back and logs the change, and it relies
 * on the form having passed validation first. Helpers for the extension box's typing and the
 * folder picker's shortcuts sit here as well.
 */
#include "forms/settings_form.h"

#include <cctype>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/startup.h"
#include "core/textutil.h"
#include "forms/form_numbers.h"

namespace kesp {

const char* const InvalidDataPathMessage = "Invalid Path for Data Files";
const char* const InvalidExtensionMessage = "Invalid character in file extension";
const char* const HistorySizeFieldName = "Size of Command History Window";
const char* const ShortNamesRestartMessage = "Option will take effect upon restarting this program";

SettingsForm LoadSettingsForm(const AppSettings& app) {
    SettingsForm f;
    f.units = app.DefaultUnits;
    f.displayHistory = app.DisplayHistoryWin;
    // The history size is held as text in the form and read back as a number on storing.
    f.historySize = ShowI2(app.MaxDisplaySize);
    f.keepRecent = app.KeepFileNames;
    f.showDisclaimer = app.ShowDisclaim;
    f.maximize = app.MaxMainMenu;
    f.toolbar = app.EnableMainMenuToolbar;
    f.shortNames = app.ShortRecentFiles;
    f.loadLast = app.LoadLastInputFile;
    f.checkUpdates = app.RemindAnnualUpdates;
    f.copyExamples = app.CopyExampleFiles;
    f.dataPath = app.DataPath;
    f.extension = app.FileExtension;
    f.viewer = app.ExternalEditor;
    return f;
}

std::string ExtensionBoxText(const std::string& typed) {
    // Typed text is cut to ExtensionMaxLength characters and uppercased, so the later check only
    // needs to accept uppercase letters and digits.
    std::string t = typed.substr(0, ExtensionMaxLength);
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::string CopyExamplesMessage(const std::string& programFolder) {
    return "When this option is enabled, every time the program runs, it will try to copy the example files "
           "from the install directory to the " +
           programFolder +
           " directory. The modified files will not be overridden, but missing files will be replaced. ";
}

std::optional<SettingsField> ValidateSettings(SettingsForm& f, Messages& messages) {
    const std::string trimmed(TrimBlanks(f.dataPath));
    // The path is rewritten, trimmed and with a trailing separator, before it is checked. The form
    // keeps that rewritten text even when the check fails.
    f.dataPath = trimmed.empty() ? std::string(1, PathSeparator) : WithTrailingSeparator(trimmed);
    // An empty box would otherwise read as the root folder.
    if (trimmed.empty() || !ValidPath(f.dataPath, true, messages)) {
        messages.ShowMessage(InvalidDataPathMessage, mb::Critical, messages.TitleError);
        return SettingsField::DataPath;
    }
    // Checks stop at the first failure, so the history size is reported only once the data path
    // passes.
    if (!messages.CheckRange(f.historySize, HistorySizeMin, HistorySizeMax, HistorySizeFieldName))
        return SettingsField::HistorySize;
    // A blank extension ends the checks successfully. A box holding only blanks is stored as
    // empty.
    if (TrimBlanks(f.extension).empty()) {
        // A blank box means no extension.
        f.extension.clear();
        return std::nullopt;
    }
    // Only A-Z and 0-9 pass, so text that has not been through ExtensionBoxText fails at its first
    // lowercase letter.
    for (char c : f.extension) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            messages.ShowMessage(InvalidExtensionMessage, mb::Critical, messages.TitleInvalidChar);
            return SettingsField::Extension;
        }
    }
    return std::nullopt;
}

void StoreSettingsForm(const SettingsForm& f, AppSettings& app, HistoryLog& history) {
    app.DefaultUnits = f.units;
    app.DisplayHistoryWin = f.displayHistory;
    // The text is read back as a number here, and the range check in ValidateSettings comes before
    // this.
    app.MaxDisplaySize = ToI2(BoxValue(f.historySize));
    app.KeepFileNames = f.keepRecent;
    app.ShowDisclaim = f.showDisclaimer;
    app.MaxMainMenu = f.maximize;
    app.EnableMainMenuToolbar = f.toolbar;
    app.ShortRecentFiles = f.shortNames;
    app.LoadLastInputFile = f.loadLast;
    app.RemindAnnualUpdates = f.checkUpdates;
    app.CopyExampleFiles = f.copyExamples;
    app.DataPath = f.dataPath;
    app.FileExtension = f.extension;
    app.ExternalEditor = f.viewer;
    history.LogHistory("Settings Modified");
}

std::array<FolderShortcut, 4> FolderPickerShortcuts(const UserFolders& folders, const std::string& current) {
    // The order is fixed: home, application, current, temporary. The current folder is passed
    // through as given.
    return {{{"User home", folders.DataFolder},
             {"Application ", folders.AppPath},
             {"Current", current},
             {"User temporary", folders.DataTempFolder}}};
}

// The picked folder is shown with a trailing separator, the same way ValidateSettings stores the
// data path.
std::string PickedFolderText(const std::string& folder) { return WithTrailingSeparator(folder); }

}  // namespace kesp
