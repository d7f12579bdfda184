#pragma once

#include "VemoLibrary/controls/ControlMeasures.h"
#include "VemoLibrary/controls/DragTracker.h"
#include "VemoLibrary/controls/ParameterViewModel.h"
#include "VemoLibrary/controls/StepperButtonType.h"

#include <QPointF>
#include <QPointer>

#include <optional>

namespace vemo {

/// One circular step button of a stepper. A tap moves the value one step down or up: an item
/// for a list, the view model's step size for a numeric value, clamped to 0...1; a button at its
/// limit (first or last item, 0 or 1 exactly) ignores taps and shows so. A vertical drag that
/// leaves a dead zone of a quarter touch target scrubs the value: 10 u cover the whole range,
/// and a finger more than 3 u right of the touch point makes it proportionally finer.
///
/// Everything goes through the view model's local updates (began, index or value, ended), so
/// the parameter is written once, when the touch ends. A list of at most one item stays where
/// it is (both buttons at their limit, no scrub); a numeric value without a step size disables
/// the button. The step size is taken when the view model is set. A cancel ends the touch like
/// a release.
class StepperButtonGesture : public ControlMeasures {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::ParameterViewModel* parameter READ parameter WRITE setParameter NOTIFY
                   parameterChanged)
    /// "decrement", "increment", "previous" or "next".
    Q_PROPERTY(QString type READ typeName WRITE setTypeName NOTIFY typeChanged)
    /// The symbol's system image name.
    Q_PROPERTY(QString symbol READ symbol NOTIFY typeChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY parameterChanged)
    /// The symbol is drawn at half opacity.
    Q_PROPERTY(bool isAtLimit READ isAtLimit NOTIFY isAtLimitChanged)
    /// Touch feedback of the whole button: 0.5 while touched.
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)

public:
    explicit StepperButtonGesture(QObject* parent = nullptr);

    ParameterViewModel* parameter() const { return model; }
    /// Takes the view model's step size at this moment.
    void setParameter(ParameterViewModel* parameter);
    StepperButtonType buttonType() const { return kind; }
    void setButtonType(StepperButtonType type);
    QString typeName() const { return stepperButtonTypeName(kind); }
    /// An unknown name is ignored.
    void setTypeName(const QString& name);
    QString symbol() const { return stepperButtonSymbol(kind); }
    std::optional<double> stepSize() const { return step; }
    /// False for a numeric value without a step size (and without a view model).
    bool isEnabled() const;
    bool isAtLimit() const;
    double opacity() const { return touchOpacity; }
    bool isDragging() const { return dragging; }

    Q_INVOKABLE void press(double x, double y);
    Q_INVOKABLE void move(double x, double y);
    Q_INVOKABLE void release(double x, double y);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void parameterChanged();
    void typeChanged();
    void isAtLimitChanged();
    void opacityChanged();

private:
    void changed(QPointF translation);
    void ended();
    /// Stepping by item index over a list of at least two items, or by the step size.
    bool canMove() const;
    double startPosition() const;
    void setOpacity(double opacity);

    QPointer<ParameterViewModel> model;
    StepperButtonType kind = StepperButtonType::increment;
    std::optional<double> step;
    DragTracker touch;
    double gestureValue = 0.0;
    std::optional<QPointF> translation;
    bool dragging = false;
    double touchOpacity = 1.0;
};

} // namespace vemo
