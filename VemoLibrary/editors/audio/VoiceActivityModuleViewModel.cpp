#include "VemoLibrary/editors/audio/VoiceActivityModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/VoiceActivityModuleParameters.h"
#include "platform/audiounit/model/MainThread.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace vemo {

namespace {

/// Passes each voice record to the note row by a queued call on the main thread; a row that is
/// gone by then (its editor closed) drops it.
ModuleDrain::Handler noteRecordHandler(NoteActivity* target) {
    return [target = QPointer<NoteActivity>(target)](const void* record) {
        const auto info = *static_cast<const VoiceActivityModuleInfoMetadata*>(record);
        postToMainThread([target, info] {
            if (target) target->update(info.voice, info.noteNumber, info.velocity);
        });
    };
}

} // namespace

VoiceActivityModuleViewModel::VoiceActivityModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), voiceLevels(2 * NoteActivity::voiceCount, 0.0),
      fullScale(2 * NoteActivity::voiceCount, false) {
    using P = VoiceActivityModuleParameter;
    module()->drainMetadata(noteRecordID, noteRecordHandler(notes));
    bindParameterObservers<P>(*module(), {{P::on, on()}});
}

QList<double> VoiceActivityModuleViewModel::barOffsets() const {
    // A voice's pair is 0.5 wide with a 0.125 gap, centred in its 2-unit column.
    QList<double> offsets;
    for (int voice = 0; voice < NoteActivity::voiceCount; ++voice)
        offsets << 0.75 + 2.0 * voice << 1.0625 + 2.0 * voice;
    return offsets;
}

void VoiceActivityModuleViewModel::pullLevels() {
    ModuleAdapter& adapter = *module()->adapter();
    for (qsizetype id = 0; id < voiceLevels.size(); ++id) {
        const auto* level = static_cast<const double*>(adapter.pullMetadataWithID(id));
        const double value = level != nullptr && std::isfinite(*level) ? *level : 0.0;
        voiceLevels[id] = value;
        fullScale[id] = value == 1.0;
    }
    Q_EMIT levelsChanged();
}

} // namespace vemo
