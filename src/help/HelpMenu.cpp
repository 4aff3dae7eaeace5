/*
 * Runs the Help menu's commands against a HelpMenuContext; each command does nothing, and is
 * reported unavailable, while the context lacks what it needs. The manual and each reference
 * document are opened through OpenProgramDocument. It checks that the file exists, hands it to the
 * launcher and shows its boxes directly through Messages. The reference documents window puts one
 * button per document on its tab's grid and opens that document from the program folder when
 * clicked. The About box carries its own F1 topic.
 */
#include "help/HelpMenu.h"

#include <QPointer>

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/startup.h"
#include "forms/engine_file_viewer.h"
#include "forms/reference_documents.h"
#include "help/HelpWindow.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {
// A box shown directly, not through ShowMessage: no history line.
void ShowDirect(Messages& messages, QWidget* owner, const std::string& prompt, const std::string& title) {
    // The owner is held while the box shows; with no box service nothing appears, and an empty
    // title falls back to the application's title.
    MessageOwner own(messages, owner);
    if (MessageBoxService* box = messages.Box())
        box->Show(prompt, mb::OKOnly, title.empty() ? messages.ApplicationTitle : title);
}
}  // namespace

void OpenProgramDocument(const std::string& path, const std::string& missingText, Messages& messages,
                         FileViewerLauncher& launcher, QWidget* owner) {
    // A missing file never reaches the launcher; its message goes out under the program title.
    if (!FileExists(path)) {
        ShowDirect(messages, owner, missingText, messages.ProgramTitle);
        return;
    }
    // The opener's verdict may come after this window has closed: the box then has no owner.
    const auto failed = [&messages, window = QPointer<QWidget>(owner)] {
        ShowDirect(messages, window.data(), "Operation Failed", messages.ProgramTitle);
    };
    // A launcher that refuses at once reports through the same lambda, so both failures show the
    // same box.
    if (!launcher.OpenWithDesktop(path, failed)) failed();
}

std::string HelpMenu::Open(int code, QWidget* owner) {
    // Each case checks the context members it uses, the same ones Available checks, so a command
    // missing its parts just returns "".
    switch (static_cast<HelpMenuCode>(code)) {
        case HelpMenuCode::Contents:
            if (c_.help) c_.help->ShowContents();
            break;
        case HelpMenuCode::Index:
            if (c_.help) c_.help->ShowIndex();
            break;
        case HelpMenuCode::Manual: OpenManual(owner); break;
        case HelpMenuCode::Examples:
            // Only Examples returns a value: the project path the callback gives back.
            if (c_.examples) return c_.examples(owner);
            break;
        case HelpMenuCode::ResourceFiles:
            if (c_.messages && c_.launcher) {
                // The window runs modally on the stack, so it is gone by the time exec returns.
                frmResource window(c_.programFolder, *c_.messages, *c_.launcher, owner);
                window.exec();
            }
            break;
        case HelpMenuCode::ProgramUpdates:
            if (c_.programUpdates) c_.programUpdates(owner);
            break;
        case HelpMenuCode::About:
            if (c_.messages) ShowAboutBox(owner, *c_.messages, c_.exeName, c_.longVersion);
            break;
        default: break;
    }
    return {};
}

bool HelpMenu::Available(int code) const {
    switch (static_cast<HelpMenuCode>(code)) {
        case HelpMenuCode::Contents:
        case HelpMenuCode::Index: return c_.help != nullptr;
        case HelpMenuCode::Manual:
        // Both need Messages and the launcher: one for the missing-file box, the other to open the
        // file.
        case HelpMenuCode::ResourceFiles: return c_.messages && c_.launcher;
        case HelpMenuCode::Examples: return static_cast<bool>(c_.examples);
        case HelpMenuCode::ProgramUpdates: return static_cast<bool>(c_.programUpdates);
        case HelpMenuCode::About: return c_.messages != nullptr;
        default: return false;
    }
}

void HelpMenu::OpenManual(QWidget* owner) {
    if (!c_.messages || !c_.launcher) return;
    // The manual is looked up in the program folder, not in whatever folder is current; the
    // message names the file alone.
    OpenProgramDocument(WithTrailingSeparator(c_.programFolder) + ManualFileName, ManualMissingText(ManualFileName),
                        *c_.messages, *c_.launcher, owner);
}

