/*
 * Hosts LV2 plugins in-process through lilv for tests. LV2TestWorld loads the LV2 specifications
 * and the plugin bundle, and owns the URID map, unmap and log features that every instance is
 * given. LV2TestInstance finds each port of one plugin and owns its buffer. It queues MIDI and
 * time-position events and forges them into atom sequences just before each run, then reads MIDI
 * back from output sequences. It can also save and restore state through the plugin's state
 * interface or a lilv state. Instances keep a reference to their world and the feature arrays
 * point into it, so the world must outlive every instance.
 */
#include "tests/extension/LV2TestHost.h"

#include <lv2/atom/util.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace vemo::test {

namespace {
// Base URI; the kind's name from toString is appended to it to form each plugin URI.
constexpr const char* pluginBase = "https://tovrin.com/lv2/vemo/";
constexpr const char* presetNumberURI = "https://tovrin.com/lv2/vemo#hostPresetNumber";
constexpr const char* presetNameURI = "https://tovrin.com/lv2/vemo#hostPresetName";
} // namespace

// Names are part of the plugin URIs, so changing one changes which plugin is found.
std::string toString(PluginKind kind) {
    switch (kind) {
    case PluginKind::instrument:
        return "instrument";
    case PluginKind::effect:
        return "effect";
    case PluginKind::midiProcessor:
        return "midi-processor";
    }
    // Reached only for a value outside the enumerators; it gives the empty string.
    return {};
}

std::string pluginURI(PluginKind kind) {
    return pluginBase + toString(kind);
}

// Used by the test framework to print events, for example frame 12 with bytes 0x90 0x3C 0x7F as
// "12: 90 3C 7F".
void PrintTo(const MIDIEvent& event, std::ostream* out) {
    *out << event.frame << ":";
    // Room for a space, two hex digits and the terminating NUL.
    char hex[4];
    for (const uint8_t byte : event.bytes) {
        std::snprintf(hex, sizeof hex, " %02X", byte);
        *out << hex;
    }
}

// ---- URIDs and log -----------------------------------------------------------------------------

URIDMapper::URIDMapper() {
    mapData.handle = this;
    // A captureless lambda converts to the plain function pointer the C feature struct needs; the
    // handle carries the mapper back.
    mapData.map = [](LV2_URID_Map_Handle handle, const char* uri) {
        return static_cast<URIDMapper*>(handle)->map(uri);
    };
    unmapData.handle = this;
    unmapData.unmap = [](LV2_URID_Unmap_Handle handle, LV2_URID urid) -> const char* {
        auto* self = static_cast<URIDMapper*>(handle);
        const std::lock_guard lock(self->mutex);
        // URIDs are 1-based and 0 means no URID, so uris[urid - 1] holds the text; unknown numbers
        // give nullptr.
        return urid >= 1 && urid <= self->uris.size() ? self->uris[urid - 1].c_str() : nullptr;
    };
}

// Returns the same URID for a URI that was already mapped; a new URI gets the next number, so the
// first one mapped is 1.
LV2_URID URIDMapper::map(const std::string& uri) {
    const std::lock_guard lock(mutex);
    const auto found = numbers.find(uri);
    if (found != numbers.end()) return found->second;
    uris.push_back(uri);
    // The size after the push is the new 1-based URID, which keeps uris[urid - 1] in step with the
    // unmap lambda.
    const auto urid = static_cast<LV2_URID>(uris.size());
    numbers.emplace(uri, urid);
    return urid;
}

std::string URIDMapper::unmap(LV2_URID urid) {
    // Goes through the feature's own callback, so the lookup is the same one the plugin sees; an
    // unknown URID gives an empty string.
    const char* uri = unmapData.unmap(unmapData.handle, urid);
    return uri != nullptr ? uri : std::string();
}

LogRecorder::LogRecorder() {
    log.handle = this;
    log.printf = &LogRecorder::print;
    log.vprintf = &LogRecorder::vprint;
}

std::vector<std::string> LogRecorder::lines() const {
    const std::lock_guard lock(mutex);
    return recorded;
}

int LogRecorder::print(LV2_Log_Handle handle, LV2_URID type, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int written = vprint(handle, type, format, arguments);
    va_end(arguments);
    return written;
}

