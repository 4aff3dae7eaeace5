#include "core/startup.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/filecommands.h"
#include "core/ini.h"
#include "core/messages.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/textutil.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string ExeNameOf(const std::string& programFileName) {
    std::string name = programFileName;
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return Upper(name);
}

namespace {

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Creates `folder` (an existing one is fine); the folder, or `fallback` when it is not there.
std::string MakeFolder(const std::string& folder, const std::string& fallback) {
    std::error_code ec;
    fs::create_directory(folder, ec);
    return FolderExists(folder) ? folder : fallback;
}

}  // namespace

UserFolders LocateUserFolders(DesktopServices& desktop) {
    UserFolders f;
    f.AppPath = WithTrailingSeparator(desktop.ProgramFolder());
    const std::string exeName = ExeNameOf(desktop.ProgramFileName());
    if (!exeName.empty()) f.ExeName = exeName;

    std::string base;
    for (const std::string& candidate : {desktop.DocumentsFolder(), desktop.DesktopFolder(), desktop.HomeFolder()}) {
        if (FolderExists(candidate)) {
            base = WithTrailingSeparator(candidate);
            break;
        }
    }
    if (base.empty()) {
        f.OrvalisFolder = f.OrvalisTempFolder = f.DataFolder = f.DataTempFolder = f.AppPath;
    } else {
        f.OrvalisFolder = MakeFolder(base + "Orvalis/", f.AppPath);
        f.OrvalisTempFolder = MakeFolder(base + "Orvalis/Temp/", f.AppPath);
        const std::string data = base + "Orvalis/" + f.ExeName + "/";
        f.DataFolder = MakeFolder(data, f.AppPath);
        f.DataTempFolder = MakeFolder(data + "Temp/", f.AppPath);
    }

    const std::string sysTemp = desktop.SystemTempFolder();
    f.SysTempFolder = FolderExists(sysTemp) ? WithTrailingSeparator(sysTemp) : f.OrvalisFolder;
    const std::string priv = desktop.PrivateTempFolder();
    f.PrivateTempFolder = FolderExists(priv) ? WithTrailingSeparator(priv) : f.OrvalisTempFolder;
    return f;
}

namespace {

// The project files (*.<extension>, any case, no hidden names) directly inside a folder, sorted.
std::vector<std::string> ProjectFilesIn(const fs::path& folder, const std::string& wantedExtension) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code fe;
        if (Upper(entry.path().extension().string()) == wantedExtension && entry.is_regular_file(fe))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> InstallExampleFiles(const UserFolders& folders, const Settings& settings,
                                             const std::string& extension, Messages& messages) {
    std::vector<std::string> copied;
    if (settings.app.CopyExampleFiles == 0) return copied;
    const std::string wanted = Upper("." + extension);
    const fs::path app(folders.AppPath);
    const fs::path data(folders.DataFolder);
    std::error_code ec;
    if (fs::equivalent(app, data, ec)) return copied;  // the shipped files are the only copies

    // Relative folders to copy: the program folder itself, then each family of the example library.
    std::vector<fs::path> sources{fs::path()};
    const fs::path library(ExampleLibraryFolder);
    for (fs::directory_iterator it(app / library, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code de;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_directory(de)) sources.push_back(library / name);
    }
    std::sort(sources.begin() + 1, sources.end());

    for (const fs::path& relative : sources) {
        for (const std::string& name : ProjectFilesIn(app / relative, wanted)) {
            const fs::path target = data / relative / name;
            std::error_code xe;
            // A copy already there may hold the user's own changes: it is never replaced.
            if (fs::symlink_status(target, xe).type() != fs::file_type::not_found) continue;
            fs::create_directories(target.parent_path(), xe);
            if (xe) continue;
            if (CopyTextFile((app / relative / name).string(), target.string(), messages))
                copied.push_back((relative / name).generic_string());
        }
    }
    return copied;
}

namespace {

// A name beside `path` that no file holds yet: path.unreadable-YYYYMMDD-HHMMSS, with -2, -3 ...
// after it when that is taken. Empty when none is free.
std::string SetAsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".unreadable-" + stamp;
    for (int n = 1; n < 100; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        if (fs::symlink_status(name, ec).type() == fs::file_type::not_found) return name;
    }
    return {};
}

// Moves the settings file to a name of its own without replacing anything there; false when
// it could not be moved.
bool SetAside(const std::string& path, std::string& movedTo) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        movedTo = SetAsideName(path);
        if (movedTo.empty()) return false;
        // link() fails rather than replace a file that appeared meanwhile.
        if (::link(path.c_str(), movedTo.c_str()) == 0) {
            if (::unlink(path.c_str()) == 0) return true;
            ::unlink(movedTo.c_str());
            return false;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

bool PrepareSettingsFile(Settings& settings, Messages& messages) {
    HistoryLog& history = messages.History();
    std::error_code ec;
    IniDocument existing;
    const auto keepInMemory = [&](const std::string& text) {
        // The file may hold the user's settings and recent files: it is left exactly as it is.
        settings.IniInMemoryOnly = true;
        messages.ShowMessage(text, mb::OKOnly | mb::Exclamation, messages.TitleError);
        return false;
    };
    std::string why;
    if (fs::exists(fs::symlink_status(settings.IniFile, ec)) && !LoadIniDocument(settings.IniFile, existing, &why))
        return keepInMemory("The settings file " + settings.IniFile + " cannot be read (" + why +
                            "). The program runs with its default settings and "
                            "leaves the file as it is; changed settings are not saved.");
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!fs::exists(settings.IniFile, ec)) {
            settings.INIFileVersion = IniVersionCurrent;
            if (WriteIniVersion(settings, &why) != 0 && WriteSettings(settings, IniSection::All, history, &why))
                return true;
            break;
        }
        ReadIniVersion(settings);
        if (settings.INIFileVersion == IniVersionCurrent || !ResetIniOnUpgrade) return true;
        if (TrimBlanks(settings.INIFileVersion).empty()) {
            // Not a settings file the program can make sense of: kept under a new name for the
            // user to look at, and a new one written in its place.
            std::string movedTo;
            if (!SetAside(settings.IniFile, movedTo))
                return keepInMemory("The settings file " + settings.IniFile +
                                    " cannot be understood and could not be moved aside. The program runs "
                                    "with its default settings and leaves the file as it is; changed "
                                    "settings are not saved.");
            messages.ShowMessage("The settings file " + settings.IniFile + " cannot be understood. It was moved to " +
                                     movedTo + " and the program starts with its default settings.",
                                 mb::OKOnly | mb::Exclamation, messages.TitleError);
            continue;
        }
        // A file of another format is replaced by one written from the start-up values.
        if (!fs::remove(settings.IniFile, ec)) {
            if (ec) why = ErrorFromErrno(ec.value(), settings.IniFile).Description();
            break;
        }
    }
    // Worded as the failed writes of the windows: the file, then the reason.
    messages.ShowMessage("The settings file " + settings.IniFile + " could not be written" +
                             (why.empty() ? std::string() : " (" + why + ")") +
                             ". The program runs with its default settings.",
                         mb::OKOnly | mb::Exclamation, messages.TitleError);
    return false;
}

