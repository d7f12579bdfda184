#pragma once

#include "VemoLibrary/grid/LaneViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// Where a lane's module strip scrolls to. Every grid change makes the lanes' views anew; the
/// strip of a lane starts where the lane's strip stood before (LaneViewModel::stripOffset) and
/// brings the module the change brought in (LaneViewModel::revealedModule) into view, its "+"
/// button too when it is the last. It follows the strip's sizes as the editors take theirs,
/// until the user scrolls the strip. The view applies `contentX` while `isFollowing` and tells
/// every position the strip takes. Main thread only.
class ModuleStripScroll : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The lane's LaneViewModel; read when set.
    Q_PROPERTY(QObject* lane READ laneObject WRITE setLane NOTIFY laneChanged)
    /// The strip's width and its content's, points.
    Q_PROPERTY(
        double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY geometryChanged)
    Q_PROPERTY(double contentWidth READ contentWidth WRITE setContentWidth NOTIFY geometryChanged)
    /// The position of the module to bring into view; -1: none.
    Q_PROPERTY(int revealedModule READ revealedModule NOTIFY laneChanged)
    /// The revealed module's place in the strip (its x and width in the strip's content).
    Q_PROPERTY(
        QQuickItem* revealedPlace READ revealedPlace WRITE setRevealedPlace NOTIFY geometryChanged)
    /// Whether the strip still takes `contentX`: until the user scrolls it.
    Q_PROPERTY(bool isFollowing READ isFollowing NOTIFY isFollowingChanged)
    /// Where the strip stands: points scrolled from its start.
    Q_PROPERTY(double contentX READ contentX NOTIFY geometryChanged)

public:
    /// A module's extent in the strip's content, points.
    struct Span {
        double start = 0;
        double end = 0;
    };
    /// The position rule: the start offset within the strip's range, moved just enough to show
    /// the whole revealed span (its start when it is wider than the strip).
    static double contentX(double viewportWidth, double contentWidth, double startOffset,
                           std::optional<Span> revealed);

    explicit ModuleStripScroll(QObject* parent = nullptr) : QObject(parent) {}

    LaneViewModel* lane() const { return laneModel.data(); }
    void setLane(QObject* lane);
    double viewportWidth() const { return viewport; }
    void setViewportWidth(double width);
    double contentWidth() const { return content; }
    void setContentWidth(double width);
    int revealedModule() const { return revealed; }
    QQuickItem* revealedPlace() const { return place.data(); }
    void setRevealedPlace(QQuickItem* place);
    bool isFollowing() const { return following; }
    double contentX() const;

    /// The user scrolled the strip: it no longer follows, and the lane forgets the module it
    /// revealed.
    Q_INVOKABLE void stopFollowing();
    /// The strip stands at `contentX` now: the lane keeps it for its next view.
    Q_INVOKABLE void didScroll(double contentX);

Q_SIGNALS:
    void laneChanged();
    void geometryChanged();
    void isFollowingChanged();

private:
    QObject* laneObject() const { return laneModel.data(); }
    std::optional<Span> revealedSpan() const;

    QPointer<LaneViewModel> laneModel;
    QPointer<QQuickItem> place;
    QMetaObject::Connection placeX;
    QMetaObject::Connection placeWidth;
    double viewport = 0;
    double content = 0;
    double start = 0;
    int revealed = -1;
    bool following = true;
};

} // namespace vemo