// Formats into a fixed buffer, so a message longer than 4095 characters is stored truncated, while
// the return value is still the full formatted length.
int LogRecorder::vprint(LV2_Log_Handle handle, LV2_URID, const char* format, va_list arguments) {
    char line[4096];
    const int written = std::vsnprintf(line, sizeof line, format, arguments);
    auto* self = static_cast<LogRecorder*>(handle);
    // The lock is taken only around the append; plugins may log from more than one thread.
    const std::lock_guard lock(self->mutex);
    self->recorded.emplace_back(line);
    return written;
}

// ---- World -------------------------------------------------------------------------------------

std::string LV2TestWorld::bundlePath() {
    return VEMO_LV2_BUNDLE_DIR;
}

LV2TestWorld::LV2TestWorld() : lilvWorld(lilv_world_new()) {
    // The specifications the presets and states use come from the system's bundles.
    lilv_world_load_specifications(lilvWorld);
    // The bundle must be given as a file URI that ends in a slash.
    const std::string bundleURI = "file://" + bundlePath() + "/";
    LilvNode* bundle = lilv_new_uri(lilvWorld, bundleURI.c_str());
    lilv_world_load_bundle(lilvWorld, bundle);
    lilv_node_free(bundle);

    // The features hold pointers to the mapper and recorder members, so they stay valid only while
    // this world lives.
    mapFeature = {LV2_URID__map, urids.mapFeatureData()};
    unmapFeature = {LV2_URID__unmap, urids.unmapFeatureData()};
    logFeature = {LV2_LOG__log, logRecorder.featureData()};
    threadSafeRestoreFeature = {LV2_STATE__threadSafeRestore, nullptr};
    // LV2 feature arrays end with a null pointer.
    featureList = {&mapFeature, &unmapFeature, &logFeature, nullptr};
    // The same features plus threadSafeRestore, used only when restore is asked to be thread-safe.
    threadSafeFeatureList = {&mapFeature, &unmapFeature, &logFeature, &threadSafeRestoreFeature,
                             nullptr};
}

LV2TestWorld::~LV2TestWorld() {
    for (LilvNode* node : nodes) lilv_node_free(node);
    lilv_world_free(lilvWorld);
}

// Nodes are kept until destruction, so the returned pointer stays valid for the world's lifetime.
const LilvNode* LV2TestWorld::uri(const std::string& text) {
    nodes.push_back(lilv_new_uri(lilvWorld, text.c_str()));
    return nodes.back();
}

// Returns nullptr if the bundle has no plugin of that kind; the plugin pointer belongs to the
// world, and only the temporary node is freed.
const LilvPlugin* LV2TestWorld::plugin(PluginKind kind) const {
    LilvNode* node = lilv_new_uri(lilvWorld, pluginURI(kind).c_str());
    const LilvPlugin* found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(lilvWorld), node);
    lilv_node_free(node);
    return found;
}

// Maps each preset URI to its rdfs:label, or to an empty string when it has none; an unknown
// plugin gives an empty map.
std::map<std::string, std::string> LV2TestWorld::presets(PluginKind kind) const {
    std::map<std::string, std::string> result;
    const LilvPlugin* p = plugin(kind);
    if (p == nullptr) return result;
    LilvNode* presetClass = lilv_new_uri(lilvWorld, LV2_PRESETS__Preset);
    LilvNode* label = lilv_new_uri(lilvWorld, LILV_NS_RDFS "label");
    LilvNodes* related = lilv_plugin_get_related(p, presetClass);
    LILV_FOREACH(nodes, i, related) {
        const LilvNode* preset = lilv_nodes_get(related, i);
        // Preset data can live in separate files, so the resource is loaded before its label is
        // queried.
        lilv_world_load_resource(lilvWorld, preset);
        LilvNode* title = lilv_world_get(lilvWorld, preset, label, nullptr);
        result[lilv_node_as_uri(preset)] = title != nullptr ? lilv_node_as_string(title) : "";
        lilv_node_free(title);
    }
    lilv_nodes_free(related);
    lilv_node_free(label);
    lilv_node_free(presetClass);
    return result;
}

// ---- Instance ----------------------------------------------------------------------------------

struct LV2TestInstance::Port {
    // Ports of type other get no buffer and are connected to nullptr.
    enum class Type { audio, control, atom, other };

    // One queued input event: MIDI bytes, or a time position when position is set.
    struct Pending {
        uint32_t frame = 0;
        std::vector<uint8_t> midi;
        std::optional<TimePosition> position;
    };

