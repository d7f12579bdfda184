#pragma once

// A small LV2 host for the plug-in's tests: it loads the bundle from the build tree through lilv,
// as hosts do, and runs instances with buffers for every port, found by their symbols.

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/log/log.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vemo::test {

/// The plug-ins of the bundle, by the suffix of their URIs.
enum class PluginKind { instrument, effect, midiProcessor };

/// The property under which the plug-ins keep their full state.
inline constexpr const char* fullStateURI = "https://tovrin.com/lv2/vemo#fullState";

std::string pluginURI(PluginKind kind);
std::string toString(PluginKind kind);

/// Numbers for URIs, as a host keeps them; safe from any thread.
class URIDMapper {
public:
    URIDMapper();
    URIDMapper(const URIDMapper&) = delete;
    URIDMapper& operator=(const URIDMapper&) = delete;

    LV2_URID map(const std::string& uri);
    std::string unmap(LV2_URID urid);

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }

private:
    std::mutex mutex;
    std::map<std::string, LV2_URID> numbers;
    std::vector<std::string> uris;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

/// What the plug-in wrote to the host's log.
class LogRecorder {
public:
    LogRecorder();
    LV2_Log_Log* featureData() { return &log; }
    std::vector<std::string> lines() const;

private:
    static int print(LV2_Log_Handle handle, LV2_URID type, const char* format, ...);
    static int vprint(LV2_Log_Handle handle, LV2_URID type, const char* format, va_list arguments);

    mutable std::mutex mutex;
    std::vector<std::string> recorded;
    LV2_Log_Log log;
};

/// The bundle in a lilv world, with the host's features.
class LV2TestWorld {
public:
    LV2TestWorld();
    ~LV2TestWorld();
    LV2TestWorld(const LV2TestWorld&) = delete;
    LV2TestWorld& operator=(const LV2TestWorld&) = delete;

    /// Where the build put vemo.lv2.
    static std::string bundlePath();

    LilvWorld* world() const { return lilvWorld; }
    const LilvPlugin* plugin(PluginKind kind) const;
    /// The presets lilv lists for a plug-in, their data loaded: URI to label.
    std::map<std::string, std::string> presets(PluginKind kind) const;
    /// A node for a URI, freed with the world.
    const LilvNode* uri(const std::string& text);

    URIDMapper& mapper() { return urids; }
    LogRecorder& log() { return logRecorder; }
    /// urid:map, urid:unmap and log:log; null-terminated.
    const LV2_Feature* const* features() const { return featureList.data(); }
    /// The same with state:threadSafeRestore, for a restore while the audio thread runs.
    const LV2_Feature* const* threadSafeRestoreFeatures() const {
        return threadSafeFeatureList.data();
    }

private:
    LilvWorld* lilvWorld = nullptr;
    URIDMapper urids;
    LogRecorder logRecorder;
    std::vector<LilvNode*> nodes;
    LV2_Feature mapFeature;
    LV2_Feature unmapFeature;
    LV2_Feature logFeature;
    LV2_Feature threadSafeRestoreFeature;
    std::array<const LV2_Feature*, 4> featureList{};
    std::array<const LV2_Feature*, 5> threadSafeFeatureList{};
};

/// One MIDI message on a port, at a frame.
struct MIDIEvent {
    int64_t frame = 0;
    std::vector<uint8_t> bytes;

    friend bool operator==(const MIDIEvent&, const MIDIEvent&) = default;
};

/// "frame: 90 3C 64" in test failures.
void PrintTo(const MIDIEvent& event, std::ostream* out);

/// A time position as a host sends it; fields left out are not sent.
struct TimePosition {
    std::optional<float> speed;
    std::optional<float> beatsPerMinute;
    std::optional<int> beatUnit;
    std::optional<float> beatsPerBar;
    std::optional<int64_t> bar;
    std::optional<float> barBeat;
    std::optional<double> beat; ///< sent as a Double, as hosts that count far do
};

/// What render() collected: both output channels and every MIDI output event, frames counted
/// from the start of the render.
struct Recording {
    std::array<std::vector<float>, 2> audio;
    std::array<std::vector<MIDIEvent>, 4> midi;
};

/// An instance of one of the plug-ins with a buffer for every port. Everything is called on
/// the test's thread (the host's main thread) unless said otherwise.
class LV2TestInstance {
public:
    static constexpr uint32_t maximumBlock = 4096;
    static constexpr std::size_t sequenceCapacity = 65536;

    LV2TestInstance(LV2TestWorld& world, PluginKind kind, double sampleRate = 48000.0);
    ~LV2TestInstance();
    LV2TestInstance(const LV2TestInstance&) = delete;
    LV2TestInstance& operator=(const LV2TestInstance&) = delete;

    bool isValid() const { return instance != nullptr; }
    LilvInstance* lilvInstance() const { return instance; }
    PluginKind kind() const { return pluginKind; }
    double sampleRate() const { return rate; }

    void activate();
    void deactivate();

    // What the next run() takes. Events are sent in frame order, earlier ones first.
    void midi(const std::string& port, uint32_t frame, std::vector<uint8_t> bytes);
    void timePosition(uint32_t frame, const TimePosition& position);
    void setControl(const std::string& symbol, float value);
    float control(const std::string& symbol) const;
    /// An audio input's buffer (at least maximumBlock frames), for the next run.
    float* audioInput(const std::string& symbol);

    /// One run of the plug-in (at most maximumBlock frames): prepareRun, then the plug-in's run.
    void run(uint32_t frames);
    /// Writes the queued input events into the port buffers and empties the outputs.
    void prepareRun();
    /// Connects every port again, as hosts may before any run.
    void connectPorts();
    /// The index of the port with this symbol.
    uint32_t portIndex(const std::string& symbol) const;
    /// An atom port's buffer (sequenceCapacity bytes), which prepareRun fills for an input and
    /// heads for an output.
    LV2_Atom_Sequence* sequenceBuffer(const std::string& symbol);
    const float* audioOutput(const std::string& symbol) const;
    /// The events an output port received in the last run.
    std::vector<MIDIEvent> midiOutput(const std::string& port) const;
    /// The room, in bytes, each MIDI output's buffer offers a run (at most what it has).
    uint32_t outputRoom = sequenceCapacity - sizeof(LV2_Atom);

    /// Runs `frames` frames in blocks; before each block `feed(instance, start, count)` may
    /// queue events and fill inputs for it.
    using Feed = std::function<void(LV2TestInstance&, uint32_t start, uint32_t count)>;
    Recording render(uint32_t frames, uint32_t block = 512, const Feed& feed = {});

    /// Properties as the state interface hands them over: key, then value type and bytes.
    using Properties = std::map<LV2_URID, std::pair<LV2_URID, std::string>>;

    /// The plug-in's full-state property, saved through its state interface; empty on failure.
    std::string stateText();
    /// Every property the plug-in saves through its state interface; none on failure.
    std::optional<Properties> savedProperties();
    /// Restores a full-state text (or preset number and name) through the state interface.
    LV2_State_Status restoreStateText(const std::string& text);
    /// Restores properties as given through the state interface.
    LV2_State_Status restoreProperties(const Properties& properties);
    LV2_State_Status restorePreset(int64_t number, const std::string& name);
    /// The same with the number as a Double atom, which a host may keep.
    LV2_State_Status restorePresetWithDoubleNumber(double number, const std::string& name);

    /// A lilv snapshot of the instance (properties and port values).
    std::unique_ptr<LilvState, void (*)(LilvState*)> snapshot();
    /// Restores a snapshot as lilv does: the properties, then the port values. A thread-safe
    /// restore (while another thread runs the instance) passes state:threadSafeRestore and
    /// leaves the ports to the audio thread.
    void restore(const LilvState* state, bool threadSafe = false);

private:
    struct Port;
    Port* find(const std::string& symbol);
    const Port* find(const std::string& symbol) const;
    static const void* portValue(const char* symbol, void* user, uint32_t* size, uint32_t* type);
    static void setPortValue(const char* symbol, void* user, const void* value, uint32_t size,
                             uint32_t type);

    LV2TestWorld& world;
    PluginKind pluginKind;
    double rate;
    LilvInstance* instance = nullptr;
    std::vector<std::unique_ptr<Port>> ports;
    LV2_Atom_Forge forge;
    bool active = false;
};

} // namespace vemo::test
