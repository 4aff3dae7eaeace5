/*
 * A dialog for browsing text files: a drive box, a folder list and a pattern-filtered file list
 * lead to a file shown read-only in the pane or handed to the external viewer as a copy. The open
 * folder lives in folder_ and the file patterns in patterns_. SetFolder rebuilds both lists from
 * them, and PatternChanged may move to another folder before the file list is refilled. The
 * constructor loads the pattern, the start folder, the font and the viewer choice from the
 * settings and the session. done writes them back once and then asks the hook to save the
 * text-browse section.
 */
#include "help/frmTextBrow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "core/pathutil.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "forms/font_match.h"
#include "forms/help_topics.h"
#include "widgets/FontChoice.h"
#include "widgets/FormHelpers.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {
// Each folder-list item keeps its absolute path under this role; its shown text may be a bare
// name, "..", or the path with native separators, so navigation always reads the role.
constexpr int FolderRole = Qt::UserRole;
// The cap on a file shown in the pane is 32 MiB (33554432 bytes); both the size check and the read
// in ShowInPane use it.
constexpr std::uint64_t MaxPaneBytes = 32 * 1024 * 1024;

// The given alignment is combined with vertical centring, so callers pass only the horizontal
// part.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A file's text: UTF-8 when it is valid UTF-8, else Latin-1 (the engine and older project files).
QString DecodeText(const QByteArray& bytes) {
    // A fresh decoder for each call, so hasError reflects only these bytes.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // Latin-1 maps every byte to a character, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}
}  // namespace