    uint32_t index = 0;
    std::string symbol;
    Type type = Type::other;
    bool input = true;
    std::vector<float> audio;
    float value = 0.0f;
    std::vector<uint64_t> sequence; // 8-byte aligned, as atoms are
    // Events queued since the last run; prepareRun writes them into sequence and clears this list.
    std::vector<Pending> pending;

    LV2_Atom_Sequence* atoms() { return reinterpret_cast<LV2_Atom_Sequence*>(sequence.data()); }
    const LV2_Atom_Sequence* atoms() const {
        return reinterpret_cast<const LV2_Atom_Sequence*>(sequence.data());
    }
};

// If the plugin is missing, the instance stays null and no ports are made, so later calls have
// nothing to act on.
LV2TestInstance::LV2TestInstance(LV2TestWorld& world, PluginKind kind, double sampleRate)
    : world(world), pluginKind(kind), rate(sampleRate) {
    const LilvPlugin* plugin = world.plugin(kind);
    if (plugin == nullptr) return;
    // The forge needs the URIDs of atom types, so it shares the world's map.
    lv2_atom_forge_init(&forge, world.mapper().mapFeatureData());

    LilvWorld* w = world.world();
    LilvNode* audioClass = lilv_new_uri(w, LV2_CORE__AudioPort);
    LilvNode* controlClass = lilv_new_uri(w, LV2_CORE__ControlPort);
    LilvNode* atomClass = lilv_new_uri(w, LV2_ATOM__AtomPort);
    LilvNode* inputClass = lilv_new_uri(w, LV2_CORE__InputPort);
    const uint32_t count = lilv_plugin_get_num_ports(plugin);
    for (uint32_t i = 0; i < count; ++i) {
        const LilvPort* lilvPort = lilv_plugin_get_port_by_index(plugin, i);
        // Each Port lives behind a unique_ptr, so its buffer addresses stay fixed while ports
        // grows; the plugin keeps those addresses once connected.
        auto port = std::make_unique<Port>();
        port->index = i;
        port->symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, lilvPort));
        port->input = lilv_port_is_a(plugin, lilvPort, inputClass);
        if (lilv_port_is_a(plugin, lilvPort, audioClass)) {
            port->type = Port::Type::audio;
            // Audio buffers hold maximumBlock frames, so one run must not ask for more frames than
            // that.
            port->audio.assign(maximumBlock, 0.0f);
        } else if (lilv_port_is_a(plugin, lilvPort, controlClass)) {
            port->type = Port::Type::control;
            LilvNode* defaultValue = nullptr;
            lilv_port_get_range(plugin, lilvPort, &defaultValue, nullptr, nullptr);
            // The default from the plugin's data seeds the control value; with no default it is 0.
            port->value = defaultValue != nullptr ? lilv_node_as_float(defaultValue) : 0.0f;
            lilv_node_free(defaultValue);
        } else if (lilv_port_is_a(plugin, lilvPort, atomClass)) {
            port->type = Port::Type::atom;
            // sequenceCapacity is in bytes, so it is divided into 64-bit words to keep the buffer
            // 8-byte aligned.
            port->sequence.assign(sequenceCapacity / sizeof(uint64_t), 0);
        }
        ports.push_back(std::move(port));
    }
    lilv_node_free(inputClass);
    lilv_node_free(atomClass);
    lilv_node_free(controlClass);
    lilv_node_free(audioClass);

    instance = lilv_plugin_instantiate(plugin, sampleRate, world.features());
    // Ports are connected only once instantiation has succeeded.
    if (instance != nullptr) connectPorts();
}

void LV2TestInstance::connectPorts() {
    for (const auto& port : ports) {
        void* data = nullptr;
        switch (port->type) {
        case Port::Type::audio:
            data = port->audio.data();
            break;
        case Port::Type::control:
            data = &port->value;
            break;
        case Port::Type::atom:
            data = port->sequence.data();
            break;
        case Port::Type::other:
            break;
        }
        lilv_instance_connect_port(instance, port->index, data);
    }
}

