/*
 * Lays a printout out line by line on a ReportSurface and keeps a record of every text placed,
 * with its page, position and style. PrintReport drives it: Start ends any open document, stamps
 * the job with the clock's date and time and prints page 1's header; Line prints at the left
 * margin and breaks the page once a line passes the bottom limit. Line and NewPage open the
 * document themselves when the surface is not active. The free functions repeat the page
 * arithmetic of Line so that lines per page and sheet counts agree with it.
 */
#include "forms/report_layout.h"

#include <chrono>

#include "forms/form_text.h"

namespace kesp {

namespace {

std::tm LocalNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Value-initialised, so the fields stay zero if localtime_r fails.
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace

ReportLayout::ReportLayout(ReportSurface& surface, std::string exeName, std::string version,
                           std::function<std::tm()> clock)
    : surface_(surface),
      exeName_(std::move(exeName)),
      version_(std::move(version)),
      clock_(clock ? std::move(clock) : std::function<std::tm()>(LocalNow)) {}

void ReportLayout::Begin() {
    // While a document is open nothing is reset, so a call mid-document keeps the position.
    if (surface_.Active()) return;
    italic_ = false;
    surface_.Begin();
    x_ = 0;
    y_ = 0;
}

void ReportLayout::Line(const std::string& text) {
    if (!surface_.Active()) Begin();
    surface_.Draw(x_, y_, text);
    printed_.push_back({job_.page, x_, y_, italic_, text});
    // Advancing by the current font's line height after drawing leaves y_ at the top of the next
    // line.
    y_ += surface_.LineHeight();
}

void ReportLayout::Header() {
    x_ = LeftMargin;
    y_ = HeaderY;
    italic_ = true;
    surface_.SetItalic(true);
    Line(PrintHeaderText(exeName_, version_, job_.date, job_.time));

    // The page number ends near the right margin.
    const std::string pageText = PrintPageText(job_.page);
    // Page width 12240 and a text 500 wide give x = 12240 - 1152 - 600 = 10488.
    x_ = static_cast<int>((surface_.PageWidth() - LeftMargin) - 1.2 * surface_.TextWidth(pageText));
    // Line advanced y_, so it is set back to keep the page number on the header's line.
    y_ = HeaderY;
    Line(pageText);

    y_ = BodyY;
    x_ = LeftMargin;
    italic_ = false;
    surface_.SetItalic(false);
}

void ReportLayout::NewPage() {
    if (!surface_.Active()) Begin();
    surface_.NewPage();
    // The count rises before the caller prints the header, so the header shows the new page's
    // number.
    ++job_.page;
    x_ = 0;
    y_ = 0;
}

void ReportLayout::PrintReport(int mode, const std::string& text) {
    switch (mode) {
        case print_mode::Start: {
            // A document left open by an earlier printout is ended before the new one starts.
            if (surface_.Active()) surface_.End();
            printed_.clear();
            surface_.ResetPrinterFont();
            italic_ = false;
            const std::tm now = clock_();
            job_.date = PrintDateText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
            job_.time = PrintTimeText(now.tm_hour, now.tm_min, now.tm_sec);
            job_.page = 1;
            Begin();
            Header();
            break;
        }
        case print_mode::Line:
            x_ = LeftMargin;
            Line(text);
            // The line is printed before the test, so the line that passes the limit stays on its
            // page and the next one opens a new page.
            if (y_ > surface_.PageHeight() - BottomReserve) {
                NewPage();
                Header();
            }
            break;
        case print_mode::NewPage:
            NewPage();
            Header();
            break;
        case print_mode::Lines:
            // Each line goes through Line mode, so every one gets the page-break test.
            for (const auto& line : CrLfLines(text)) PrintReport(print_mode::Line, line);
            break;
        case print_mode::End:
            if (surface_.Active()) surface_.End();
            break;
        case print_mode::BarePage: NewPage(); break;
        default: break;
    }
}

int ReportLinesPerPage(int pageHeight, int lineHeight) {
    if (lineHeight <= 0) return 1;
    const int room = pageHeight - ReportLayout::BottomReserve - ReportLayout::BodyY;
    // Page height 15840 and line height 240: room = 15840 - 1872 - 1152 = 12816, and 12816 / 240 +
    // 1 = 54, the count after which Line's test first passes.
    return room < 0 ? 1 : room / lineHeight + 1;
}

int ReportPageCount(int lines, int pageHeight, int lineHeight) {
    // With 54 lines to a page, 54 lines give 2 sheets, since Line opens a page after the line that
    // fills one; 0 lines give 1.
    return lines / ReportLinesPerPage(pageHeight, lineHeight) + 1;
}

}  // namespace kesp
