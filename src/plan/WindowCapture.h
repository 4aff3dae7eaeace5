// Capture of what a window shows, for the Copy commands of the plan and plot windows.
#pragma once

#include <QPixmap>

class QLabel;
class QWidget;

namespace kesp {

// The picture of a window's client area at its size in pixels, right way up whatever
// coordinates the window draws in.
QPixmap GrabFormImage(QWidget& window);

// Puts the picture on the clipboard as a bitmap (the clipboard is cleared first). The holder, a
// hidden picture box of the window, keeps the picture too.
void CopyPictureToClipboard(const QPixmap& picture, QLabel* holder);

}  // namespace kesp