LV2TestInstance::~LV2TestInstance() {
    if (instance == nullptr) return;
    // Deactivates only if activate was called, as LV2 pairs the two.
    if (active) lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

void LV2TestInstance::activate() {
    lilv_instance_activate(instance);
    active = true;
}

void LV2TestInstance::deactivate() {
    lilv_instance_deactivate(instance);
    active = false;
}

LV2TestInstance::Port* LV2TestInstance::find(const std::string& symbol) {
    for (const auto& port : ports)
        if (port->symbol == symbol) return port.get();
    // Every accessor that takes a symbol goes through here, so an unknown symbol throws
    // invalid_argument.
    throw std::invalid_argument("no port " + symbol);
}

const LV2TestInstance::Port* LV2TestInstance::find(const std::string& symbol) const {
    // Reuses the non-const lookup; the port is returned as const.
    return const_cast<LV2TestInstance*>(this)->find(symbol);
}

uint32_t LV2TestInstance::portIndex(const std::string& symbol) const {
    return find(symbol)->index;
}

LV2_Atom_Sequence* LV2TestInstance::sequenceBuffer(const std::string& symbol) {
    Port* port = find(symbol);
    // Returns nullptr for a port that is not an atom port rather than throwing.
    return port->type == Port::Type::atom ? port->atoms() : nullptr;
}

void LV2TestInstance::midi(const std::string& port, uint32_t frame, std::vector<uint8_t> bytes) {
    find(port)->pending.push_back({frame, std::move(bytes), std::nullopt});
}

void LV2TestInstance::timePosition(uint32_t frame, const TimePosition& position) {
    // Time positions always go to the port named midi_in_1, whatever the plugin kind.
    find("midi_in_1")->pending.push_back({frame, {}, position});
}

void LV2TestInstance::setControl(const std::string& symbol, float value) {
    find(symbol)->value = value;
}

float LV2TestInstance::control(const std::string& symbol) const {
    return find(symbol)->value;
}

float* LV2TestInstance::audioInput(const std::string& symbol) {
    return find(symbol)->audio.data();
}

const float* LV2TestInstance::audioOutput(const std::string& symbol) const {
    return find(symbol)->audio.data();
}

void LV2TestInstance::prepareRun() {
    URIDMapper& urids = world.mapper();
    const LV2_URID midiEvent = urids.map(LV2_MIDI__MidiEvent);
    for (const auto& port : ports) {
        if (port->type != Port::Type::atom || !port->input) continue;
        // A stable sort orders events by frame and keeps events at the same frame in the order
        // they were queued.
        std::stable_sort(port->pending.begin(), port->pending.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(port->sequence.data()),
                                  sequenceCapacity);
        LV2_Atom_Forge_Frame sequenceFrame;
        // A unit of 0 means the event times are in audio frames.
        lv2_atom_forge_sequence_head(&forge, &sequenceFrame, 0);
        for (const Port::Pending& event : port->pending) {
            lv2_atom_forge_frame_time(&forge, event.frame);
            if (!event.position) {
                // MIDI bytes are written as an atom of type MidiEvent whose body is the raw bytes.
                lv2_atom_forge_atom(&forge, static_cast<uint32_t>(event.midi.size()), midiEvent);
                lv2_atom_forge_write(&forge, event.midi.data(),
                                     static_cast<uint32_t>(event.midi.size()));
                continue;
            }
            const TimePosition& p = *event.position;
            LV2_Atom_Forge_Frame objectFrame;
            lv2_atom_forge_object(&forge, &objectFrame, 0, urids.map(LV2_TIME__Position));
            // Each field as the host types it: Float, but an Int beat unit and a Long bar.
            const auto number = [&](const char* key, const auto& value) {
                // Fields left empty in the TimePosition are not written at all.
                if (!value) return;
                lv2_atom_forge_key(&forge, urids.map(key));
                using T = std::decay_t<decltype(*value)>;
                // The atom type follows the optional's value type; any type that is not int,
                // int64_t or double is written as a Float.
                if constexpr (std::is_same_v<T, int>)
                    lv2_atom_forge_int(&forge, *value);
                else if constexpr (std::is_same_v<T, int64_t>)
                    lv2_atom_forge_long(&forge, *value);
                else if constexpr (std::is_same_v<T, double>)
                    lv2_atom_forge_double(&forge, *value);
                else
                    lv2_atom_forge_float(&forge, *value);
            };
            number(LV2_TIME__speed, p.speed);
            number(LV2_TIME__beatsPerMinute, p.beatsPerMinute);
            number(LV2_TIME__beatUnit, p.beatUnit);
            number(LV2_TIME__beatsPerBar, p.beatsPerBar);
            number(LV2_TIME__bar, p.bar);
            number(LV2_TIME__barBeat, p.barBeat);
            number(LV2_TIME__beat, p.beat);
            lv2_atom_forge_pop(&forge, &objectFrame);
        }
        lv2_atom_forge_pop(&forge, &sequenceFrame);
        // Clearing makes each queued event reach the plugin in one run only.
        port->pending.clear();
    }
    const LV2_URID chunk = urids.map(LV2_ATOM__Chunk);
    for (const auto& port : ports) {
        if (port->type != Port::Type::atom || port->input) continue;
        // As hosts do: the room of the buffer in the atom's size.
        port->atoms()->atom.type = chunk;
        port->atoms()->atom.size =
            std::min<uint32_t>(outputRoom, sequenceCapacity - sizeof(LV2_Atom));
    }
}

void LV2TestInstance::run(uint32_t frames) {
    prepareRun();
    lilv_instance_run(instance, frames);
}

std::vector<MIDIEvent> LV2TestInstance::midiOutput(const std::string& symbol) const {
    std::vector<MIDIEvent> events;
    const Port* port = find(symbol);
    const LV2_Atom_Sequence* sequence = port->atoms();
    // map may add a URI, so the const world is cast to reach it.
    const LV2_URID midiEvent = const_cast<LV2TestWorld&>(world).mapper().map(LV2_MIDI__MidiEvent);
    // If the plugin did not write a sequence the type is still Chunk, and no events are returned.
    if (sequence->atom.type != const_cast<LV2TestWorld&>(world).mapper().map(LV2_ATOM__Sequence))
        return events;
    LV2_ATOM_SEQUENCE_FOREACH(sequence, event) {
        // Atoms that are not MIDI events, such as objects, are skipped.
        if (event->body.type != midiEvent) continue;
        const auto* bytes = static_cast<const uint8_t*>(LV2_ATOM_BODY_CONST(&event->body));
        // Frames stay relative to the start of the last run.
        events.push_back({event->time.frames, {bytes, bytes + event->body.size}});
    }
    return events;
}

// Splits the span into blocks; for example 1000 frames in blocks of 256 gives runs of 256, 256,
// 256 and 232. feed queues input for each block before it runs.
Recording LV2TestInstance::render(uint32_t frames, uint32_t block, const Feed& feed) {
    Recording recording;
    // Audio is captured only if the plugin has an audio output, so MIDI-only kinds record no
    // audio.
    const bool hasAudio = std::any_of(ports.begin(), ports.end(), [](const auto& p) {
        return p->type == Port::Type::audio && !p->input;
    });
    for (uint32_t start = 0; start < frames; start += block) {
        const uint32_t count = std::min(block, frames - start);
        if (feed) feed(*this, start, count);
        run(count);
        if (hasAudio)
            for (int c = 0; c < 2; ++c) {
                // The plugin must have ports out_l and out_r, or find throws.
                const float* out = audioOutput(c == 0 ? "out_l" : "out_r");
                recording.audio[c].insert(recording.audio[c].end(), out, out + count);
            }
        // Reads midi_out_1 through midi_out_4 after each block, so all four must exist; frames are
        // shifted by the block start to count from the start of the render.
        for (int cable = 0; cable < 4; ++cable)
            for (MIDIEvent& e : midiOutput("midi_out_" + std::to_string(cable + 1))) {
                e.frame += start;
                recording.midi[cable].push_back(std::move(e));
            }
    }
    return recording;
}

// ---- State -------------------------------------------------------------------------------------

std::optional<LV2TestInstance::Properties> LV2TestInstance::savedProperties() {
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance, LV2_STATE__interface));
    if (state == nullptr) return std::nullopt;
    Properties saved;
    // Copies each value as bytes with its type and ignores the flags; a key stored twice keeps the
    // last value.
    const auto store = [](LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                          uint32_t type, uint32_t) -> LV2_State_Status {
        (*static_cast<Properties*>(handle))[key] = {
            type, std::string(static_cast<const char*>(value), size)};
        return LV2_STATE_SUCCESS;
    };
    if (state->save(lilv_instance_get_handle(instance), store, &saved, LV2_STATE_IS_POD,
                    world.features()) != LV2_STATE_SUCCESS)
        return std::nullopt;
    return saved;
}

