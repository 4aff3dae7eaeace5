/*
 * Draws ReportLayout's pages on a QPrinter. The layout calls the ReportSurface overrides here to
 * begin, draw lines, change pages, change the font and end, and asks for page and line sizes. All
 * sizes are in twips, converted at 1440 per inch of the printer's resolution. The painter starts
 * in Begin and stops in End, in Abort or in the destructor; a printer failure throws RuntimeError
 * 482. The font helpers give the plain fixed-pitch report font and rotated labels.
 */
#include "widgets/ReportPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>

#include "core/messages.h"
#include "forms/form_text.h"

namespace kesp {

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
        font = QFont(QString::fromStdString(GetDefaultPrinterFont(families)));
    } else {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    // Whichever face was found is made a plain fixed-pitch 9-point font, so that every printout
    // starts with the same measurements.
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
    // A font sized in pixels has no point size (-1), so 12 points is used then.
    turned.setPointSizeF(saved.pointSizeF() > 0 ? saved.pointSizeF() * 1.5 : 12);
    turned.setWeight(QFont::Normal);
    turned.setItalic(false);
    turned.setUnderline(false);
    turned.setStrikeOut(false);
    painter.save();
    painter.setFont(turned);
    painter.translate(at);
    // Qt turns positive angles clockwise on the page, so the angle is negated to turn
    // counter-clockwise. The text's baseline is set one ascent down, so `at` is the text's top
    // left before turning.
    painter.rotate(-angle);
    painter.drawText(QPointF(0, QFontMetricsF(turned, painter.device()).ascent()), text);
    painter.restore();
    painter.setFont(saved);
}

ReportPrinter::ReportPrinter(QPrinter& printer, std::string exeName, std::string version,
                             std::function<std::tm()> clock)
    : printer_(printer),
      font_(DefaultPrinterQFont()),
      layout_(*this, std::move(exeName), std::move(version), std::move(clock)) {}

ReportPrinter::~ReportPrinter() {
    if (painter_.isActive()) painter_.end();
}

void ReportPrinter::Fail(const char* what) { throw RuntimeError(482, std::string("Printer error: ") + what); }

int ReportPrinter::PageHeightTwips() const {
    const QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    // Device pixels × 1440 ÷ dots per inch. Example: 4800 pixels at 600 dpi give 11520 twips, 8
    // inches.
    return static_cast<int>(r.height() * 1440.0 / printer_.resolution());
}

int ReportPrinter::PageWidthTwips() const {
    const QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    return static_cast<int>(r.width() * 1440.0 / printer_.resolution());
}

double ReportPrinter::TwipsToDev(double t) const { return t * printer_.resolution() / 1440.0; }

int ReportPrinter::LineHeightTwips() const {
    const QFontMetricsF fm(font_, &printer_);
    // Rounded to the nearest twip, so that lines add up evenly down the page.
    return static_cast<int>(fm.height() * 1440.0 / printer_.resolution() + 0.5);
}

double ReportPrinter::TextWidth(const std::string& text) const {
    const QFontMetricsF fm(font_, &printer_);
    return fm.horizontalAdvance(QString::fromStdString(text)) * 1440.0 / printer_.resolution();
}

void ReportPrinter::ResetPrinterFont() {
    font_ = DefaultPrinterQFont();
    // While no printout is active, Begin applies the font instead.
    if (painter_.isActive()) painter_.setFont(font_);
}

void ReportPrinter::SetItalic(bool italic) {
    font_.setItalic(italic);
    if (painter_.isActive()) painter_.setFont(font_);
}

void ReportPrinter::Begin() {
    // A second start during a printout does nothing; each new printout begins with the reset font.
    if (painter_.isActive()) return;
    ResetPrinterFont();
    if (!painter_.begin(&printer_)) Fail("the printout could not be started");
    painter_.setFont(font_);
}

void ReportPrinter::Draw(int x, int y, const std::string& text) {
    const QFontMetricsF fm(font_, &printer_);
    // `y` is the top of the line, and drawText wants the baseline, so the ascent is added.
    painter_.drawText(QPointF(TwipsToDev(x), TwipsToDev(y) + fm.ascent()), QString::fromStdString(text));
}

void ReportPrinter::NewPage() {
    if (!printer_.newPage()) Fail("a new page could not be started");
}

void ReportPrinter::End() {
    // Ending when no printout was started does nothing.
    if (painter_.isActive() && !painter_.end()) Fail("the document could not be finished");
}

void ReportPrinter::Abort() {
    if (painter_.isActive()) {
        // The job is aborted before the painter ends, so the pages are cancelled rather than
        // finished.
        printer_.abort();
        painter_.end();
    }
}

}  // namespace kesp
