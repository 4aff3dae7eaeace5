// The example library the Examples window offers: six families of example projects, each with
// an explanation document, and one introduction document per family. The library is installed
// in the program's folder under "examples/"; a project the user loads is first copied into the
// user's data folder, so the installed files are never opened as projects or changed.
//
//   <program folder>/examples/<introduction>.pdf
//   <program folder>/examples/<code>/<name>.pdf      explanation
//   <program folder>/examples/<code>/<name>.ksp      shipped project
//   <data folder>/examples/<code>/<name>.ksp         the copy the user opens
#pragma once

#include <string>

namespace kesp {

class Messages;

// The folder of a family's examples: "1A", "1B", "1C", "1D", "2" and "3" for families 0 to 5;
// "" for any other number.
std::string ExampleFolderCodes(int family);

// The three actions of every tab, in the order of its buttons.
enum class ExampleAction { Introduction = 0, Explanation = 1, Load = 2 };

// Paths of the library's files; `appPath` and `dataFolder` end with a separator. `row` is the
// example's row in its family's list (0-based).
std::string ExampleIntroductionPath(const std::string& appPath, int family);
std::string ExampleExplanationPath(const std::string& appPath, int family, int row);
std::string ExampleProjectPath(const std::string& appPath, int family, int row);
std::string ExampleCopyPath(const std::string& dataFolder, int family, int row);

// The document to open for the PDF `pdfPath`: the PDF itself when it exists, else an HTML page of
// the same name when one is installed (a library built without the PDF generator), else "".
std::string ExampleDocumentToOpen(const std::string& pdfPath);

// Copies a shipped example to its place in the user's data folder: creates the family folder when
// missing and copies the project as a text file (an earlier copy is replaced). When source and
// target are the same file (a data folder that fell back to the program folder) nothing is copied,
// so the file stays intact. A symbolic link under the copy's name is replaced by the copy, never
// followed. A failed copy is reported by the copy itself and otherwise ignored.
void CopyExampleFile(const std::string& source, const std::string& target, Messages& messages);

}  // namespace kesp
