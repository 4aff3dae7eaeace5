// Build tool: lays out one or more HTML files as a single paged PDF.
//
//   kesp_html_to_pdf [--title <text>] [--contents <contents.txt>] <output.pdf> <input.html>...
//
// Each input starts on a new page; image sources are resolved against the input's own folder.
// The PDF's title is --title, else the first input's <title>. The page is A4 with 20 mm
// margins and its number at the foot. With --contents the PDF opens with a contents page: the
// title, then each entry of the contents list ("<level> <page>[#anchor] <title>" a line, "#"
// lines and blank lines skipped) indented by its level, with the number of the page on which its
// input (or the anchor <a name="..."> within that input) begins; entries whose page is not among
// the inputs are left out. Runs without a display (the build sets QT_QPA_PLATFORM=offscreen).
// Exit status 0 on success, 1 on a bad command line, 2 when an input cannot be read, 3 when the
// PDF cannot be written (no partial file is left).
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

int Usage() {
    std::fputs("usage: kesp_html_to_pdf [--title <text>] [--contents <contents.txt>] <output.pdf> <input.html>...\n",
               stderr);
    return 1;
}

// The HTML of one input with its relative image sources made absolute, so that inputs from
// different folders can share one document.
QString ReadHtml(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    if (!ok) return {};
    QString html = QString::fromUtf8(file.readAll());
    const QString folder = QFileInfo(path).absolutePath();
    static const QStringList kAttributes = {"src=\"", "SRC=\""};
    for (const QString& attr : kAttributes) {
        for (qsizetype at = html.indexOf(attr); at >= 0; at = html.indexOf(attr, at + attr.size())) {
            const qsizetype start = at + attr.size();
            const qsizetype end = html.indexOf('"', start);
            if (end < 0) break;
            const QString src = html.mid(start, end - start);
            if (src.contains(':') || src.startsWith('/')) continue;  // already absolute or a resource
            const QString absolute = QUrl::fromLocalFile(folder + '/' + src).toString();
            html.replace(start, end - start, absolute);
        }
    }
    return html;
}

struct ContentsEntry {
    int level = 1;
    QString file;
    QString anchor;
    QString title;
};

std::optional<std::vector<ContentsEntry>> ReadContents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<ContentsEntry> entries;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 3 || parts[0].size() != 1 || parts[0][0] < '1' || parts[0][0] > '9') continue;
        ContentsEntry e;
        e.level = parts[0].toInt();
        e.file = parts[1].section('#', 0, 0);
        e.anchor = parts[1].section('#', 1);
        e.title = parts.mid(2).join(' ');
        entries.push_back(e);
    }
    return entries;
}

// Pages of a laid-out document, as QTextDocument::print draws them, with the page number
// `firstNumber` + i at the foot of page i.
class PageBox {
public:
    explicit PageBox(QPdfWriter& writer) : writer_(writer) {
        const qreal dpi = writer.resolution();
        footer_ = 12.0 / 25.4 * dpi;  // room for the page number below the text
        size_ = QSizeF(writer.width(), writer.height());
    }
    void Prepare(QTextDocument& doc) const {
        doc.documentLayout()->setPaintDevice(&writer_);
        QTextFrameFormat fmt = doc.rootFrame()->frameFormat();
        fmt.setMargin(0);
        fmt.setBottomMargin(footer_);
        doc.rootFrame()->setFrameFormat(fmt);
        doc.setPageSize(size_);
    }
    int PageOf(const QTextDocument& doc, int position) const {
        const QTextBlock block = doc.findBlock(position);
        const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
        return static_cast<int>(rect.top() / size_.height()) + 1;
    }
    void Print(QPainter& painter, const QTextDocument& doc, int firstNumber, bool& firstPage) const {
        for (int index = 1; index <= doc.pageCount(); ++index) {
            if (!firstPage) writer_.newPage();
            firstPage = false;
            painter.save();
            painter.translate(0, -(index - 1) * size_.height());
            const QRectF view(0, (index - 1) * size_.height(), size_.width(), size_.height());
            QAbstractTextDocumentLayout::PaintContext ctx;
            painter.setClipRect(view);
            ctx.clip = view;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&painter, ctx);
            painter.setClipping(false);
            painter.setFont(QFont(doc.defaultFont()));
            const QString number = QString::number(firstNumber + index - 1);
            const QFontMetricsF metrics(painter.font(), &writer_);
            painter.drawText(
                QPointF((size_.width() - metrics.horizontalAdvance(number)) / 2, view.bottom() - metrics.descent()),
                number);
            painter.restore();
        }
    }

