#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace kesp {

namespace {

QMargins FrameMargins(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

bool Framed(const QWidget& w) { return !FrameMargins(w).isNull(); }

constexpr const char* PlacerName = "kespWindowPlacer";

// Runs a placement when its window is shown and again when the frame arrives.
class Placer : public QObject {
public:
    Placer(QWidget& window, std::function<void()> place) : QObject(&window), window_(window), place_(std::move(place)) {
        setObjectName(QLatin1String(PlacerName));
        window.installEventFilter(this);
    }
    void PlaceNow() {
        waitingForFrame_ = !Framed(window_);
        place_();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (waitingForShow_) {
                    waitingForShow_ = false;
                    PlaceNow();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                if (waitingForFrame_ && Framed(window_)) {
                    waitingForFrame_ = false;
                    place_();
                }
                break;
            default: break;
        }
        return false;
    }

public:
    bool waitingForShow_ = true;

private:
    QWidget& window_;
    std::function<void()> place_;
    bool waitingForFrame_ = false;
};

}  // namespace

QRect FramedGeometry(const QWidget& window, const QWidget* like) {
    if (Framed(window) || !window.isWindow()) return window.frameGeometry();
    QMargins m;
    if (like && Framed(*like->window())) {
        m = FrameMargins(*like->window());
    } else {
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && Framed(*top)) {
                m = FrameMargins(*top);
                break;
            }
    }
    return window.geometry().marginsAdded(m);
}

QRect AvailableArea(const QWidget& anchor) {
    QScreen* screen = QGuiApplication::screenAt(anchor.frameGeometry().center());
    if (!screen) screen = anchor.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

ScreenRect ToScreenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

void CancelPlacement(QWidget& window) {
    for (QObject* old : window.findChildren<QObject*>(QLatin1String(PlacerName), Qt::FindDirectChildrenOnly))
        delete old;
}

void PlaceWindow(QWidget& window, std::function<void()> place) {
    // A later call replaces an earlier one that has not run yet.
    CancelPlacement(window);
    auto* placer = new Placer(window, std::move(place));
    if (window.isVisible()) {
        placer->waitingForShow_ = false;
        placer->PlaceNow();
    }
}

void CenterOnOwner(QWidget& window, const QWidget* owner) {
    QPointer<const QWidget> anchor(owner);
    PlaceWindow(window, [&window, anchor] {
        const bool onOwner = anchor && anchor->isVisible();
        const QRect area = AvailableArea(onOwner ? *anchor : window);
        QRect frame = FramedGeometry(window, anchor);
        // A window that can be resized is made small enough for the area.
        const QSize room = area.size() - (frame.size() - window.size());
        const QSize fitting = window.size().boundedTo(room).expandedTo(window.minimumSize());
        if (fitting != window.size() && window.minimumSize() != window.maximumSize()) {
            window.resize(fitting);
            frame = FramedGeometry(window, anchor);
        }
        const ScreenRect centre = onOwner ? ToScreenRect(FramedGeometry(*anchor->window())) : ToScreenRect(area);
        const WindowSpot spot = CentredInside(ToScreenRect(area), centre, frame.width(), frame.height());
        window.move(spot.left, spot.top);
    });
}

int CaptionWidth(const QWidget& window) {
    QFont title = QApplication::font();
    title.setBold(true);
    // Icon, close, maximise and minimise buttons and the frame's padding, at the usual title-bar sizes.
    constexpr int titleBarExtras = 4 * 28 + 24;
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + titleBarExtras;
}

}  // namespace kesp
