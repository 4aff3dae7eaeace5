#include "platform/Drawing.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "core/pathutil.h"

namespace kesp {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic system colour indexes and the palette entry that plays the same part.
bool PaletteEntry(std::uint32_t index, SystemColor& out) {
    using P = QPalette;
    static const SystemColor table[] = {
        {P::Active, P::Mid},              // 0 scroll bar
        {P::Active, P::Dark},             // 1 desktop
        {P::Active, P::Highlight},        // 2 active caption
        {P::Inactive, P::Mid},            // 3 inactive caption
        {P::Active, P::Window},           // 4 menu
        {P::Active, P::Base},             // 5 window background
        {P::Active, P::Shadow},           // 6 window frame
        {P::Active, P::WindowText},       // 7 menu text
        {P::Active, P::Text},             // 8 window text
        {P::Active, P::HighlightedText},  // 9 caption text
        {P::Active, P::Button},           // 10 active border
        {P::Inactive, P::Button},         // 11 inactive border
        {P::Active, P::Dark},             // 12 application workspace
        {P::Active, P::Highlight},        // 13 highlight
        {P::Active, P::HighlightedText},  // 14 highlighted text
        {P::Active, P::Button},           // 15 button face
        {P::Active, P::Dark},             // 16 button shadow
        {P::Disabled, P::Text},           // 17 grey text
        {P::Active, P::ButtonText},       // 18 button text
        {P::Inactive, P::Text},           // 19 inactive caption text
        {P::Active, P::Light},            // 20 button highlight
        {P::Active, P::Shadow},           // 21 3-D dark shadow
        {P::Active, P::Midlight},         // 22 3-D light
        {P::Active, P::ToolTipText},      // 23 tooltip text
        {P::Active, P::ToolTipBase},      // 24 tooltip background
        {P::Active, P::Window},           // 25 (unused)
        {P::Active, P::Link},             // 26 hot-tracked item
        {P::Active, P::Highlight},        // 27 active caption gradient
        {P::Inactive, P::Highlight},      // 28 inactive caption gradient
        {P::Active, P::Highlight},        // 29 menu highlight
        {P::Active, P::Window},           // 30 menu bar
    };
    if (index >= std::size(table)) return false;
    out = table[index];
    return true;
}

}  // namespace

QColor ColorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t BgrFromColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

std::uint32_t ResolveSysColor(std::uint32_t value) {
    if (!IsSystemColor(value)) return value;
    SystemColor entry{};
    if (!PaletteEntry(SystemColorIndex(value), entry)) return 0;
    return BgrFromColor(QGuiApplication::palette().color(entry.group, entry.role));
}

int DrawLine(QPainter& painter, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!painter.isActive()) return 0;
    painter.drawLine(x1, y1, x2, y2);
    return 1;
}

QFont SmallTextFont() { return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont); }

int SmallTextPixels() { return QFontInfo(SmallTextFont()).pixelSize(); }

}  // namespace kesp
