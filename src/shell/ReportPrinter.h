// The line printer of the report pages, the input echo and the preview: text lines at fixed
// margins, a running header on every page and a new page when one is full.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace kesp {

// The printout under way.
struct PrintJob {
    std::string date;
    std::string time;
    std::int32_t page = 0;
};

// One piece of text placed on a page, in twips from the printable area's top-left corner.
struct PrintedText {
    std::int32_t page;  // the page count when it was placed
    int x;
    int y;
    bool italic;
    std::string text;
};

class ReportPrinter {
public:
    // Page layout in twips.
    static constexpr int LeftMargin = 1152;
    static constexpr int HeaderY = 576;
    static constexpr int BodyY = 1152;
    static constexpr int BottomReserve = 1872;

    // `clock` gives the local date and time of a printout's start (tests fix it).
    ReportPrinter(QPrinter& printer, std::string exeName, std::string version,
                  std::function<std::tm()> clock = {});
    ~ReportPrinter();

    // Modes: 1 start a printout, 0 one line, 2 new page with header, 3 the CR LF lines of a text,
    // 4 end the printout, 8 new page without header. Other modes do nothing.
    // A printer failure throws RuntimeError 482.
    void PrintReport(int mode, const std::string& text = std::string());
    // Abandons a printout under way (after a failure that the user cancelled).
    void Abort();

    bool Active() const { return painter_.isActive(); }
    const PrintJob& Job() const { return job_; }
    const std::vector<PrintedText>& Printed() const { return printed_; }
    int PageHeightTwips() const;
    int PageWidthTwips() const;

private:
    void Begin();
    void Header();
    void NewPage();
    void Line(const std::string& text);
    void Fail(const char* what);
    double TwipsToDevX(double t) const;
    double TwipsToDevY(double t) const;
    int LineHeightTwips() const;
    void ResetPrinterFont();

    QPrinter& printer_;
    QPainter painter_;
    std::string exeName_;
    std::string version_;
    std::function<std::tm()> clock_;
    PrintJob job_;
    QFont font_;
    int x_ = LeftMargin;
    int y_ = 0;
    std::vector<PrintedText> printed_;
};

// The fixed-pitch font the printer uses after a reset: the printer font of choice at 9 points.
QFont DefaultPrinterQFont();
// The font list of this system.
std::vector<std::string> SystemFontFamilies();
// Draws text at (x, y) turned by the angle in degrees (counter-clockwise, 90 runs upwards), in the
// face name at 1.5 times the painter's current font size.
void PrintRotatedText(QPainter& painter, const QString& faceName, const QString& text, double angle,
                      const QPointF& at);

}  // namespace kesp
