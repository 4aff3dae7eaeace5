/*
 * Places Qt windows on screen: it reads the window manager's frame, counts the frame margins and
 * defers a placement until the window is shown and framed. PlaceWindow attaches a named Placer
 * child to the window. The Placer runs the placement on the first Show and once more when a Move
 * or Resize reveals the frame, and CancelPlacement deletes it by that name. PairPlacer does the
 * same for two windows: PairPlacementSchedule decides which events call for another placement,
 * while two timers poll for the frames and end the follow-up. The pure rectangle arithmetic comes
 * from forms/window_placement.h.
 */
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kesp {

// The default FrameReader: whatever Qt reports for the frame at this moment.
QRect ReportedFrame(const QWidget& window) { return window.frameGeometry(); }

ScreenRect ToScreenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

bool FrameKnown(const QWidget& window, const FrameReader& read) {
    // Only top-level windows get a window-manager frame, so a child widget never counts as framed.
    return window.isWindow() && KnownFrame(ToScreenRect(window.geometry()), ToScreenRect(read(window)));
}

FrameMargins CountedMargins(const QWidget& window, const QWidget* like, const FrameReader& read) {
    const auto marginsOf = [&read](const QWidget& w) {
        return CountedMargins(ToScreenRect(w.geometry()), ToScreenRect(read(w)), FrameMargins{});
    };
    FrameMargins fallback;
    // The sample is taken from the window that contains `like`, since `like` may be a child
    // widget.
    if (like && FrameKnown(*like->window(), read)) {
        fallback = marginsOf(*like->window());
    } else {
        // The first visible, framed top-level window other than this one lends its margins.
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && FrameKnown(*top, read)) {
                fallback = marginsOf(*top);
                break;
            }
    }
    // The window's own margins are used once its frame is known; the fallback serves only until
    // then.
    return CountedMargins(ToScreenRect(window.geometry()), ToScreenRect(read(window)), fallback);
}

QRect FramedGeometry(const QWidget& window, const QWidget* like) {
    // A child widget has no window-manager frame, so Qt's own frame geometry is returned.
    if (!window.isWindow()) return window.frameGeometry();
    const ScreenRect f = AddMargins(ToScreenRect(window.geometry()), CountedMargins(window, like));
    return {f.left, f.top, f.width, f.height};
}

QRect AvailableArea(const QWidget& anchor) {
    // The screen is chosen by the centre of the framed rectangle, then the widget's screen, then
    // the primary screen.
    QScreen* screen = QGuiApplication::screenAt(FramedGeometry(anchor).center());
    if (!screen) screen = anchor.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all the area is an empty QRect.
    return screen ? screen->availableGeometry() : QRect();
}

void MoveClientTo(QWidget& window, const WindowSpot& spot) {
    // By the client area: a frame position would be taken for the client's by a window manager
    // that has not framed the window yet, or shifted by margins that are not yet the frame's.
    window.setGeometry(QRect(QPoint(spot.left, spot.top), window.size()));
}

