/*
 * Works out what the text-file browser needs without a widget: the start pattern and folder, a
 * folder joined to a file name, the viewer's temporary copy, a pattern box split into folder and
 * patterns, and the viewer's failure message. The temporary copy reuses the join.
 */
#include "forms/text_browse.h"

#include "core/pathutil.h"
#include "core/textutil.h"

namespace kesp {

std::string BrowseStartPattern(const std::string& savedFilter, const std::string& fileExtension) {
    // A saved filter of only blanks also falls back, so extension "abc" gives "*.abc".
    if (TrimBlanks(savedFilter).empty()) return "*." + fileExtension;
    return savedFilter;
}

std::string BrowseStartFolder(const TextBrowseSession& session, const std::string& dataPath) {
    return session.BrowseLastFolder.empty() ? dataPath : session.BrowseLastFolder;
}

std::string BrowseFullPath(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    // An empty folder also gets the "/", so "" and "a.txt" give "/a.txt".
    if (path.empty() || !IsPathSeparator(path.back())) path += '/';
    return path + std::string(fileName);
}

std::string BrowseViewerCopy(const std::string& tempFolder) { return BrowseFullPath(tempFolder, "~tmpbr.tmp"); }

BrowsePattern SplitBrowsePattern(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    BrowsePattern p;
    const std::size_t slash = t.find_last_of("/\\");
    std::string_view names = t;
    if (slash != std::string_view::npos) {
        p.folder = std::string(t.substr(0, slash == 0 ? 1 : slash));
        names = t.substr(slash + 1);
    }
    std::string out;
    // Each ";"-separated piece is trimmed, empty pieces are dropped and "*.*" becomes "*"; for
    // example " *.txt ; ;*.*" gives "*.txt;*".
    while (!names.empty()) {
        const std::size_t semi = names.find(';');
        std::string_view one = TrimBlanks(names.substr(0, semi));
        if (one == "*.*") one = "*";
        if (!one.empty()) {
            if (!out.empty()) out += ';';
            out += one;
        }
        if (semi == std::string_view::npos) break;
        names.remove_prefix(semi + 1);
    }
    // When no piece is left, as for "" or ";;", every file is listed.
    p.patterns = out.empty() ? "*" : out;
    return p;
}

std::string ViewerFailedText(const std::string& externalEditor) {
    return "Shell operation failed. Check status of External Viewer: " + externalEditor;
}

}  // namespace kesp