std::string LV2TestInstance::stateText() {
    const std::optional<Properties> saved = savedProperties();
    if (!saved) return {};
    const auto found = saved->find(world.mapper().map(fullStateURI));
    if (found == saved->end()) return {};
    const std::string& bytes = found->second.second;
    // Stops at the first NUL, which drops the string atom's terminator.
    return bytes.substr(0, strnlen(bytes.data(), bytes.size()));
}

// Without a state interface this returns LV2_STATE_ERR_UNKNOWN, so restoring is not attempted.
LV2_State_Status LV2TestInstance::restoreProperties(const Properties& properties) {
    const auto* state = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance, LV2_STATE__interface));
    if (state == nullptr) return LV2_STATE_ERR_UNKNOWN;
    // Returns a pointer into the map, so properties must outlive the restore call; a missing key
    // gives nullptr.
    const auto retrieve = [](LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                             uint32_t* flags) -> const void* {
        const auto& all = *static_cast<const Properties*>(handle);
        const auto found = all.find(key);
        if (found == all.end()) return nullptr;
        *size = found->second.second.size();
        *type = found->second.first;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.second.data();
    };
    return state->restore(lilv_instance_get_handle(instance), retrieve,
                          const_cast<Properties*>(&properties), 0, world.features());
}

LV2_State_Status LV2TestInstance::restoreStateText(const std::string& text) {
    URIDMapper& urids = world.mapper();
    std::string withZero = text;
    // String atom bodies include their terminating NUL.
    withZero.push_back('\0');
    return restoreProperties({{urids.map(fullStateURI), {urids.map(LV2_ATOM__String), withZero}}});
}

