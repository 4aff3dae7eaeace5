// A parameter dialog opened over a disabled main window, on a new project with a recording
// message box, for the tests that drive it as a user would.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTest>
#include <cstdint>

#include "core/records.h"
#include "input/frmGAFEParm.h"
#include "input/frmTORVAParm.h"
#include "support/gui_support.h"

namespace kesp::testing {

template <typename Dialog>
struct ParmDialogFixture : WindowState {
    QMainWindow main;
    QPointer<Dialog> dialog;

    ParmDialogFixture() {
        settings.app.DisplayHistoryWin = 1;
        settings.app.MaxDisplaySize = 16384;
        messages.InitTitleContexts();
        messages.ProgramTitle = "KESP Program";
        FileNew(project, settings, true, true);
    }
    ~ParmDialogFixture() { Close(); }

    Dialog& Open() {
        main.setEnabled(false);  // as the Input menu does
        dialog = new Dialog(project, settings, messages, &main);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        QCoreApplication::processEvents();
        box.shown.clear();
        return *dialog;
    }

    void Close() {
        if (dialog) {
            dialog->BatchMode = 1;  // close without questions (the TORVA dialog)
            dialog->Accepted = false;
            settings.options.IssueWarningCancel = 0;
            dialog->close();
        }
        QCoreApplication::processEvents();
    }

    template <typename T = QLineEdit>
    T* Find(const char* name, int index = 0) {
        return qobject_cast<T*>(dialog->Control(name, index));
    }

    // Clears the box and types the text into it, as from the keyboard.
    void Type(const char* name, const QString& text, int index = 0) {
        QLineEdit* e = Find(name, index);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
};

struct TorvaDialogFixture : ParmDialogFixture<frmTORVAParm> {
    // Valid development geometry: 6 high under 500 of cover, entries 20 wide with centres 60
    // apart, crosscuts 80 apart at 90 degrees.
    void FillGeometry(int entries) {
        TORVA_Input& r = project.proj.ProjTORVA;
        r.EntryHeight = 6;
        r.DepthCover = 500;
        r.EntryWidth = 20;
        r.XcutSpacing = 80;
        r.XcutAngle = 90;
        r.NumberEntries = static_cast<std::int16_t>(entries);
        for (int i = 1; i < entries; ++i) r.EntryCenters[i] = 60;
    }
};

}  // namespace kesp::testing
