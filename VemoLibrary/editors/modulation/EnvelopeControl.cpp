/*
 * Keeps nine parameter view models in slots indexed by handle type and segment. It reads their
 * values into a geometry for drawing and hit tests, and turns presses, moves and releases into
 * gesture events on those models. press records the hit and sends a zero translation; move sends
 * the tracked translation to the breakpoint or slope handler; release moves once more, then
 * cancels, which ends the gesture. activeType and handleIndex hold the locked drag and the
 * selected segment.
 */
#include "VemoLibrary/editors/modulation/EnvelopeControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo {

namespace {

// Limits a dragged position to 0...1; for example, 1.3 becomes 1 and -0.2 becomes 0.
double clamped(double value) {
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

EnvelopeControl::EnvelopeControl(QObject* parent) : QObject(parent) {
    // This is the default outer size until the editor sets width and height.
    measures.size = QSizeF(416, 140);
    // The selected segment's list depends on both the index and the stored view models, so a
    // change to either announces it again.
    connect(this, &EnvelopeControl::activeHandleIndexChanged, this,
            &EnvelopeControl::selectedSegmentParametersChanged);
    connect(this, &EnvelopeControl::parametersChanged, this,
            &EnvelopeControl::selectedSegmentParametersChanged);
    // Four of the control's own signals are forwarded to changed. Value changes of the parameters
    // reach changed through the connections that setParameter makes.
    for (auto signal :
         {&EnvelopeControl::activeHandleIndexChanged, &EnvelopeControl::parametersChanged,
          &EnvelopeControl::measuresChanged, &EnvelopeControl::activeHandleTypeChanged})
        connect(this, signal, this, &EnvelopeControl::changed);
}

void EnvelopeControl::setActiveHandleIndex(int index) {
    if (index == handleIndex) return;
    handleIndex = index;
    Q_EMIT activeHandleIndexChanged();
}

int EnvelopeControl::slot(Handle handle) {
    // The slot is type times 3 plus the segment, so time fills 0...2, level 3...5 and slope 6...8.
    // Level of segment 2, for example, is slot 5. The clamp keeps the index inside the array.
    return static_cast<int>(handle.type) * 3 + std::clamp(handle.index, 0, 2);
}

AUParameterViewModel* EnvelopeControl::parameter(Handle handle) const {
    // An index outside 0...2 gives null instead of the clamped slot.
    if (handle.index < 0 || handle.index > 2) return nullptr;
    return parameters[static_cast<std::size_t>(slot(handle))];
}

void EnvelopeControl::setParameter(Handle handle, AUParameterViewModel* parameter) {
    if (handle.index < 0 || handle.index > 2) return;
    auto& field = parameters[static_cast<std::size_t>(slot(handle))];
    if (field == parameter) return;
    // Removes every connection from the old view model to this control, so that model's later
    // value changes no longer redraw the graph.
    if (field) disconnect(field, nullptr, this, nullptr);
    field = parameter;
    if (parameter) {
        connect(parameter, &ParameterViewModel::valueChanged, this, &EnvelopeControl::changed);
        // The slots are QPointers, so a destroyed model reads as null; announcing
        // parametersChanged makes bindings read the slots again.
        connect(parameter, &QObject::destroyed, this, &EnvelopeControl::parametersChanged);
    }
    Q_EMIT parametersChanged();
}

void EnvelopeControl::setMeasure(double& field, double value) {
    if (field == value) return;
    field = value;
    Q_EMIT measuresChanged();
}

void EnvelopeControl::setWidth(double width) {
    if (width == measures.size.width()) return;
    measures.size.setWidth(width);
    Q_EMIT measuresChanged();
}

void EnvelopeControl::setHeight(double height) {
    if (height == measures.size.height()) return;
    measures.size.setHeight(height);
    Q_EMIT measuresChanged();
}

void EnvelopeControl::setUnitLength(double unitLength) {
    setMeasure(measures.unitLength, unitLength);
}

void EnvelopeControl::setNormalHandleWidth(double width) {
    setMeasure(measures.normalHandleWidth, width);
}

void EnvelopeControl::setMediumHandleWidth(double width) {
    setMeasure(measures.mediumHandleWidth, width);
}

void EnvelopeControl::setTouchTarget(double touchTarget) {
    setMeasure(measures.touchTarget, touchTarget);
}

EnvelopeControlGeometry EnvelopeControl::geometry() const {
    EnvelopeControlGeometry::Values values;
    // A slot with no view model counts as 0, so a geometry can always be built.
    for (int i = 0; i < 3; ++i) {
        const auto valueOf = [this, i](Handle::Type type) {
            const AUParameterViewModel* p = parameter({type, i});
            return p ? p->value() : 0.0;
        };
        const auto s = static_cast<std::size_t>(i);
        values.time[s] = valueOf(Handle::Type::time);
        values.level[s] = valueOf(Handle::Type::level);
        values.slope[s] = valueOf(Handle::Type::slope);
    }
    return EnvelopeControlGeometry(values, measures);
}

QVariantList EnvelopeControl::selectedSegmentParameters() const {
    // An index outside 0...2 selects no segment.
    if (handleIndex < 0 || handleIndex > 2) return {};
    QVariantList list;
    for (auto type : {Handle::Type::time, Handle::Type::level, Handle::Type::slope}) {
        AUParameterViewModel* p = parameter({type, handleIndex});
        // The list holds all three models or none; a partly filled segment gives an empty list.
        if (!p) return {};
        list.append(QVariant::fromValue(p));
    }
    return list;
}

bool EnvelopeControl::isSegmentTouched(int index) const {
    return activeType == Handle::Type::slope && handleIndex == index;
}

bool EnvelopeControl::isHandleTouched(int index) const {
    return (activeType == Handle::Type::time || activeType == Handle::Type::level) &&
           handleIndex == index;
}

void EnvelopeControl::setActiveHandleType(std::optional<Handle::Type> type) {
    if (type == activeType) return;
    activeType = type;
    Q_EMIT activeHandleTypeChanged();
}

bool EnvelopeControl::press(double x, double y) {
    // A new press during a running drag first ends the old gesture, so no parameter is left inside
    // an open gesture.
    if (touch.isActive()) cancel();
    // The hit test uses the geometry of the current values. On a miss, pressed stays empty and the
    // press passes through.
    pressed = geometry().hitAt({x, y});
    if (!pressed) return false;
    touch.press({x, y});
    // A drag's first change comes with the touch itself.
    if (pressed->kind == EnvelopeControlGeometry::Hit::Kind::breakpoint)
        breakpointDragChanged(EnvelopeControlGeometry::handleIndex(pressed->index), {});
    else
        slopeDragChanged(pressed->index, {});
    return true;
}

void EnvelopeControl::move(double x, double y) {
    if (!pressed) return;
    const auto translation = touch.moveTo({x, y});
    if (!translation) return;
    if (pressed->kind == EnvelopeControlGeometry::Hit::Kind::breakpoint)
        breakpointDragChanged(EnvelopeControlGeometry::handleIndex(pressed->index), *translation);
    else
        slopeDragChanged(pressed->index, *translation);
}

void EnvelopeControl::release(double x, double y) {
    if (!pressed) return;
    // The release point supplies one last change before the gesture ends.
    move(x, y);
    cancel();
}

void EnvelopeControl::cancel() {
    touch.end();
    // pressed is cleared before the end handlers run, so a second cancel finds nothing and
    // returns.
    const auto hit = std::exchange(pressed, std::nullopt);
    if (!hit) return;
    if (hit->kind == EnvelopeControlGeometry::Hit::Kind::breakpoint)
        breakpointDragEnded();
    else
        slopeDragEnded();
}

void EnvelopeControl::breakpointDragChanged(int index, QPointF translation) {
    const double dx = translation.x();
    const double dy = translation.y();
    if (!activeType) {
        // Below the dead zone nothing locks. A translation of (5, 4) gives 25 + 16 = 41, which is
        // under 50 and ignored, while (5, 5) gives exactly 50 and locks.
        if (dx * dx + dy * dy < deadZone) return;
        const auto type = std::abs(dy) > std::abs(dx) ? Handle::Type::level : Handle::Type::time;
        setActiveHandleIndex(index);
        AUParameterViewModel* p = parameter({type, index});
        startValue = p ? p->value() : 0.0;
        // The translation at the moment of the lock is stored, so the value moves only by what
        // follows; without it the value would jump by the dead-zone distance.
        offset = type == Handle::Type::level ? dy : dx;
        setActiveHandleType(type);
        if (p) p->updateFromGesture(ParameterGestureEvent::began());
    }
    // A slope drag that is already running is never steered by the breakpoint handler.
    if (activeType == Handle::Type::slope) return;
    AUParameterViewModel* p = parameter({*activeType, index});
    const EnvelopeControlGeometry shape = geometry();
    const bool isTime = activeType == Handle::Type::time;
    const double travel = isTime ? shape.columnWidth() : shape.graphHeight();
    // A missing view model, or a column or graph of no size, stops the handler before it divides.
    if (!p || !(travel > 0)) return;
    // Level subtracts because screen y grows downwards. With start 0.5, graph height 100 and dy
    // minus offset of -20, the value becomes 0.7.
    const double position =
        isTime ? startValue + (dx - offset) / travel : startValue - (dy - offset) / travel;
    p->updateFromGesture(ParameterGestureEvent::changed(clamped(position)));
}

// Ends the model's gesture first, then clears the type, which isDragging follows.
void EnvelopeControl::end(Handle handle) {
    if (AUParameterViewModel* p = parameter(handle))
        p->updateFromGesture(ParameterGestureEvent::ended());
    setActiveHandleType(std::nullopt);
}

void EnvelopeControl::breakpointDragEnded() {
    // A breakpoint press that never left its dead zone has no type, so there is no gesture to end.
    if (!activeType) return;
    end({*activeType, handleIndex});
}

void EnvelopeControl::slopeDragChanged(int index, QPointF translation) {
    // A slope drag locks on its first change, with no dead zone.
    if (!activeType) {
        setActiveHandleIndex(index);
        setActiveHandleType(Handle::Type::slope);
        AUParameterViewModel* p = parameter({Handle::Type::slope, index});
        if (p) p->beginGesture();
        startValue = p ? p->value() : 0.0;
    }
    // While a breakpoint drag runs, slope changes are ignored.
    if (activeType != Handle::Type::slope) return;
    AUParameterViewModel* p = parameter({Handle::Type::slope, index});
    const EnvelopeControlGeometry shape = geometry();
    if (!p || !(shape.graphHeight() > 0)) return;
    // On a rising segment an upward drag (negative y) raises the slope. With start 0.4, height 200
    // and y of -50, the value becomes 0.65.
    const double d = shape.isRising(index) ? -translation.y() : translation.y();
    p->updateFromGesture(
        ParameterGestureEvent::changed(clamped(startValue + d / shape.graphHeight())));
}

void EnvelopeControl::slopeDragEnded() {
    // Only a slope drag ends here; a call during a breakpoint drag leaves that drag running.
    if (activeType != Handle::Type::slope) return;
    end({Handle::Type::slope, handleIndex});
}

} // namespace vemo
