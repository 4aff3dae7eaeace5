// Opening a file with the desktop's program: the opener gets the path as one argument and its
// exit status decides success, so that the windows can say "Operation Failed".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/DesktopLauncher.h"
#include "support/gui_support.h"

namespace kesp {
namespace {

TEST(DesktopOpener, ReportsTheOpenersExitStatusWithThePathAsOneArgument) {
    testing::GuiApp();
    QTemporaryDir dir;
    const std::string path = dir.filePath("note with blanks.pdf").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // `ls` ends with 0 only when its one argument names an existing file: a path split at its
    // blanks, or handed to a shell, would fail.
    struct Case {
        const char* opener;
        std::string path;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"ls", path, true},
        {"ls", dir.filePath("missing.pdf").toStdString(), false},
        {"false", path, false},
        {"kesp-no-such-opener", path, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenWithDesktopProgram(c.path, c.opener), c.opened) << c.opener << " " << c.path;
}

}  // namespace
}  // namespace kesp
