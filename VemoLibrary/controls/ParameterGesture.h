#pragma once

#include "VemoLibrary/controls/DelayedCall.h"
#include "VemoLibrary/controls/DragTapGesture.h"
#include "VemoLibrary/controls/ParameterSliderBase.h"

#include <cstdint>
#include <optional>

namespace vemo {

/// Turns the touches on a slider or a dial into changes of its parameter view model: a drag
/// moves the value relative to where it stood at the press, at a rate set by the kind of
/// control (a slider's track less its handle, 10 u for a dial), slowed down while the finger is
/// more than 3 u across the drag direction (below a horizontal slider, right of anything else);
/// a double tap resets the value to its default 200 ms later; a triple tap opens text input
/// instead.
///
/// Fed by the control's one mouse area with positions in the control's coordinates. The press
/// is the drag's first change, so every tap also writes began, the unchanged position and
/// ended. A cancel ends the drag like a release far away, and counts as no tap. The pending
/// reset dies with the gesture object.
class ParameterGesture : public ParameterSliderBase, public DragTapGesture {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)

public:
    static constexpr int resetDelayMilliseconds = 200;

    explicit ParameterGesture(QObject* parent = nullptr) : ParameterSliderBase(parent) {}

    bool isDragging() const { return translation.has_value(); }
    /// The position accumulated in the current drag, not clamped.
    double gestureValue() const { return accumulated; }

    Q_INVOKABLE void press(double x, double y) { DragTapGesture::press(x, y); }
    Q_INVOKABLE void move(double x, double y) { DragTapGesture::move(x, y); }
    Q_INVOKABLE void release(double x, double y) { DragTapGesture::release(x, y); }
    Q_INVOKABLE void cancel() { DragTapGesture::cancel(); }

    /// What waits the 200 ms before a reset.
    void setDelayedCall(DelayedCall delayedCall);

Q_SIGNALS:
    void isDraggingChanged();

private:
    void dragChanged(QPointF totalTranslation) override;
    void dragEnded() override;
    void doubleTap() override;
    void tripleTap() override;

    DelayedCall delayedCall = singleShotDelayedCall();
    double accumulated = 0.0;
    std::optional<QPointF> translation;
    /// Each double tap has its own generation; a triple tap cancels the reset of the double
    /// tap it completes, and only that one.
    uint64_t doubleTapGeneration = 0;
    uint64_t cancelledResetGeneration = 0;
};

} // namespace vemo
