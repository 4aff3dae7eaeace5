// Esc as the user presses it: on the window's focused control, also after a menu of the window's
// menu bar was opened and closed.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace kesp::testing {

// Esc on the control that has the focus (the window itself when none has).
inline void PressEscape(QWidget& window) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &window) target = &window;
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

// The menu bar's first menu opened by its mnemonic (Alt and its letter) and closed with Esc,
// which leaves the menu bar holding the keyboard: the next Esc must still close the window.
// False when the menu did not open.
inline bool OpenAndCloseFirstMenu(QWidget& window) {
    auto* bar = window.findChild<QMenuBar*>();
    if (!bar || bar->actions().isEmpty()) return false;
    QAction* first = bar->actions().front();
    const QString title = first->text();
    const int amp = title.indexOf('&');
    const QChar letter = amp >= 0 ? title.at(amp + 1) : title.at(0);
    QTest::keyClick(&window, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
    QCoreApplication::processEvents();
    QMenu* menu = first->menu();
    if (!menu || !menu->isVisible()) {
        // A title without a mnemonic: opened as a click on it opens it.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
        QCoreApplication::processEvents();
    }
    if (!menu || !menu->isVisible()) return false;
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return !menu->isVisible();
}

}  // namespace kesp::testing
