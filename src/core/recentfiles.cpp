/*
 * Keeps the File menu's recent projects in the settings' recent section, slots 1 to MaxEntries
 * with slot 1 the most recent, and mirrors each slot's menu caption in captions_.
 * BuildRecentFilesMenu fills the captions from the settings, AddToRecentFiles updates both, and
 * the visibility queries read only the captions and the count. Matching a file already listed
 * compares captions, which stay empty until one of these two methods fills them. Both treat an
 * out-of-range MaxLastFiles as 0.
 */
#include "core/recentfiles.h"

#include <utility>

#include "core/pathutil.h"
#include "core/settings.h"

namespace kesp {

RecentFileList::RecentFileList(Settings& settings, std::function<void()> writeSection)
    : settings_(settings), write_(std::move(writeSection)) {}

std::string RecentFileList::CaptionOf(const std::string& shortName, const std::string& longName) const {
    return settings_.app.ShortRecentFiles == 1 ? shortName : longName;
}

void RecentFileList::BuildRecentFilesMenu() {
    shown_ = 0;
    captions_.fill({});
    if (settings_.app.KeepFileNames != 1) return;
    auto& r = settings_.recent;
    // An out-of-range count is reset to 0, hiding every entry, rather than clamped as ItemCount
    // does.
    if (r.MaxLastFiles < 0 || r.MaxLastFiles > MaxEntries) r.MaxLastFiles = 0;
    for (int i = 1; i <= r.MaxLastFiles; ++i) {
        const auto& e = r.Entries[i];
        if (e.LastFile.empty()) continue;
        captions_[i] = CaptionOf(e.LastFile, e.LastFileLong);
        // Set to 255 once any non-empty entry gets a caption.
        shown_ = 255;
    }
}

std::string RecentFileList::GetRecentFile(int index) const {
    if (index < 1 || index > MaxEntries) return {};
    return settings_.recent.Entries[index].LastFileLong;
}

void RecentFileList::AddToRecentFiles(const std::string& fileName, std::int16_t fileKind) {
    const std::string shortName = GetFileName(fileName, false);
    const std::string caption = CaptionOf(shortName, fileName);
    // Only 0 stops recording; any other value still records, though the menu shows entries only
    // for 1.
    if (settings_.app.KeepFileNames == 0) return;
    auto& r = settings_.recent;
    if (r.MaxLastFiles < 0 || r.MaxLastFiles > MaxEntries) r.MaxLastFiles = 0;

    for (int i = 1; i <= r.MaxLastFiles; ++i) {
        if (captions_[i] != caption) continue;
        // Found again: it changes places with the first entry; the others keep their order.
        std::swap(captions_[i], captions_[1]);
        // This path returns without calling write_.
        std::swap(r.Entries[i], r.Entries[1]);
        r.Entries[1].LastFileLong = fileName;
        return;
    }

    // Shift down one slot, dropping the last when full: with 4 entries, j runs 3 to 1, so entry 4
    // is overwritten; with 2, the count becomes 3 and entries 2 and 1 move to 3 and 2.
    if (r.MaxLastFiles < MaxEntries) ++r.MaxLastFiles;
    for (int j = r.MaxLastFiles - 1; j >= 1; --j) {
        captions_[j + 1] = captions_[j];
        r.Entries[j + 1] = r.Entries[j];
    }
    captions_[1] = caption;
    r.Entries[1].LastFile = shortName;
    r.Entries[1].LastFileLong = fileName;
    r.Entries[1].LastFileMode = fileKind;
    if (write_) write_();
}

int RecentFileList::ItemCount() const {
    const int n = settings_.recent.MaxLastFiles;
    return n < 0 ? 0 : (n > MaxEntries ? MaxEntries : n);
}

bool RecentFileList::ItemVisible(int index) const {
    return settings_.app.KeepFileNames == 1 && index >= 1 && index <= ItemCount() && !captions_[index].empty();
}

bool RecentFileList::SeparatorVisible() const {
    for (int i = 1; i <= MaxEntries; ++i)
        if (ItemVisible(i)) return true;
    return false;
}

}  // namespace kesp
