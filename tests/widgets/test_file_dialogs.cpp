#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "support/gui_environment.h"
#include "widgets/QtFileDialogs.h"

using namespace kesp;

TEST(QtFileDialogs, NameFiltersOfferBothLetterCases) {
    EXPECT_EQ(QtNameFilters("All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP"),
              (QStringList{"All Files (*)", "KESP Files (*.KSP *.ksp)"}));
    EXPECT_EQ(QtNameFilters("KESP Files (*.gaf)|*.gaf"), (QStringList{"KESP Files (*.gaf *.GAF)"}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(QtFileDialogs, StartFolderOfARememberedPath) {
    QTemporaryDir dir;
    EXPECT_EQ(StartFolder(dir.path().toStdString()), dir.path());
    EXPECT_EQ(StartFolder(dir.filePath("x.KSP").toStdString()), dir.path());  // a file: its folder
    EXPECT_TRUE(StartFolder("").isEmpty());
}

TEST(QtFileDialogs, SaveDialogReturnsTheChosenPathOrNothing) {
    QTemporaryDir dir;
    QtFileDialogService service;
    FileDialogService::Request r;
    r.mode = FileDialogService::SaveAs;
    r.fileName = "Untitled";
    r.initialPath = dir.path().toStdString();
    r.filter = "All Files (*.*)|*.*|KESP Files (*.KSP)|*.KSP";
    r.filterIndex = 2;
    r.defaultExtension = "KSP";
    r.confirmOverwrite = true;

    QString shownFolder;
    QString shownFilter;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shownFolder = d->directory().absolutePath();
        shownFilter = d->selectedNameFilter();
        d->selectFile(dir.filePath("mine"));
        QMetaObject::invokeMethod(d, "accept");
    });
    const auto chosen = service.Show(r);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath("mine.KSP").toStdString());  // the default extension is added
    EXPECT_EQ(shownFolder, dir.path());
    EXPECT_EQ(shownFilter, QStringLiteral("KESP Files (*.KSP *.ksp)"));

    QTimer::singleShot(0, [] {
        if (auto* d = QApplication::activeModalWidget()) qobject_cast<QDialog*>(d)->reject();
    });
    EXPECT_FALSE(service.Show(r).has_value());
}