// Builds the layout first: the drive, folder, file and viewer controls on the left, the pane on
// the right, and the pattern, buttons and current-file box below. It then loads the saved state
// and connects the controls; every control carries the text browser's help context.
frmTextBrow::frmTextBrow(Settings& settings, TextBrowseSession& session, const std::string& tempFolder,
                         Messages& messages, FileViewerLauncher& launcher, TextBrowseHooks hooks, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      session_(session),
      tempFolder_(tempFolder),
      messages_(messages),
      launcher_(launcher),
      hooks_(std::move(hooks)) {
    setObjectName("frmTextBrow");
    setWindowTitle("View Source Files");
    setProperty("HelpContextID", help_context::TextBrowser);

    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel(this, "Label4", "Select Drive:"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    // One entry for each root of the file system. SetFolder matches these entries against folder_
    // by prefix to keep the drive box in step.
    for (const QFileInfo& d : QDir::drives()) Drive1->addItem(QDir::toNativeSeparators(d.absoluteFilePath()));
    left->addWidget(Drive1);
    left->addWidget(MakeLabel(this, "Label5", "Select Folder:"));
    Dir1 = new QListWidget(this);
    Dir1->setObjectName("Dir1");
    Dir1->setMinimumSize(220, 140);
    left->addWidget(Dir1, 2);
    left->addWidget(MakeLabel(this, "Label6", "Select File:"));
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    File1->setMinimumHeight(90);
    left->addWidget(File1, 1);
    Check1 = new QCheckBox("Use external viewer", this);
    Check1->setObjectName("Check1");
    left->addWidget(Check1);
    grid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    right->addWidget(MakeLabel(this, "Label7", "View of Selected File"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName("RichTextBox1");
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->setMinimumSize(620, 330);
    right->addWidget(RichTextBox1, 1);
    grid->addLayout(right, 0, 1);

    auto* pattern = new QHBoxLayout;
    pattern->addWidget(MakeLabel(this, "Label3", "Pattern:", Qt::AlignRight));
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    pattern->addWidget(Text2, 1);
    grid->addLayout(pattern, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSetFont = new QPushButton("Set &Font", this);
    cmdSetFont->setObjectName("cmdSetFont");
    // Only OK is the default button, so Enter never presses Set Font.
    cmdSetFont->setAutoDefault(false);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    buttons->addWidget(cmdSetFont);
    buttons->addWidget(Command1);
    grid->addLayout(buttons, 1, 1);

    auto* current = new QHBoxLayout;
    current->addWidget(MakeLabel(this, "Label2", "Current file:", Qt::AlignRight));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setFrameShape(QFrame::Box);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    current->addWidget(Label1, 1);
    grid->addLayout(current, 2, 0, 1, 2);

    for (QWidget* w :
         std::initializer_list<QWidget*>{Drive1, Dir1, File1, Check1, Text2, RichTextBox1, cmdSetFont, Command1})
        w->setProperty("HelpContextID", help_context::TextBrowser);

    // Load.
    settings_.browse.BrowseDefaultFilter =
        BrowseStartPattern(settings_.browse.BrowseDefaultFilter, settings_.app.FileExtension);
    // A start folder that is empty or no longer exists gives way to the home folder.
    QString start = QString::fromStdString(BrowseStartFolder(session_, settings_.app.DataPath));
    if (start.isEmpty() || !QDir(start).exists()) start = QDir::homePath();
    Text2->setText(QString::fromStdString(settings_.browse.BrowseDefaultFilter));
    // folder_ is still empty here, so a pattern without a folder part only sets patterns_.
    // SetFolder(start) then fills both lists, and it also replaces any folder the pattern moved
    // to.
    PatternChanged(Text2->text());
    SetFolder(start);
    ApplyBrowseFont();
    RichTextBox1->setReadOnly(true);
    // Any nonzero stored value checks the box; done writes back 1 or 0.
    Check1->setChecked(settings_.browse.BrowseUseNotepad != 0);
    UpdateFontButton();

    // activated fires only on the user's choice, so the setCurrentIndex calls in SetFolder do not
    // loop back here.
    connect(Drive1, &QComboBox::activated, this, [this](int i) { SetFolder(Drive1->itemText(i)); });
    // Folders and files open on a double-click, or on Space in their list (see eventFilter); Enter
    // is the window's: it presses "OK".
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &frmTextBrow::OpenFolderItem);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OpenFile(item->text()); });
    Dir1->installEventFilter(this);
    File1->installEventFilter(this);
    connect(Text2, &QLineEdit::textChanged, this, &frmTextBrow::PatternChanged);
    connect(Check1, &QCheckBox::toggled, this, &frmTextBrow::UpdateFontButton);
    connect(cmdSetFont, &QPushButton::clicked, this, &frmTextBrow::SetFont);
    // OK goes through accept to done, where the browser's state is saved.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    InstallHelpKey(*this, messages_);
    MakeFixedDialog(*this);
    CenterForm(*this);
}

frmTextBrow::~frmTextBrow() = default;

// Focus goes to OK each time the dialog is shown, so Enter presses it at once.
void frmTextBrow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Command1->setFocus();
}

// Space on an item of the folder or file list opens it as a double-click does, so that the lists
// work by keyboard; Enter stays the window's and presses "OK" (the default button) everywhere.
bool frmTextBrow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Dir1 || watched == File1)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* list = static_cast<QListWidget*>(watched);
        // Only a plain Space with a current item is taken; other keys, and Space with a modifier,
        // go on to the list.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && list->currentItem()) {
            if (list == Dir1) OpenFolderItem(list->currentItem());
            else OpenFile(list->currentItem()->text());
            // Returning true keeps the list from also handling the Space.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Goes to the path stored under FolderRole rather than the item text, so the ".." row and the bold
// current-folder row work too.
void frmTextBrow::OpenFolderItem(const QListWidgetItem* item) { SetFolder(item->data(FolderRole).toString()); }

QStringList frmTextBrow::ListedFiles() const {
    QStringList out;
    for (int i = 0; i < File1->count(); ++i) out << File1->item(i)->text();
    return out;
}

// A missing or unreadable folder leaves folder_ and both lists unchanged and reports error 76 with
// the folder appended.
void frmTextBrow::SetFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) {
        MessageOwner owner(messages_, this);
        messages_.HandleError(RuntimeError(76, ErrorDescription(76) + ": " + folder.toStdString()));
        return;
    }
    // The folder being left is kept so that FillFolders can make it the current item after going
    // up.
    const QString previous = folder_;
    folder_ = QDir::cleanPath(dir.absolutePath());
    // The loop does not stop at the first match: when several drive entries prefix the folder, the
    // last one stays current.
    for (int i = 0; i < Drive1->count(); ++i)
        if (folder_.startsWith(QDir::fromNativeSeparators(Drive1->itemText(i)))) Drive1->setCurrentIndex(i);
    FillFolders(previous);
    FillFiles();
}

