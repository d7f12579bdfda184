/*
 * Shifts note-ons in place and records, per note-on, the channel, played note and the note it was
 * sent as. The matching note-off is rewritten to that sent note, or zeroed with it when the shift
 * left 0 ... 127. When the module is off, endTransposedNotes ends every sent note and forgets all
 * records.
 */
#include "core/kernels/midi/TransposerModuleKernel.h"

#include "core/engine/ModuleFactories.h"

#include <cmath>

namespace vemo {

TransposerModuleKernel::TransposerModuleKernel()
    : ModuleKernelPolymorphic(static_cast<std::size_t>(TransposerModuleParameter::count), false) {
    parameter(TransposerModuleParameter::on).bindBool(enabled);
    parameter(TransposerModuleParameter::semitones)
        .bind(semitones, ParameterScalingCurve::stepped, false, -24.0, 24.0);
    records.reserve(recordReserve);
}

void TransposerModuleKernel::reset() {
    records.clear();
}

void TransposerModuleKernel::processMIDI(MIDIMessageVector& midi) {
    for (MIDIMessage& m : midi) {
        if (m.isNoteOn()) {
            const int sent = m.data1 + static_cast<int>(std::round(semitones));
            // Example: note 120 with a shift of +12 gives 132, which is out of range, so both the
            // note-on and its later release are zeroed.
            const bool inRange = sent >= 0 && sent <= 127;
            records.push_back({m.channel(), m.data1, sent, inRange});
            if (inRange)
                m.data1 = static_cast<uint8_t>(sent);
            else
                m.status = 0;
        } else if (m.isNoteOff()) {
            // The oldest matching record is taken, so repeated note-ons of one key are released in
            // the order they were played.
            for (auto r = records.begin(); r != records.end(); ++r) {
                if (r->playedNote != m.data1 || r->channel != m.channel()) continue;
                if (r->sent)
                    m.data1 = static_cast<uint8_t>(r->sentNote);
                else
                    m.status = 0;
                records.erase(r);
                break;
            }
        }
    }
}

void TransposerModuleKernel::endTransposedNotes(MIDIMessageVector& midi) {
    for (const Transposition& r : records)
        if (r.sent)
            midi.push_back(MIDIMessage{static_cast<uint8_t>(0x80 | r.channel),
                                       static_cast<uint8_t>(r.sentNote), 64});
    records.clear();
}

std::unique_ptr<ModuleAdapter> makeTransposerModuleAdapter() {
    return makeModuleAdapterFor<TransposerModuleKernel>();
}

} // namespace vemo
