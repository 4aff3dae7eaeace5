/*
 * Builds the help window: a tab pane holding a contents tree, a keyword index and a full-text
 * search, beside a text browser that shows pages from the help resource folder. The constructor
 * reads the contents file into the tree and collects each distinct page's file, title and plain
 * text into pages_. The index and the search are then built from pages_. Every list item keeps its
 * page in PageRole, and activating or clicking it shows that page. HelpViewer creates the window
 * on first use, keeps it, and matches its modality to any active modal dialog.
 */
#include "help/HelpWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/help_topics.h"
#include "widgets/FormHelpers.h"

namespace kesp {

namespace {
// The item data role that holds the page an item opens: a file, optionally with a #anchor.
constexpr int PageRole = Qt::UserRole;

QString ReadResource(const QString& file) {
    QFile f(HelpResourceFolder + file);
    // An unreadable file reads as empty text, so its page is blank and adds no keywords or search
    // hits.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Only the last path part is kept: the folder and the #fragment are dropped.
QString PageFileOf(const QUrl& url) { return url.fileName(); }
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmHelp");
    setWindowTitle("KESP Help");
    // Closing the help never counts as closing the last window, so the application keeps running.
    setAttribute(Qt::WA_QuitOnClose, false);
    CloseOnEscape(*this);
    // F1 in the help itself: the page on how to use it.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    key->setObjectName(HelpKeyName);
    // The shortcut works only while the help window is active, so F1 in other windows still opens
    // their own topics.
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this] { ShowPage(HelpPageFor(help_context::HelpWindow)); });

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton("&Back", this);
    back->setObjectName("cmdBack");
    auto* forward = new QPushButton("&Forward", this);
    forward->setObjectName("cmdForward");
    auto* home = new QPushButton("&Contents", this);
    home->setObjectName("cmdHome");
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* split = new QSplitter(this);
    // Tabs are added in the order Contents, Index, Search, and ShowPane relies on that order by
    // casting a Pane value to a tab index.
    panes_ = new QTabWidget(split);
    panes_->setObjectName("tabPanes");

    contents_ = new QTreeWidget(panes_);
    contents_->setObjectName("treeContents");
    contents_->setHeaderHidden(true);
    panes_->addTab(contents_, "Contents");

    auto* indexPane = new QWidget(panes_);
    auto* indexLayout = new QVBoxLayout(indexPane);
    indexLayout->addWidget(new QLabel("Type the word to find:", indexPane));
    indexText_ = new QLineEdit(indexPane);
    indexText_->setObjectName("txtIndex");
    index_ = new QListWidget(indexPane);
    index_->setObjectName("lstIndex");
    indexLayout->addWidget(indexText_);
    indexLayout->addWidget(index_);
    panes_->addTab(indexPane, "Index");

    auto* searchPane = new QWidget(panes_);
    auto* searchLayout = new QVBoxLayout(searchPane);
    searchLayout->addWidget(new QLabel("Words to search for:", searchPane));
    searchText_ = new QLineEdit(searchPane);
    searchText_->setObjectName("txtSearch");
    auto* searchButton = new QPushButton("&List Topics", searchPane);
    searchButton->setObjectName("cmdSearch");
    found_ = new QListWidget(searchPane);
    found_->setObjectName("lstFound");
    searchLayout->addWidget(searchText_);
    searchLayout->addWidget(searchButton);
    searchLayout->addWidget(found_);
    panes_->addTab(searchPane, "Search");