// The folder list's current item, for the arrow keys and Space, is the folder just left when it
// is listed (after going up), else the open folder itself.
void frmTextBrow::FillFolders(const QString& previous) {
    Dir1->clear();
    auto* here = new QListWidgetItem(QDir::toNativeSeparators(folder_), Dir1);
    here->setToolTip(here->text());
    here->setData(FolderRole, folder_);
    QFont bold = here->font();
    bold.setBold(true);
    here->setFont(bold);
    QListWidgetItem* current = here;
    QDir dir(folder_);
    // A root has no ".." row. Otherwise ".." points at the parent: for example, C:/data/run gives
    // C:/data.
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem("..", Dir1);
        QDir parent(folder_);
        parent.cdUp();
        up->setData(FolderRole, parent.absolutePath());
    }
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(sub.fileName(), Dir1);
        item->setData(FolderRole, sub.absoluteFilePath());
        // Both sides are in cleanPath form, because SetFolder stores previous that way.
        if (QDir::cleanPath(sub.absoluteFilePath()) == previous) current = item;
    }
    Dir1->setCurrentItem(current);
}

// Lists files only, never folders, that match any of the ';'-separated patterns; "*.txt;*.out"
// gives two filters. An empty list of filters lists every file.
void frmTextBrow::FillFiles() {
    File1->clear();
    QDir dir(folder_);
    const QStringList names =
        dir.entryList(patterns_.split(';', Qt::SkipEmptyParts), QDir::Files, QDir::Name | QDir::IgnoreCase);
    File1->addItems(names);
}

// Splits the box's text into a folder part and file patterns, resolving a relative folder part
// against the open folder. A folder part that exists becomes the open folder, and SetFolder
// refills both lists. Without a folder part, only the file list is refilled, and only once a
// folder is open.
void frmTextBrow::PatternChanged(const QString& text) {
    const BrowsePattern p = SplitBrowsePattern(text.toStdString());
    QString folder;
    if (!p.folder.empty()) {
        folder = QString::fromStdString(p.folder);
        if (QDir::isRelativePath(folder)) folder = QDir(folder_).absoluteFilePath(folder);
    }
    // A folder part that is no folder: the list shows every file of the current folder.
    if (!folder.isEmpty() && !QDir(folder).exists()) {
        patterns_ = "*";
        FillFiles();
        return;
    }
    patterns_ = QString::fromStdString(p.patterns);
    if (!folder.isEmpty()) SetFolder(folder);
    else if (!folder_.isEmpty()) FillFiles();
}

void frmTextBrow::OpenFile(const QString& fileName) {
    // The path is shown in the current-file box before the file is read, so the box names the file
    // even when the read fails.
    const std::string path = BrowseFullPath(folder_.toStdString(), fileName.toStdString());
    Label1->setText(QDir::toNativeSeparators(QString::fromStdString(path)));
    if (Check1->isChecked()) ShowInViewer(path);
    else ShowInPane(path);
}

void frmTextBrow::ShowInPane(const std::string& path) {
    // Loops only when the error handler answers Retry, running the size check and the read again;
    // success and any other answer leave.
    for (;;) {
        // A file far larger than any text the program writes would stall the window.
        std::error_code ec;
        // When the size cannot be found (ec set), the size check is skipped and the read decides.
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > MaxPaneBytes) {
            MessageOwner owner(messages_, this);
            messages_.ShowMessage("File too large to show here (" + std::to_string(size) + " bytes): " + path +
                                      ". Use the external viewer.",
                                  mb::OKOnly + mb::Exclamation, messages_.TitleError);
            return;
        }
        // Only a regular file is read: a named pipe or a device in the folder is refused with a
        // message rather than wait or read without end.
        try {
            // The read gets the same cap as the size check.
            const std::string bytes = ReadRegularFile(path, MaxPaneBytes);
            RichTextBox1->setPlainText(DecodeText(QByteArray::fromStdString(bytes)));
            return;
        } catch (const RuntimeError& e) {
            MessageOwner owner(messages_, this);
            if (messages_.HandleError(e) != ErrorAction::Retry) return;
        }
    }
}

