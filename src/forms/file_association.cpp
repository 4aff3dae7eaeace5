// The tables of this file are laid out by hand, one case or entry a line.
// clang-format off
#include "forms/file_association.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/safefile.h"
#include "core/textutil.h"

namespace kesp {

namespace {

std::string Lower(std::string s) {
    // Lowercases ASCII per byte; "KESP" becomes "kesp" in the MIME type, the desktop file name and
    // the package name.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The common prefix of every project-file tag ("KESP_10" of "KESP_100" .. "KESP_104").
std::string FirstTagPrefix() {
    std::string prefix = FileTokens.front();
    for (const std::string& t : FileTokens) {
        std::size_t n = 0;
        while (n < prefix.size() && n < t.size() && prefix[n] == t[n]) ++n;
        prefix.resize(n);
    }
    return prefix;
}

// Writes the file whole or not at all. Its name is the program's: a link under it is replaced by
// the file, never followed.
std::string WriteWhole(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Folder and write failures come back as text, "" on success, so RegisterFileType can stop at
    // the first failure.
    if (ec) return "Cannot create the folder of " + path + ": " + ec.message();
    try {
        WriteFileReplacing(path, text, FileSync::EachFile, NameOrigin::ProgramMade);
    } catch (const RuntimeError& e) {
        // The thrown RuntimeError is turned into the same single-string result.
        return "Cannot write " + path + ": " + e.Description();
    }
    return {};
}

std::string Describe(const ProcessCall& call) {
    // Joins the program and its arguments with single blanks, unquoted; used only in failure
    // messages.
    std::string s = call.program;
    for (const auto& a : call.args) s += " " + a;
    return s;
}

}  // namespace

std::string ProjectMimeType(const std::string& exeName) { return "application/x-" + Lower(exeName) + "-project"; }

std::string DesktopFileName(const std::string& exeName) { return Lower(exeName) + ".desktop"; }

std::string MimePackageText(const std::string& exeName, const std::string& extension) {
    // The glob uses the lowercased extension, and the magic match at offset 0 recognises a project
    // file by its first tag whatever its name. The program name, extension and prefix are
    // XML-escaped before being placed in the text.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" + ProjectMimeType(exeName) + "\">\n"
           "    <comment>" + XmlEscaped(exeName) + " Document</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*." + XmlEscaped(Lower(extension)) + "\"/>\n"
           "    <magic priority=\"80\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"" + XmlEscaped(FirstTagPrefix()) + "\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string QuoteExecArgument(const std::string& path) {
    // Inside the quotes '"', '`', '$' and '\' take a backslash; the key's value then doubles every
    // backslash, and a '%' that is not a field code is written "%%".
    std::string quoted = "\"";
    // For example, /opt/a"b first becomes "/opt/a\"b" and then, as the key's value, "/opt/a\\"b".
    // A path holding 50% ends up as "50%%".
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\') value += "\\\\";
        else if (c == '%') value += "%%";
        else value += c;
    }
    return value;
}

std::string DesktopEntryText(const std::string& exeName, const std::string& programPath) {
    // The quoted path is followed by " %f", so the desktop passes one local file as its argument.
    // NoDisplay keeps the entry out of menus, and the MimeType list ends with its ';' separator.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + exeName + "\n"
           "Comment=" + exeName + " Document\n"
           "Exec=" + QuoteExecArgument(programPath) + " %f\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=" + ProjectMimeType(exeName) + ";\n";
}

std::string MimePackagePath(const AssociationTarget& t) {
    // For "KESP" with data folder /usr/local/share this gives
    // /usr/local/share/mime/packages/kesp-project.xml.
    return WithTrailingSeparator(t.dataFolder) + "mime/packages/" + Lower(t.exeName) + "-project.xml";
}

std::string DesktopEntryPath(const AssociationTarget& t) {
    return WithTrailingSeparator(t.dataFolder) + "applications/" + DesktopFileName(t.exeName);
}

std::vector<ProcessCall> AssociationCommands(AssociationScope scope, const AssociationTarget& t) {
    std::vector<ProcessCall> calls;
    // update-mime-database rebuilds the database from the package just written, so it has to run
    // after the files are written.
    calls.push_back({"update-mime-database", {WithTrailingSeparator(t.dataFolder) + "mime"}});
    // The default application is a per-user choice; the system-wide entry only offers the program.
    if (scope == AssociationScope::CurrentUser)
        calls.push_back({"xdg-mime", {"default", DesktopFileName(t.exeName), ProjectMimeType(t.exeName)}});
    return calls;
}

std::string AssociationRefusal(const AssociationTarget& t) {
    // The checks run in order: an empty extension, then the extension's characters, then the
    // paths.
    if (t.extension.empty())
        return "No project-file extension is set. Enter one in Utilities > Settings before creating the "
               "file association.";
    for (char c : t.extension) {
        // Only ASCII letters and digits are allowed, so "k.sp" or "ksp " is refused.
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return "Invalid character in file extension";
    }
    if (t.programPath.empty() || t.dataFolder.empty()) return "The program's location is not known.";
    for (char c : t.programPath + t.dataFolder) {
        // Bytes below 0x20 include the newline, which would split a line of the line-based desktop
        // entry.
        if (static_cast<unsigned char>(c) < 0x20) return "The program's path holds a control character.";
    }
    return {};
}

std::string RegisterFileType(AssociationScope scope, const AssociationTarget& t, const ProcessRunner& run) {
    // Checked again here because RegisterFileType can also be called on its own.
    if (std::string refusal = AssociationRefusal(t); !refusal.empty()) return refusal;
    if (std::string e = WriteWhole(MimePackagePath(t), MimePackageText(t.exeName, t.extension)); !e.empty())
        return e;
    if (std::string e = WriteWhole(DesktopEntryPath(t), DesktopEntryText(t.exeName, t.programPath)); !e.empty())
        return e;
    for (const ProcessCall& call : AssociationCommands(scope, t)) {
        // An empty runner yields a default outcome with started false, so the error reads "Could
        // not run update-mime-database."; the files already written stay in place.
        const ProcessOutcome r = run ? run(call) : ProcessOutcome{};
        if (!r.started) return "Could not run " + call.program + ".";
        if (r.exitCode != 0) {
            std::string why = Describe(call) + " failed (exit code " + std::to_string(r.exitCode) + ")";
            // The program's error output follows the command line and exit code, after a line
            // break.
            if (!r.errorText.empty()) why += ":\r\n" + r.errorText;
            return why;
        }
    }
    return {};
}

bool CreateFileAssociation(AssociationScope scope, const AssociationTarget& t, Messages& messages,
                           const ProcessRunner& run) {
    if (std::string refusal = AssociationRefusal(t); !refusal.empty()) {
        // A refused target is reported before any question is asked.
        messages.ShowMessage(refusal, mb::OKOnly + mb::Exclamation, "");
        return false;
    }
    const std::string question = "This operation may break an existing association of file extension " +
                                 t.extension + " with other programs on this computer. Proceed?";
    // Any answer other than Yes cancels before any file is written.
    if (messages.ShowMessage(question, mb::YesNo, "") != mb::AnsYes) return false;
    const std::string failure = RegisterFileType(scope, t, run);
    // Logged after the attempt, whether it succeeded or failed.
    messages.History().LogHistory(t.programPath + " " + t.exeName + " " + t.extension);
    if (!failure.empty()) {
        messages.ShowMessage("The " + t.extension + " file extension could not be associated to " +
                                 t.programPath + ":\r\n" + failure,
                             mb::OKOnly + mb::Critical, messages.TitleError);
        return false;
    }
    messages.ShowMessage("The " + t.extension + " file extensions has been associated to " + t.programPath,
                         mb::OKOnly, "");
    return true;
}

}  // namespace kesp