    text_ = new QTextBrowser(split);
    text_->setObjectName("txtHelp");
    text_->setOpenExternalLinks(true);
    text_->setSearchPaths({HelpResourceFolder});
    split->addWidget(panes_);
    split->addWidget(text_);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // BuildContents must run first, because BuildIndex reads the pages it collects into pages_.
    BuildContents();
    BuildIndex();
    // Titles are shown whole: the column is as wide as the longest one (a scroll bar beyond), and
    // the pane opens wide enough for them up to half of the window.
    contents_->header()->setStretchLastSection(false);
    contents_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    contents_->resizeColumnToContents(0);
    // Example: a 300-pixel column with a 1-pixel frame and a 17-pixel scroll bar gives 300 + 2 +
    // 17 + 8 = 327, so the split is 327 and 573; from 450 up the pane stays at 450.
    const int titles = contents_->columnWidth(0) + 2 * contents_->frameWidth() +
                       contents_->verticalScrollBar()->sizeHint().width() + 8;
    const int paneWidth = std::min(titles, 450);
    split->setSizes({paneWidth, 900 - paneWidth});

    connect(back, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(text_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // Both buttons start disabled, and the browser's availability signals enable them as history
    // builds up.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(home, &QPushButton::clicked, this, [this] {
        ShowPage(HelpHomePage);
        ShowPane(Pane::Contents);
    });
    // An item without a page, such as the "(no topic found)" line, does nothing when opened.
    auto openItem = [this](const QVariant& page) {
        if (page.isValid()) ShowPage(page.toString().toStdString());
    };
    // Activation (Enter or a double-click) and a single click both open the page.
    connect(contents_, &QTreeWidget::itemActivated, this,
            [openItem](QTreeWidgetItem* item) { openItem(item->data(0, PageRole)); });
    connect(contents_, &QTreeWidget::itemClicked, this,
            [openItem](QTreeWidgetItem* item) { openItem(item->data(0, PageRole)); });
    connect(index_, &QListWidget::itemActivated, this,
            [openItem](QListWidgetItem* item) { openItem(item->data(PageRole)); });
    connect(index_, &QListWidget::itemClicked, this,
            [openItem](QListWidgetItem* item) { openItem(item->data(PageRole)); });
    connect(found_, &QListWidget::itemActivated, this,
            [openItem](QListWidgetItem* item) { openItem(item->data(PageRole)); });
    connect(found_, &QListWidget::itemClicked, this,
            [openItem](QListWidgetItem* item) { openItem(item->data(PageRole)); });
    connect(indexText_, &QLineEdit::textChanged, this, &HelpWindow::FilterIndex);
    // Enter in the index box opens whatever FilterIndex last selected.
    connect(indexText_, &QLineEdit::returnPressed, this, [this, openItem] {
        if (QListWidgetItem* item = index_->currentItem()) openItem(item->data(PageRole));
    });
    connect(searchText_, &QLineEdit::returnPressed, this, &HelpWindow::RunSearch);
    connect(searchButton, &QPushButton::clicked, this, &HelpWindow::RunSearch);

    resize(900, 620);
    CenterForm(*this);
    ShowPage(HelpHomePage);
}

void HelpWindow::BuildContents() {
    const std::vector<HelpContentsEntry> entries = ParseHelpContents(ReadResource(HelpContentsFile).toStdString());
    std::vector<QTreeWidgetItem*> parents;
    for (const HelpContentsEntry& e : entries) {
        const auto level = static_cast<std::size_t>(e.level);
        // parents holds the open branch, one item per level, and cutting it to level - 1 makes the
        // new item a child of the nearest shallower item. Example: levels 1, 2, 3, 2 make the
        // second 2 a child of the 1, beside the first 2; a level that skips ahead nests only one
        // deeper.
        parents.resize(std::min(parents.size(), level - 1));
        QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, QString::fromStdString(e.title));
        item->setData(0, PageRole, QString::fromStdString(e.page));
        parents.push_back(item);
        // Pages are collected once per file, with anchors dropped; the first contents entry that
        // names a file gives its title.
        const QString file = QString::fromStdString(e.page).section('#', 0, 0);
        const bool known = std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.file == file; });
        if (!known) {
            // The HTML is parsed here only to get plain text for the search.
            QTextDocument doc;
            doc.setHtml(ReadResource(file));
            pages_.push_back({file, QString::fromStdString(e.title), doc.toPlainText()});
        }
    }
    contents_->expandAll();
}

