// The user's folders on a Linux desktop: documents and desktop from the XDG user directories,
// the home folder, the program's own folder and file, and the temporary folders.
#pragma once

#include <string>

#include "core/startup.h"

namespace kesp {

class XdgDesktopServices : public DesktopServices {
public:
    std::string DocumentsFolder() override;
    std::string DesktopFolder() override;
    std::string HomeFolder() override;
    std::string ProgramFolder() override;
    std::string ProgramFileName() override;
    std::string SystemTempFolder() override;
    std::string PrivateTempFolder() override;
};

// The folder an XDG user-directory key names ("XDG_DOCUMENTS_DIR"), read from user-dirs.dirs in
// $XDG_CONFIG_HOME (else ~/.config); `fallback` under the home folder when the key is not set.
std::string XdgUserDir(const std::string& key, const std::string& fallback);

// A folder "<temp>/<name>-<uid>" that only this user can enter: created with mode 0700, or an
// existing one that this user owns and that is no symbolic link (its mode is then set to 0700).
// Empty when no such folder can be had.
std::string MakePrivateFolder(const std::string& tempFolder, const std::string& name);

}  // namespace kesp
