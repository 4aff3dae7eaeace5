/*
 * Builds the program's main window and routes its commands. The window holds menus, a toolbar of
 * painted icons, a logo area with a version label, and a read-only history pane that mirrors the
 * message history. Every menu and toolbar handler runs inside Guard, which turns exceptions into
 * handled errors; single steps run through RunStep, which re-runs a step when the error handler
 * asks for a retry. Most of the work is delegated to the FileCommands, PrintService,
 * RecentFileList and ShellWindows callbacks set after construction, and RefreshEnables greys out
 * any item whose helper is absent. Load runs the start-up sequence, and closeEvent closes child
 * windows, asks about saving, then calls Unload once.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <new>
#include <optional>

#include "core/recentfiles.h"
#include "core/settings.h"
#include "shell/DisclaimerDialog.h"
#include "widgets/FormHelpers.h"
#include "forms/form_text.h"
#include "forms/print_output.h"
#include "widgets/ReportPrinter.h"
#include "widgets/ShellServices.h"

namespace kesp {

namespace {

// Height of the history pane in twips (1440 per inch); at 96 dpi this gives 1200 * 96 / 1440 = 80
// pixels.
constexpr int HistoryHeightTwips = 1200;

// Integer arithmetic truncates: 1200 twips is 80 pixels at 96 dpi and 100 pixels at 120 dpi. The
// multiply comes before the divide so that small values are not lost to rounding.
int TwipsToPixels(const QWidget* w, int twips) { return twips * w->logicalDpiY() / 1440; }

// A 24-pixel toolbar icon: `draw` paints on a transparent square with a dark outline pen and a
// white fill already set.
template <typename Draw>
QIcon ToolbarIcon(Draw draw) {
    // The pixmap size matches the toolbar's 24 x 24 icon size, so Qt does not scale the icon.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    draw(p);
    p.end();
    return QIcon(pm);
}

QIcon PrinterIcon() {
    return ToolbarIcon([](QPainter& p) {
        // Rectangle edges sit on half-pixel coordinates so that, with antialiasing, each thin
        // outline falls on pixel centres and stays crisp instead of smearing over two pixel rows.
        p.drawRect(QRectF(6.5, 2.5, 11, 8));  // paper
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);  // body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));  // printed sheet
        p.drawLine(QPointF(8, 18), QPointF(16, 18));
    });
}

// With pencil true this draws a ruled page with an orange diagonal stroke (the Edit Description
// button); with false it draws the same page with a 2 x 2 block of dark squares (Edit Project
// Data).
QIcon PageIcon(bool pencil) {
    return ToolbarIcon([pencil](QPainter& p) {
        p.drawRect(QRectF(4.5, 2.5, 13, 19));
        // Ruled lines at y = 7, 10, 13 and 16; the next step, 19, passes the limit of 17.
        for (int y = 7; y <= 17; y += 3) p.drawLine(QPointF(7, y), QPointF(15, y));
        if (pencil) {
            p.setPen(QPen(QColor(200, 120, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(21, 7), QPointF(12, 19));
        } else {
            // A small pillar grid: the project data.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 60, 60));
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) p.drawRect(QRectF(13 + c * 5, 13 + r * 5, 3.5, 3.5));
        }
    });
}

// Paints the 360 x 190 splash shown in the logo area: a rounded frame, a 3 x 4 grid of dark blocks
// on the left, and the title and subtitle centred in the right-hand part.
QPixmap LogoPixmap() {
    QPixmap pm(360, 190);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 2));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(1, 1, 358, 188), 10, 10);
    // A plan of pillars between entries and crosscuts.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(55, 55, 60));
    // Columns start at 20, 54, 88 and 122 and the last one ends at 148, clear of the text box that
    // starts at x = 160. Rows start at 24, 72 and 120 and end at 158, inside the 190-pixel height.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.drawRect(QRectF(20 + c * 34, 24 + r * 48, 26, 38));
    QFont big(QStringLiteral("Sans Serif"));
    big.setPixelSize(64);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(30, 60, 120));
    p.drawText(QRectF(160, 30, 190, 80), Qt::AlignCenter, QStringLiteral("KESP"));
    QFont small(QStringLiteral("Sans Serif"));
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(160, 110, 190, 50), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Coal-mine pillar design"));
    return pm;
}

// One item of a top-level menu; "-" makes a separator.
struct MenuEntry {
    QString caption;
    QKeySequence key = {};
};

// Doubles every ampersand so that a file name is shown literally in the menu instead of making a
// mnemonic. For example, "R&D.kes" becomes "R&&D.kes" and is displayed as "R&D.kes".
QString MenuText(const std::string& caption) {
    QString t = QString::fromStdString(caption);
    t.replace('&', QStringLiteral("&&"));
    return t;
}

}  // namespace

// The constructor builds the widgets first, because RefreshEnables indexes the menu-item and
// toolbar arrays and needs them to exist. It then hooks the history and sets the initial enabled
// state and caption.
MainWindow::MainWindow(Project& project, Settings& settings, Messages& messages, QWidget* parent)
    : QMainWindow(parent), project_(project), settings_(settings), messages_(messages) {
    setObjectName("frmMain");
    setProperty("Tag", QString::fromLatin1(MainWindowTag));
    setWindowTitle(QString::fromLatin1(MainWindowTag));
    // F1 here is Help Contents (the Help menu); in a message box or file dialog of this window too.
    ForwardHelpKeyToOwners();
    // 10725 x 7770 twips.
    resize(715, 518);

    BuildMenus();
    BuildToolbar();
    BuildCentre();
    statusBar()->setObjectName("StatusBar");

    // The disclaimer call is stored so that Load and Help > Disclaimer share it. Its bool result
    // is treated as accepted or refused, and while the dialog runs it may ask for a settings write
    // with code 2 when that callback is set.
    disclaimer_ = [this] {
        return ShowDisclaimer(
            this, settings_.app,
            [this] {
                if (windows_.writeSettings) windows_.writeSettings(2);
            },
            &messages_);
    };

    // Every change to the message history re-renders the pane. The destructor clears this callback
    // so the history cannot call back into a destroyed window.
    messages_.History().SetChangedCallback([this] { RefreshHistory(); });
    RefreshHistory();
    RefreshEnables();
    UpdateCaption();
}

MainWindow::~MainWindow() { messages_.History().SetChangedCallback({}); }

// The pointers are stored as given and never deleted by this window; a null FileCommands greys out
// New-adjacent file items and the Open and Save toolbar buttons.
void MainWindow::SetFileCommands(FileCommands* commands, RecentFileList* recent) {
    files_ = commands;
    recent_ = recent;
    RefreshEnables();
}

void MainWindow::ShowStatus(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }

void MainWindow::SetPrintService(PrintService* print) {
    print_ = print;
    RefreshEnables();
}

// Taken by value and moved in; any callback left empty disables the item that would call it.
void MainWindow::SetWindows(ShellWindows windows) {
    windows_ = std::move(windows);
    RefreshEnables();
}

// ---------------------------------------------------------------------------------------------
// Building the window

void MainWindow::BuildMenus() {
    // Creates one action named "<name>_<index>", for example "mnuFileItem_4" for the first File
    // separator. A caption of exactly "-" becomes a separator with no text and no shortcut.
    auto add = [this](QMenu* menu, const char* name, int index, const QString& caption,
                      const QKeySequence& key = QKeySequence()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
        if (caption == QLatin1String("-")) {
            // A separator's "-" is not shown as text.
            a->setText(QString());
            a->setSeparator(true);
        } else if (!key.isEmpty()) {
            a->setShortcut(key);
        }
        menu->addAction(a);
        return a;
    };
    // One top-level menu: its items are named <itemName>_<index> and call `click` with the index.
    auto addMenu = [&](const QString& title, const char* menuName, const char* itemName, const auto& entries,
                       auto& items, auto click) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(menuName);
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            items[i] = add(menu, itemName, i, entries[i].caption, entries[i].key);
            // The member-function pointer and the index are captured by value, so each action
            // reports its own position. The items array must have room for every entry of its
            // menu.
            connect(items[i], &QAction::triggered, this, [this, click, i] { (this->*click)(i); });
        }
        return menu;
    };

    // The array position is the index FileCommand switches on: 0 New, 1 Open, 2 Save, 3 Save As, 5
    // to 7 the imports, 9 Printer Setup, 10 Print, 11 Preview, 13 View Source Files, 15 Exit.
    // Inserting or reordering entries shifts these numbers, and FileCommand, RefreshEnables and
    // Toolbar1_ButtonClick all rely on them.
    const std::array<MenuEntry, 16> file = {{
        {tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {tr("&Save "), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {tr("Save &As...")},
        {QStringLiteral("-")},
        {tr("&Import TORVA Project...")},
        {tr("&Import GAFE Project...")},
        {tr("&Import PIMO Project...")},
        {QStringLiteral("-")},
        {tr("Printer Set&up...")},
        {tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {tr("Print Pre&view...")},
        {QStringLiteral("-")},
        {tr("&View Source Files..."), QKeySequence(Qt::CTRL | Qt::Key_W)},
        {QStringLiteral("-")},
        {tr("E&xit")},
    }};
    mnuFile = addMenu(tr("&File"), "mnuFile", "mnuFileItem", file, mnuFileItem, &MainWindow::mnuFileItem_Click);
    // Recent files after the File items: a separator, then one item per listed file.
    mnuFileArray[0] = add(mnuFile, "mnuFileArray", 0, QStringLiteral("-"));
    mnuFileArray[0]->setVisible(false);
    // Slots 1 to 4 start hidden with an empty caption, which does not make them separators.
    // RefreshRecentFilesMenu gives them their text and visibility.
    for (int i = 1; i <= 4; ++i) {
        mnuFileArray[i] = add(mnuFile, "mnuFileArray", i, QString());
        mnuFileArray[i]->setVisible(false);
        connect(mnuFileArray[i], &QAction::triggered, this, [this, i] { mnuFileArray_Click(i); });
    }

    // Index 1 (room and pillar) is enabled when editChoice_ is 1, and index 2 (longwall) when it
    // is 2.
    const std::array<MenuEntry, 3> edit = {{
        {tr("Project &Description...")},
        {tr("Room and Pillar &Parameters...")},
        {tr("Longwall Gate...")},
    }};
    mnuEdit = addMenu(tr("&Input"), "mnuEdit", "mnuEditItem", edit, mnuEditItem, &MainWindow::mnuEditItem_Click);

    // Indexes 6 to 8 are the history commands. ApplyMainSettings enables them by the history
    // pane's visibility, and index 7's caption switches between Close and Restore.
    const std::array<MenuEntry, 9> util = {{
        {tr("&Settings...")},
        {tr("&Options...")},
        {tr("Grid Colors...")},
        {tr("&Unit Conversions...")},
        {tr("&File Conversion...")},
        {QStringLiteral("-")},
        {tr("&Clear History Window")},
        {tr("Close History &Window")},
        {tr("Co&py History &Window")},
    }};
    mnuUtil = addMenu(tr("&Utilities"), "mnuUtil", "mnuUtilItem", util, mnuUtilItem, &MainWindow::mnuUtilItem_Click);

    // Index 8 (Disclaimer) and index 10 (Program Updates) have their own handling in
    // mnuHelpItem_Click; index 4 may use the examples callback; every other index goes to
    // helpItem.
    const std::array<MenuEntry, 13> help = {{
        {tr("Help &Contents..."), QKeySequence(Qt::Key_F1)},
        {tr("Help &Index...")},
        {tr("Help in &PDF format...")},
        {QStringLiteral("-")},
        {tr("E&xamples...")},
        {QStringLiteral("-")},
        {tr("&Resource Files...")},
        {QStringLiteral("-")},
        {tr("&Disclaimer...")},
        {QStringLiteral("-")},
        {tr("Program Updates...")},
        {QStringLiteral("-")},
        {tr("&About the Program...")},
    }};
    mnuHelp = addMenu(tr("&Help"), "mnuHelp", "mnuHelpItem", help, mnuHelpItem, &MainWindow::mnuHelpItem_Click);
}

void MainWindow::BuildToolbar() {
    // Toolbar buttons are numbered 1 to 5 in ToolbarButtons, so slot 0 of that array is never set.
    Toolbar1 = addToolBar(tr("Toolbar"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    const std::array<std::pair<QIcon, QString>, 5> buttons = {{
        {style()->standardIcon(QStyle::SP_DialogOpenButton), tr("Open Data File")},
        {style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Save Data File")},
        {PrinterIcon(), tr("Print Data File")},
        {PageIcon(true), tr("Edit Description")},
        {PageIcon(false), tr("Edit Project Data")},
    }};
    // The numbers 1 to 5 are the cases of Toolbar1_ButtonClick.
    for (int b = 1; b <= 5; ++b) {
        auto* a = Toolbar1->addAction(buttons[b - 1].first, buttons[b - 1].second);
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b));
        a->setToolTip(buttons[b - 1].second);
        connect(a, &QAction::triggered, this, [this, b] { Toolbar1_ButtonClick(b); });
        ToolbarButtons[b] = a;
    }
}

// The logo area takes all spare height (stretch 1) and the history pane keeps the fixed height set
// in LayoutMain. The logo picture and version label are children of the logo area but are not in
// the layout; they are placed by hand on each resize through the event filter.
void MainWindow::BuildCentre() {
    auto* centre = new QWidget(this);
    centre->setObjectName("centre");
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    logoArea_ = new QWidget(centre);
    logoArea_->setObjectName("logoArea");
    logoArea_->setAutoFillBackground(true);
    QPalette logoPalette = logoArea_->palette();
    logoPalette.setColor(QPalette::Window, Qt::white);
    logoArea_->setPalette(logoPalette);
    // The filter lets this window hear the logo area's resize events and re-place its two labels.
    logoArea_->installEventFilter(this);

    Picture1 = new QLabel(logoArea_);
    Picture1->setObjectName("Picture1");
    Picture1->setPixmap(LogoPixmap());
    Picture1->adjustSize();

    lblVer = new QLabel(logoArea_);
    lblVer->setObjectName("lblVer");
    lblVer->setAutoFillBackground(true);
    QPalette verPalette = lblVer->palette();
    verPalette.setColor(QPalette::Window, Qt::white);
    lblVer->setPalette(verPalette);

    txtMain = new QPlainTextEdit(centre);
    txtMain->setObjectName("txtMain");
    txtMain->setReadOnly(true);
    // Lines are never wrapped, and both scroll bars are always shown, so long history lines scroll
    // sideways.
    txtMain->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    layout->addWidget(logoArea_, 1);
    layout->addWidget(txtMain, 0);
    setCentralWidget(centre);
    // The logo is not centred here because the area has no real size yet; the first resize and
    // Load do that.
    LayoutMain();
    PositionVersionLabel();
}

// Only resizes of the logo area are acted on. The event is always passed on to the base class, so
// it is never consumed here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logoArea_ && event->type() == QEvent::Resize) {
        CenterPicture();
        PositionVersionLabel();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Layout and settings

void MainWindow::LayoutMain() {
    // Sets the grey background and the twip-based fixed height. HandleActivation calls this on
    // every activation, so the height follows any change in the window's logical DPI.
    QPalette pal = txtMain->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    txtMain->setPalette(pal);
    txtMain->setFixedHeight(TwipsToPixels(this, HistoryHeightTwips));
}

void MainWindow::CenterPicture() {
    // The logo sits in the middle of the area above the history window.
    const int left = (logoArea_->width() - Picture1->width()) / 2;
    const int top = (logoArea_->height() - Picture1->height()) / 2;
    Picture1->move(left, top);
}

void MainWindow::PositionVersionLabel() {
    // The trailing blank keeps the last digit off the window's right edge.
    lblVer->setText(QString::fromStdString(GetVersionString(true)) + QStringLiteral(" "));
    // The label is resized to its text before being placed, so the right-edge alignment below uses
    // the real width.
    lblVer->adjustSize();
    // The area starts below the toolbar when the toolbar is shown, at the top edge otherwise.
    lblVer->move(logoArea_->width() - lblVer->width(), 0);
    // Raised so that a logo overlapping the top-right corner does not hide the version.
    lblVer->raise();
}

void MainWindow::ApplyMainSettings() {
    // Each setting counts as on only when it equals 1; any other stored value means off.
    const bool history = settings_.app.DisplayHistoryWin == 1;
    txtMain->setVisible(history);
    // The Clear, Close and Copy history items are usable only while the pane is shown; Close is
    // then renamed Restore.
    for (int i = 6; i <= 8; ++i) mnuUtilItem[i]->setEnabled(history);
    mnuUtilItem[7]->setText(history ? tr("Close History &Window") : tr("Restore History &Window"));
    if (settings_.app.MaxMainMenu == 1) setWindowState(windowState() | Qt::WindowMaximized);
    else setWindowState(windowState() & ~Qt::WindowMaximized);
    Toolbar1->setVisible(settings_.app.EnableMainMenuToolbar == 1);
}

void MainWindow::ApplyHistoryFont() { kesp::ApplyHistoryFont(*txtMain, settings_.app, messages_); }

// isHidden reflects an explicit hide, whereas isVisible would also be false before the main window
// has been shown.
bool MainWindow::HistoryShown() const { return !txtMain->isHidden(); }

// Converts the history's CRLF line ends and drops one trailing newline so the pane has no empty
// last line; for example, "a\r\nb\r\n" becomes "a\nb". The document is replaced only when the text
// differs, then the cursor moves to the end.
void MainWindow::RefreshHistory() {
    QString text = QString::fromStdString(messages_.History().Text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith('\n')) text.chop(1);
    if (txtMain->toPlainText() != text) txtMain->setPlainText(text);
    // The last line comes into view.
    QTextCursor cursor = txtMain->textCursor();
    cursor.movePosition(QTextCursor::End);
    txtMain->setTextCursor(cursor);
    txtMain->ensureCursorVisible();
}

void MainWindow::UpdateCaption() { kesp::UpdateCaption(*this, property("Tag").toString(), project_); }

void MainWindow::SetEditOptions() {
    // A nonzero mining setting selects edit choice 2 (longwall); zero selects 1 (room and pillar).
    // The two setters below apply the same rule to the open project's header and to a given value.
    editChoice_ = settings_.options.ProjectMining != 0 ? 2 : 1;
    RefreshEnables();
}

void MainWindow::SetEditOptionsProject() {
    editChoice_ = project_.proj.ProjHeader.Mining != 0 ? 2 : 1;
    RefreshEnables();
}

void MainWindow::SetEditMenu(std::int16_t mining) {
    editChoice_ = mining != 0 ? 2 : 1;
    RefreshEnables();
}

void MainWindow::RefreshEnables() {
    const bool files = files_ != nullptr;
    // These are Open, Save, Save As and the three imports, which all need FileCommands; New is
    // always enabled.
    for (int i : {1, 2, 3, 5, 6, 7}) mnuFileItem[i]->setEnabled(files);
    mnuFileItem[9]->setEnabled(print_ != nullptr);
    mnuFileItem[10]->setEnabled(print_ != nullptr);
    mnuFileItem[11]->setEnabled(static_cast<bool>(windows_.printPreview));
    mnuFileItem[13]->setEnabled(static_cast<bool>(windows_.viewSourceFiles));

    mnuEditItem[0]->setEnabled(static_cast<bool>(windows_.projectDescription));
    mnuEditItem[1]->setEnabled(editChoice_ == 1 && windows_.torvaParameters);
    mnuEditItem[2]->setEnabled(editChoice_ == 2 && windows_.gafeParameters);

    mnuUtilItem[0]->setEnabled(static_cast<bool>(windows_.settingsDialog));
    mnuUtilItem[1]->setEnabled(static_cast<bool>(windows_.optionsDialog));
    mnuUtilItem[2]->setEnabled(static_cast<bool>(windows_.gridColors));
    mnuUtilItem[3]->setEnabled(static_cast<bool>(windows_.unitConversions));
    mnuUtilItem[4]->setEnabled(static_cast<bool>(windows_.fileConversion));

    // A help item needs helpItem, and, when an availability check is set, that check must accept
    // the index. Disclaimer is always enabled, and Examples and Updates are re-enabled when their
    // own callbacks exist, even without helpItem.
    for (int i : {0, 1, 2, 4, 6, 10, 12})
        mnuHelpItem[i]->setEnabled(windows_.helpItem && (!windows_.helpItemAvailable || windows_.helpItemAvailable(i)));
    mnuHelpItem[8]->setEnabled(true);
    if (windows_.examples) mnuHelpItem[4]->setEnabled(true);
    if (windows_.programUpdates) mnuHelpItem[10]->setEnabled(true);

    ToolbarButtons[1]->setEnabled(files);
    ToolbarButtons[2]->setEnabled(files);
    ToolbarButtons[3]->setEnabled(print_ != nullptr);
    // The Edit Description button mirrors the Project Description menu item.
    ToolbarButtons[4]->setEnabled(mnuEditItem[0]->isEnabled());
    // Unlike the Input menu items, this button does not look at editChoice_; either parameters
    // dialog enables it, and the click chooses by the project's mining type.
    ToolbarButtons[5]->setEnabled(windows_.torvaParameters || windows_.gafeParameters);
}

void MainWindow::BuildRecentFilesMenu() {
    if (recent_) recent_->BuildRecentFilesMenu();
    // Without a recent-file list, the count is 0.
    RecentFilesShown = recent_ ? recent_->RecentFilesShown() : 0;
    RefreshRecentFilesMenu();
}

// Shows slots 1 to 4 as the recent list says, with ampersands escaped. Once any slot shows,
// RecentFilesShown becomes 255, and this method never lowers it.
void MainWindow::RefreshRecentFilesMenu() {
    bool any = false;
    for (int i = 1; i <= 4; ++i) {
        const bool show = recent_ && recent_->ItemVisible(i);
        mnuFileArray[i]->setVisible(show);
        mnuFileArray[i]->setText(show ? MenuText(recent_->Caption(i)) : QString());
        any = any || show;
    }
    if (any) RecentFilesShown = 255;
    // The separator shows once a recent file has been listed.
    mnuFileArray[0]->setVisible(any && RecentFilesShown == 255);
}

void MainWindow::RecentFilesChanged() { RefreshRecentFilesMenu(); }

// Each busy call pushes one wait cursor and counts it. A not-busy call pops every cursor counted
// so far, so three busy calls followed by one not-busy call restore three times.
void MainWindow::SetBusyPointer(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_;
    } else {
        while (busy_ > 0) {
            QGuiApplication::restoreOverrideCursor();
            --busy_;
        }
    }
}

bool MainWindow::Load() {
    // The working directory becomes the executable's folder, so relative paths used later resolve
    // from there.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (windows_.setHelpFile) windows_.setHelpFile();
    BuildRecentFilesMenu();
    // Settings are applied before centring, because only a window that is not maximised is moved
    // by CenterForm.
    ApplyMainSettings();
    CenterPicture();
    PositionVersionLabel();
    if (settings_.app.ShowDisclaim == 1) {
        // A refused disclaimer makes Load return false and skips the rest of the start-up.
        if (!disclaimer_()) return false;
    }
    // A maximised window keeps its place; moving it would give up the maximised state.
    if (!(windowState() & Qt::WindowMaximized)) CenterForm(*this);
    // The start-up update check runs while the user has not switched it off.
    if (windows_.checkForUpdates && settings_.app.RemindAnnualUpdates == 1) Guard(windows_.checkForUpdates);
    // The edit choice starts from the options' mining type; opening a project later changes it
    // through SetEditOptionsProject.
    SetEditOptions();
    return true;
}

// Runs each time the window becomes active. Each request flag is cleared before its dialog opens,
// because opening and closing the dialog changes activation and calls this again; without the
// clearing, the form would reopen over and over.
void MainWindow::HandleActivation() {
    Guard([this] {
        if (RecentFilesShown == 255) mnuFileArray[0]->setVisible(true);
        LayoutMain();
        if (OpenParmFormOnActivate) {
            OpenParmFormOnActivate = false;
            mnuEditItem_Click(project_.proj.ProjHeader.Mining != 0 ? 2 : 1);
        }
        if (OpenDescFormOnActivate) {
            OpenDescFormOnActivate = false;
            mnuEditItem_Click(0);
        }
    });
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only the change to active counts; losing focus does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) HandleActivation();
}

// Returns true when there is nothing to save, when the user answers No, or when saving succeeds.
// It returns false on Cancel, when there is no message box (the answer defaults to Cancel), when
// there are no file commands, or when the save fails. A successful save also updates the recent
// list and the caption.
bool MainWindow::AskSaveChanges() {
    if (project_.Saved != FlagClear) return true;
    // Asked directly, not through the logged message service.
    MessageBoxService* box = messages_.Box();
    // An empty program title falls back to "KESP".
    const std::string title = messages_.ProgramTitle.empty() ? std::string("KESP") : messages_.ProgramTitle;
    const int answer =
        box ? box->Show(SaveChangesPrompt(project_.FileName), mb::YesNoCancel + mb::Question, title) : mb::AnsCancel;
    if (answer == mb::AnsNo) return true;
    if (answer != mb::AnsYes || !files_) return false;
    if (!files_->FileMenuSave(false)) return false;
    if (recent_) recent_->AddToRecentFiles(project_.FileName, project_.FileKind);
    RefreshRecentFilesMenu();
    UpdateCaption();
    return true;
}

bool MainWindow::QueryUnload() {
    bool close = false;
    // FileCommands runs its own unload question when present. If either path throws, Guard handles
    // the error and close stays false, so the window stays open.
    Guard([&] { close = files_ ? files_->QueryUnload() : AskSaveChanges(); });
    return close;
}

void MainWindow::Unload() {
    // Runs at most once. Because the flag stays set, later close events accept the close without
    // asking again.
    if (unloaded_) return;
    unloaded_ = true;
    // Each shutdown step has its own Guard, so an error while closing help still lets the settings
    // be written.
    Guard([this] {
        if (windows_.closeHelp) windows_.closeHelp(0);
    });
    Guard([this] {
        if (windows_.writeSettings) windows_.writeSettings(3);
    });
    // Numbers are read and written locale-free, so there is no decimal symbol to give back.
}

bool MainWindow::CloseChildWindows() {
    // A window held disabled by another one (a parameter dialog under its results window)
    // refuses to close until the one in front has gone, so the open windows are closed in
    // rounds, the enabled ones each time.
    for (;;) {
        // QPointer is used because closing one window can delete another; a deleted one reads as
        // null and is skipped.
        QList<QPointer<QWidget>> open;
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible()) open.append(w);
        if (open.isEmpty()) return true;
        bool closedOne = false;
        for (const QPointer<QWidget>& w : open) {
            if (!w || !w->isVisible() || !w->isEnabled()) continue;
            w->close();
            if (!w || !w->isVisible()) closedOne = true;
        }
        // A round that closes nothing, because every window left is disabled or refused, ends with
        // false instead of looping forever.
        if (!closedOne) return false;
    }
}

void MainWindow::DeleteChildWindows() {
    // Guarded pointers turn null if deleting one window already destroyed another, and deleting
    // null does nothing.
    QList<QPointer<QWidget>> children;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) children.append(child);
    for (const QPointer<QWidget>& child : children) delete child.data();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The windows opened from this one go first, with their own questions: a parameter dialog's
    // typed values are not dropped unasked, and nothing outlives the window it works for.
    if (!unloaded_ && !CloseChildWindows()) {
        event->ignore();
        return;
    }
    // After Unload has run, the close is accepted without a new question.
    if (unloaded_ || QueryUnload()) {
        Unload();
        event->accept();
    } else {
        event->ignore();
    }
}

// ---------------------------------------------------------------------------------------------
// Error handling of the commands

std::int16_t MainWindow::Handle(const RuntimeError& err) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // The handler's chosen action is returned. Cancelled is reset first so that it reflects only
    // this error.
    const std::int16_t action = messages_.HandleError(err, true);
    Cancelled = false;
    if (action == ErrorAction::Cancelled) Cancelled = true;
    return action;
}

// Runs the step until it succeeds or the handler picks an action other than Retry. Success,
// ResumeNext and Cancelled return true so the caller carries on; any other action returns false.
// For example, a step that throws, gets Retry, and then succeeds returns true.
bool MainWindow::RunStep(const std::function<void()>& step) {
    for (;;) {
        std::int16_t action;
        try {
            step();
            return true;
        } catch (const RuntimeError& e) {
            action = Handle(e);
        } catch (const std::bad_alloc&) {
            // Allocation failures and other standard exceptions are turned into RuntimeErrors with
            // fixed codes, so the handler sees a single error type.
            action = Handle(RuntimeError(7, "Out of memory"));
        } catch (const std::exception& e) {
            action = Handle(RuntimeError(51, std::string("Internal error: ") + e.what()));
        }
        if (action == ErrorAction::Retry) continue;
        return action == ErrorAction::ResumeNext || action == ErrorAction::Cancelled;
    }
}

// Used at each entry point from a Qt signal or event so that no exception escapes into Qt's event
// loop. Unlike RunStep, it never retries and discards the chosen action.
void MainWindow::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& e) {
        Handle(e);
    } catch (const std::bad_alloc&) {
        Handle(RuntimeError(7, "Out of memory"));
    } catch (const std::exception& e) {
        Handle(RuntimeError(51, std::string("Internal error: ") + e.what()));
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::FileNew(bool resetName, bool resetUnits) {
    kesp::FileNew(project_, settings_, resetName, resetUnits, &messages_.History(), this);
}

void MainWindow::mnuFileItem_Click(int index) {
    Guard([this, index] { FileCommand(index); });
}

void MainWindow::FileCommand(int index) {
    // A return inside the switch skips the edit-choice refresh at the end; a break runs it.
    Cancelled = false;
    switch (index) {
        case 0:  // New
            // If the save question is cancelled, the project stays as it is and the method falls
            // through to the refresh.
            if (!AskSaveChanges()) break;
            if (!RunStep([this] { FileNew(true, true); })) return;
            UpdateCaption();
            if (settings_.options.ShowInputScreenOnLoad == 1) mnuEditItem_Click(0);
            break;
        case 1:  // Open
            if (!files_) return;
            files_->MenuOpen();
            Cancelled = files_->DialogCancelled;
            break;
        case 2:  // Save
        case 3:  // Save As
            if (!files_) return;
            files_->MenuSave(index == 3);
            Cancelled = files_->DialogCancelled;
            UpdateCaption();
            break;
        case 5:
        case 6:
        case 7: {
            if (!files_) return;
            // Menu indexes 5, 6 and 7 map, minus 5, onto this table.
            static constexpr OldFileKind kinds[] = {OldFileKind::TORVA, OldFileKind::GAFE, OldFileKind::PIMO};
            files_->MenuImport(kinds[index - 5]);
            Cancelled = files_->DialogCancelled;
            break;
        }
        case 9:  // Printer Set-up
            if (!print_) return;
            if (!RunStep([this] {
                    // A refused printer setup becomes an error so the error handler reports it and
                    // the user can retry.
                    if (!print_->PrinterSetup(this)) throw RuntimeError(32755, ErrorDescription(32755));
                }))
                return;
            break;
        case 10:  // Print
        case 11:  // Print Preview
            // For an empty project the question defaults to No, and No abandons the print.
            if (project_.FileEmpty != 0) {
                std::string title;
                if (messages_.ShowMessage("Current file is empty. Continue?",
                                          mb::YesNo + mb::Question + mb::DefaultButton2, title) == mb::AnsNo)
                    return;
            }
            PrintInputData(index == 11);
            break;
        case 13:  // View Source Files
            if (windows_.viewSourceFiles && !RunStep(windows_.viewSourceFiles)) return;
            break;
        case 15:  // Exit
            // Nothing runs after a close that went through; a cancelled one ends as the others do.
            if (close()) return;
            break;
        default: break;
    }
    SetEditOptionsProject();
}

// Mining 0 selects the room-and-pillar echo and any other value the longwall echo.
void MainWindow::PrintInputData(bool preview) {
    // The echo is built from a copy of the project: the working records and the report pages
    // behind an open results window stay those of the last run.
    const std::int16_t mining = project_.proj.ProjHeader.Mining;
    const auto& echo = mining == 0 ? windows_.torvaPrintEcho : windows_.gafePrintEcho;
    if (!echo) {
        // Nothing to print for this project type yet: say so rather than print a blank page.
        messages_.ShowMessage(NoPrintEchoMessage(mining), mb::OKOnly + mb::Exclamation, "");
        return;
    }
    std::string page;
    // The echo sees the copy with its working records refilled from the project's input data, so
    // the page shows the current inputs.
    if (!RunStep([this, mining, &echo, &page] {
            Project copy = project_;
            if (mining == 0) {
                copy.work.WorkTORVA = copy.proj.ProjTORVA;
            } else {
                copy.work.WorkGAFE = copy.proj.ProjGAFE;
            }
            page = echo(copy);
        }))
        return;
    if (preview) {
        if (windows_.printPreview && !RunStep([this, &page] { windows_.printPreview(page); })) return;
    } else {
        PrintOutBuf0(page);
    }
}

void MainWindow::PrintOutBuf0(const std::string& page) {
    // Without a print service, nothing happens.
    if (!print_) return;
    std::optional<QString> where;
    // An empty result from ChooseOutput means the user backed out; the history records that
    // printing was aborted.
    if (!RunStep([&] { where = print_->ChooseOutput(this); })) return;
    if (!where) {
        messages_.History().LogHistory("Printing aborted");
        return;
    }
    ReportPrinter printer(print_->Printer(), ExeName(), GetVersionString(true));
    // Start, lines and end run as separate steps, so an error in one can be retried on its own.
    const std::array<std::function<void()>, 3> steps = {
        [&] { printer.PrintReport(print_mode::Start); },
        [&] { printer.PrintReport(print_mode::Lines, page); },
        [&] { printer.PrintReport(print_mode::End); },
    };
    for (const auto& step : steps) {
        bool failed = false;
        // failed is set when the step throws, even if the handler then chooses ResumeNext or
        // Cancelled and RunStep returns true. A later successful retry clears it. For example, the
        // Lines step throws, the user picks Retry, and the second try succeeds, so failed ends
        // false and printing goes on.
        const bool goOn = RunStep([&] {
            try {
                step();
            } catch (...) {
                failed = true;
                throw;
            }
            failed = false;
        });
        if (!goOn || failed) {
            // A printout with a step given up is abandoned, and the history says so.
            printer.Abort();
            messages_.History().LogHistory(Cancelled ? "Printing cancelled: " + project_.FileName
                                                     : "Printing failed: " + project_.FileName);
            return;
        }
    }
    messages_.History().LogHistory("Printed: " + project_.FileName + " to " + where->toStdString());
    // The status bar confirms the destination only after all three steps have succeeded.
    ShowStatus(PrintedToText(where->toStdString()));
}

void MainWindow::mnuFileArray_Click(int index) {
    Guard([this, index] {
        // Indexes are 1 to 4, matching the recent-file slots.
        if (index < 0 || !files_) return;
        Cancelled = false;
        files_->OpenRecent(index);
        Cancelled = files_->DialogCancelled;
    });
}

void MainWindow::mnuEditItem_Click(std::int16_t index) {
    Guard([this, index] {
        switch (index) {
            case 0:
                if (windows_.projectDescription) RunStep(windows_.projectDescription);
                break;
            case 1:
            case 2: {
                const auto& open = index == 1 ? windows_.torvaParameters : windows_.gafeParameters;
                if (!open) return;
                // The main window is disabled while a parameters dialog is open; that dialog is
                // expected to enable it again. ParmFormCaller records which window opened it.
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                ParmFormCaller = "frmMain";
                setEnabled(false);
                const bool ok = RunStep(open);
                while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
                // A dialog that failed to open cannot give the window back; do it here.
                if (!ok) setEnabled(true);
                break;
            }
            default: break;
        }
    });
}

void MainWindow::mnuUtilItem_Click(int index) {
    Guard([this, index] {
        switch (index) {
            case 0:
                if (windows_.settingsDialog) RunStep(windows_.settingsDialog);
                break;
            case 1:
                if (windows_.optionsDialog) {
                    // The same pattern as the parameter dialogs: disable, then enable again only
                    // if opening the options dialog fails.
                    setEnabled(false);
                    if (!RunStep(windows_.optionsDialog)) setEnabled(true);
                }
                break;
            case 2:
                if (windows_.gridColors) RunStep(windows_.gridColors);
                break;
            case 3:
                if (windows_.unitConversions) RunStep(windows_.unitConversions);
                break;
            case 4:
                // File conversion needs a project that is not empty and has been saved.
                if (project_.FileEmpty != 0) {
                    messages_.ShowMessage("Current file is empty", mb::OKOnly + mb::DefaultButton2, "");
                } else if (project_.Saved == FlagClear) {
                    messages_.ShowMessage("Save Current File before accessing this option", mb::OKOnly, "");
                } else if (windows_.fileConversion) {
                    RunStep(windows_.fileConversion);
                }
                break;
            case 6: messages_.History().SetText(std::string()); break;
            case 7: {
                // Toggling here does not touch the stored DisplayHistoryWin setting; only Copy
                // follows the new state.
                const bool show = txtMain->isHidden();
                txtMain->setVisible(show);
                mnuUtilItem[7]->setText(show ? tr("Close History &Window") : tr("Restore History &Window"));
                mnuUtilItem[8]->setEnabled(show);
                break;
            }
            case 8:
                if (!txtMain->isHidden()) {
                    QString text = QString::fromStdString(messages_.History().Text());
                    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                    QApplication::clipboard()->setText(text);
                }
                break;
            default: break;
        }
    });
}

void MainWindow::mnuHelpItem_Click(int index) {
    Guard([this, index] {
        if (index == 8) {
            // Refusing the disclaimer here closes the program the normal way, with its save question.
            if (!disclaimer_()) close();
            return;
        }
        if (index == 10 && windows_.programUpdates) {
            RunStep(windows_.programUpdates);
            return;
        }
        // An example or help item may return a file name to open; an empty name, or no file
        // commands, means nothing is opened.
        std::string example;
        if (index == 4 && windows_.examples) {
            example = windows_.examples();
        } else if (windows_.helpItem) {
            example = windows_.helpItem(index);
        }
        if (!example.empty() && files_) files_->OpenNamed(example);
    });
}

void MainWindow::Toolbar1_ButtonClick(int button) {
    // Buttons map to Open, Save, Print, Project Description, and the parameters dialog chosen by
    // the open project's mining type.
    switch (button) {
        case 1: mnuFileItem_Click(1); break;
        case 2: mnuFileItem_Click(2); break;
        case 3: mnuFileItem_Click(10); break;
        case 4: mnuEditItem_Click(0); break;
        case 5: mnuEditItem_Click(project_.proj.ProjHeader.Mining != 0 ? 2 : 1); break;
        default: break;
    }
}

}  // namespace kesp
