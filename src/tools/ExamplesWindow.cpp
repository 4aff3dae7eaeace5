/*
 * Builds a modal dialog with one tab per example family, each holding a two-column table (row
 * number, example name) and three buttons. Every button calls ButtonClicked with its family and
 * index, and the index picks the action: open the introduction document, open the selected
 * example's explanation, or load the selected example. Opening a document shows a wait pointer and
 * can report a failure even after the dialog has gone. Loading copies the example's project file
 * into the user's data folder, sets loadRequested_ and loadPath_, and then accepts the dialog, so
 * the caller reads both after it closes.
 */
#include "tools/ExamplesWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/pathutil.h"
#include "forms/engine_file_viewer.h"
#include "forms/example_library.h"
#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// Used both by the help key and by the HelpContextID property that each child widget is given.
constexpr int HelpTopic = help_context::Examples;
// The button arrays of the tabs, in family order.
constexpr std::array<const char*, vocab::ExampleGroupCount> ButtonArrays = {
    "cmdViewDev", "cmdViewGobBleed", "cmdViewLW", "cmdViewPad", "cmdViewPillar", "cmdViewMulti"};
// ButtonClicked casts a button's index to ExampleAction, so these captions must stay in the order
// of that enum's values.
constexpr std::array<const char*, 3> ButtonCaptions = {
    "Open Introduction on ALL Examples", "Open Selected Example Explanation", "Load Selected Example KESP File"};

// Restores the normal pointer however the step ends.
struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

ExamplesWindow::ExamplesWindow(ExampleFolders folders, Messages& messages, FileViewerLauncher& launcher,
                               QWidget* parent)
    : QDialog(parent), folders_(std::move(folders)), messages_(messages), launcher_(launcher) {
    setObjectName("frmExamples");
    setWindowTitle("Examples");
    MakeFixedDialog(*this);
    setModal(true);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    SSTab1_->setUsesScrollButtons(false);  // every tab caption in view
    // The family number f is both the tab index and the index into lists_ and buttons_.
    for (int f = 0; f < vocab::ExampleGroupCount; ++f) {
        auto* page = new QWidget(SSTab1_);
        auto* list = new QTableWidget(ExampleCounts(f), 2, page);
        list->setObjectName(QString("VSFlexGrid1_%1").arg(f));
        list->horizontalHeader()->hide();
        list->verticalHeader()->hide();
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tab leaves the list for the buttons; the arrow keys move within it.
        list->setTabKeyNavigation(false);
        for (int r = 0; r < ExampleCounts(f); ++r) {
            // The shown numbers start at 1, while the row index r that is passed on to the path
            // functions starts at 0.
            auto* number = new QTableWidgetItem(QString::number(r + 1));
            // Column 0 is the fixed, header-styled column.
            number->setBackground(palette().button());
            number->setFlags(Qt::ItemIsEnabled);
            list->setItem(r, 0, number);
            list->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(ExampleNames(f, r))));
        }
        list->setColumnWidth(0, 30);
        list->setColumnWidth(1, 330);
        list->horizontalHeader()->setStretchLastSection(true);
        // Starts with the first example's name cell selected, so the table has a current row from
        // the outset.
        list->setCurrentCell(0, 1);
        list->setMinimumSize(380, 300);
        lists_[static_cast<std::size_t>(f)] = list;

        auto* buttonColumn = new QVBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto* b = new QPushButton(ButtonCaptions[static_cast<std::size_t>(i)], page);
            b->setObjectName(QString("%1_%2").arg(ButtonArrays[static_cast<std::size_t>(f)]).arg(i));
            b->setAutoDefault(false);
            b->setMinimumHeight(48);
            buttonColumn->addWidget(b);
            buttons_[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = b;
            // The lambda captures f and i by value, so each button keeps its own family and action
            // after the loop ends.
            connect(b, &QPushButton::clicked, this, [this, f, i] { ButtonClicked(f, i); });
        }
        buttonColumn->addStretch();
        auto* pageLay = new QHBoxLayout(page);
        pageLay->addWidget(list);
        pageLay->addLayout(buttonColumn);
        SSTab1_->addTab(page, QString::fromStdString(ExampleTabNames(f)));
    }
    SSTab1_->setCurrentIndex(0);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(SSTab1_);
    lay->addLayout(okRow);

    InstallHelpKey(*this, messages_, HelpTopic);
    // Only the widgets that exist at this point get the property; any widget created later would
    // not have it.
    for (QWidget* w : findChildren<QWidget*>()) w->setProperty("HelpContextID", HelpTopic);

    // The folder of the user's copies; a folder that cannot be made is reported when a load
    // tries to copy into it.
    std::error_code ec;
    // The error code absorbs any failure here, so building the dialog never throws on a missing or
    // read-only data folder.
    std::filesystem::create_directories(folders_.dataFolder + "examples", ec);
}

QPushButton* ExamplesWindow::Button(int family, int index) const {
    // at() throws std::out_of_range for a family or index outside the arrays.
    return buttons_.at(static_cast<std::size_t>(family)).at(static_cast<std::size_t>(index));
}

int ExamplesWindow::SelectedRow(int family) const {
    const int row = List(family)->currentRow();
    // With no current row, the explanation and load actions fall back to the first example.
    return row < 0 ? 0 : row;
}

void ExamplesWindow::ButtonClicked(int family, int index) {
    // An index that matches none of the three actions does nothing.
    switch (static_cast<ExampleAction>(index)) {
        case ExampleAction::Introduction: OpenDocument(ExampleIntroductionPath(folders_.appPath, family)); break;
        case ExampleAction::Explanation:
            OpenDocument(ExampleExplanationPath(folders_.appPath, family, SelectedRow(family)));
            break;
        case ExampleAction::Load: LoadExample(family, SelectedRow(family)); break;
    }
}

void ExamplesWindow::OpenDocument(const std::string& pdfPath) {
    // An empty result means there is nothing to open; the message names the requested pdfPath, not
    // a resolved path.
    const std::string path = ExampleDocumentToOpen(pdfPath);
    if (path.empty()) {
        messages_.ShowMessage("Help file (" + pdfPath + ") not available", mb::OKOnly, std::string());
        return;
    }
    // The opener's verdict may come after this window has closed: the box then has no owner.
    const auto failed = [&messages = messages_, window = QPointer<QWidget>(this)] {
        MessageOwner owner(messages, window.data());
        messages.ShowMessage("Operation Failed", mb::OKOnly, std::string());
    };
    bool opened = false;
    {
        WaitPointer wait;
        // The launcher gets failed as a callback for a failure it learns of later. The wait
        // pointer's scope ends before any failure box appears, so the normal pointer is back
        // first.
        opened = launcher_.OpenWithDesktop(path, failed);
    }
    // A launch refused at once is reported right away through the same callback.
    if (!opened) failed();
}

void ExamplesWindow::LoadExample(int family, int row) {
    const std::string source = ExampleProjectPath(folders_.appPath, family, row);
    const std::string target = ExampleCopyPath(folders_.dataFolder, family, row);
    if (!FileExists(source)) {
        messages_.ShowMessage("KSP example file (" + source + ") not available", mb::OKOnly, std::string());
        return;
    }
    CopyExampleFile(source, target, messages_);
    // Both fields are set before accept() so they are in place when the caller's exec() returns.
    loadRequested_ = true;
    loadPath_ = target;
    accept();
}

}  // namespace kesp
