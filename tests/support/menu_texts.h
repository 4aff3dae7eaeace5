// The menus of a window as "menu > item" lines with their "&" access keys, separators as "-",
// for comparing with the captions a window must carry.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace kesp::testing {

inline QStringList MenuTexts(const QMenuBar& bar) {
    QStringList lines;
    for (QAction* top : bar.actions()) {
        lines << top->text();
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                if (item->isVisible()) lines << top->text() + " > " + (item->isSeparator() ? "-" : item->text());
    }
    return lines;
}

}  // namespace kesp::testing
