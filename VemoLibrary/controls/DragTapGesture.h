#pragma once

#include "VemoLibrary/controls/DragTracker.h"
#include "VemoLibrary/controls/TapCounter.h"

#include <QPointF>

#include <utility>

namespace vemo {

/// The routing of a control whose one mouse area is both a drag and a tap counter. A press
/// first cancels a drag still running, then is the drag's first change (no translation), so
/// every tap is also a drag of no movement; a move is a change with the total translation
/// since the press; a release moves to its point, ends the drag and only then counts the tap;
/// a cancel ends the drag like a release and counts as no tap. A gesture keeps only what
/// differs: what a change, the end and a double or triple tap do.
///
/// Not a QObject: the gestures derive from different QObject bases, and each publishes press,
/// move, release and cancel to QML itself, forwarding here.
class DragTapGesture {
public:
    DragTapGesture() = default;
    DragTapGesture(const DragTapGesture&) = delete;
    DragTapGesture& operator=(const DragTapGesture&) = delete;
    virtual ~DragTapGesture() = default;

    /// Positions in the control's own coordinates.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void cancel();

    /// The clock of the tap counting.
    void setClock(HostTimeClock clock) { taps.setClock(std::move(clock)); }
    TapCounter& tapCounter() { return taps; }

protected:
    /// One change of the drag, with its total translation since the press.
    virtual void dragChanged(QPointF translation) = 0;
    /// The drag ended, by a release or a cancel.
    virtual void dragEnded() = 0;
    /// A release that was the second tap of a series; after the drag's end.
    virtual void doubleTap() {}
    /// A release that was the third tap of a series; after the drag's end.
    virtual void tripleTap() {}

private:
    DragTracker touch;
    TapCounter taps;
};

} // namespace vemo
