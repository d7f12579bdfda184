#pragma once

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "extension/HostMusicalClock.h"
#include "extension/LV2PortLayout.h"
#include "extension/PerformPortBindings.h"
#include "extension/WindowMIDIQueue.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/log/logger.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <QByteArray>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class QObject;

namespace vemo {

/// One instance of a plug-in as a host made it: the unit it hosts, and the bridge between the
/// host's ports, time position, state and presets and the unit's buses, MIDI cables, host
/// blocks, perform slots and preset store. Nothing is shared between instances.
///
/// The host's handle points at this object; the plug-in's window reaches the unit through it
/// (instance access) with audioUnit(). The unit's scheduleMIDIEventBlock, which the window's
/// views play through, queues the messages for the next run, which hands them to the engine at
/// its first frame on cable 0.
///
/// Threads: made, destroyed and asked to save or restore on the model's thread
/// (QtApplicationHost); activate and deactivate on any thread the host makes those calls on;
/// connectPort and run on the audio thread, where nothing allocates, locks, waits or calls Qt.
class VemoPlugin {
public:
    /// Events handed to the engine per render call; a host sending more within one frame
    /// loses the rest of that frame's, but for the messages that end notes.
    static constexpr std::size_t maximumEventsPerRender = 512;

    /// A new instance with the starter preset "Default" loaded, or null once it has logged why
    /// (to the host's log, else to the standard error). On the model's thread only.
    static VemoPlugin* make(VemoAudioUnitType type, double sampleRate,
                            const LV2_Feature* const* features);
    ~VemoPlugin();
    VemoPlugin(const VemoPlugin&) = delete;
    VemoPlugin& operator=(const VemoPlugin&) = delete;

    /// The unit this instance hosts.
    const std::shared_ptr<VemoAudioUnit>& audioUnit() const { return unit; }
    /// Whether the perform ports wait for the first run, which applies what the host set them
    /// to meanwhile (no state restored since the instance was made). Any thread.
    bool performPortsAwaitFirstRun() const { return performBindings.awaitsFirstRun(); }
    /// Writes an error line to the host's log (or the standard error). Not on the audio thread.
    void logError(const char* text);

    void connectPort(uint32_t index, void* data);
    /// Allocates the unit's render resources at the host's rate with the host's blocks.
    void activate();
    void run(uint32_t frames);
    void deactivate();

    /// The full state as one JSON text under the full-state property; after a restore the unit
    /// refused, that state as the host gave it, until the sound changes inside the plug-in (a
    /// preset chosen, an edit, a restore taken), so the host's project keeps what it held. On
    /// the model's thread.
    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    /// A full state (fullStateURI) or a bundle preset (its host preset number and name), which
    /// the unit's preset store applies through its load protocol, so a render call running
    /// meanwhile only advances the clock. Failures are published by the store and logged; a
    /// full state refused is kept for save. On the model's thread.
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

private:
    struct URIDs {
        LV2_URID atomBlank, atomObject, atomSequence, atomString, atomInt, atomLong, atomFloat,
            atomDouble, midiEvent, timePosition, timeSpeed, timeBeatsPerMinute, timeBeatUnit,
            timeBeatsPerBar, timeBar, timeBarBeat, timeBeat, fullState, presetNumber, presetName;
        explicit URIDs(const LV2_URID_Map& map);
        /// The number a body of one of the numeric atom types holds, or none.
        std::optional<double> number(uint32_t type, const void* body, std::size_t size) const;
    };
    /// Where the next MIDI input event stands: port and event, walked in time order.
    struct InputCursor;

    VemoPlugin(VemoAudioUnitType type, double sampleRate, const LV2_URID_Map& map,
               const LV2_Log_Logger& logger, std::shared_ptr<VemoAudioUnit> unit);

    /// A full state the host restored and the unit refused (a newer build's, say), as it came.
    struct RefusedState {
        QByteArray value;
        uint32_t type = 0;
        /// What the unit sounded like when it refused it (soundOf).
        QVariantMap sound;
        /// The preset store's count of applied documents then.
        uint64_t appliedStates = 0;
        /// The count of parameter edits then.
        uint64_t edits = 0;
    };

