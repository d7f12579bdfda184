/*
 * Expands each played note into the enabled rows' notes. processMIDI hands reshaper a callback
 * that writes the row notes and stores each row's release in the set, which the reshaper uses to
 * end them later. reset clears what the reshaper tracks, and flush on the disabled path ends its
 * notes.
 */
#include "core/kernels/midi/ChordModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <algorithm>
#include <cmath>

namespace vemo {

ChordModuleKernel::ChordModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(ChordModuleParameter::count), false) {
    parameter(ChordModuleParameter::on).bindBool(enabled);
    rowOn[0] = true;
    // Only row 1 starts on. Row r's three parameters are found by adding r to the first of each
    // group.
    for (std::size_t r = 0; r < rowCount; ++r) {
        const auto on = static_cast<std::size_t>(ChordModuleParameter::note1On) + r;
        const auto pitch = static_cast<std::size_t>(ChordModuleParameter::note1Pitch) + r;
        const auto velocity = static_cast<std::size_t>(ChordModuleParameter::note1Velocity) + r;
        parameters[on].bindBool(rowOn[r]);
        parameters[pitch].bind(pitchOffset[r], ParameterScalingCurve::stepped, false, -24.0, 24.0);
        parameters[velocity].bind(velocityOffset[r], ParameterScalingCurve::stepped, false, -127.0,
                                  127.0);
    }
}

void ChordModuleKernel::reset() {
    reshaper.clear();
}

void ChordModuleKernel::processMIDI(MIDIMessageVector& midi) {
    reshaper.process(midi, [this](const MIDIMessage& m, MIDIMessageVector& out,
                                  NoteReshaper<rowCount>::ReleaseSet& set) {
        for (std::size_t r = 0; r < rowCount; ++r) {
            if (!rowOn[r]) continue;
            // Offsets truncate toward zero; a row whose note leaves 0...127 sends nothing and
            // keeps no release.
            const int note = m.data1 + static_cast<int>(std::trunc(pitchOffset[r]));
            if (note < 0 || note > 127) continue;
            // The floor of 1 keeps a row from becoming a velocity-0 note-off: played 100 with
            // offset -127 gives 1, and with +40 gives 127.
            const int velocity =
                std::clamp(static_cast<int>(std::trunc(velocityOffset[r])) + m.data2, 1, 127);
            out.push_back(
                MIDIMessage{m.status, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
            set[r] = NoteReshaper<rowCount>::releaseFor(m, static_cast<uint8_t>(note));
        }
    });
}

std::unique_ptr<ModuleAdapter> makeChordModuleAdapter() {
    return makeModuleAdapterFor<ChordModuleKernel>();
}

} // namespace vemo