namespace {

// The object name by which CancelPlacement finds the Placer among the window's children.
constexpr const char* PlacerName = "kespWindowPlacer";

// Runs a placement when its window is shown and again when the frame arrives.
class Placer : public QObject {
public:
    // Parented to the window, so it is deleted together with the window.
    Placer(QWidget& window, std::function<void()> place) : QObject(&window), window_(window), place_(std::move(place)) {
        setObjectName(QLatin1String(PlacerName));
        window.installEventFilter(this);
    }
    void PlaceNow() {
        // If the frame is still unknown at this run, one more run is armed for the Move or Resize
        // that reveals the frame.
        waitingForFrame_ = !FrameKnown(window_);
        place_();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return false;
        switch (event->type()) {
            case QEvent::Show:
                // Only the first Show places the window; later shows of the same window keep the
                // position it has.
                if (waitingForShow_) {
                    waitingForShow_ = false;
                    PlaceNow();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // This is the second and last run; clearing the flag stops any further moves from
                // placing the window again.
                if (waitingForFrame_ && FrameKnown(window_)) {
                    waitingForFrame_ = false;
                    place_();
                }
                break;
            default: break;
        }
        // Events are only watched, never consumed.
        return false;
    }

public:
    // Public so that PlaceWindow can skip the wait when the window is already visible.
    bool waitingForShow_ = true;

private:
    QWidget& window_;
    std::function<void()> place_;
    bool waitingForFrame_ = false;
};

}  // namespace

void CancelPlacement(QWidget& window) {
    // Only direct children carrying the placer's name are removed, so placers that belong to child
    // windows stay.
    for (QObject* old : window.findChildren<QObject*>(QLatin1String(PlacerName), Qt::FindDirectChildrenOnly))
        delete old;
}

void PlaceWindow(QWidget& window, std::function<void()> place) {
    // A later call replaces an earlier one that has not run yet.
    CancelPlacement(window);
    auto* placer = new Placer(window, std::move(place));
    // A visible window gets no new Show event, so it is placed at once.
    if (window.isVisible()) {
        placer->waitingForShow_ = false;
        placer->PlaceNow();
    }
}

void CenterOnOwner(QWidget& window, const QWidget* owner) {
    // A QPointer, so an owner deleted before the deferred run leaves `anchor` null and the window
    // is centred on the screen instead.
    QPointer<const QWidget> anchor(owner);
    PlaceWindow(window, [&window, anchor] {
        const bool onOwner = anchor && anchor->isVisible();
        const QRect area = AvailableArea(onOwner ? *anchor : window);
        FrameMargins m = CountedMargins(window, anchor);
        // A window that can be resized is made small enough for the area.
        const QSize room = area.size() - QSize(m.left + m.right, m.top + m.bottom);
        // A 1200x900 window with 1000x700 of room and a 400x300 minimum becomes 1000x700; the
        // minimum always wins over the room.
        const QSize fitting = window.size().boundedTo(room).expandedTo(window.minimumSize());
        // A fixed-size window (minimum equals maximum) is never resized. After a resize the
        // margins are counted again from the new geometry.
        if (fitting != window.size() && window.minimumSize() != window.maximumSize()) {
            window.resize(fitting);
            m = CountedMargins(window, anchor);
        }
        const ScreenRect frame = AddMargins(ToScreenRect(window.geometry()), m);
        const ScreenRect centre = onOwner ? ToScreenRect(FramedGeometry(*anchor->window())) : ToScreenRect(area);
        const WindowSpot spot = CentredInside(ToScreenRect(area), centre, frame.width, frame.height);
        // The frame position is converted back to a client position, because MoveClientTo sets the
        // client geometry.
        MoveClientTo(window, ClientSpot(ToScreenRect(area), spot, m));
    });
}

PairPlacer::PairPlacer(QWidget& first, QWidget& second, std::function<void()> place, FrameReader read)
    : QObject(&second), first_(&first), second_(&second), place_(std::move(place)), read_(std::move(read)) {
    first.installEventFilter(this);
    second.installEventFilter(this);
    // Every 50 ms the poll checks whether the frames have arrived.
    poll_.setInterval(50);
    connect(&poll_, &QTimer::timeout, this, [this] { On(PairEvent::FramesRead); });
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    // Once SettleMs pass without a placement, the schedule settles and later moves are treated as
    // the user's.
    connect(&settle_, &QTimer::timeout, this, [this] {
        schedule_.Settle();
        poll_.stop();
    });
}

void PairPlacer::PlaceNow() {
    schedule_.Settle();
    Place();
}

bool PairPlacer::FramesKnown() const {
    return first_ && second_ && FrameKnown(*first_, read_) && FrameKnown(*second_, read_);
}

void PairPlacer::Place() {
    if (!first_ || !second_) return;
    // While this flag is set, eventFilter ignores the moves and resizes that `place_` itself
    // causes.
    placing_ = true;
    place_();
    placing_ = false;
    ++placements_;
    // These rectangles let eventFilter tell the window system's confirmation of a placement apart
    // from a real move.
    placedFirst_ = first_->geometry();
    placedSecond_ = second_->geometry();
    schedule_.Placed(FramesKnown());
    if (schedule_.Waiting()) settle_.start();
    if (schedule_.AwaitsFrames()) poll_.start();
    else poll_.stop();
}

void PairPlacer::On(PairEvent event) {
    // The schedule is asked now and again after the event loop turns, because frames or state may
    // have changed in between.
    if (!schedule_.PlaceAgainOn(event, FramesKnown())) return;
    // Not from inside the window's own move or show.
    QTimer::singleShot(0, this, [this, event] {
        if (schedule_.PlaceAgainOn(event, FramesKnown())) Place();
    });
}

bool PairPlacer::eventFilter(QObject* watched, QEvent* event) {
    // Events of other watched objects and of placements in progress are ignored.
    if (placing_ || (watched != first_ && watched != second_)) return false;
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            // The window system's word that a window is where it was put is no move.
            if (first_ && second_ && (first_->geometry() != placedFirst_ || second_->geometry() != placedSecond_))
                On(PairEvent::WindowMoved);
            else
                On(PairEvent::FramesRead);
            break;
        case QEvent::Show: On(PairEvent::FramesRead); break;
        default: break;
    }
    return false;
}

int CaptionWidth(const QWidget& window) {
    QFont title = QApplication::font();
    title.setBold(true);
    // Icon, close, maximise and minimise buttons and the frame's padding, at the usual title-bar sizes.
    constexpr int titleBarExtras = 4 * 28 + 24;
    return QFontMetrics(title).horizontalAdvance(window.windowTitle()) + titleBarExtras;
}

}  // namespace kesp
