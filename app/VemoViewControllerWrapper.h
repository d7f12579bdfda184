#pragma once

#include "app/ApplicationOptions.h"
#include "app/AudioEngine.h"
#include "platform/audiounit/model/ComponentRegistry.h"
#include "platform/midi/AnySourceMIDI.h"

#include <QObject>

#include <memory>

namespace vemo {

class VemoViewController;

/// The application's three long-lived objects, made and wired in this order: the window's view
/// controller, the MIDI input from every source and the audio engine that hosts the unit. The
/// engine's result goes to the view controller; the MIDI input plays the engine's instrument
/// once both exist. Lives for the whole process, on the main thread.
class VemoViewControllerWrapper : public QObject {
    Q_OBJECT

public:
    struct Options {
        /// The unit the engine registers and instantiates: the system's own by default.
        AUAudioUnitFactory unitFactory;
        AudioEngine::Options engine;
        AnySourceMIDI::Options midi;
    };

    /// Options for what the command line and environment chose.
    static Options options(const ApplicationOptions& applicationOptions);

    explicit VemoViewControllerWrapper(Options options);
    /// The MIDI input stops first, so no message reaches the engine as it goes.
    ~VemoViewControllerWrapper() override;

    VemoViewController& wrapped() const { return *viewController; }
    /// Present from the end of the construction on.
    AudioEngine* audioEngine() const { return engine.get(); }
    AnySourceMIDI& anySourceMIDI() const { return *midiInput; }

private:
    /// The engine's result, handed to the view controller.
    void audioUnitLoaded(AudioUnitLoadResult result);
    /// The MIDI input's thread: the message goes to the instrument, if there is one yet.
    void receiveMIDI(uint8_t status, uint8_t data1, uint8_t data2) const;

    // Destroyed from the last up: the MIDI input, then the engine, then the controller.
    std::unique_ptr<VemoViewController> viewController;
    std::unique_ptr<AudioEngine> engine;
    std::unique_ptr<AnySourceMIDI> midiInput;
};

} // namespace vemo