std::unique_ptr<QMessageBox> MakeAboutBox(QWidget* owner, Messages& messages, const std::string& exeName,
                                          const std::string& longVersion) {
    // The title and text are built from the exe name and the long version.
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Information, QString::fromStdString(AboutTitle(exeName)),
                                      QString::fromStdString(AboutText(exeName, longVersion)), QMessageBox::Ok, owner);
    box->setObjectName("AboutBox");
    // F1 in the box opens the About topic rather than the owner's topic.
    InstallHelpKey(*box, messages, help_context::About);
    return box;
}

void ShowAboutBox(QWidget* owner, Messages& messages, const std::string& exeName, const std::string& longVersion) {
    // The temporary box is destroyed when exec returns.
    MakeAboutBox(owner, messages, exeName, longVersion)->exec();
}

frmResource::frmResource(const std::string& programFolder, Messages& messages, FileViewerLauncher& launcher,
                         QWidget* parent)
    : QDialog(parent), folder_(WithTrailingSeparator(programFolder)), messages_(messages), launcher_(launcher) {
    setObjectName("frmResource");
    setWindowTitle("Resource Files");
    setProperty("HelpContextID", help_context::ReferenceDocuments);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->setUsesScrollButtons(false);  // all four captions in view: the window widens to them
    std::vector<QGridLayout*> grids;
    // There is one page and one grid per caption, in caption order, so a button's place.tab
    // indexes both the tab widget and `grids`; it must stay below the number of captions.
    for (const std::string& caption : ResourceTabCaptions()) {
        auto* page = new QWidget(tabs_);
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(24, 40, 24, 16);
        grid->setHorizontalSpacing(23);
        grid->setVerticalSpacing(15);
        // Stretch in the row and column after the last button keeps the buttons packed at the top
        // left as the page grows.
        grid->setRowStretch(ResourceRows, 1);
        grid->setColumnStretch(ResourceColumns, 1);
        grids.push_back(grid);
        tabs_->addTab(page, QString::fromStdString(caption));
    }
    // A button of 2535 x 735 twips holds its caption in up to three lines.
    constexpr int ButtonWidth = 169, ButtonHeight = 49, CaptionWidth = 24;
    for (int index : ResourceButtons) {
        const ResourcePlace place = ResourceButtonPlace(index);
        auto* b = new QPushButton(QString::fromStdString(ButtonCaptionLines(ResourceTitles(index), CaptionWidth)),
                                  tabs_->widget(place.tab));
        b->setObjectName(QStringLiteral("cmdView_%1").arg(index));
        b->setProperty("HelpContextID", help_context::ReferenceDocuments);
        // 169 x 49 pixels is 2535 / 15 by 735 / 15, at 15 twips a pixel; titles are wrapped at 24
        // characters a line.
        b->setMinimumSize(ButtonWidth, ButtonHeight);
        // The width is fixed and the height is at least the minimum, so a longer wrapped caption
        // can grow a button downward but not across.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
        // A hidden button keeps its place, so the grid of its tab stays as it is.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        const std::string file = ResourceFiles(index);
        b->setToolTip(QString::fromStdString(file));
        // A button whose document file is empty is hidden but still holds its grid cell.
        b->setVisible(!file.empty());
        grids[static_cast<std::size_t>(place.tab)]->addWidget(b, place.row, place.column);
        buttons_[index] = b;
        // Buttons are kept by index for Button, and the click lambda captures the index, not the
        // button.
        connect(b, &QPushButton::clicked, this, [this, index] { cmdView_Click(index); });
    }
    layout->addWidget(tabs_, 1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setProperty("HelpContextID", help_context::ReferenceDocuments);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
    tabs_->setCurrentIndex(0);
    MakeFixedDialog(*this);
    InstallHelpKey(*this, messages_);
}

QPushButton* frmResource::Button(int index) const {
    const auto it = buttons_.find(index);
    // This is nullptr for any index the constructor made no button for.
    return it == buttons_.end() ? nullptr : it->second;
}

void frmResource::cmdView_Click(int index) {
    const std::string file = ResourceFiles(index);
    // A click on a button without a file does nothing, although such buttons are hidden anyway.
    if (file.empty()) return;
    const std::string path = folder_ + file;
    // Unlike the manual's message, which names the file alone, this one names the full path.
    OpenProgramDocument(path, ResourceMissingText(path), messages_, launcher_, this);
}

}  // namespace kesp
