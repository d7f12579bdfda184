/*
 * Binds the eight perform ports to parameters and converts between a port's 0-to-1 position and a
 * parameter value. The main thread builds a Table with bindingsFor and hands it over through start
 * or bind. The render thread copies the latest table in collectEvents and turns each moved port
 * into a parameter event. taken and lastValue hold each port's binding and value from the last
 * call.
 */
#include "extension/PerformPortBindings.h"

#include "VemoLibrary/presets/PerformParameters.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <algorithm>
#include <cmath>

namespace vemo {

PerformPortBindings::Table PerformPortBindings::bindingsFor(const PerformParameters& slots,
                                                            const AUParameterTree* tree) {
    Table table{};
    if (tree == nullptr) return table;
    const std::size_t count = std::min<std::size_t>(slots.items.size(), slotCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (!slots.items[i]) continue;
        const auto parameter = tree->parameterWithKeyPath(slots.items[i]->keyPath);
        if (!parameter) continue;
        const AudioUnitParameterUnit unit = parameter->unit();
        const bool stepped = unit == AudioUnitParameterUnit::indexed ||
                             unit == AudioUnitParameterUnit::boolean ||
                             parameter->valueStrings().has_value();
        const double steps = parameter->wholeSteps().value_or(0.0);
        // wholeSteps is kept only for non-stepped parameters with a finite positive count; stepped
        // ones are rounded in parameterValue instead.
        table[i] = Binding{parameter->address(),
                           parameter->minValue(),
                           parameter->maxValue(),
                           true,
                           stepped,
                           !stepped && std::isfinite(steps) && steps > 0.0 ? steps : 0.0};
    }
    return table;
}

AUValue PerformPortBindings::parameterValue(const Binding& binding, float portValue) {
    double position = std::clamp(static_cast<double>(portValue), 0.0, 1.0);
    // The engine's snap, operation for operation, so the value is the one it keeps.
    if (binding.wholeSteps > 0.0)
        position = std::round(position * binding.wholeSteps) / binding.wholeSteps;
    // Example: a range of 0 to 10 with 4 whole steps and port 0.3 gives 0.3 × 4 = 1.2, which
    // rounds to 1, so position 0.25 and value 2.5. A stepped 0-to-3 list at port 0.5 gives 1.5,
    // rounded to 2.
    const double value = binding.minimum + position * (binding.maximum - binding.minimum);
    return static_cast<AUValue>(binding.stepped ? std::round(value) : value);
}

float PerformPortBindings::portValue(const Binding& binding, AUValue value) {
    const double range = static_cast<double>(binding.maximum) - binding.minimum;
    // A zero or NaN range, or a non-finite value, has no position and gives 0. For 0 to 10, the
    // value 2.5 gives 0.25.
    if (!(range > 0.0) || !std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::clamp((value - binding.minimum) / range, 0.0, 1.0));
}

float PerformPortBindings::portValue(const Binding& binding, const AUParameterTree* tree) {
    if (!binding.bound || tree == nullptr) return emptySlotPortValue;
    const auto parameter = tree->parameterWithAddress(binding.address);
    return parameter ? portValue(binding, parameter->value()) : emptySlotPortValue;
}

PerformPortBindings::PortValues PerformPortBindings::portValues(const Table& table,
                                                                const AUParameterTree* tree) {
    PortValues values;
    for (std::size_t i = 0; i < slotCount; ++i) values[i] = portValue(table[i], tree);
    return values;
}

void PerformPortBindings::start(const Table& table, const PortValues& values) {
    // Setting current, taken and lastValue together means the first collectEvents sees no binding
    // change. It compares ports against the slots' values, so only ports the host moved produce
    // events.
    published.write(table);
    current = table;
    taken = table;
    lastValue = values;
    retakeRequested.store(false, std::memory_order_release);
    firstRunPending.store(true, std::memory_order_release);
}

std::size_t PerformPortBindings::collectEvents(const Ports& ports, int64_t sampleTime,
                                               AURenderEvent* events, std::size_t capacity) {
    // A write under way keeps the bindings of the last call for this one.
    published.tryRead(current);
    // exchange reads and clears a retake request at once, so it rebases a single call.
    const bool retake = retakeRequested.exchange(false, std::memory_order_acquire);
    if (firstRunPending.load(std::memory_order_relaxed))
        firstRunPending.store(false, std::memory_order_release);
    std::size_t count = 0;
    for (std::size_t i = 0; i < slotCount; ++i) {
        // An unconnected port is skipped and keeps its last value.
        if (ports[i] == nullptr) continue;
        const float value = *ports[i];
        if (!std::isfinite(value)) continue;
        const Binding& binding = current[i];
        const bool moved = value != lastValue[i];
        const bool sameBinding = binding == taken[i];
        // These are recorded even when no event follows, so after a retake or a new binding the
        // port's present value becomes the base, and only later moves emit.
        lastValue[i] = value;
        taken[i] = binding;
        if (retake || !sameBinding || !moved || !binding.bound || count == capacity) continue;
        AURenderEvent& event = events[count++];
        // Cleared first so that fields not set below are zero.
        event = AURenderEvent{};
        event.eventSampleTime = sampleTime;
        event.eventType = AURenderEventType::parameter;
        event.parameterAddress = binding.address;
        event.value = parameterValue(binding, value);
    }
    return count;
}

} // namespace vemo
