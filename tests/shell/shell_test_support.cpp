/*
 * Holds the out-of-line helpers for the shell tests. One writes a saved project file of a given
 * mining type into the rig's temporary folder; the other replaces a parameter dialog text box's
 * content by simulated keystrokes.
 */
#include "shell_test_support.h"

#include <QLineEdit>
#include <QTest>
#include <QPixmap>
#include <gtest/gtest.h>

#include "core/projectfile.h"
#include "input/ParmDialogFrame.h"
#include "support/gui_environment.h"

namespace kesp::test {

std::string FileRig::WriteProject(const std::string& name, std::int16_t mining, const Settings& s) {
    Project p;
    FileNew(p, s, true, true);
    p.proj.ProjHeader.Mining = mining;
    p.proj.ProjTORVA.EntryHeight = 7;
    p.FileName = Path(name);
    FileSave(p);
    return p.FileName;
}

void TypeInto(ParmDialogFrame& dialog, const char* name, const QString& text, int index) {
    auto* e = qobject_cast<QLineEdit*>(dialog.Control(name, index));
    ASSERT_NE(e, nullptr) << name;
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    // Delete removes the selected old text, so only the typed keys remain and go through any key
    // filters.
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

}  // namespace kesp::test
