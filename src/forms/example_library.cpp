/*
 * Builds the paths of the example library's files from a base folder, the family's folder code and
 * the example's name, and copies a shipped project into the user's data folder. FamilyFolder joins
 * the base, the library folder and the code; the path functions add the example name and
 * extension. ExampleDocumentToOpen falls back from a PDF to an HTML page of the same name.
 */
#include "forms/example_library.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "core/pathutil.h"
#include "core/startup.h"
#include "core/vocabulary.h"

namespace kesp {

namespace fs = std::filesystem;

namespace {

// Indexed by family number; ExampleFolderCodes checks the range before reading it.
constexpr std::array<const char*, vocab::ExampleGroupCount> FolderCodes = {"1A", "1B", "1C", "1D", "2", "3"};
constexpr const char* LibraryFolder = ExampleLibraryFolder;

// The base must end with a separator. For example, family 1 gives base + library folder +
// separator + "1B" + separator.
std::string FamilyFolder(const std::string& base, int family) {
    return base + LibraryFolder + PathSeparator + ExampleFolderCodes(family) + PathSeparator;
}

}  // namespace

std::string ExampleFolderCodes(int family) {
    if (family < 0 || family >= vocab::ExampleGroupCount) return {};
    return FolderCodes[static_cast<std::size_t>(family)];
}

std::string ExampleIntroductionPath(const std::string& appPath, int family) {
    // The introduction lies in the library folder itself, not in a family folder.
    return appPath + LibraryFolder + PathSeparator + ExampleIntroFiles(family) + ".pdf";
}

std::string ExampleExplanationPath(const std::string& appPath, int family, int row) {
    return FamilyFolder(appPath, family) + ExampleNames(family, row) + ".pdf";
}

std::string ExampleProjectPath(const std::string& appPath, int family, int row) {
    return FamilyFolder(appPath, family) + ExampleNames(family, row) + ".ksp";
}

std::string ExampleCopyPath(const std::string& dataFolder, int family, int row) {
    // This is the same layout as ExampleProjectPath, rooted at the data folder instead, so the two
    // paths differ only in their base.
    return FamilyFolder(dataFolder, family) + ExampleNames(family, row) + ".ksp";
}

std::string ExampleDocumentToOpen(const std::string& pdfPath) {
    if (FileExists(pdfPath)) return pdfPath;
    // replace_extension swaps the ".pdf" ending; when neither file exists the caller receives "".
    const std::string html = fs::path(pdfPath).replace_extension(".html").string();
    return FileExists(html) ? html : std::string();
}

void CopyExampleFile(const std::string& source, const std::string& target, Messages& messages) {
    std::error_code ec;
    // A failure to create the folder is not checked here; the copy that follows reports its own
    // failure.
    fs::create_directories(fs::path(target).parent_path(), ec);
    // The copy's name is the program's: a link found under it is replaced by the copy, even one
    // that leads to the shipped file; only the shipped file itself is not copied onto itself.
    if (!fs::is_symlink(fs::symlink_status(target, ec)) && fs::equivalent(source, target, ec)) return;
    CopyTextFile(source, target, messages);
}

}  // namespace kesp