void HelpWindow::BuildIndex() {
    std::vector<HelpIndexPage> pages;
    for (const Page& p : pages_)
        pages.push_back(
            {p.file.toStdString(), p.title.toStdString(), HelpPageKeywords(ReadResource(p.file).toStdString())});
    for (const HelpIndexEntry& e : HelpIndexEntries(pages)) {
        auto* item = new QListWidgetItem(QString::fromStdString(e.text), index_);
        item->setData(PageRole, QString::fromStdString(e.target));
        item->setToolTip(QString::fromStdString(e.target));
    }
}

void HelpWindow::FilterIndex(const QString& text) {
    for (int i = 0; i < index_->count(); ++i) {
        // The first item that starts with the typed text, ignoring case, is selected and scrolled
        // to the top. Empty text selects the first item, and no match leaves the selection as it
        // was.
        if (index_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            index_->setCurrentRow(i);
            index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpWindow::RunSearch() {
    found_->clear();
    // Every word must occur in the page's plain text as a substring, ignoring case, and hits are
    // listed in contents order; an empty query leaves the list empty.
    const QStringList words = searchText_->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (words.isEmpty()) return;
    for (const Page& p : pages_) {
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString& w) { return p.plain.contains(w, Qt::CaseInsensitive); });
        if (!all) continue;
        auto* item = new QListWidgetItem(p.title, found_);
        item->setData(PageRole, p.file);
    }
    // This placeholder has no PageRole data, so opening it does nothing.
    if (found_->count() == 0) new QListWidgetItem("(no topic found)", found_);
}

void HelpWindow::ShowPage(const std::string& page) {
    // A #anchor in the page becomes the URL's fragment, and the browser scrolls to it after
    // loading.
    QUrl url(QStringLiteral("qrc") + HelpResourceFolder + QString::fromStdString(page));
    text_->setSource(url, QTextDocument::HtmlResource);
    if (!url.fragment().isEmpty()) text_->scrollToAnchor(url.fragment());
}

void HelpWindow::ShowPane(Pane pane) {
    // This works only while the Pane values match the tab order set in the constructor.
    panes_->setCurrentIndex(static_cast<int>(pane));
    if (pane == Pane::Index) indexText_->setFocus();
    if (pane == Pane::Search) searchText_->setFocus();
}

// Only the file name is returned, without folder or anchor; CurrentAnchor gives the anchor.
std::string HelpWindow::CurrentPage() const { return PageFileOf(text_->source()).toStdString(); }

QString HelpWindow::CurrentAnchor() const { return text_->source().fragment(); }

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

HelpWindow& HelpViewer::Open() {
    // The window is made on first use, without a parent, and kept for later calls.
    if (!window_) window_ = std::make_unique<HelpWindow>();
    // Over a modal dialog the help must be modal as well, or the dialog would block it.
    const Qt::WindowModality wanted =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != window_.get() ? Qt::ApplicationModal
                                                                                                : Qt::NonModal;
    if (window_->windowModality() != wanted) {
        // Qt applies a modality change only to a hidden window, so the window is hidden first and
        // shown again below.
        window_->hide();
        window_->setWindowModality(wanted);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return *window_;
}

// Each Show call goes through Open, so the window appears, is raised and takes the right modality
// before the page changes.
void HelpViewer::ShowContext(int context) { Open().ShowPage(HelpPageFor(context)); }

void HelpViewer::ShowContents() {
    HelpWindow& w = Open();
    w.ShowPage(HelpHomePage);
    w.ShowPane(HelpWindow::Pane::Contents);
}

void HelpViewer::ShowIndex() { Open().ShowPane(HelpWindow::Pane::Index); }

void HelpViewer::Close() {
    // window_ is not reset here, so the next Open reuses the same object.
    if (window_) window_->close();
}

}  // namespace kesp
