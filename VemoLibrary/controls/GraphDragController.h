#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/DragTapGesture.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <array>

namespace vemo {

/// The drag and double tap of an interactive function graph: a drag edits one parameter along
/// the axis it locks to, a double tap resets the graph's parameters to their defaults.
///
/// A drag starts out `Detecting` (the curve already shows it is touched) and changes nothing
/// until the finger is √50 points from where it went down; then it locks to `Horizontal` when
/// |dx| ≥ |dy| (a tie is horizontal), else `Vertical`, touches that axis's parameter and from
/// then on sets it to its value at the lock plus the translation since the press over the
/// axis's travel (rightward and upward raise it), clamped to 0...1. Its end releases the
/// parameter. A double tap sets each parameter's AUParameter to its default directly: no touch
/// or release, the controls follow through their observers.
///
/// One parameter may serve both axes (a graph with a single value to drag). Fed by the graph's
/// one mouse area with positions in its coordinates; every tap is also a drag too short to
/// lock. A cancel ends the drag like a release and counts as no tap.
///
/// A graph whose axis also picks the curve's family has an axis parameter: the lock sets it to
/// `horizontalAxisValue` or `verticalAxisValue` and releases it. Since it is touched from the
/// drag's first change, the dragged parameters are too, their values at that change are the
/// start values, and a drag that never locks releases them all; at the lock the other axis's
/// parameter is released unchanged. A double tap resets the axis parameter as well.
class GraphDragController : public QObject, public DragTapGesture {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::AUParameterViewModel* horizontalParameter READ horizontalParameter WRITE
                   setHorizontalParameter NOTIFY parametersChanged)
    Q_PROPERTY(vemo::AUParameterViewModel* verticalParameter READ verticalParameter WRITE
                   setVerticalParameter NOTIFY parametersChanged)
    /// Points of horizontal travel that sweep the horizontal parameter's whole range.
    Q_PROPERTY(double horizontalTravel READ horizontalTravel WRITE setHorizontalTravel NOTIFY
                   travelChanged)
    /// Points of vertical travel that sweep the vertical parameter's whole range.
    Q_PROPERTY(
        double verticalTravel READ verticalTravel WRITE setVerticalTravel NOTIFY travelChanged)
    /// None for graphs whose axes only pick the parameter they drag.
    Q_PROPERTY(vemo::AUParameterViewModel* axisParameter READ axisParameter WRITE setAxisParameter
                   NOTIFY parametersChanged)
    /// The axis parameter's normalized value after a horizontal or a vertical lock.
    Q_PROPERTY(double horizontalAxisValue MEMBER horizontalAxis NOTIFY axisValuesChanged)
    Q_PROPERTY(double verticalAxisValue MEMBER verticalAxis NOTIFY axisValuesChanged)
    /// Downward drags raise the vertical parameter instead of upward ones.
    Q_PROPERTY(bool downwardRaises MEMBER raisesDownward NOTIFY travelChanged)
    Q_PROPERTY(DragMode dragMode READ dragMode NOTIFY dragModeChanged)
    /// A drag is in progress (detecting or locked): the curve takes the touched colour.
    Q_PROPERTY(bool isTouched READ isTouched NOTIFY dragModeChanged)

public:
    enum class DragMode { None, Detecting, Horizontal, Vertical };
    Q_ENUM(DragMode)

    /// Squared distance in points a drag must reach before it locks to an axis.
    static constexpr double deadZone = 50.0;

    explicit GraphDragController(QObject* parent = nullptr);

    AUParameterViewModel* horizontalParameter() const { return horizontal; }
    void setHorizontalParameter(AUParameterViewModel* parameter);
    AUParameterViewModel* verticalParameter() const { return vertical; }
    void setVerticalParameter(AUParameterViewModel* parameter);
    AUParameterViewModel* axisParameter() const { return axis; }
    void setAxisParameter(AUParameterViewModel* parameter);
    double horizontalTravel() const { return horizontalSpan; }
    void setHorizontalTravel(double points);
    double verticalTravel() const { return verticalSpan; }
    void setVerticalTravel(double points);
    DragMode dragMode() const { return mode; }
    bool isTouched() const { return mode != DragMode::None; }

    Q_INVOKABLE void press(double x, double y) { DragTapGesture::press(x, y); }
    Q_INVOKABLE void move(double x, double y) { DragTapGesture::move(x, y); }
    Q_INVOKABLE void release(double x, double y) { DragTapGesture::release(x, y); }
    Q_INVOKABLE void cancel() { DragTapGesture::cancel(); }

    /// One change of the drag, with its translation since the press.
    void dragChanged(QPointF translation) override;
    void dragEnded() override;
    void doubleTap() override;

Q_SIGNALS:
    void parametersChanged();
    void travelChanged();
    void axisValuesChanged();
    void dragModeChanged();

private:
    void setDragMode(DragMode dragMode);
    /// Touches the dragged parameters and then the axis parameter, at the first change.
    void touchAll();
    /// Sets the axis parameter for the locked axis and releases it and the unlocked parameter.
    void lockAxis(bool isHorizontal);

    /// The dragged parameters, each once, horizontal first.
    std::array<AUParameterViewModel*, 2> dragged() const;

    QPointer<AUParameterViewModel> horizontal;
    QPointer<AUParameterViewModel> vertical;
    QPointer<AUParameterViewModel> axis;
    double horizontalAxis = 0.0;
    double verticalAxis = 0.0;
    bool raisesDownward = false;
    double horizontalSpan = 160.0;
    double verticalSpan = 160.0;
    DragMode mode = DragMode::None;
    /// The parameter a locked drag changes and its value at the lock; held weakly.
    QPointer<AUParameterViewModel> locked;
    double startValue = 0.0;
    /// Whether this drag touched everything at its first change, and the values then.
    bool touchedAll = false;
    double horizontalStart = 0.0;
    double verticalStart = 0.0;
};

} // namespace vemo
