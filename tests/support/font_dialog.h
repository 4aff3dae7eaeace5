// The toolkit's font dialog answered as a user would who looks at it and presses OK unchanged.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QTimer>

namespace kesp::testing {

struct FontDialogAnswer {
    bool seen = false;
    QFont shown;  // the font the dialog showed as it opened: family, style, size

    // Answers the next font dialog with OK, keeping what it showed.
    void AcceptNextUnchanged() {
        QTimer::singleShot(0, [this] {
            auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = true;
            shown = d->currentFont();
            d->accept();
        });
    }
};

}  // namespace kesp::testing
