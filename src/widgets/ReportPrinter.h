// The line printer of the report pages, the input echo and the preview on a Qt printer, and the
// printer's fonts.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "forms/report_layout.h"

class QPaintDevice;
class QPrinter;

namespace kesp {

// The line printer on a Qt printer: the layout of `ReportLayout` drawn with the printer's font.
class ReportPrinter : private ReportSurface {
public:
    static constexpr int LeftMargin = ReportLayout::LeftMargin;
    static constexpr int HeaderY = ReportLayout::HeaderY;
    static constexpr int BodyY = ReportLayout::BodyY;
    static constexpr int BottomReserve = ReportLayout::BottomReserve;

    // `clock` gives the local date and time of a printout's start (tests fix it).
    ReportPrinter(QPrinter& printer, std::string exeName, std::string version, std::function<std::tm()> clock = {});
    ~ReportPrinter() override;

    // Modes as `print_mode`: 1 start a printout, 0 one line, 2 new page with header, 3 the CR LF
    // lines of a text, 4 end the printout, 8 new page without header. Other modes do nothing.
    // A printer failure throws RuntimeError 482.
    void PrintReport(int mode, const std::string& text = std::string()) { layout_.PrintReport(mode, text); }
    // Abandons a printout under way (after a failure that the user cancelled).
    void Abort();

    bool Active() const override { return painter_.isActive(); }
    const PrintJob& Job() const { return layout_.Job(); }
    const std::vector<PrintedText>& Printed() const { return layout_.Printed(); }
    int PageHeightTwips() const;
    int PageWidthTwips() const;
    // The height of one body line in the printer's font.
    int LineHeightTwips() const;

private:
    void Begin() override;
    void NewPage() override;
    void End() override;
    void ResetPrinterFont() override;
    void SetItalic(bool italic) override;
    void Draw(int x, int y, const std::string& text) override;
    int LineHeight() const override { return LineHeightTwips(); }
    double TextWidth(const std::string& text) const override;
    int PageWidth() const override { return PageWidthTwips(); }
    int PageHeight() const override { return PageHeightTwips(); }

    void Fail(const char* what);
    double TwipsToDev(double t) const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    ReportLayout layout_;
};

// The fixed-pitch font the printer uses after a reset: the printer font of choice at 9 points.
QFont DefaultPrinterQFont();
// The font list of this system.
std::vector<std::string> SystemFontFamilies();
// Draws text at (x, y) turned by the angle in degrees (counter-clockwise, 90 runs upwards), in the
// face name at 1.5 times the painter's current font size.
void PrintRotatedText(QPainter& painter, const QString& faceName, const QString& text, double angle, const QPointF& at);

}  // namespace kesp
