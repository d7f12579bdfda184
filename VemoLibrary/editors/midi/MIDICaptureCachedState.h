#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/editors/midi/CaptureDrain.h"
#include "VemoLibrary/editors/midi/Capturer.h"

#include <memory>

namespace vemo {

/// What a MIDI Capture module keeps across its editors (in ModuleInfo::cachedState, as a
/// shared_ptr): the Start/Stop control, the recorder and its drain. Made by the module's first
/// editor; gone with the module, the drain joined before the recorder goes.
struct MIDICaptureCachedState {
    std::unique_ptr<AUParameterViewModel> startStop;
    std::unique_ptr<Capturer> capturer;
    std::unique_ptr<CaptureDrain> task;

    ~MIDICaptureCachedState() { task.reset(); }
};

} // namespace vemo