UserFolders PrepareStartup(Project& project, Settings& settings, Messages& messages, DesktopServices& desktop,
                           StartupHost& host, const std::string& defaultScreenFont) {
    messages.ProgramTitle = ProgramTitle;

    // Start-up values of the program and of every setting.
    UserFolders folders = LocateUserFolders(desktop);
    // Temporaries of saves and engine runs that an earlier run did not live to finish, in every
    // folder the program writes them to (the engine files' folder, whichever the option chooses).
    for (const std::string& folder :
         {folders.DataFolder, folders.OrvalisTempFolder, folders.PrivateTempFolder, folders.AppPath})
        RemoveStaleTempFiles(folder);
    project.Units = 0;
    project.Saved = FlagSet;
    project.FileEmpty = FlagSet;
    project.FileVersion = 0;
    project.OutBufLast = 6;
    messages.History().SetHistoryCount(0);
    settings.app.DefaultUnits = 0;
    settings.recent = RecentFiles{};
    SetStartupValues(settings, folders.DataFolder, defaultScreenFont, ProgramTitle);
    // No history line until the settings have been read and the main window exists.
    settings.app.DisplayHistoryWin = 0;
    settings.app.FileExtension = DefaultExtension;
    messages.InitTitleContexts();
    host.FillTables();

    settings.IniFile = folders.IniFile();
    if (PrepareSettingsFile(settings, messages)) {
        // A repair of the file that could not be written is told, as any failed write.
        std::string why;
        ReadSettings(settings, messages.History(), {}, &why);
        if (!why.empty()) TellSettingsNotSaved(settings, messages, why);
    }
    settings.options.RoundKESPSF = 0;

    InstallExampleFiles(folders, settings, DefaultExtension, messages);
    return folders;
}

bool FinishStartup(Project& project, Settings& settings, Messages& messages, FileCommands& commands, StartupHost& host,
                   const std::vector<std::string>& args) {
    if (!host.LoadMainWindow()) return false;
    FileNew(project, settings, true, true, &messages.History(), host.EditOptions());
    host.ShowMainWindow();
    if (settings.app.LoadLastInputFile == 1 && !settings.recent.Entries[1].LastFileLong.empty()) commands.OpenRecent(1);
    const std::string named = CommandLineProject(args);
    if (!named.empty()) commands.OpenNamed(named);
    return true;
}

void Shutdown(Settings& settings, HistoryLog& history, StartupHost& host) {
    host.CloseHelp();
    WriteSettings(settings, IniSection::FileMenu, history);
}

std::string CommandLineProject(const std::vector<std::string>& args) {
    std::string line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) line += ' ';
        line += args[i];
    }
    line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
    return line;
}

}  // namespace kesp