private:
    QPdfWriter& writer_;
    qreal footer_ = 0;
    QSizeF size_;
};

// The first position of anchor `name` from `from` on, before `to`; -1 when there is none.
int AnchorPosition(const QTextDocument& doc, const QString& name, int from, int to) {
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() >= from && f.charFormat().anchorNames().contains(name)) return f.position();
        }
    }
    return -1;
}

QString ContentsHtml(const QString& title, const std::vector<ContentsEntry>& entries, const std::vector<int>& pages,
                     int offset) {
    QString html = "<h1>" + title.toHtmlEscaped() + "</h1><h2>Contents</h2><table width=\"100%\" cellpadding=\"2\">";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (pages[i] <= 0) continue;
        const ContentsEntry& e = entries[i];
        const QString indent = QString("&nbsp;").repeated(6 * (e.level - 1));
        const QString text = e.level == 1 ? "<b>" + e.title.toHtmlEscaped() + "</b>" : e.title.toHtmlEscaped();
        html += "<tr><td>" + indent + text + "</td><td align=\"right\">" + QString::number(pages[i] + offset) +
                "</td></tr>";
    }
    return html + "</table>";
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString title;
    QString contentsFile;
    while (args.size() >= 2 && (args.front() == "--title" || args.front() == "--contents")) {
        (args.front() == "--title" ? title : contentsFile) = args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2) return Usage();
    const QString output = args.takeFirst();
    std::vector<ContentsEntry> entries;
    if (!contentsFile.isEmpty()) {
        const auto read = ReadContents(contentsFile);
        if (!read) {
            std::fprintf(stderr, "kesp_html_to_pdf: cannot read %s\n", qPrintable(contentsFile));
            return 2;
        }
        entries = *read;
    }

    QTextDocument document;
    QFont font("DejaVu Serif");
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    std::vector<int> starts;  // where each input begins in the document
    bool first = true;
    for (const QString& input : args) {
        bool ok = false;
        const QString html = ReadHtml(input, ok);
        if (!ok) {
            std::fprintf(stderr, "kesp_html_to_pdf: cannot read %s\n", qPrintable(input));
            return 2;
        }
        if (!first) {
            QTextBlockFormat pageStart;
            pageStart.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(pageStart);
        }
        starts.push_back(cursor.position());
        cursor.insertFragment(QTextDocumentFragment::fromHtml(html, &document));
        if (title.isEmpty()) {  // the first input's <title> names the PDF
            QTextDocument head;
            head.setHtml(html);
            title = head.metaInformation(QTextDocument::DocumentTitle);
        }
        first = false;
    }
    starts.push_back(document.characterCount());

    // Written through a temporary file, so a failed run leaves no half-written PDF behind.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "kesp_html_to_pdf: cannot write %s\n", qPrintable(output));
        return 3;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator("KESP");
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                         QPageLayout::Millimeter));
        const PageBox box(writer);
        box.Prepare(document);

        QTextDocument contents;
        if (!contentsFile.isEmpty()) {
            // The page of each entry within the body, then the contents pages in front of it.
            std::vector<int> pages(entries.size(), 0);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                    if (QFileInfo(args.at(static_cast<qsizetype>(k))).fileName() != entries[i].file) continue;
                    const int at = entries[i].anchor.isEmpty()
                                       ? starts[k]
                                       : AnchorPosition(document, entries[i].anchor, starts[k], starts[k + 1]);
                    if (at >= 0) pages[i] = box.PageOf(document, at + (entries[i].anchor.isEmpty() ? 1 : 0));
                    break;
                }
            }
            contents.setDefaultFont(font);
            box.Prepare(contents);
            contents.setHtml(ContentsHtml(title, entries, pages, 0));
            box.Prepare(contents);
            const int offset = contents.pageCount();
            contents.setHtml(ContentsHtml(title, entries, pages, offset));
            box.Prepare(contents);
        }

        QPainter painter(&writer);
        bool firstPage = true;
        if (!contentsFile.isEmpty()) box.Print(painter, contents, 1, firstPage);
        box.Print(painter, document, contents.isEmpty() ? 1 : contents.pageCount() + 1, firstPage);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "kesp_html_to_pdf: cannot write %s\n", qPrintable(output));
        return 3;
    }
    return 0;
}
