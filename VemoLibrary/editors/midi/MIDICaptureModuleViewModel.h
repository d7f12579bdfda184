#pragma once

#include "VemoLibrary/editors/midi/MIDICaptureCachedState.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <memory>

namespace vemo {

/// The MIDI Capture editor's model: the power and Start/Stop controls and the module's recorder.
/// The first editor of a module makes the recorder, its drain and the Start/Stop control and keeps
/// them on the module; later editors reuse them, so a capture runs on while editors come and go.
class MIDICaptureModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* startStop READ startStop CONSTANT)
    Q_PROPERTY(Capturer* capturer READ capturer CONSTANT)

public:
    using CachedState = MIDICaptureCachedState;

    explicit MIDICaptureModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* startStop() const { return cachedState->startStop.get(); }
    Capturer* capturer() const { return cachedState->capturer.get(); }

private:
    std::shared_ptr<CachedState> cachedState;
};

} // namespace vemo
