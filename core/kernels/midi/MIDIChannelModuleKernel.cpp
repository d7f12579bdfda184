#include "core/kernels/midi/MIDIChannelModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>

namespace vemo {

MIDIChannelModuleKernel::MIDIChannelModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(MIDIChannelModuleParameter::count), false) {
    parameter(MIDIChannelModuleParameter::on).bindBool(enabled);
    parameter(MIDIChannelModuleParameter::mode).bindInt(mode, 1);
    parameter(MIDIChannelModuleParameter::channel).bindInt(channel, 15);
}

void MIDIChannelModuleKernel::processMIDI(MIDIMessageVector& midi) const {
    const auto c = static_cast<uint8_t>(channel & 0x0F);
    switch (static_cast<MIDIChannelModuleParameterModeItem>(mode)) {
    case MIDIChannelModuleParameterModeItem::modify:
        // A status below 0x80 is a deleted message or no status at all: giving it a channel
        // would bring a deleted message back to life.
        for (MIDIMessage& m : midi)
            if (m.status >= 0x80) m.status = static_cast<uint8_t>(m.command() | c);
        break;
    case MIDIChannelModuleParameterModeItem::filter:
        erase_if(midi, [c](const MIDIMessage& m) { return m.channel() != c; });
        break;
    }
}

std::unique_ptr<ModuleAdapter> makeMIDIChannelModuleAdapter() {
    return makeModuleAdapterFor<MIDIChannelModuleKernel>();
}

} // namespace vemo
