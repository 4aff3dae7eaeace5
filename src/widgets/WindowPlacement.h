// Placing windows on the screen: centred on the owner or the screen, inside the screen's
// available area, with the window manager's frame counted. The geometry itself is
// forms/window_placement.h.
#pragma once

#include <QRect>
#include <functional>

#include "forms/window_placement.h"

class QWidget;

namespace kesp {

// The window's outer frame. Before the window manager has framed the window, its frame is
// estimated from `like` or, failing that, from another framed window of the program.
QRect FramedGeometry(const QWidget& window, const QWidget* like = nullptr);
// The available area (the screen less its panels) of the screen that shows `anchor`.
QRect AvailableArea(const QWidget& anchor);
ScreenRect ToScreenRect(const QRect& r);

// Runs `place` now when the window is visible, else when it is next shown (its size is final
// then); and once more when the window manager frames a window that `place` saw unframed.
void PlaceWindow(QWidget& window, std::function<void()> place);
// Drops a placement of PlaceWindow that has not run yet, or not run its second time: the window
// has been placed otherwise since.
void CancelPlacement(QWidget& window);

// Centres the window on its owner's frame, or on the screen when `owner` is null or hidden,
// inside the screen's available area (see PlaceWindow for when).
void CenterOnOwner(QWidget& window, const QWidget* owner);

// The width a window needs for its whole caption in the title bar: the caption in a bold title
// font, with room for the window icon and the title-bar buttons.
int CaptionWidth(const QWidget& window);

}  // namespace kesp
