#include "app/VemoViewControllerWrapper.h"

#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <QPointer>

namespace vemo {

VemoViewControllerWrapper::Options
VemoViewControllerWrapper::options(const ApplicationOptions& applicationOptions) {
    Options made;
    made.unitFactory = &VemoAudioUnit::instantiate;
    made.engine.choice = applicationOptions.audioDriver;
    made.engine.renderThreads = applicationOptions.renderThreads;
    made.midi.enabled = applicationOptions.midiInput;
    return made;
}

VemoViewControllerWrapper::VemoViewControllerWrapper(Options options) {
    // 1. The view controller; its view is not loaded yet.
    viewController = std::make_unique<VemoViewController>();
    // 2. No engine while the MIDI input starts.
    engine.reset();
    // 3. The MIDI input connects every source at once; until step 7 its messages are dropped.
    midiInput = std::make_unique<AnySourceMIDI>(options.midi);
    // 4. The engine registers the unit and starts its instantiation; the result arrives in a
    // later turn of the main loop.
    const QPointer<VemoViewControllerWrapper> self(this);
    auto made = std::make_unique<AudioEngine>(
        options.unitFactory ? options.unitFactory : AUAudioUnitFactory(&VemoAudioUnit::instantiate),
        [self](AudioUnitLoadResult result) {
            if (self) self->audioUnitLoaded(std::move(result));
        },
        std::move(options.engine));
    // 5. Background audio follows the settings once the window made them.
    made->isBackgroundAudioEnabled = [self] {
        if (!self) return false;
        const Settings* settings = self->viewController->settings();
        return settings != nullptr && settings->isBackgroundAudioEnabled();
    };
    // 6.
    engine = std::move(made);
    // 7. The MIDI input's thread reaches the engine only while the wrapper holds both: the input
    // stops before either goes.
    midiInput->setMIDICallback([this](uint8_t status, uint8_t data1, uint8_t data2) {
        receiveMIDI(status, data1, data2);
    });
}

VemoViewControllerWrapper::~VemoViewControllerWrapper() {
    midiInput.reset();
    engine.reset();
    viewController.reset();
}

void VemoViewControllerWrapper::audioUnitLoaded(AudioUnitLoadResult result) {
    if (result.error) {
        viewController->setAudioUnitLoadResult(VemoViewController::LoadResult(*result.error));
        return;
    }
    if (auto unit = std::dynamic_pointer_cast<VemoAudioUnit>(result.unit)) {
        viewController->setAudioUnitLoadResult(VemoViewController::LoadResult(std::move(unit)));
        return;
    }
    viewController->setAudioUnitLoadResult(
        VemoViewController::LoadResult(VemoError::audioUnitLoadFailed(std::nullopt)));
}

void VemoViewControllerWrapper::receiveMIDI(uint8_t status, uint8_t data1, uint8_t data2) const {
    if (const AudioEngine* audio = engine.get())
        if (AudioUnitMIDIInstrument* instrument = audio->instrument())
            instrument->sendMIDIEvent(status, data1, data2);
}

} // namespace vemo
