/*
 * Runs the settings editor and its folder picker. The dialog builds its groups and signal links,
 * then fills the boxes from a SettingsForm loaded from the app settings, while loading_ keeps the
 * change handlers quiet. OK validates through AcceptSettings and accepts only after that. However
 * the dialog closes, done or the destructor runs Finish once, which either logs an unchanged visit
 * or stores the form, applies it and writes the App section through the hooks. The folder picker
 * is Qt's own directory dialog, with four captioned shortcut buttons in place of its side bar.
 */
#include "shell/SettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/filecommands.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/records.h"
#include "forms/font_match.h"
#include "forms/results_logic.h"
#include "widgets/FontChoice.h"
#include "widgets/FormHelpers.h"
#include "widgets/QtFileDialogs.h"
#include "forms/help_topics.h"

namespace kesp {

namespace {
// Characters of a usual data path that the path box shows without scrolling.
constexpr int UsualPathChars = 52;
}  // namespace

// Builds the picker without showing it; the caller owns it and runs exec. A help callback, when
// given, gets its own button in the button box.
std::unique_ptr<QFileDialog> MakeFolderPicker(const std::array<FolderShortcut, 4>& shortcuts,
                                              const std::string& current, QWidget* parent,
                                              std::function<void()> help) {
    auto dialog = std::make_unique<QFileDialog>(parent, "Select Path");
    // Its side bar and columns are the picker's own: the state the toolkit shares with the other
    // file dialogs, of this program and of others, is left as the picker found it.
    new SharedFileDialogStateKeeper(*dialog);
    dialog->setObjectName("frmPath");
    dialog->setFileMode(QFileDialog::Directory);
    // Qt's own dialog is needed: the side bar, button box and grid layout reached below exist only
    // in the widget-based dialog, not in a native one.
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setLabelText(QFileDialog::Accept, "OK");
    dialog->setLabelText(QFileDialog::Reject, "Cancel");
    // The shortcuts are the option group with their own captions, not a side bar of bare folder
    // names.
    if (auto* sidebar = dialog->findChild<QWidget*>("sidebar")) sidebar->hide();
    QFileDialog* picker = dialog.get();
    auto* options = new QGroupBox(picker);
    auto* ol = new QHBoxLayout(options);
    auto* group = new QButtonGroup(options);
    group->setObjectName("Option1");
    // Each button's id is its shortcut's index, which the click handler uses to pick the folder.
    for (int i = 0; i < static_cast<int>(shortcuts.size()); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(shortcuts[static_cast<std::size_t>(i)].caption), options);
        b->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(b, i);
        ol->addWidget(b);
    }
    // A shortcut whose folder is missing leaves the folder list where it is.
    QObject::connect(group, &QButtonGroup::idClicked, picker, [picker, shortcuts](int i) {
        // The shortcuts were captured by copy, so this still works after the caller's array is
        // gone.
        const QFileInfo info(QString::fromStdString(shortcuts[static_cast<std::size_t>(i)].path));
        if (info.isDir()) picker->setDirectory(info.absoluteFilePath());
    });
    // The group goes in a new row under the dialog's widgets and spans all its columns; a layout
    // that is not a grid leaves the group out.
    if (auto* grid = qobject_cast<QGridLayout*>(picker->layout()))
        grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());
    FitFileDialogTexts(*picker);
    MakeFixedDialog(*picker);
    const QFileInfo start(QString::fromStdString(current));
    // An empty or missing starting folder leaves the dialog at its own default folder.
    if (!current.empty() && start.isDir()) dialog->setDirectory(start.absoluteFilePath());
    // setChecked emits no click, so ticking this shortcut does not move the folder list.
    group->button(2)->setChecked(true);  // "Current"
    if (auto* box = picker->findChild<QDialogButtonBox*>("buttonBox")) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Open)) ok->setObjectName("Command2");
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) cancel->setObjectName("Command1");
        if (help) {
            QPushButton* button = box->addButton("Help", QDialogButtonBox::HelpRole);
            button->setObjectName("Command3");
            // Not auto-default, so Enter still accepts the folder instead of opening help.
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, picker, std::move(help));
        }
    }
    return dialog;
}

