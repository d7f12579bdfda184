#pragma once

#include "extension/PerformPortBindings.h"
#include "platform/audiounit/model/AUParameterTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace vemo {

class AUParameterTree;
class VemoAudioUnit;

/// Keeps the host's perform ports at their slots' values while the window is open, through the
/// window's port write: a slot's parameter moved in the window (a drag, which a host recording
/// automation records), and every slot after a preset, a state or an assignment changed the
/// slots or the parameter tree inside the plug-in, written once when the change is complete.
/// A port is written only when the value it holds would give its slot's parameter another value
/// than the parameter has: a host's value between two steps of a list, or of a numeric parameter
/// that the engine keeps on whole steps, is never rounded and written back, which a host
/// recording automation would take for a move. A slot emptied inside the plug-in rests its port
/// at PerformPortBindings::emptySlotPortValue; where the host holds the port of a slot that was
/// empty already moves nothing and stays.
///
/// The host's port values come back through portChanged: a move of the host's own moves the
/// slot's parameter, so the window shows the host's automation; the host handing back values
/// the window wrote (late, even while a drag goes on) moves nothing.
///
/// Follows the slots and the parameter tree as they change. Main thread only.
class PerformPortWriter {
public:
    /// Writes one perform port (its index in the plug-in) with a value from 0 to 1.
    using Write = std::function<void(uint32_t portIndex, float value)>;
    /// Whether the plug-in has yet to take the host's port values at its first run.
    using FirstRunPending = std::function<bool()>;

    PerformPortWriter(const std::shared_ptr<VemoAudioUnit>& unit, Write write,
                      FirstRunPending firstRunPending);
    ~PerformPortWriter();
    PerformPortWriter(const PerformPortWriter&) = delete;
    PerformPortWriter& operator=(const PerformPortWriter&) = delete;

    /// The host's value of a perform port (0-based slot), as it told the window. The first
    /// value of a port says where it stands: one that differs from the slot's value is written
    /// over with it (the port kept an older sound), unless the plug-in has yet to run, which
    /// then applies the host's value, and the window shows it too.
    void portChanged(uint32_t slot, float value);

private:
    /// The values a port was written and the host has not handed back yet, oldest first.
    class Unechoed {
    public:
        void push(float value);
        /// Whether `value` is one of them; it and those before it are then forgotten.
        bool take(float value);
        void clear() { count = 0; }

    private:
        /// A drag writes a value per move; hosts hand them back within a few.
        static constexpr std::size_t capacity = 16;
        std::array<float, capacity> values{};
        std::size_t count = 0;
    };

    void rebind();
    void scheduleWrites();
    void writeChangedSlots();
    void parameterChanged(AUParameterAddress address, AUValue value);
    /// The value of the slot's parameter now; none when the slot is empty or its parameter gone.
    std::optional<AUValue> slotParameterValue(uint32_t slot) const;
    /// Whether a port value gives the slot's parameter `value`: it is the port value the window
    /// writes for it, or one that the parameter takes as it takes `value` (a list, and a numeric
    /// parameter that the engine keeps on whole steps, round both to the same step).
    bool portGives(uint32_t slot, float port, AUValue value) const;
    void writePort(uint32_t slot, float value);
    void stopObserving();

    std::weak_ptr<VemoAudioUnit> unit;
    Write write;
    FirstRunPending firstRunPending;
    std::shared_ptr<AUParameterTree> observedTree;
    AUParameterObserverToken token = noParameterObserverToken;
    PerformPortBindings::Table table{};
    /// What each port holds as far as the window knows; NaN when unknown.
    std::array<float, PerformPortBindings::slotCount> portValues;
    /// The binding of its slot when each port's value was last set, by the host or the window.
    PerformPortBindings::Table portBindings{};
    std::array<Unechoed, PerformPortBindings::slotCount> unechoed;
    /// A change of the slots or the tree is under way: its writes wait until it is complete.
    bool writesScheduled = false;
    /// Owns the connections to the unit's signals, and the scheduled writes.
    std::unique_ptr<QObject> connections;
    /// Lets an observer call that outlives this object do nothing.
    std::shared_ptr<PerformPortWriter*> self;
};

} // namespace vemo
