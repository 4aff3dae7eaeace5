/*
 * Grabs a widget's pixels and puts a picture on the system clipboard, with an optional hidden
 * label keeping a copy.
 */
#include "plan/WindowCapture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QWidget>

namespace kesp {

QPixmap GrabFormImage(QWidget& window) { return window.grab(window.rect()); }

void CopyPictureToClipboard(const QPixmap& picture, QLabel* holder) {
    if (holder) holder->setPixmap(picture);
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setPixmap(picture);
}

}  // namespace kesp
