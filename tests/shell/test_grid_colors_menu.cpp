/*
 * Checks that Utilities item 2 opens a modal GridColorsDialog owned by the main window, which
 * edits the GridColors table handed to ConnectWindows. Without a table, the shell's grid-colours
 * entry stays empty.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "forms/grid_colors.h"
#include "plan/GridColorsDialog.h"
#include "widgets/QtResultsPrinting.h"
#include "shell/ShellWiring.h"
#include "shell_test_support.h"

using namespace kesp;

namespace {

class GridColorsMenuTest : public ::testing::Test, protected test::ShellFixture {
protected:
    // The window is built inside the test so each test can choose the table. The table goes in the
    // fourth slot of the braced list passed to ConnectWindows.
    void Connect(GridColors* table) {
        window = std::make_unique<MainWindow>(project, settings, messages);
        window->SetWindows(ConnectWindows(*window, project, settings, messages, printing, nullptr, {}, nullptr,
                                          {nullptr, nullptr, nullptr, table, nullptr}));
        ASSERT_TRUE(window->Load());
        window->FileNew(true, true);
        window->show();
    }
    // Other windows are closed before the main window is destroyed.
    void TearDown() override {
        test::CloseOtherWindows(window.get());
        window.reset();
    }
    QTemporaryDir dir;
    test::ScriptedPrintService print{dir.path()};
    QtResultsPrinting printing{print};
    std::unique_ptr<MainWindow> window;
    GridColors colors;
};

}  // namespace

TEST_F(GridColorsMenuTest, UtilitiesGridColorsEditsTheProgramsTable) {
    Connect(&colors);
    ASSERT_TRUE(window->Windows().gridColors);
    // Moves the table away from its defaults, so the final equality with GridColors() shows that
    // Default Set and OK wrote into this table.
    SetBlackAndWhite(colors);
    QWidget* owner = nullptr;
    QString name;
    // The dialog is modal and mnuUtilItem_Click blocks in it; this zero-delay timer runs inside
    // that loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<GridColorsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        owner = d->parentWidget();
        name = d->objectName();
        d->findChild<QPushButton*>("Command5")->click();  // Default Set
        d->findChild<QPushButton*>("Command2")->click();  // OK
    });
    window->mnuUtilItem_Click(2);
    EXPECT_EQ(name, "frmGridColors");
    EXPECT_EQ(owner, window.get());
    EXPECT_EQ(colors, GridColors());
}

TEST_F(GridColorsMenuTest, WithoutAColourTableTheEntryStaysEmpty) {
    Connect(nullptr);
    EXPECT_FALSE(window->Windows().gridColors);
}
