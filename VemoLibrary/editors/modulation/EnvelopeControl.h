#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/DragTracker.h"
#include "VemoLibrary/editors/modulation/EnvelopeControlGeometry.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace vemo {

/// The interactive graph of a three-segment envelope: it shows the nine values of its time,
/// level and slope view models as they are now, and lets a drag reshape them through the same
/// view models with the gesture protocol (began, changed, ended). It owns no parameter state.
///
/// A drag on a breakpoint handle does nothing until the finger is √50 points from where it went
/// down; then it locks to the segment's level when |dy| > |dx|, else to its time (a tie is the
/// time), selects the handle's segment and from then on sets the value it had at the lock plus
/// the translation since the lock over the column width (time, rightwards longer) or the graph
/// height (level, upwards higher), clamped to 0...1. The start point is the last breakpoint's
/// handle. A drag inside a segment's span bends it at once: it selects the segment, touches its
/// slope and sets the slope at the touch plus the vertical translation over the graph height,
/// upwards for a rising segment and downwards otherwise, so the curve follows the finger.
///
/// `activeHandleIndex`, the selected segment, belongs to the editor that shows the control; the
/// control writes it only when a drag locks. Fed by one mouse area in control coordinates.
class EnvelopeControl : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int activeHandleIndex READ activeHandleIndex WRITE setActiveHandleIndex NOTIFY
                   activeHandleIndexChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* time1 READ time1 WRITE setTime1 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* level1 READ level1 WRITE setLevel1 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* slope1 READ slope1 WRITE setSlope1 NOTIFY parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* time2 READ time2 WRITE setTime2 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* level2 READ level2 WRITE setLevel2 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* slope2 READ slope2 WRITE setSlope2 NOTIFY parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* time3 READ time3 WRITE setTime3 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* level3 READ level3 WRITE setLevel3 NOTIFY parametersChanged)
    Q_PROPERTY(
        vemo::AUParameterViewModel* slope3 READ slope3 WRITE setSlope3 NOTIFY parametersChanged)
    /// The control's outer size in points.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY measuresChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY measuresChanged)
    Q_PROPERTY(double unitLength READ unitLength WRITE setUnitLength NOTIFY measuresChanged)
    Q_PROPERTY(double normalHandleWidth READ normalHandleWidth WRITE setNormalHandleWidth NOTIFY
                   measuresChanged)
    Q_PROPERTY(double mediumHandleWidth READ mediumHandleWidth WRITE setMediumHandleWidth NOTIFY
                   measuresChanged)
    Q_PROPERTY(double touchTarget READ touchTarget WRITE setTouchTarget NOTIFY measuresChanged)
    /// How far the handles answer touches outside the control's bounds.
    Q_PROPERTY(double touchMargin READ touchMargin NOTIFY measuresChanged)
    /// A drag has locked (a breakpoint past its dead zone, or a slope).
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY activeHandleTypeChanged)
    /// The selected segment's time, level and slope view models, in that order; empty for an
    /// index that names no segment.
    Q_PROPERTY(QVariantList selectedSegmentParameters READ selectedSegmentParameters NOTIFY
                   selectedSegmentParametersChanged)

