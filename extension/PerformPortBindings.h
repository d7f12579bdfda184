#pragma once

#include "core/engine/SeqLockRecord.h"
#include "extension/LV2PortLayout.h"
#include "platform/audiounit/render/AudioUnitTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vemo {

class AUParameterTree;
struct PerformParameters;

/// Binds the perform ports to the parameters of the unit's perform slots. The main thread works
/// out each slot's parameter (its address and value range) whenever the slots or the parameter
/// tree change; the render thread turns a port the host moved into a parameter event for the
/// engine, applied at the first frame of the render call.
///
/// A port counts only when it moves: a port of an empty slot does nothing, and a new binding,
/// an activation or a restored state takes the ports' values as they stand, so a port's old
/// value never overwrites the sound a state or preset brought.
class PerformPortBindings {
public:
    static constexpr std::size_t slotCount = LV2PortLayout::performPortCount;

    /// A slot's parameter, or an unbound slot.
    struct Binding {
        AUParameterAddress address = 0;
        AUValue minimum = 0.0f;
        AUValue maximum = 1.0f;
        bool bound = false;
        bool stepped = false; ///< list indices and switches take whole values

        friend bool operator==(const Binding&, const Binding&) = default;
    };
    using Table = std::array<Binding, slotCount>;
    using Ports = std::array<const float*, slotCount>;

    /// Main thread: each slot's parameter in the tree (the first of its key path, as the
    /// overview parameters find it); unbound when the slot is empty or names no parameter.
    static Table bindingsFor(const PerformParameters& slots, const AUParameterTree* tree);
    /// The value a port (0 to 1) gives a bound parameter: its range, in whole steps when stepped.
    static AUValue parameterValue(const Binding& binding, float portValue);

    /// Main thread: publishes new bindings to the render thread.
    void bind(const Table& table) { published.write(table); }
    /// Any thread: the next render call takes every port as it stands, without events.
    void takePortsAsTheyStand() { retakeRequested.store(true, std::memory_order_release); }

    /// Render thread: writes a parameter event at `sampleTime` for each bound port the host
    /// moved since the last call, at most `capacity`; returns how many.
    std::size_t collectEvents(const Ports& ports, int64_t sampleTime, AURenderEvent* events,
                              std::size_t capacity);

private:
    SeqLockRecord<Table> published;
    std::atomic<bool> retakeRequested{true};
    // The render thread's own.
    Table current{};
    Table taken{}; ///< the binding each port's last value was taken under
    std::array<float, slotCount> lastValue{};
};

} // namespace vemo
