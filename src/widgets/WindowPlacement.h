// Placing windows on the screen: centred on the owner or the screen, inside the screen's
// available area, with the window manager's frame counted. The geometry itself is
// forms/window_placement.h.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>

#include "forms/window_placement.h"

class QWidget;

namespace kesp {

// A window's outer frame as the window system reports it at the moment. The window manager
// frames a window some time after it is shown, so the report can lag; tests give reports that do.
using FrameReader = std::function<QRect(const QWidget&)>;
QRect ReportedFrame(const QWidget& window);

// Whether the window's reported frame is a finished frame around it (KnownFrame).
bool FrameKnown(const QWidget& window, const FrameReader& read = ReportedFrame);
// The frame margins to count for the window: its own frame's when known, else those of `like`
// or, failing that, of another framed window of the program.
FrameMargins CountedMargins(const QWidget& window, const QWidget* like = nullptr,
                            const FrameReader& read = ReportedFrame);
// The window's outer frame with those margins.
QRect FramedGeometry(const QWidget& window, const QWidget* like = nullptr);
// The available area (the screen less its panels) of the screen that shows `anchor`.
QRect AvailableArea(const QWidget& anchor);
ScreenRect ToScreenRect(const QRect& r);
// Moves the window so that its client area's top-left lies at `spot` (see ClientSpot).
void MoveClientTo(QWidget& window, const WindowSpot& spot);

// Runs `place` now when the window is visible, else when it is next shown (its size is final
// then); and once more when the window manager frames a window that `place` saw unframed.
void PlaceWindow(QWidget& window, std::function<void()> place);
// Drops a placement of PlaceWindow that has not run yet, or not run its second time: the window
// has been placed otherwise since.
void CancelPlacement(QWidget& window);

// Centres the window on its owner's frame, or on the screen when `owner` is null or hidden,
// inside the screen's available area (see PlaceWindow for when).
void CenterOnOwner(QWidget& window, const QWidget* owner);

// Places two windows together by `place`: now, again once the window manager has framed both
// and on the first move or resize it makes after that (PairPlacementSchedule); moves made later,
// or after `SettleMs` without a placement, are the user's. The placer belongs to `second`.
class PairPlacer : public QObject {
public:
    static constexpr int SettleMs = 2000;
    PairPlacer(QWidget& first, QWidget& second, std::function<void()> place, FrameReader read = ReportedFrame);
    // Places the pair now, as a command does, and follows the window manager again.
    void PlaceNow();
    bool Waiting() const { return schedule_.Waiting(); }
    int Placements() const { return placements_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FramesKnown() const;
    void Place();
    void On(PairEvent event);

    QPointer<QWidget> first_;
    QPointer<QWidget> second_;
    std::function<void()> place_;
    FrameReader read_;
    PairPlacementSchedule schedule_;
    QTimer poll_;    // looks for the frames while they are awaited
    QTimer settle_;  // ends the following of the window manager
    bool placing_ = false;
    int placements_ = 0;
    QRect placedFirst_, placedSecond_;  // where the last placement put the windows
};

// The width a window needs for its whole caption in the title bar: the caption in a bold title
// font, with room for the window icon and the title-bar buttons.
int CaptionWidth(const QWidget& window);

}  // namespace kesp