void frmTextBrow::ShowInViewer(const std::string& path) {
    // The viewer reads a copy, so that it cannot change the browsed file. When the copy cannot be
    // made the viewer is not started: it would show an older copy under the new file's name.
    const std::string copy = BrowseViewerCopy(tempFolder_);
    {
        // This owner scope covers only the copy's messages; the launch-failure message sets up its
        // own owner.
        MessageOwner owner(messages_, this);
        if (!CopyTextFile(path, copy, messages_)) return;
    }
    const ViewerCommand cmd = ViewerCommandFor(settings_.app.ExternalEditor, copy);
    // The window is captured as a QPointer, so a failure reported after the dialog is gone gets a
    // null owner rather than a dangling one.
    const auto failed = [&messages = messages_, text = ViewerFailedText(settings_.app.ExternalEditor),
                         window = QPointer<QWidget>(this)] {
        MessageOwner owner(messages, window.data());
        messages.ShowMessage(text, mb::OKOnly, messages.TitleError);
    };
    std::string error;
    // OpenWithDesktop is given failed to call later; a false result from either launcher shows the
    // message at once.
    const bool started = cmd.desktopDefault ? launcher_.OpenWithDesktop(copy, failed)
                                            : launcher_.StartProgram(cmd.program, cmd.arguments, error);
    if (!started) failed();
}

// Uses the hook's font chooser when one is set, else the system's font dialog; a cancelled or
// unchanged choice leaves the settings alone.
void frmTextBrow::SetFont() {
    // OK without a change leaves the setting as it is.
    const std::optional<QFont> chosen =
        ChooseChangedFont(RichTextBox1->font(), hooks_.chooseFont ? hooks_.chooseFont : FontChooser(AskFontDialog), this);
    if (!chosen) return;
    // FamilyToStore is given both the stored name and the chosen family to decide what is saved.
    settings_.browse.BrowseFontName = FamilyToStore(settings_.browse.BrowseFontName, chosen->family().toStdString());
    settings_.browse.BrowseFontSize = static_cast<float>(chosen->pointSizeF());
    // Bold and italic are stored as -1 or 0; ApplyBrowseFont treats any nonzero value as on.
    settings_.browse.BrowseFontBold = chosen->bold() ? -1 : 0;
    settings_.browse.BrowseFontItalic = chosen->italic() ? -1 : 0;
    ApplyBrowseFont();
}

void frmTextBrow::ApplyBrowseFont() {
    // Without a chosen font the pane uses the system's fixed-pitch font: the files it shows are
    // laid out in columns.
    QFont font = settings_.browse.BrowseFontName.empty()
                     ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                     : InstalledFont(QString::fromStdString(settings_.browse.BrowseFontName));
    // A stored size of zero or less keeps the font's own size.
    if (settings_.browse.BrowseFontSize > 0) font.setPointSizeF(settings_.browse.BrowseFontSize);
    font.setBold(settings_.browse.BrowseFontBold != 0);
    font.setItalic(settings_.browse.BrowseFontItalic != 0);
    RichTextBox1->setFont(font);
}

// Set Font only affects the pane, so it is disabled while the external viewer is chosen.
void frmTextBrow::UpdateFontButton() { cmdSetFont->setEnabled(!Check1->isChecked()); }

// done runs for OK, for Escape and for closing the window; closed_ makes the save happen once even
// if done runs again.
void frmTextBrow::done(int result) {
    if (!closed_) {
        closed_ = true;
        // The whole text of the pattern box is saved, folder part included.
        settings_.browse.BrowseDefaultFilter = Text2->text().toStdString();
        session_.BrowseLastFolder = folder_.toStdString();
        settings_.browse.BrowseUseNotepad = Check1->isChecked() ? 1 : 0;
        if (hooks_.writeSettings) hooks_.writeSettings(IniSection::TextBrowse);
    }
    QDialog::done(result);
}

}  // namespace kesp