    /// Main thread: the perform slots' parameters, after the slots or the tree changed.
    void bindPerformPorts();
    /// Main thread: counts the edits of the unit's current parameter tree.
    void observeParameterTree();
    /// Main thread: whether the sound is still the one a refused state left.
    bool soundIsAsRefused(const std::optional<QVariantMap>& state) const;
    /// Main thread: keeps a refused value for save, with the sound the unit holds now.
    void keepRefusedState(const void* value, std::size_t size, uint32_t type);
    /// What of a full state only a change inside the plug-in moves: the window's layout, the
    /// preset's name and the values of the perform slots' parameters (which the host's own
    /// ports move) left out.
    QVariantMap soundOf(const std::optional<QVariantMap>& state) const;
    /// Every bus at the host's rate; false when a bus refused it.
    bool setBusFormats();

    // Render thread.
    void beginMIDIOutputs();
    void endMIDIOutputs();
    void silenceOutputs(uint32_t frames);
    /// Adds a host's MIDI event to the events from `count` on; the new count. With the events
    /// full, all at one frame, only a release finds room (makeRoomForRelease).
    std::size_t addMIDIEvent(std::size_t count, const AURenderEvent& event);
    /// Moves the window's waiting messages into the events from `count` on, at the run's first
    /// frame; the new count.
    std::size_t takeWindowMIDI(std::size_t count);
    void renderSegment(uint32_t offset, uint32_t frames, const AURenderEvent* events);
    HostMusicalClock::Position timePosition(const LV2_Atom& atom) const;
    static AUAudioUnitStatus pullInput(void* context, uint32_t* actionFlags,
                                       const AudioTimeStamp* timestamp,
                                       AUAudioFrameCount frameCount, int64_t busNumber,
                                       AudioBufferList* inputData);
    static AUAudioUnitStatus midiOutput(void* context, int64_t eventSampleTime, uint8_t cable,
                                        int64_t length, const uint8_t* bytes);
    /// One event into the output's sequence, which has room for it.
    void writeMIDIOutput(uint8_t cable, int64_t eventSampleTime, const uint8_t* bytes,
                         uint32_t length);

    const LV2PortLayout layout;
    const double sampleRate;
    const URIDs uris;
    LV2_Log_Logger logger;
    std::shared_ptr<VemoAudioUnit> unit;
    /// Owns the connections to the unit's signals (main thread).
    std::unique_ptr<QObject> connections;
    /// Errors the preset store has published so far (main thread).
    std::size_t publishedErrors = 0;
    /// Main thread: given back by save while the sound stays as it was when it was refused.
    std::optional<RefusedState> refusedState;
    /// The tree observed for edits, and its observer's token (main thread).
    std::shared_ptr<AUParameterTree> observedTree;
    AUParameterObserverToken treeObserver = noParameterObserverToken;
    /// Parameter writes on the main thread that do not follow the host's ports: the window's
    /// edits (and loads). Shared with the observer, which may outlive this object.
    std::shared_ptr<std::atomic<uint64_t>> parameterEdits =
        std::make_shared<std::atomic<uint64_t>>(0);
    /// What the window plays; the unit's scheduleMIDIEventBlock holds it weakly.
    std::shared_ptr<WindowMIDIQueue> windowMIDI;

    // Ports, as the host connected them.
    std::array<const LV2_Atom_Sequence*, LV2PortLayout::midiPortCount> midiInputs{};
    std::array<LV2_Atom_Sequence*, LV2PortLayout::midiPortCount> midiOutputs{};
    PerformPortBindings::Ports performPorts{};
    std::array<const float*, 2> mainInputs{};
    std::array<const float*, 2> sideChainInputs{};
    std::array<float*, 2> outputs{};

    // The render thread's own.
    AUInternalRenderBlock renderBlock;
    AURenderPullInputBlock pullInputBlock;
    HostMusicalClock clock;
    PerformPortBindings performBindings;
    std::array<LV2_Atom_Forge, LV2PortLayout::midiPortCount> outputForges{};
    std::array<LV2_Atom_Forge_Frame, LV2PortLayout::midiPortCount> outputFrames{};
    std::array<bool, LV2PortLayout::midiPortCount> outputStarted{};
    /// Bit c: the output's channel c got its All Notes Off in the last room of this run.
    std::array<uint16_t, LV2PortLayout::midiPortCount> outputAllNotesOff{};
    std::array<AURenderEvent, maximumEventsPerRender> events{};
    /// Sample time of the current run's first frame, counted from activation.
    int64_t sampleTime = 0;
    uint32_t runFrames = 0;
    /// Frame of the current run where the segment being rendered starts.
    uint32_t segmentOffset = 0;
};

} // namespace vemo
