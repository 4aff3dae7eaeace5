/*
 * Prints report text onto a QPrinter line by line, keeping positions in twips (1440 per inch) and
 * converting them to device pixels with the printer's resolution. PrintReport drives it: mode 1
 * stamps the date and time and opens the painter with a header, modes 0 and 3 place lines and
 * break the page when the body runs into the bottom reserve, and mode 4 ends the document. Each
 * placed text is also recorded in printed_. Font helpers and rotated drawing sit beside it.
 */
#include "shell/ReportPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>
#include <chrono>

#include "core/messages.h"
#include "forms/form_text.h"

namespace kesp {

namespace {

std::tm LocalNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm out{};
    // localtime_r fills this local struct rather than a shared static one.
    localtime_r(&t, &out);
    return out;
}

}  // namespace

std::vector<std::string> SystemFontFamilies() {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(f.toStdString());
    return out;
}

QFont DefaultPrinterQFont() {
    const auto families = SystemFontFamilies();
    QFont font;
    // A fixed-pitch face keeps the report's columns: the classic printer faces when the system
    // has them, else the system's own fixed font.
    if (FindFontIndex("Courier New", families) >= 0 || FindFontIndex("Courier", families) >= 0) {
        font = QFont(QString::fromStdString(DefaultPrinterFont(families)));
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(false);
    font.setPointSizeF(9);
    return font;
}

void PrintRotatedText(QPainter& painter, const QString& faceName, const QString& text, double angle,
                      const QPointF& at) {
    const QFont saved = painter.font();
    QFont turned(faceName);
    // Pixel-sized fonts report a point size of -1, so 12 points is used then.
    turned.setPointSizeF(saved.pointSizeF() > 0 ? saved.pointSizeF() * 1.5 : 12);
    turned.setWeight(QFont::Normal);
    turned.setItalic(false);
    turned.setUnderline(false);
    turned.setStrikeOut(false);
    painter.save();
    painter.setFont(turned);
    painter.translate(at);
    // Qt turns clockwise on its downward y axis, so the angle is negated to turn
    // counter-clockwise.
    painter.rotate(-angle);
    // Drawing at the ascent makes `at` the top-left corner of the text rather than its baseline.
    painter.drawText(QPointF(0, QFontMetricsF(turned, painter.device()).ascent()), text);
    painter.restore();
    painter.setFont(saved);
}

ReportPrinter::ReportPrinter(QPrinter& printer, std::string exeName, std::string version,
                             std::function<std::tm()> clock)
    : printer_(printer), exeName_(std::move(exeName)), version_(std::move(version)),
      clock_(clock ? std::move(clock) : std::function<std::tm()>(LocalNow)) {}

ReportPrinter::~ReportPrinter() {
    // Ends an open painter without checking the result, since a destructor must not throw through
    // Fail.
    if (painter_.isActive()) painter_.end();
}

void ReportPrinter::Fail(const char* what) { throw RuntimeError(482, std::string("Printer error: ") + what); }

int ReportPrinter::PageHeightTwips() const {
    const QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    // Device pixels to twips: a 6600-pixel page at 600 dpi is 6600 × 1440 / 600 = 15840 twips.
    return static_cast<int>(r.height() * 1440.0 / printer_.resolution());
}

int ReportPrinter::PageWidthTwips() const {
    const QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    return static_cast<int>(r.width() * 1440.0 / printer_.resolution());
}

double ReportPrinter::TwipsToDevX(double t) const { return t * printer_.resolution() / 1440.0; }
double ReportPrinter::TwipsToDevY(double t) const { return t * printer_.resolution() / 1440.0; }

int ReportPrinter::LineHeightTwips() const {
    const QFontMetricsF fm(font_, &printer_);
    // Rounded to the nearest twip, e.g. a 50-pixel line at 600 dpi is 120 twips.
    return static_cast<int>(fm.height() * 1440.0 / printer_.resolution() + 0.5);
}

void ReportPrinter::ResetPrinterFont() {
    font_ = DefaultPrinterQFont();
    if (painter_.isActive()) painter_.setFont(font_);
}

void ReportPrinter::Begin() {
    // A painter already open is kept, so the page position is not reset in the middle of a
    // printout.
    if (painter_.isActive()) return;
    ResetPrinterFont();
    if (!painter_.begin(&printer_)) Fail("the printout could not be started");
    painter_.setFont(font_);
    x_ = 0;
    y_ = 0;
}

void ReportPrinter::Line(const std::string& text) {
    if (!painter_.isActive()) Begin();
    const QFontMetricsF fm(font_, &printer_);
    const QString s = QString::fromStdString(text);
    painter_.drawText(QPointF(TwipsToDevX(x_), TwipsToDevY(y_) + fm.ascent()), s);
    // Each line is recorded with the current page number and its twip position before y_ moves
    // down.
    printed_.push_back({job_.page, x_, y_, font_.italic(), text});
    y_ += LineHeightTwips();
}

void ReportPrinter::Header() {
    x_ = LeftMargin;
    y_ = HeaderY;
    font_.setItalic(true);
    painter_.setFont(font_);
    Line(PrintHeaderText(exeName_, version_, job_.date, job_.time));

    const std::string pageText = PrintPageText(job_.page);
    const QFontMetricsF fm(font_, &printer_);
    const double widthTwips = fm.horizontalAdvance(QString::fromStdString(pageText)) * 1440.0 / printer_.resolution();
    // Right-aligns the page number, leaving a gap of one fifth of its width: 720 twips of text on
    // a 12240-twip page gives x = 11088 − 864 = 10224.
    x_ = static_cast<int>((PageWidthTwips() - LeftMargin) - 1.2 * widthTwips);
    y_ = HeaderY;
    Line(pageText);

    y_ = BodyY;
    x_ = LeftMargin;
    font_.setItalic(false);
    painter_.setFont(font_);
}

void ReportPrinter::NewPage() {
    if (!painter_.isActive()) Begin();
    if (!printer_.newPage()) Fail("a new page could not be started");
    ++job_.page;
    x_ = 0;
    y_ = 0;
}

void ReportPrinter::PrintReport(int mode, const std::string& text) {
    switch (mode) {
        case 1: {
            // A printout still open is closed first, so the new one starts on a fresh document.
            if (painter_.isActive()) painter_.end();
            printed_.clear();
            ResetPrinterFont();
            const std::tm now = clock_();
            job_.date = PrintDateText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
            job_.time = PrintTimeText(now.tm_hour, now.tm_min, now.tm_sec);
            job_.page = 1;
            Begin();
            Header();
            break;
        }
        case 0:
            x_ = LeftMargin;
            Line(text);
            // Breaks when y_, now below the line just printed, passes the page height less the
            // bottom reserve: 15840 − 1872 = 13968 twips.
            if (y_ > PageHeightTwips() - BottomReserve) {
                NewPage();
                Header();
            }
            break;
        case 2:
            NewPage();
            Header();
            break;
        case 3:
            // Each CR LF line goes through mode 0, so long texts break pages the same way.
            for (const auto& line : CrLfLines(text)) PrintReport(0, line);
            break;
        case 4:
            if (painter_.isActive() && !painter_.end()) Fail("the document could not be finished");
            break;
        case 8:
            NewPage();
            break;
        default:
            break;
    }
}

void ReportPrinter::Abort() {
    if (painter_.isActive()) {
        // The print job is cancelled before the painter closes, so the partial document is
        // dropped.
        printer_.abort();
        painter_.end();
    }
}

}  // namespace kesp
