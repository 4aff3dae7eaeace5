// Build tool: lays out one or more HTML files as a single paged PDF.
//
//   kesp_html_to_pdf [--title <text>] <output.pdf> <input.html>...
//
// Each input starts on a new page; image sources are resolved against the input's own folder.
// The PDF's title is --title, else the first input's <title>. The page is A4 with 20 mm
// margins and page numbers at the foot. Runs without a display (the build sets
// QT_QPA_PLATFORM=offscreen). Exit status 0 on success, 1 on a bad command line, 2 when an
// input cannot be read, 3 when the PDF cannot be written (no partial file is left).
#include <QFile>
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

namespace {

int Usage() {
    std::fputs("usage: kesp_html_to_pdf [--title <text>] <output.pdf> <input.html>...\n", stderr);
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString title;
    if (args.size() >= 2 && args.front() == "--title") {
        title = args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2) return Usage();
    const QString output = args.takeFirst();

    QTextDocument document;
    QFont font("DejaVu Serif");
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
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
        cursor.insertFragment(QTextDocumentFragment::fromHtml(html, &document));
        if (title.isEmpty()) {  // the first input's <title> names the PDF
            QTextDocument head;
            head.setHtml(html);
            title = head.metaInformation(QTextDocument::DocumentTitle);
        }
        first = false;
    }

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
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "kesp_html_to_pdf: cannot write %s\n", qPrintable(output));
        return 3;
    }
    return 0;
}
