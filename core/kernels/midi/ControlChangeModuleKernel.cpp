/*
 * Binds a channel, a controller number and a value, and message() turns them into one Control
 * Change message.
 */
#include "core/kernels/midi/ControlChangeModuleKernel.h"

#include "core/engine/ModuleFactories.h"

namespace vemo {

ControlChangeModuleKernel::ControlChangeModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(ControlChangeModuleParameter::count),
                              false) {
    parameter(ControlChangeModuleParameter::on).bindBool(enabled);
    parameter(ControlChangeModuleParameter::channel).bindInt(channel, 15);
    parameter(ControlChangeModuleParameter::ccNumber).bindInt(ccNumber, 127);
    parameter(ControlChangeModuleParameter::value)
        .bind(value, ParameterScalingCurve::stepped, false, 0.0, 127.0);
}

// The status keeps the channel's low four bits, and the value's fraction is dropped by the int
// cast: channel 2, controller 74 and value 100 give status 0xB2, data 74 and 100.
MIDIMessage ControlChangeModuleKernel::message() const {
    return {static_cast<uint8_t>(0xB0 | (channel & 0x0F)), static_cast<uint8_t>(ccNumber),
            static_cast<uint8_t>(static_cast<int>(value))};
}

std::unique_ptr<ModuleAdapter> makeControlChangeModuleAdapter() {
    return makeModuleAdapterFor<ControlChangeModuleKernel>();
}

} // namespace vemo