LV2_State_Status LV2TestInstance::restorePreset(int64_t number, const std::string& name) {
    URIDMapper& urids = world.mapper();
    // The number is narrowed to 32 bits and stored as raw host-order bytes, the body of an Int
    // atom; 5 becomes four bytes of int32 5.
    const auto value = static_cast<int32_t>(number);
    std::string numberBytes(reinterpret_cast<const char*>(&value), sizeof value);
    std::string withZero = name;
    withZero.push_back('\0');
    return restoreProperties({{urids.map(presetNumberURI), {urids.map(LV2_ATOM__Int), numberBytes}},
                              {urids.map(presetNameURI), {urids.map(LV2_ATOM__String), withZero}}});
}

// Same as restorePreset, but the number is sent as an 8-byte Double atom.
LV2_State_Status LV2TestInstance::restorePresetWithDoubleNumber(double number,
                                                                const std::string& name) {
    URIDMapper& urids = world.mapper();
    std::string numberBytes(reinterpret_cast<const char*>(&number), sizeof number);
    std::string withZero = name;
    withZero.push_back('\0');
    return restoreProperties(
        {{urids.map(presetNumberURI), {urids.map(LV2_ATOM__Double), numberBytes}},
         {urids.map(presetNameURI), {urids.map(LV2_ATOM__String), withZero}}});
}

// Value callback for lilv_state_new_from_instance: only control inputs are saved, as Float;
// returning nullptr leaves a port out of the state.
const void* LV2TestInstance::portValue(const char* symbol, void* user, uint32_t* size,
                                       uint32_t* type) {
    auto& self = *static_cast<LV2TestInstance*>(user);
    Port* port = self.find(symbol);
    if (port->type != Port::Type::control || !port->input) return nullptr;
    *size = sizeof(float);
    *type = self.world.mapper().map(LV2_ATOM__Float);
    return &port->value;
}

// Writes only control ports whose value is exactly one float; other sizes and the type argument
// are ignored.
void LV2TestInstance::setPortValue(const char* symbol, void* user, const void* value, uint32_t size,
                                   uint32_t) {
    auto& self = *static_cast<LV2TestInstance*>(user);
    Port* port = self.find(symbol);
    if (port->type == Port::Type::control && size == sizeof(float))
        std::memcpy(&port->value, value, sizeof(float));
}

// The returned pointer frees the state with lilv_state_free; the plugin's own properties are saved
// with the world's features.
std::unique_ptr<LilvState, void (*)(LilvState*)> LV2TestInstance::snapshot() {
    LilvState* state = lilv_state_new_from_instance(
        world.plugin(pluginKind), instance, world.mapper().mapFeatureData(), nullptr, nullptr,
        nullptr, nullptr, &LV2TestInstance::portValue, this,
        LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, world.features());
    return {state, lilv_state_free};
}

// A thread-safe restore passes no port-value callback, so port values in the state are not
// applied, and it adds the threadSafeRestore feature.
void LV2TestInstance::restore(const LilvState* state, bool threadSafe) {
    lilv_state_restore(state, instance, threadSafe ? nullptr : &LV2TestInstance::setPortValue, this,
                       0, threadSafe ? world.threadSafeRestoreFeatures() : world.features());
}

} // namespace vemo::test
