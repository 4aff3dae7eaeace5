// Drawing helpers over Qt: stored colour values, a two-point line and the desktop's small font.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

class QPainter;

namespace kesp {

// Stored colours are blue-green-red bytes (red in the low byte).
QColor ColorFromBgr(std::uint32_t bgr);
std::uint32_t BgrFromColor(const QColor& color);

// The colour to draw with: a value with its highest bit set names a system colour, resolved
// against the application palette (5 the window background, 8 the window text, 15 the button
// face ...; an unknown index gives black); any other value is already a colour and comes back
// unchanged.
std::uint32_t ResolveSysColor(std::uint32_t value);

// Draws a line from (x1, y1) to (x2, y2) with the painter's current pen. Returns non-zero when
// the line was drawn, 0 when the painter is not active.
int DrawLine(QPainter& painter, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The desktop's small font: no text of a window is drawn smaller at its opening size.
QFont SmallTextFont();
// Its height in pixels.
int SmallTextPixels();

}  // namespace kesp