public:
    /// What one handle edits: a segment's (`index`) time, level or slope.
    struct Handle {
        enum class Type { time, level, slope };
        Type type = Type::time;
        int index = 0;
        friend bool operator==(const Handle&, const Handle&) = default;
    };

    /// Squared distance in points a breakpoint drag must reach before it locks.
    static constexpr double deadZone = 50.0;

    explicit EnvelopeControl(QObject* parent = nullptr);

    int activeHandleIndex() const { return handleIndex; }
    void setActiveHandleIndex(int index);
    AUParameterViewModel* time1() const { return parameter({Handle::Type::time, 0}); }
    AUParameterViewModel* level1() const { return parameter({Handle::Type::level, 0}); }
    AUParameterViewModel* slope1() const { return parameter({Handle::Type::slope, 0}); }
    AUParameterViewModel* time2() const { return parameter({Handle::Type::time, 1}); }
    AUParameterViewModel* level2() const { return parameter({Handle::Type::level, 1}); }
    AUParameterViewModel* slope2() const { return parameter({Handle::Type::slope, 1}); }
    AUParameterViewModel* time3() const { return parameter({Handle::Type::time, 2}); }
    AUParameterViewModel* level3() const { return parameter({Handle::Type::level, 2}); }
    AUParameterViewModel* slope3() const { return parameter({Handle::Type::slope, 2}); }
    void setTime1(AUParameterViewModel* p) { setParameter({Handle::Type::time, 0}, p); }
    void setLevel1(AUParameterViewModel* p) { setParameter({Handle::Type::level, 0}, p); }
    void setSlope1(AUParameterViewModel* p) { setParameter({Handle::Type::slope, 0}, p); }
    void setTime2(AUParameterViewModel* p) { setParameter({Handle::Type::time, 1}, p); }
    void setLevel2(AUParameterViewModel* p) { setParameter({Handle::Type::level, 1}, p); }
    void setSlope2(AUParameterViewModel* p) { setParameter({Handle::Type::slope, 1}, p); }
    void setTime3(AUParameterViewModel* p) { setParameter({Handle::Type::time, 2}, p); }
    void setLevel3(AUParameterViewModel* p) { setParameter({Handle::Type::level, 2}, p); }
    void setSlope3(AUParameterViewModel* p) { setParameter({Handle::Type::slope, 2}, p); }
    /// The view model a handle edits; null when none is set.
    AUParameterViewModel* parameter(Handle handle) const;
    void setParameter(Handle handle, AUParameterViewModel* parameter);

    double width() const { return measures.size.width(); }
    void setWidth(double width);
    double height() const { return measures.size.height(); }
    void setHeight(double height);
    double unitLength() const { return measures.unitLength; }
    void setUnitLength(double unitLength);
    double normalHandleWidth() const { return measures.normalHandleWidth; }
    void setNormalHandleWidth(double width);
    double mediumHandleWidth() const { return measures.mediumHandleWidth; }
    void setMediumHandleWidth(double width);
    double touchTarget() const { return measures.touchTarget; }
    void setTouchTarget(double touchTarget);
    double touchMargin() const { return geometry().touchMargin(); }

    /// The geometry of the values as they are now.
    EnvelopeControlGeometry geometry() const;

    std::optional<Handle::Type> activeHandleType() const { return activeType; }
    bool isDragging() const { return activeType.has_value(); }
    double handleStartValue() const { return startValue; }
    double touchOffset() const { return offset; }
    QVariantList selectedSegmentParameters() const;

    /// Segment `index` is drawn touched: its slope is being dragged.
    bool isSegmentTouched(int index) const;
    /// Handle `index` (the start point counts as 2) is drawn touched: its breakpoint is being
    /// dragged.
    bool isHandleTouched(int index) const;

    /// A press in control coordinates; true when it landed on a handle or inside a segment's
    /// span (the mouse area lets every other press through to what lies beneath).
    Q_INVOKABLE bool press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    /// Ends a running drag like a release, so no parameter stays touched.
    Q_INVOKABLE void cancel();

    /// One change of a drag on the handle of `index` (2 for the start point), with its
    /// translation since the press.
    void breakpointDragChanged(int index, QPointF translation);
    void breakpointDragEnded();
    /// One change of a drag inside segment `index`, with its translation since the press.
    void slopeDragChanged(int index, QPointF translation);
    void slopeDragEnded();

Q_SIGNALS:
    void activeHandleIndexChanged();
    void parametersChanged();
    void measuresChanged();
    void activeHandleTypeChanged();
    void selectedSegmentParametersChanged();
    /// Anything drawn changed: a value, the selection, a drag's state, a measure.
    void changed();

private:
    void setActiveHandleType(std::optional<Handle::Type> type);
    void setMeasure(double& field, double value);
    static int slot(Handle handle);
    void end(Handle handle);

    std::array<QPointer<AUParameterViewModel>, 9> parameters;
    EnvelopeControlGeometry::Measures measures;
    int handleIndex = 0;
    std::optional<Handle::Type> activeType;
    double startValue = 0.0;
    double offset = 0.0;
    /// What the running press started, kept until its release.
    std::optional<EnvelopeControlGeometry::Hit> pressed;
    DragTracker touch;
};

} // namespace vemo
