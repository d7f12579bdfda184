#pragma once

#include "extension/PerformPortBindings.h"
#include "platform/audiounit/model/AUParameterTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace vemo {

class AUParameterTree;
class VemoAudioUnit;

/// Carries the window's moves of the perform slots' parameters to the host's perform ports, so
/// that a host recording automation records them: each write becomes the port's value (0 to 1
/// over the parameter's range) through the window's port write. A value the port already holds
/// (the host's own automation coming back, a state the host restored) is not written again.
///
/// Follows the slots and the parameter tree as they change. Main thread only.
class PerformPortWriter {
public:
    /// Writes one perform port (its index in the plug-in) with a value from 0 to 1.
    using Write = std::function<void(uint32_t portIndex, float value)>;

    PerformPortWriter(const std::shared_ptr<VemoAudioUnit>& unit, Write write);
    ~PerformPortWriter();
    PerformPortWriter(const PerformPortWriter&) = delete;
    PerformPortWriter& operator=(const PerformPortWriter&) = delete;

    /// The host's value of a perform port (0-based slot), as it told the window. Once the
    /// port moves, the slot's parameter follows it, so the window shows the host's automation.
    void portChanged(uint32_t slot, float value);

    /// The port value (0 to 1) that gives a bound parameter `value`: the inverse of
    /// PerformPortBindings::parameterValue.
    static float portValue(const PerformPortBindings::Binding& binding, AUValue value);

private:
    void rebind();
    void parameterChanged(AUParameterAddress address, AUValue value);
    void stopObserving();

    std::weak_ptr<VemoAudioUnit> unit;
    Write write;
    std::shared_ptr<AUParameterTree> observedTree;
    AUParameterObserverToken token = noParameterObserverToken;
    PerformPortBindings::Table table{};
    /// What each port holds as far as the window knows; NaN when unknown.
    std::array<float, PerformPortBindings::slotCount> portValues;
    /// Owns the connections to the unit's signals.
    std::unique_ptr<QObject> connections;
    /// Lets an observer call that outlives this object do nothing.
    std::shared_ptr<PerformPortWriter*> self;
};

} // namespace vemo