std::optional<std::string> PickFolder(const std::array<FolderShortcut, 4>& shortcuts, const std::string& current,
                                      QWidget* parent, std::function<void()> help) {
    auto dialog = MakeFolderPicker(shortcuts, current, parent, std::move(help));
    // Cancel or an empty selection gives no folder.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    // cleanPath drops redundant separators and dots, e.g. "/home/u/data/./" becomes
    // "/home/u/data", before PickedFolderText forms the result.
    return PickedFolderText(QDir::cleanPath(dialog->selectedFiles().front()).toStdString());
}

// Builds the four groups and the button row, links the handlers, then loads the current settings;
// the dialog is modal and fixed in size.
SettingsDialog::SettingsDialog(Settings& settings, Messages& messages, const UserFolders& folders,
                               SettingsDialogHooks hooks, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages), folders_(folders), hooks_(std::move(hooks)) {
    setObjectName("frmSet");
    setWindowTitle("Settings");
    InstallHelpKey(*this, messages_, help_context::Settings);
    setModal(true);

    auto* units = new QGroupBox("Default units", this);
    auto* uv = new QVBoxLayout(units);
    optUnits_ = new QButtonGroup(this);
    optUnits_->setObjectName("optUnits");
    // Two unit choices with ids 0 and 1; their captions are set from UnitSystemNames during
    // loading.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(units);
        b->setObjectName(QStringLiteral("optUnits_%1").arg(i));
        optUnits_->addButton(b, i);
        uv->addWidget(b);
    }

    auto* data = new QGroupBox("Data file options", this);
    auto* dg = new QGridLayout(data);
    Text1_ = new QLineEdit(data);
    Text1_->setObjectName("Text1");
    Text1_->setMaxLength(static_cast<int>(ExtensionMaxLength));
    Text1_->setMaximumWidth(60);
    Text2_ = new QLineEdit(data);
    Text2_->setObjectName("Text2");
    auto* setPath = new QPushButton("Set / Change Path", data);
    setPath->setObjectName("cmdSetPath");
    setPath->setAutoDefault(false);
    dg->addWidget(new QLabel("Default extension for data files:", data), 0, 0);
    dg->addWidget(Text1_, 0, 1, Qt::AlignLeft);
    // The path box takes the group's whole width beside its short label, and the group is wide
    // enough for a usual data path to show whole.
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel("Path:", data));
    pathRow->addWidget(Text2_, 1);
    // E.g. an average character width of 7 pixels gives a minimum width of 364 pixels.
    Text2_->setMinimumWidth(Text2_->fontMetrics().averageCharWidth() * UsualPathChars);
    dg->addLayout(pathRow, 1, 0, 1, 2);
    dg->addWidget(setPath, 2, 0, 1, 2, Qt::AlignRight);

    auto* misc = new QGroupBox("Miscellaneous options", this);
    auto* mg = new QGridLayout(misc);
    chkShowDiscl_ = Check("chkShowDiscl", "Show disclaimer at start-up");
    chkMaxMenu_ = Check("chkMaxMenu", "Maximize main menu at start-up");
    chkKeepRecentFL_ = Check("chkKeepRecentFL", "Keep recent filelist");
    chkUpdate_ = Check("chkUpdate", "Check for updates");
    chkDispHist_ = Check("chkDispHist", "Display command history window");
    chkEnableTB_ = Check("chkEnableTB", "Enable toolbar");
    chkShortNames_ = Check("chkShortNames", "Short names in  file list");
    chkLoadLastInputFile_ = Check("chkLoadLastInputFile", "Load last input file");
    chkCopyExamples_ = Check("chkCopyExamples", "Copy example files");
    Text3_ = new QLineEdit(misc);
    Text3_->setObjectName("Text3");
    Text3_->setMaximumWidth(80);
    Command5_ = new QPushButton("&History Font", misc);
    Command5_->setObjectName("Command5");
    Command5_->setAutoDefault(false);
    // Two columns: the left one holds five boxes and then the history size row; the right one
    // restarts at row 0 with four boxes and puts the font button at row 4.
    int row = 0;
    for (QCheckBox* c : {chkShowDiscl_, chkMaxMenu_, chkKeepRecentFL_, chkUpdate_, chkDispHist_})
        mg->addWidget(c, row++, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(Text3_);
    size->addWidget(new QLabel("Size of command history window (chars)", misc));
    size->addStretch(1);
    mg->addLayout(size, row++, 0);
    row = 0;
    for (QCheckBox* c : {chkEnableTB_, chkShortNames_, chkLoadLastInputFile_, chkCopyExamples_})
        mg->addWidget(c, row++, 1);
    mg->addWidget(Command5_, row, 1);
    for (QCheckBox* c : {chkShowDiscl_, chkMaxMenu_, chkKeepRecentFL_, chkUpdate_, chkDispHist_, chkEnableTB_,
                         chkShortNames_, chkLoadLastInputFile_, chkCopyExamples_})
        c->setParent(misc);

    auto* viewer = new QGroupBox("External text (ASCII) viewer", this);
    auto* vg = new QGridLayout(viewer);
    Text4_ = new QLineEdit(viewer);
    Text4_->setObjectName("Text4");
    auto* reset = new QPushButton("Reset Default", viewer);
    reset->setObjectName("cmdSetDefault");
    auto* select = new QPushButton("&Select", viewer);
    select->setObjectName("cmdSelect");
    for (auto* b : {reset, select}) b->setAutoDefault(false);
    // Select needs the file dialog service; SelectViewer also checks for it.
    select->setEnabled(hooks_.files != nullptr);
    vg->addWidget(new QLabel("Viewer spec:", viewer), 0, 0);
    vg->addWidget(Text4_, 0, 1, 1, 2);
    vg->addWidget(reset, 1, 1);
    vg->addWidget(select, 1, 2);

    auto* help = new QPushButton("Help", this);
    help->setObjectName("cmdHelp");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    help->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QGridLayout(this);
    layout->addWidget(units, 0, 0);
    layout->addWidget(data, 0, 1);
    layout->addWidget(misc, 1, 0, 1, 2);
    layout->addWidget(viewer, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);
    MakeFixedDialog(*this);

    for (QLineEdit* box : {Text1_, Text2_, Text3_, Text4_}) InstallSelectAllOnFocus(box);
    // The history size and font apply only to a shown history window.
    connect(chkDispHist_, &QCheckBox::toggled, this, [this](bool on) {
        Text3_->setEnabled(on);
        Command5_->setEnabled(on);
    });
    // Short names are available only while the recent file list is kept.
    connect(chkKeepRecentFL_, &QCheckBox::toggled, this, [this](bool on) { chkShortNames_->setEnabled(on); });
    // clicked, unlike toggled, comes only from the user, and loading_ also holds the restart
    // notice back while the boxes are filled.
    connect(chkShortNames_, &QCheckBox::clicked, this, [this] {
        if (!loading_) messages_.ShowMessage(ShortNamesRestartMessage, mb::OKOnly, messages_.MessageTitle);
    });
    // Only ticking the box shows the examples message; clearing it shows nothing.
    connect(chkCopyExamples_, &QCheckBox::clicked, this, [this](bool on) {
        if (!loading_ && on) messages_.ShowMessage(CopyExamplesMessage(folders_.OrvalisFolder), mb::OKOnly, "");
    });
    // textEdited comes only from typing, not from setText, so the rewrite below does not call this
    // handler again; the cursor is put back because setText moves it to the end.
    connect(Text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString upper = QString::fromStdString(ExtensionBoxText(t.toStdString()));
        if (upper != t) {
            const int pos = Text1_->cursorPosition();
            Text1_->setText(upper);
            Text1_->setCursorPosition(pos);
        }
    });
    // The default viewer is the one a fresh AppSettings holds.
    connect(reset, &QPushButton::clicked, this,
            [this] { Text4_->setText(QString::fromStdString(AppSettings{}.ExternalEditor)); });
    connect(select, &QPushButton::clicked, this, &SettingsDialog::SelectViewer);
    connect(setPath, &QPushButton::clicked, this, &SettingsDialog::ChangePath);
    connect(Command5_, &QPushButton::clicked, this, &SettingsDialog::ChooseHistoryFont);
    connect(help, &QPushButton::clicked, this, [this] { ShowContextHelpHint(messages_); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK goes through validation; on a failure the dialog stays open with the bad box focused.
    connect(ok, &QPushButton::clicked, this, [this] { AcceptSettings(); });

    // Load.
    messages_.SetMessageTitles(SettingsTitleContext);
    messages_.History().LogHistory("Editing Settings");
    for (int i = 0; i < 2; ++i)
        optUnits_->button(i)->setText(QString::fromStdString(UnitSystemNames[static_cast<std::size_t>(i)]));
    // Set while the boxes are filled, so the click handlers show no messages.
    loading_ = true;
    const SettingsForm f = LoadSettingsForm(settings_.app);
    // A units value without a button leaves neither choice checked; Form then reads that as 0.
    if (QAbstractButton* b = optUnits_->button(f.units)) b->setChecked(true);
    chkDispHist_->setChecked(f.displayHistory == 1);
    // Set directly: ticking a box that is already in that state emits no toggled, so the handlers
    // above would not run.
    Text3_->setEnabled(f.displayHistory == 1);
    Command5_->setEnabled(f.displayHistory == 1);
    Text3_->setText(QString::fromStdString(f.historySize));
    chkKeepRecentFL_->setChecked(f.keepRecent == 1);
    chkShowDiscl_->setChecked(f.showDisclaimer == 1);
    chkMaxMenu_->setChecked(f.maximize == 1);
    chkEnableTB_->setChecked(f.toolbar == 1);
    chkShortNames_->setChecked(f.shortNames == 1);
    chkLoadLastInputFile_->setChecked(f.loadLast == 1);
    chkUpdate_->setChecked(f.checkUpdates == 1);
    chkCopyExamples_->setChecked(f.copyExamples == 1);
    // The same for short names, which follow the recent list box.
    chkShortNames_->setEnabled(chkKeepRecentFL_->isChecked());
    Text2_->setText(QString::fromStdString(f.dataPath));
    Text1_->setText(QString::fromStdString(ExtensionBoxText(f.extension)));
    Text4_->setText(QString::fromStdString(f.viewer));
    loading_ = false;
    CenterForm(*this);
}

// Runs Finish for a dialog destroyed without done; finished_ keeps a second call from doing
// anything.
SettingsDialog::~SettingsDialog() { Finish(); }

QCheckBox* SettingsDialog::Check(const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    return c;
}

SettingsForm SettingsDialog::Form() const {
    auto tick = [](const QCheckBox* c) -> std::int16_t { return c->isChecked() ? 1 : 0; };
    SettingsForm f;
    // Units is 1 only for the second button, so no choice (-1) reads as 0; each box reads as 1 or
    // 0.
    f.units = static_cast<std::int16_t>(optUnits_->checkedId() == 1 ? 1 : 0);
    f.displayHistory = tick(chkDispHist_);
    f.historySize = Text3_->text().toStdString();
    f.keepRecent = tick(chkKeepRecentFL_);
    f.showDisclaimer = tick(chkShowDiscl_);
    f.maximize = tick(chkMaxMenu_);
    f.toolbar = tick(chkEnableTB_);
    f.shortNames = tick(chkShortNames_);
    f.loadLast = tick(chkLoadLastInputFile_);
    f.checkUpdates = tick(chkUpdate_);
    f.copyExamples = tick(chkCopyExamples_);
    f.dataPath = Text2_->text().toStdString();
    f.extension = Text1_->text().toStdString();
    f.viewer = Text4_->text().toStdString();
    return f;
}

void SettingsDialog::ChooseHistoryFont() {
    // The font is written into the settings at once, not at OK, so Cancel does not take it back.
    AppSettings& app = settings_.app;
    QFont current = InstalledFont(QString::fromStdString(app.DisplayFontName));
    // A size of zero or less keeps the size the installed font brings.
    if (app.DisplayFontSize > 0) current.setPointSizeF(app.DisplayFontSize);
    current.setBold(app.DisplayFontBold != 0);
    current.setItalic(app.DisplayFontItalic != 0);
    // OK without a change leaves the setting as it is (and the name as the user's settings spell it).
    const auto chosen = ChooseChangedFont(current, hooks_.chooseFont, this);
    if (!chosen) return;
    app.DisplayFontName = FamilyToStore(app.DisplayFontName, chosen->family().toStdString());
    app.DisplayFontSize = static_cast<float>(chosen->pointSizeF());
    // Bold and italic are stored as -1 for on and 0 for off.
    app.DisplayFontBold = chosen->bold() ? -1 : 0;
    app.DisplayFontItalic = chosen->italic() ? -1 : 0;
    // The hook, when set, runs only after all four values are stored.
    if (hooks_.applyHistoryFont) hooks_.applyHistoryFont();
}

void SettingsDialog::SelectViewer() {
    if (!hooks_.files) return;
    FileDialogService::Request r;
    r.mode = FileDialogService::Open;
    r.title = "Select External Editor";
    // Programs here carry no extension: the second filter lists every file.
    r.filter = "All Files (*.*)|*.*|Editor Programs (*)|*";
    r.filterIndex = 2;
    r.mustExist = true;
    // The picker starts from the viewer already in the box.
    r.initialPath = Text4_->text().toStdString();
    FileDialogOwner owner(hooks_.files, this);
    const auto chosen = hooks_.files->Show(r);
    // Cancel leaves the box as it is.
    if (chosen) Text4_->setText(QString::fromStdString(*chosen));
}

void SettingsDialog::ChangePath() {
    const std::string current = Text2_->text().toStdString();
    // The shortcuts come from the user folders and the path in the box.
    const auto shortcuts = FolderPickerShortcuts(folders_, current);
    // Without a pickFolder hook the button does nothing.
    const auto chosen = hooks_.pickFolder ? hooks_.pickFolder(shortcuts, current, this) : std::nullopt;
    if (chosen) Text2_->setText(QString::fromStdString(*chosen));
}

bool SettingsDialog::AcceptSettings() {
    SettingsForm f = Form();
    // ValidateSettings may rewrite the form's data path, which is shown again whether or not
    // validation fails.
    const auto failed = ValidateSettings(f, messages_);
    Text2_->setText(QString::fromStdString(f.dataPath));
    if (failed) {
        // A failure in any field other than the path or the extension focuses the history size
        // box.
        QLineEdit* box = *failed == SettingsField::DataPath    ? Text2_
                         : *failed == SettingsField::Extension ? Text1_
                                                               : Text3_;
        box->setFocus();
        return false;
    }
    // The extension is written back only once everything passes.
    Text1_->setText(QString::fromStdString(f.extension));
    // accepted_ tells Finish to store the form rather than log an unchanged visit.
    accepted_ = true;
    accept();
    return true;
}

void SettingsDialog::done(int r) {
    // Every close, by OK, Cancel or Escape, passes through here, so Finish runs while the widgets
    // still hold the values Form reads.
    Finish();
    QDialog::done(r);
}

void SettingsDialog::Finish() {
    if (finished_) return;
    finished_ = true;
    // Without OK only the history is logged.
    if (!accepted_) {
        messages_.History().LogHistory("Settings Not Modified");
        return;
    }
    // Stored before the hooks run, so applying and writing see the new values.
    StoreSettingsForm(Form(), settings_.app, messages_.History());
    if (hooks_.applyMainSettings) hooks_.applyMainSettings();
    if (hooks_.writeSettings) hooks_.writeSettings(IniSection::App);
}

}  // namespace kesp
