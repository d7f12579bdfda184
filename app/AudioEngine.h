#pragma once

#include "VemoLibrary/model/VemoError.h"
#include "app/ApplicationOptions.h"
#include "core/engine/SPSCRing.h"
#include "platform/audioengine/AudioDriver.h"
#include "platform/audioengine/AudioUnitMIDIInstrument.h"
#include "platform/audiounit/model/ComponentRegistry.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vemo {

/// The unit as it arrived, or why it did not.
struct AudioUnitLoadResult {
    std::shared_ptr<AUAudioUnitHostInterface> unit;
    std::optional<VemoError> error;
};

/// How an AudioEngine plays and keeps its state.
struct AudioEngineOptions {
    using Clock = std::chrono::steady_clock;
    using DriverFactory = std::function<std::unique_ptr<AudioDriver>()>;

    /// Tried in order at every restart; the first that starts plays. Empty: the drivers of
    /// `choice`.
    std::vector<DriverFactory> drivers;
    AudioDriverChoice choice = AudioDriverChoice::automatic;
    /// Threads that render the unit's blocks, set when the unit arrives; 0: the machine's
    /// default (see ApplicationOptions).
    std::size_t renderThreads = 0;
    /// The INI file of the saved state; empty: the application's own settings file (the one
    /// QSettings would use, "<config folder>/<organization>/<application>.conf").
    QString settingsFile;
    Clock::time_point (*clock)() = [] { return Clock::now(); };
    /// How often the output is checked for a stream that stopped without a word.
    std::chrono::milliseconds stallCheckInterval{1000};
};

/// Makes the application its own host: registers the unit in-process, instantiates it as an
/// instrument, restores the state saved when the application last went to the background (or
/// selects the first factory preset), plays it through the audio output and only then reports it.
/// It keeps the output running across stream failures, pauses it in the background unless
/// background audio is on, and saves the unit's full state whenever the application goes to the
/// background or quits. The unit's MIDI output goes nowhere but the debug output.
///
/// Lives on the main thread; every member but instrument() is called there.
class AudioEngine : public QObject {
    Q_OBJECT

public:
    using Clock = AudioEngineOptions::Clock;
    using DriverFactory = AudioEngineOptions::DriverFactory;
    using Options = AudioEngineOptions;

    /// The key of the saved full state in the application's settings.
    static constexpr const char* fullStateKey = "fullStateForDocument";
    /// Restarts after stream failures come at most this often.
    static constexpr std::chrono::seconds minimumRestartInterval{1};
    /// How often the unit's MIDI output reaches the debug output.
    static constexpr std::chrono::milliseconds midiOutputPrintInterval{100};

    /// Registers `unitFactory` as the application's instrument ("Local AudioUnit", version
    /// 0xFFFFFFFF) and starts its instantiation; the result reaches `audioUnitLoaded` on the main
    /// thread in a later turn of its event loop (never when the engine is gone by then).
    AudioEngine(AUAudioUnitFactory unitFactory,
                std::function<void(AudioUnitLoadResult)> audioUnitLoaded, Options options = {});
    /// Stops the output and releases the unit's render resources.
    ~AudioEngine() override;

    /// Whether the output keeps playing in the background; answers false until replaced.
    std::function<bool()> isBackgroundAudioEnabled = [] { return false; };

    /// Any thread: the node that plays the unit, once it exists (then for good).
    AudioUnitMIDIInstrument* instrument() const {
        return instrumentNode.load(std::memory_order_acquire);
    }
    /// The current output, if one started.
    AudioDriver* engine() const { return driver.get(); }

    /// The component the application registers and instantiates.
    static AudioComponentDescription componentDescription();

    /// The saved full state, if one is there and readable; says so on the debug output when
    /// none was saved or it cannot be read (a file larger than 16 MiB or no regular file is
    /// not read at all). A file that is there but cannot be read now is remembered: the unit
    /// does not start from it, so the next save keeps it aside rather than write over it (as
    /// it keeps a state the unit refuses).
    std::optional<QVariantMap> savedFullState();
    /// The full state as the saved text (compact JSON), or none when it cannot be written.
    static std::optional<QString> archive(const QVariantMap& state);

    /// Prints what the unit sent since the last time (the timer does this regularly).
    void printMIDIOutput();

public Q_SLOTS:
    /// Throws the output away and starts a new one.
    void restartEngine();
    /// Starts the paused output again.
    void resumeEngine();
    /// Saves the unit's full state and pauses the output unless background audio is on.
    void enterBackground();
    /// Active resumes; hidden or suspended enters the background; inactive changes nothing.
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void instantiationCompleted(std::shared_ptr<AUAudioUnitHostInterface> unit,
                                std::optional<AUError> error,
                                const std::function<void(AudioUnitLoadResult)>& audioUnitLoaded);
    void setAudioSessionActive(bool active);
    std::unique_ptr<AudioDriver> startDriver();
    /// A stream of generation `generation` broke; restarts, at most once a second.
    void streamFailed(uint64_t generation);
    void restartWhenAllowed();
    /// The file of the saved state; empty when the platform names no config folder.
    QString stateFile() const;
    /// Writes the archived state; the state saved before stays when it cannot. A file there
    /// that holds no state this engine could start from, or one the unit started without, is
    /// kept aside as the new one takes its place (never before it is written).
    void saveState(const QString& archived);

    Options options;
    std::shared_ptr<AUAudioUnitHostInterface> unit;
    /// The render half of the unit, which the instrument node plays.
    AUAudioUnit* renderUnit = nullptr;
    /// Shared with the unit's scheduleMIDIEventBlock, which holds it weakly.
    std::shared_ptr<AudioUnitMIDIInstrument> ownedInstrument;
    std::atomic<AudioUnitMIDIInstrument*> instrumentNode{nullptr};
    std::unique_ptr<AudioDriver> driver;
    /// Counts started outputs, so a failure of an output already replaced restarts nothing.
    uint64_t driverGeneration = 0;
    std::optional<Clock::time_point> lastRestart;
    QTimer deferredRestart;
    QTimer stallCheck;
    /// The unit's MIDI output, each event's bytes as one number, from the render thread.
    SPSCRing<uint64_t> midiOutput;
    QTimer midiOutputPrinter;
    /// Why the unit started without the state the file holds, as the line that tells where it
    /// was kept begins ("The saved state that could not be read at the start"): its reading
    /// failed (no descriptor left, no permission, an input/output error) or the unit refused it
    /// (a newer build's version, a wrong shape). It is the user's state still, kept aside
    /// before the first save writes; empty once saved, or when the unit took the state.
    QString untakenState;
};

} // namespace vemo
