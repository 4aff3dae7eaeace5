// The page arithmetic of the report line printer: where the running header, each text line and
// each page break of a printout fall, in twips from the printable area's top-left corner. The
// drawing and the font's measures belong to a surface, so the arithmetic runs without a printer.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kesp {

// The modes of `ReportLayout::PrintReport`.
namespace print_mode {
inline constexpr int Line = 0;      // one line at the left margin; a full page breaks after it
inline constexpr int Start = 1;     // start a printout: font reset, date, time, page 1, header
inline constexpr int NewPage = 2;   // new page with header
inline constexpr int Lines = 3;     // each CR LF line of the text, as by Line
inline constexpr int End = 4;       // end the printout
inline constexpr int BarePage = 8;  // new page without header
}  // namespace print_mode

// The printout under way.
struct PrintJob {
    std::string date;
    std::string time;
    std::int32_t page = 0;
};

// One piece of text placed on a page.
struct PrintedText {
    std::int32_t page;  // the page count when it was placed
    int x;
    int y;
    bool italic;
    std::string text;
};

// What the line printer draws on; positions and sizes in twips. Failures throw.
class ReportSurface {
public:
    virtual ~ReportSurface() = default;
    // Starts the document with the printer's reset font (plain, 9 points).
    virtual void Begin() = 0;
    virtual bool Active() const = 0;
    virtual void NewPage() = 0;
    // Ends the document; the printout goes to its destination.
    virtual void End() = 0;
    virtual void ResetPrinterFont() = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual void Draw(int x, int y, const std::string& text) = 0;
    // The height of one line and the width of a text in the current font.
    virtual int LineHeight() const = 0;
    virtual double TextWidth(const std::string& text) const = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
};

class ReportLayout {
public:
    static constexpr int LeftMargin = 1152;
    static constexpr int HeaderY = 576;
    static constexpr int BodyY = 1152;
    // A page is full once a line ends below the page height less this reserve.
    static constexpr int BottomReserve = 1872;

    // `clock` gives the local date and time of a printout's start; empty means the system clock.
    ReportLayout(ReportSurface& surface, std::string exeName, std::string version, std::function<std::tm()> clock = {});

    // One step of a printout by mode (`print_mode`); other modes do nothing.
    void PrintReport(int mode, const std::string& text = std::string());

    const PrintJob& Job() const { return job_; }
    const std::vector<PrintedText>& Printed() const { return printed_; }

private:
    void Begin();
    void Header();
    void NewPage();
    void Line(const std::string& text);

    ReportSurface& surface_;
    std::string exeName_;
    std::string version_;
    std::function<std::tm()> clock_;
    PrintJob job_;
    bool italic_ = false;
    int x_ = LeftMargin;
    int y_ = 0;
    std::vector<PrintedText> printed_;
};

// Body lines one page holds below its header: the line that passes the bottom limit is the last
// on its page. At least 1.
int ReportLinesPerPage(int pageHeight, int lineHeight);
// Sheets a printout of that many body lines fills (the first sheet is there even with none).
int ReportPageCount(int lines, int pageHeight, int lineHeight);

}  // namespace kesp
