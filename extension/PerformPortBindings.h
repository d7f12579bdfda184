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
/// A port stands at its slot's value: the parameter's value over its range (0 to 1), or 0 for
/// an empty slot. The bundle describes each port's default and each preset's port values so, and
/// the plug-in's window writes a port whenever its slot's value changes inside the plug-in.
///
/// A port counts when it differs from the last value taken: from the start, each port is taken
/// to stand at its slot's value, so a value the host sets before the first run applies. A port
/// of an empty slot does nothing, and a new binding or a restored state takes the ports' values
/// as they stand, so a port's old value never overwrites the sound a state or preset brought.
class PerformPortBindings {
public:
    static constexpr std::size_t slotCount = LV2PortLayout::performPortCount;
    /// Where the port of an empty slot rests.
    static constexpr float emptySlotPortValue = 0.0f;

    /// A slot's parameter, or an unbound slot.
    struct Binding {
        AUParameterAddress address = 0;
        AUValue minimum = 0.0f;
        AUValue maximum = 1.0f;
        bool bound = false;
        bool stepped = false; ///< list indices and switches take whole values
        /// A numeric parameter that the engine keeps on whole steps of its own range: how many
        /// steps span minimum ... maximum (AUParameterAttributes::wholeSteps); 0 for none.
        double wholeSteps = 0.0;

        friend bool operator==(const Binding&, const Binding&) = default;
    };
    using Table = std::array<Binding, slotCount>;
    using Ports = std::array<const float*, slotCount>;
    using PortValues = std::array<float, slotCount>;

    /// Main thread: each slot's parameter in the tree (the first of its key path, as the
    /// overview parameters find it); unbound when the slot is empty or names no parameter.
    static Table bindingsFor(const PerformParameters& slots, const AUParameterTree* tree);
    /// The value a port (0 to 1) gives a bound parameter: its range, in whole values when
    /// stepped, and on the whole steps a numeric parameter has as the engine snaps to them
    /// (KernelParameter::normalizedFromUIValue: the port's float widened, times the steps,
    /// rounded half away from zero, over the steps), so it is the value the engine keeps.
    static AUValue parameterValue(const Binding& binding, float portValue);
    /// The port value (0 to 1) that gives a bound parameter `value`: the inverse of
    /// parameterValue, exact for the tree's ranges (0 to 1, and list indices from 0) and for
    /// the values of a numeric parameter's whole steps.
    static float portValue(const Binding& binding, AUValue value);
    /// Main thread: where a slot's port stands for its parameter's value now in the tree
    /// (emptySlotPortValue when the slot is unbound or its parameter is gone).
    static float portValue(const Binding& binding, const AUParameterTree* tree);
    /// Main thread: where each slot's port stands for the parameters' values now in the tree.
    static PortValues portValues(const Table& table, const AUParameterTree* tree);

    /// Before the first render call: the bindings, and the port values they stand at.
    void start(const Table& table, const PortValues& values);
    /// Main thread: publishes new bindings to the render thread.
    void bind(const Table& table) { published.write(table); }
    /// Any thread: the next render call takes every port as it stands, without events.
    void takePortsAsTheyStand() {
        retakeRequested.store(true, std::memory_order_release);
        firstRunPending.store(false, std::memory_order_release);
    }
    /// Any thread: whether the ports wait for the first render call, which applies each port
    /// the host moved from its slot's value (no restored state since the start).
    bool awaitsFirstRun() const { return firstRunPending.load(std::memory_order_acquire); }

    /// Render thread: writes a parameter event at `sampleTime` for each bound port the host
    /// moved since the last call, at most `capacity`; returns how many.
    std::size_t collectEvents(const Ports& ports, int64_t sampleTime, AURenderEvent* events,
                              std::size_t capacity);

private:
    SeqLockRecord<Table> published;
    std::atomic<bool> retakeRequested{true};
    std::atomic<bool> firstRunPending{false};
    // The render thread's own.
    Table current{};
    Table taken{}; ///< the binding each port's last value was taken under
    std::array<float, slotCount> lastValue{};
};

} // namespace vemo
