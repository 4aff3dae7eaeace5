// The settings dialog without its widgets: the controls as values, the checks of OK, what an
// accepted dialog stores, and the folder picker's shortcuts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/settings.h"

namespace kesp {

class Messages;
class HistoryLog;
struct UserFolders;

// Message-title context of the settings dialog ("Settings: ").
constexpr std::int16_t SettingsTitleContext = 8;
constexpr double HistorySizeMin = 4096;
constexpr double HistorySizeMax = 16384;
constexpr std::size_t ExtensionMaxLength = 3;

extern const char* const InvalidDataPathMessage;
extern const char* const InvalidExtensionMessage;
extern const char* const HistorySizeFieldName;
extern const char* const ShortNamesRestartMessage;

// The dialog's controls, check boxes 0/1.
struct SettingsForm {
    std::int16_t units = 0;           // optUnits
    std::int16_t displayHistory = 0;  // chkDispHist
    std::string historySize;          // Text3
    std::int16_t keepRecent = 0;      // chkKeepRecentFL
    std::int16_t showDisclaimer = 0;  // chkShowDiscl
    std::int16_t maximize = 0;        // chkMaxMenu
    std::int16_t toolbar = 0;         // chkEnableTB
    std::int16_t shortNames = 0;      // chkShortNames
    std::int16_t loadLast = 0;        // chkLoadLastInputFile
    std::int16_t checkUpdates = 0;    // chkUpdate
    std::int16_t copyExamples = 0;    // chkCopyExamples
    std::string dataPath;             // Text2
    std::string extension;            // Text1
    std::string viewer;               // Text4
};

SettingsForm LoadSettingsForm(const AppSettings& app);

// The extension box keeps at most three characters, in upper case.
std::string ExtensionBoxText(const std::string& typed);
// The message shown when "Copy example files" is ticked.
std::string CopyExamplesMessage(const std::string& programFolder);

enum class SettingsField { DataPath, HistorySize, Extension };

// OK's checks in order: the data path (a final separator added to the trimmed path in the form,
// then the folder must exist), the history size (4096..16384), the extension (empty, or capitals
// and digits only). The first failure shows its message and is returned; nothing when all pass.
std::optional<SettingsField> ValidateSettings(SettingsForm& f, Messages& messages);

// The closing step of an accepted dialog: every setting takes its control's value and
// "Settings Modified" is logged. The caller applies the main-window settings and writes [Settings].
void StoreSettingsForm(const SettingsForm& f, AppSettings& app, HistoryLog& history);

// The folder picker's four shortcuts, in order: "User home", "Application ", "Current" and
// "User temporary".
struct FolderShortcut {
    std::string caption;
    std::string path;
};
std::array<FolderShortcut, 4> FolderPickerShortcuts(const UserFolders& folders, const std::string& current);
// The picker's answer as the path box holds it: the folder with one final separator.
std::string PickedFolderText(const std::string& folder);

}  // namespace kesp
