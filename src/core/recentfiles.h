// The recent-file list of the File menu: up to four projects, most recent first, kept in the
// [FileMenu] section of the settings.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kesp {

struct Settings;

class RecentFileList {
public:
    static constexpr int MaxEntries = 4;

    // `writeSection` writes the [FileMenu] section of the settings file.
    explicit RecentFileList(Settings& settings, std::function<void()> writeSection = {});

    // Builds the menu items from the settings (once, when the main window loads).
    void BuildRecentFilesMenu();
    // The full path of entry `index` (1..4); empty for an index outside the list.
    std::string GetRecentFile(int index) const;
    // Records `fileName` as the most recent project.
    void AddToRecentFiles(const std::string& fileName, std::int16_t fileKind);

    // Menu item i (1..4): its caption and whether the menu shows it.
    const std::string& Caption(int index) const { return captions_.at(index); }
    bool ItemVisible(int index) const;
    int ItemCount() const;  // items 1..ItemCount() exist
    // The separator above the items.
    bool SeparatorVisible() const;
    std::uint8_t RecentFilesShown() const { return shown_; }

private:
    std::string CaptionOf(const std::string& shortName, const std::string& longName) const;

    Settings& settings_;
    std::function<void()> write_;
    std::array<std::string, MaxEntries + 1> captions_{};  // [1..4]
    std::uint8_t shown_ = 0;
};

}  // namespace kesp
