/*
 * Runs a VemoAudioUnit as an LV2 plug-in instance. make checks the host's features and sample rate
 * before building the unit, and the constructor wires the unit's clock, MIDI output, window MIDI
 * and parameter-tree blocks back to the instance. connectPort records the host's buffers, and
 * activate takes the unit's render block. Each run then merges the four MIDI input sequences in
 * time order and renders the host buffer in segments of at most 512 frames, split at time
 * positions and full event lists. During rendering, pullInput feeds audio in and midiOutput forges
 * MIDI out. save and restore move the full state as text, and a state the unit refused is saved
 * back byte for byte until the sound changes.
 */
#include "extension/VemoPlugin.h"

#include "VemoLibrary/presets/FullStateText.h"
#include "core/engine/MIDIMessage.h"
#include "extension/HostPortEcho.h"
#include "extension/LV2PluginIdentity.h"
#include "extension/QtApplicationHost.h"
#include "platform/audiounit/model/AUParameterTree.h"
#include "platform/audiounit/model/MainThread.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <QObject>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vemo {

namespace {

/// The longest render call the unit takes; longer host buffers are rendered in pieces.
constexpr uint32_t maximumFramesPerRender = 512;

/// Room one short MIDI message takes in a sequence: frame time, atom header, padded body.
constexpr uint32_t midiEventRoom = sizeof(int64_t) + sizeof(LV2_Atom) + 8;
/// Room a MIDI output keeps for an All Notes Off on every channel.
constexpr uint32_t outputReserve = 16 * midiEventRoom;

/// A run's render events as makeRoomForRelease sees them: the MIDI messages fold by cable, the
/// perform ports' parameter events stay.
struct RenderEventEntries {
    // How many streams makeRoomForRelease may see; stream(i) gives an event's cable, which run
    // sets to the index of the input it came from, so it stays below this count.
    static constexpr unsigned streams = LV2PortLayout::midiPortCount;
    // Points into the plug-in's events array; only the first count entries are live, and truncate
    // lowers count without clearing the entries after it.
    AURenderEvent* events;
    std::size_t count;

    std::size_t size() const { return count; }
    // Only MIDI entries are folded; the perform ports' parameter events, which collectEvents puts
    // at the front of the list, are left in place.
    bool isMIDI(std::size_t i) const { return events[i].eventType == AURenderEventType::midi; }
    // Reads the event's first three data bytes as one message, whatever its length.
    MIDIMessage message(std::size_t i) const {
        return MIDIMessage{events[i].data[0], events[i].data[1], events[i].data[2]};
    }
    unsigned stream(std::size_t i) const { return events[i].cable; }
    // Rewrites the message in place as three bytes, keeping the event's time and cable.
    void replace(std::size_t i, const MIDIMessage& m) {
        events[i].length = 3;
        events[i].data[0] = m.status;
        events[i].data[1] = m.data1;
        events[i].data[2] = m.data2;
    }
    // Copies the whole event, time and cable included; the source slot is left as it was and is
    // dropped by a later truncate.
    void move(std::size_t from, std::size_t to) { events[to] = events[from]; }
    void truncate(std::size_t size) { count = size; }
};

// Walks the host's null-terminated feature list and returns the data of the first feature whose
// URI matches, or null when the list itself is null or lacks the URI.
const void* feature(const LV2_Feature* const* features, const char* uri) {
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    return nullptr;
}

/// A text value as a state holds it: UTF-8, usually with its terminating zero.
QString text(const void* value, std::size_t size) {
    const auto* bytes = static_cast<const char*>(value);
    // strnlen stops at the first zero or at size, whichever comes first, so "abc" stored with its
    // zero (size 4) and without it (size 3) both read as three characters.
    return QString::fromUtf8(bytes, static_cast<qsizetype>(strnlen(bytes, size)));
}

/// A host preset number as a state gives it: a whole number in the range of int64_t, or none
/// (not a number, infinite, fractional or out of range, which the conversion cannot take).
std::optional<int64_t> presetNumberFrom(double value) {
    // 2^63 is exact as a double while INT64_MAX is not, so the upper bound is exclusive and the
    // lower one, -2^63, is inclusive. NaN fails both comparisons and is refused, and trunc refuses
    // fractions: 3.0 gives 3, while 2.5 gives none.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(value >= -limit && value < limit) || std::trunc(value) != value) return std::nullopt;
    return static_cast<int64_t>(value);
}

} // namespace

// Maps every URI the instance compares against once, at construction, so run never calls the
// host's map.
VemoPlugin::URIDs::URIDs(const LV2_URID_Map& map) {
    const auto m = [&map](const char* uri) { return map.map(map.handle, uri); };
    atomBlank = m(LV2_ATOM__Blank);
    atomObject = m(LV2_ATOM__Object);
    atomSequence = m(LV2_ATOM__Sequence);
    atomString = m(LV2_ATOM__String);
    atomInt = m(LV2_ATOM__Int);
    atomLong = m(LV2_ATOM__Long);
    atomFloat = m(LV2_ATOM__Float);
    atomDouble = m(LV2_ATOM__Double);
    midiEvent = m(LV2_MIDI__MidiEvent);
    timePosition = m(LV2_TIME__Position);
    timeSpeed = m(LV2_TIME__speed);
    timeBeatsPerMinute = m(LV2_TIME__beatsPerMinute);
    timeBeatUnit = m(LV2_TIME__beatUnit);
    timeBeatsPerBar = m(LV2_TIME__beatsPerBar);
    timeBar = m(LV2_TIME__bar);
    timeBarBeat = m(LV2_TIME__barBeat);
    timeBeat = m(LV2_TIME__beat);
    fullState = m(LV2PluginIdentity::fullStateURI);
    presetNumber = m(LV2PluginIdentity::presetNumberURI);
    presetName = m(LV2PluginIdentity::presetNameURI);
}

// Reads a numeric atom body of any of the four atom number types as a double; a null body, an
// unknown type or a body shorter than its type gives none. A Long of 5 gives 5.0, and Longs past
// 2^53 round.
std::optional<double> VemoPlugin::URIDs::number(uint32_t type, const void* body,
                                                std::size_t size) const {
    if (body == nullptr) return std::nullopt;
    if (type == atomFloat && size >= sizeof(float)) return *static_cast<const float*>(body);
    if (type == atomDouble && size >= sizeof(double)) return *static_cast<const double*>(body);
    if (type == atomInt && size >= sizeof(int32_t)) return *static_cast<const int32_t*>(body);
    if (type == atomLong && size >= sizeof(int64_t))
        return static_cast<double>(*static_cast<const int64_t*>(body));
    return std::nullopt;
}

// ---- Life --------------------------------------------------------------------------------------

VemoPlugin* VemoPlugin::make(VemoAudioUnitType type, double sampleRate,
                             const LV2_Feature* const* features) {
    // The map is required and the log is optional. The logger is set up before the map is checked,
    // so even the missing-map error has somewhere to go, and LV2's logger prints to stderr when
    // the host gives no log.
    const auto* map = static_cast<const LV2_URID_Map*>(feature(features, LV2_URID__map));
    auto* log = static_cast<LV2_Log_Log*>(const_cast<void*>(feature(features, LV2_LOG__log)));
    LV2_Log_Logger logger;
    lv2_log_logger_init(&logger, const_cast<LV2_URID_Map*>(map), log);
    if (map == nullptr) {
        lv2_log_error(&logger, "Vemo: the host maps no URIs (urid:map), which Vemo needs.\n");
        return nullptr;
    }
    // The rate is checked before the unit is built, so an unsupported rate never makes a unit.
    if (!isSupportedSampleRate(sampleRate)) {
        // The bounds are whole numbers of hertz.
        lv2_log_error(&logger,
                      "Vemo: the host's sample rate of %s is not one Vemo renders at (%.0f to "
                      "%.0f Hz).\n",
                      sampleRateText(sampleRate).c_str(), minimumSampleRate, maximumSampleRate);
        return nullptr;
    }

    VemoAudioUnit::Options options;
    // A plug-in host cannot observe the unit's parameter tree.
    options.parameterTreeRefreshNotices = false;
    // A failed build is logged with the error's title and message and yields no instance; make
    // returns null on each failure and a new, caller-owned instance otherwise.
    VemoAudioUnit::MakeResult made =
        VemoAudioUnit::make(LV2PluginIdentity::componentDescription(type), options);
    if (made.error) {
        lv2_log_error(&logger, "Vemo: %s: %s\n", qUtf8Printable(made.error->title()),
                      qUtf8Printable(made.error->message()));
        return nullptr;
    }
    return new VemoPlugin(type, sampleRate, *map, logger, std::move(made.unit));
}

VemoPlugin::VemoPlugin(VemoAudioUnitType type, double sampleRate, const LV2_URID_Map& map,
                       const LV2_Log_Logger& logger, std::shared_ptr<VemoAudioUnit> unit)
    : layout(LV2PortLayout::of(type)), sampleRate(sampleRate), uris(map), logger(logger),
      unit(std::move(unit)), connections(std::make_unique<QObject>()),
      windowMIDI(std::make_shared<WindowMIDIQueue>()) {
    // One forge per MIDI output, each over the host's map; beginMIDIOutputs points them at the
    // host's buffers at each run.
    for (LV2_Atom_Forge& forge : outputForges)
        lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(&map));
    clock.setSampleRate(sampleRate);
    // The unit calls this during rendering to fetch input audio, with this instance as its
    // context.
    pullInputBlock = {&VemoPlugin::pullInput, this};
    // The clock's blocks give the unit the musical position and transport that run takes from the
    // host's time:Position objects.
    this->unit->musicalContextBlock = clock.musicalContextBlock();
    this->unit->transportStateBlock = clock.transportStateBlock();
    this->unit->midiOutputEventBlock = {&VemoPlugin::midiOutput, this};
    // The window's views play through this; a copy kept after the instance went reaches
    // nothing. Every message comes at the next run's first frame, so the time is not read.
    this->unit->scheduleMIDIEventBlock = [queue = std::weak_ptr<WindowMIDIQueue>(windowMIDI),
                                          log = this->logger](int64_t, uint8_t, int64_t length,
                                                              const uint8_t* bytes) mutable {
        // The logger is captured by value, so the block reads nothing from the instance; the
        // warning is logged only when push returns 1, not on every message.
        const std::shared_ptr<WindowMIDIQueue> messages = queue.lock();
        if (messages && messages->push(bytes, length) == 1)
            lv2_log_warning(&log, "Vemo: the window's MIDI messages wait for the host to run "
                                  "the plug-in; new ones are dropped until it does.\n");
    };

    VemoAudioUnit* u = this->unit.get();
    // Every connection uses connections as its context, so resetting it first in the destructor
    // cuts them off before the rest of the instance goes.
    QObject::connect(u, &VemoAudioUnit::performParametersChanged, connections.get(),
                     [this] { bindPerformPorts(); });
    QObject::connect(u, &AUAudioUnitHostInterface::parameterTreeDidChange, connections.get(),
                     [this] {
                         // A new tree gets new bindings and moves the edit observer onto itself.
                         bindPerformPorts();
                         observeParameterTree();
                     });
    observeParameterTree();
    // Without a window nobody shows the store's alerts; the host's log keeps them.
    QObject::connect(&u->presetManager().publisher(), &PresetPublisher::errorSubject,
                     connections.get(), [this](const VemoError& error) {
                         // restore compares this count before and after handing the unit a state,
                         // to tell whether the store refused it.
                         ++publishedErrors;
                         lv2_log_warning(&this->logger, "Vemo: %s: %s\n",
                                         qUtf8Printable(error.title()),
                                         qUtf8Printable(error.message()));
                     });
    // The host's ports start at the bundle's defaults, which are the starter's slot values.
    const auto tree = u->parameterTree();
    // bindPerformPorts rebuilds the same table whenever the perform parameters or the tree change;
    // only here are the ports' values taken from the tree.
    const PerformPortBindings::Table table =
        PerformPortBindings::bindingsFor(u->performParameters(), tree.get());
    performBindings.start(table, PerformPortBindings::portValues(table, tree.get()));
}

VemoPlugin::~VemoPlugin() {
    // A set renderBlock means activate allocated resources that deactivate has not freed.
    if (renderBlock) unit->deallocateRenderResources();
    connections.reset();
    // The unit is held by a shared pointer and may outlive the instance, so the observer and every
    // block pointing at this are removed.
    if (observedTree) observedTree->removeParameterObserver(treeObserver);
    unit->musicalContextBlock = {};
    unit->transportStateBlock = {};
    unit->midiOutputEventBlock = {};
    unit->scheduleMIDIEventBlock = {};
}

void VemoPlugin::logError(const char* message) {
    lv2_log_error(&logger, "Vemo: %s\n", message);
}

void VemoPlugin::bindPerformPorts() {
    const auto tree = unit->parameterTree();
    performBindings.bind(PerformPortBindings::bindingsFor(unit->performParameters(), tree.get()));
}

// Keeps exactly one observer on the current tree: the same tree returns at once, so repeated
// change notices add no observers, and the old tree loses its observer before the new one gains
// one.
void VemoPlugin::observeParameterTree() {
    const std::shared_ptr<AUParameterTree> tree = unit->parameterTree();
    if (tree == observedTree) return;
    if (observedTree) observedTree->removeParameterObserver(treeObserver);
    observedTree = tree;
    treeObserver = noParameterObserverToken;
    if (!tree) return;
    // The observer copies the counter's handle rather than this. Any edit it counts makes
    // soundIsAsRefused false, which ends a refused state's saving back.
    treeObserver =
        tree->tokenByAddingParameterObserver([edits = parameterEdits](AUParameterAddress, AUValue) {
            // The window's writes come on the main thread; one that follows the host's port is
            // the host's.
            if (isMainThread() && !HostPortEcho::active())
                edits->fetch_add(1, std::memory_order_relaxed);
        });
}

// ---- Ports and activation ----------------------------------------------------------------------

void VemoPlugin::connectPort(uint32_t index, void* data) {
    // Indexes past the layout are ignored. The host may connect null: a null output renders into
    // the unit's own buffer, and a null input reads as silence.
    if (index >= layout.portCount) return;
    const LV2PortLayout::Place port = layout.place(index);
    switch (port.kind) {
    case LV2PortLayout::Kind::midiInput:
        midiInputs[port.number] = static_cast<const LV2_Atom_Sequence*>(data);
        break;
    case LV2PortLayout::Kind::midiOutput:
        midiOutputs[port.number] = static_cast<LV2_Atom_Sequence*>(data);
        break;
    case LV2PortLayout::Kind::perform:
        performPorts[port.number] = static_cast<const float*>(data);
        break;
    case LV2PortLayout::Kind::audioInput:
        mainInputs[port.number] = static_cast<const float*>(data);
        break;
    case LV2PortLayout::Kind::sideChainInput:
        sideChainInputs[port.number] = static_cast<const float*>(data);
        break;
    case LV2PortLayout::Kind::audioOutput:
        outputs[port.number] = static_cast<float*>(data);
        break;
    }
}

// Sets every input and output bus to stereo at the host's rate; a bus the unit has no array for is
// skipped.
bool VemoPlugin::setBusFormats() {
    const AudioFormat format{sampleRate, 2};
    bool taken = true;
    for (AUAudioUnitBusArray* buses : {unit->inputBusses(), unit->outputBusses()})
        if (buses != nullptr)
            for (std::size_t i = 0; i < buses->count(); ++i)
                taken = (*buses)[i].setFormat(format) && taken;
    return taken;
}

void VemoPlugin::activate() {
    // Clearing and freeing first lets activate be called again without deactivate and still start
    // from scratch.
    renderBlock = {};
    unit->deallocateRenderResources();
    // run() stays silent when the unit cannot render at the host's rate.
    if (!setBusFormats() || unit->allocateRenderResources() != noErr) return;
    renderBlock = unit->internalRenderBlock();
    // A new activation starts the clock and the sample time over at zero.
    clock.reset();
    sampleTime = 0;
    // What the window played while the plug-in was not running is stale by now.
    windowMIDI->clear();
}

void VemoPlugin::deactivate() {
    renderBlock = {};
    unit->deallocateRenderResources();
}

// ---- Rendering ---------------------------------------------------------------------------------

struct VemoPlugin::InputCursor {
    const LV2_Atom_Sequence* sequence = nullptr;
    const LV2_Atom_Event* event = nullptr;

    void start(const LV2_Atom_Sequence* s) {
        sequence = s;
        event = s != nullptr ? lv2_atom_sequence_begin(&s->body) : nullptr;
    }
    bool atEnd() const {
        return sequence == nullptr ||
               lv2_atom_sequence_is_end(&sequence->body, sequence->atom.size, event);
    }
    void next() { event = lv2_atom_sequence_next(event); }
};

void VemoPlugin::run(uint32_t frames) {
    // While inactive, or after a failed activation, the audio outputs are zeroed, empty MIDI
    // sequences are written and the window's queue is drained so it does not pile up.
    if (!renderBlock) {
        windowMIDI->clear();
        silenceOutputs(frames);
        return;
    }
    // writeMIDIOutput clamps output frames to this run's length.
    runFrames = frames;
    beginMIDIOutputs();

    std::array<InputCursor, LV2PortLayout::midiPortCount> cursors;
    // A cursor's index is its input port's number and becomes its events' cable.
    for (std::size_t i = 0; i < cursors.size(); ++i) cursors[i].start(midiInputs[i]);
    // The host moved a perform port: the parameter takes it at the run's first frame.
    std::size_t carried =
        performBindings.collectEvents(performPorts, sampleTime, events.data(), events.size());
    // The window's notes follow at the same frame, before the host's.
    carried = takeWindowMIDI(carried);

    uint32_t position = 0;
    while (position < frames) {
        // Example: 1200 frames render as 0 to 512, 512 to 1024 and 1024 to 1200, unless a time
        // position or a full list ends a segment sooner.
        uint32_t end = std::min(frames, position + maximumFramesPerRender);
        // The carried perform and window events go only into the first segment, at the run's first
        // frame.
        std::size_t count = carried;
        carried = 0;
        for (;;) {
            // The earliest waiting event of the four inputs; the lower cable first at a tie.
            InputCursor* next = nullptr;
            int64_t nextFrame = 0;
            for (InputCursor& cursor : cursors) {
                if (cursor.atEnd()) continue;
                // Times are clamped into the rest of the run, so an event stamped before the
                // current segment or past the run's end still plays: 2000 in a 1024-frame run
                // plays at 1023.
                const int64_t frame =
                    std::clamp<int64_t>(cursor.event->time.frames, position, frames - 1);
                // The strict comparison keeps the first cursor found at a tie, which is the lower
                // cable.
                if (next == nullptr || frame < nextFrame) {
                    next = &cursor;
                    nextFrame = frame;
                }
            }
            // An event past this segment's end is left unread for the next segment.
            if (next == nullptr || nextFrame >= end) break;
            const LV2_Atom& atom = next->event->body;
            const bool isObject = atom.type == uris.atomObject || atom.type == uris.atomBlank;
            if (isObject &&
                reinterpret_cast<const LV2_Atom_Object&>(atom).body.otype == uris.timePosition) {
                // A new position counts from its frame: the segment before it ends there.
                if (nextFrame > position) {
                    end = static_cast<uint32_t>(nextFrame);
                    break;
                }
                clock.apply(timePosition(atom));
            } else if (atom.type == uris.midiEvent && atom.size >= 1 && atom.size <= 3) {
                // A full list moves a later frame's events to the next segment.
                if (count == events.size() && nextFrame > position) {
                    end = static_cast<uint32_t>(nextFrame);
                    break;
                }
                AURenderEvent e;
                // Event times are absolute, counted from activation.
                e.eventSampleTime = sampleTime + nextFrame;
                e.eventType = AURenderEventType::midi;
                e.cable = static_cast<uint8_t>(next - cursors.data());
                e.length = static_cast<uint16_t>(atom.size);
                std::memcpy(e.data, LV2_ATOM_BODY_CONST(&atom), atom.size);
                count = addMIDIEvent(count, e);
            }
            next->next();
        }
        // Chains the filled entries in order for the render block.
        for (std::size_t i = 1; i < count; ++i) events[i - 1].next = &events[i];
        renderSegment(position, end - position, count > 0 ? events.data() : nullptr);
        // Advancing by the segment's length keeps the next segment's musical context in step with
        // its frames.
        clock.advance(end - position);
        position = end;
    }

    endMIDIOutputs();
    sampleTime += frames;
}

// Returns the new count. With room left, the event is appended; a full list drops anything but a
// release, and a release is added only when makeRoomForRelease frees a slot.
std::size_t VemoPlugin::addMIDIEvent(std::size_t count, const AURenderEvent& event) {
    if (count < events.size()) {
        events[count] = event;
        return count + 1;
    }
    // A flood in one frame: everything then shares the frame, and a release is kept.
    const MIDIMessage message{event.data[0], event.data[1], event.data[2]};
    if (!message.isRelease()) return count;
    RenderEventEntries entries{events.data(), count};
    if (makeRoomForRelease(entries)) events[entries.count++] = event;
    return entries.count;
}

// Adds at most maximumMessagesPerRender queued window messages, and no more than the list holds.
// The rest stay queued for later runs, and each taken message plays at the run's first frame on
// cable 0.
std::size_t VemoPlugin::takeWindowMIDI(std::size_t count) {
    const std::size_t limit =
        std::min(events.size(), count + WindowMIDIQueue::maximumMessagesPerRender);
    WindowMIDIQueue::Message message;
    while (count < limit && windowMIDI->pop(message)) {
        AURenderEvent& e = events[count++];
        // Each slot is reset first so nothing from its last use is rendered.
        e = AURenderEvent{};
        e.eventSampleTime = sampleTime;
        e.eventType = AURenderEventType::midi;
        e.cable = 0;
        e.length = message.length;
        std::copy_n(message.bytes.begin(), message.length, e.data);
    }
    return count;
}

// Fills each field whose key the object carries, and the last property with a key wins. Unknown
// keys are ignored, a non-numeric value leaves its field empty, and missing fields stay unset.
HostMusicalClock::Position VemoPlugin::timePosition(const LV2_Atom& atom) const {
    using Position = HostMusicalClock::Position;
    const std::pair<LV2_URID, std::optional<double> Position::*> fields[] = {
        {uris.timeSpeed, &Position::speed},
        {uris.timeBeatsPerMinute, &Position::beatsPerMinute},
        {uris.timeBeatUnit, &Position::beatUnit},
        {uris.timeBeatsPerBar, &Position::beatsPerBar},
        {uris.timeBar, &Position::bar},
        {uris.timeBarBeat, &Position::barBeat},
        {uris.timeBeat, &Position::beat}};
    Position position;
    const auto& object = reinterpret_cast<const LV2_Atom_Object&>(atom);
    LV2_ATOM_OBJECT_FOREACH(&object, property) {
        const LV2_Atom& value = property->value;
        for (const auto& [key, field] : fields)
            if (property->key == key)
                position.*field = uris.number(value.type, LV2_ATOM_BODY_CONST(&value), value.size);
    }
    return position;
}

void VemoPlugin::renderSegment(uint32_t offset, uint32_t frames, const AURenderEvent* list) {
    // pullInput reads the input ports from this offset while the unit renders this segment.
    segmentOffset = offset;
    AudioBufferList outputList;
    if (layout.output != LV2PortLayout::noPort) {
        outputList.numberBuffers = 2;
        for (uint32_t c = 0; c < 2; ++c) {
            // A port the host left unconnected renders into the unit's own buffer.
            float* data = outputs[c] != nullptr ? outputs[c] + offset : nullptr;
            // The byte size is the float count times four; each buffer starts at the segment's
            // offset in the host's port.
            outputList.buffers[c] = AudioBuffer{1, frames * 4, data};
            // Frames the engine skips (an edit holds the graph) pass the input through.
            if (layout.mainInput != LV2PortLayout::noPort && data != nullptr) {
                const float* in = mainInputs[c] != nullptr ? mainInputs[c] + offset : nullptr;
                if (in == nullptr)
                    std::fill_n(data, frames, 0.0f);
                else if (in != data)
                    std::memmove(data, in, frames * sizeof(float));
            }
        }
    }
    AudioTimeStamp timestamp;
    // The unit sees the segment's absolute start, e.g. 48000 plus 512 for the second segment of a
    // run that began at sample 48000.
    timestamp.sampleTime = static_cast<double>(sampleTime + offset);
    uint32_t flags = 0;
    renderBlock(&flags, &timestamp, frames, 0, &outputList, list, &pullInputBlock);
}

// The unit calls this during renderBlock to fetch a segment's input: bus 0 reads the main ports
// and any other bus the side-chain ports. Channels past the second repeat the second port, and
// null ports read as silence.
AUAudioUnitStatus VemoPlugin::pullInput(void* context, uint32_t*, const AudioTimeStamp*,
                                        AUAudioFrameCount frameCount, int64_t busNumber,
                                        AudioBufferList* inputData) {
    auto& plugin = *static_cast<VemoPlugin*>(context);
    // Bus 0 is the main input, bus 1 the side chain; the MIDI processor's input is silent.
    const std::array<const float*, 2>& ports =
        busNumber == 0 ? plugin.mainInputs : plugin.sideChainInputs;
    // Never more buffers than the list type holds; a buffer without data is left alone.
    const uint32_t buffers = std::min(inputData->numberBuffers, AudioBufferList::maxBuffers);
    for (uint32_t c = 0; c < buffers; ++c) {
        auto* data = static_cast<float*>(inputData->buffers[c].data);
        if (data == nullptr) continue;
        const float* source = ports[std::min(c, 1u)];
        if (source == nullptr)
            std::fill_n(data, frameCount, 0.0f);
        else
            std::memcpy(data, source + plugin.segmentOffset, frameCount * sizeof(float));
    }
    return noErr;
}

// Clears each output's per-run state and opens a sequence in frame units over the host's buffer.
// An unconnected port, or one too small for the header, stays unstarted, so midiOutput writes
// nothing to it.
void VemoPlugin::beginMIDIOutputs() {
    for (std::size_t i = 0; i < midiOutputs.size(); ++i) {
        outputStarted[i] = false;
        outputAllNotesOff[i] = 0;
        LV2_Atom_Sequence* sequence = midiOutputs[i];
        if (sequence == nullptr) continue;
        // The host gives the buffer's room in the atom's size.
        lv2_atom_forge_set_buffer(&outputForges[i], reinterpret_cast<uint8_t*>(sequence),
                                  sequence->atom.size);
        outputStarted[i] = lv2_atom_forge_sequence_head(&outputForges[i], &outputFrames[i], 0) != 0;
    }
}

void VemoPlugin::endMIDIOutputs() {
    // Popping closes the sequence and records its final size in the host's buffer.
    for (std::size_t i = 0; i < midiOutputs.size(); ++i)
        if (outputStarted[i]) lv2_atom_forge_pop(&outputForges[i], &outputFrames[i]);
}

// Called by the unit while it renders; bad cables, lengths outside 1 to 3 and unstarted outputs
// are dropped quietly.
AUAudioUnitStatus VemoPlugin::midiOutput(void* context, int64_t eventSampleTime, uint8_t cable,
                                         int64_t length, const uint8_t* bytes) {
    auto& plugin = *static_cast<VemoPlugin*>(context);
    if (cable >= plugin.midiOutputs.size() || length < 1 || length > 3) return noErr;
    if (!plugin.outputStarted[cable]) return noErr;
    LV2_Atom_Forge& forge = plugin.outputForges[cable];
    // An event is written whole or not at all, so a full buffer never holds half of one. The
    // buffer's last room is kept for an All Notes Off a channel (in a buffer large enough to
    // spare it): a flood that fills it loses note-ons, and a release that no longer fits
    // becomes its channel's All Notes Off, after which the channel gets nothing more.
    const uint32_t kept = forge.size >= 4 * outputReserve ? outputReserve : 0;
    if (forge.offset + midiEventRoom + kept <= forge.size) {
        plugin.writeMIDIOutput(cable, eventSampleTime, bytes, static_cast<uint32_t>(length));
        return noErr;
    }
    const MIDIMessage message{bytes[0], length > 1 ? bytes[1] : uint8_t(0),
                              length > 2 ? bytes[2] : uint8_t(0)};
    // One bit per channel in outputAllNotesOff, so each channel's All Notes Off is written at most
    // once per run.
    const auto channel = static_cast<uint16_t>(1u << message.channel());
    if (kept == 0 || !message.isRelease() || (plugin.outputAllNotesOff[cable] & channel) != 0)
        return noErr;
    plugin.outputAllNotesOff[cable] |= channel;
    // Controller 123 on the release's channel, which fits in the reserved room.
    const uint8_t allNotesOff[3] = {static_cast<uint8_t>(0xB0 | message.channel()), 123, 0};
    plugin.writeMIDIOutput(cable, eventSampleTime, allNotesOff, 3);
    return noErr;
}

void VemoPlugin::writeMIDIOutput(uint8_t cable, int64_t eventSampleTime, const uint8_t* bytes,
                                 uint32_t length) {
    LV2_Atom_Forge& forge = outputForges[cable];
    // Frames are relative to the run's start and clamped into it; with zero frames the bound stays
    // at zero. A sample time 100 before the run writes at frame 0.
    const int64_t frame =
        std::clamp<int64_t>(eventSampleTime - sampleTime, 0, std::max<int64_t>(runFrames, 1) - 1);
    lv2_atom_forge_frame_time(&forge, frame);
    lv2_atom_forge_atom(&forge, length, uris.midiEvent);
    lv2_atom_forge_write(&forge, bytes, length);
}

// Zeroes the connected audio outputs and writes empty MIDI sequences, so the host never reads
// stale output.
void VemoPlugin::silenceOutputs(uint32_t frames) {
    for (float* output : outputs)
        if (output != nullptr) std::fill_n(output, frames, 0.0f);
    runFrames = frames;
    beginMIDIOutputs();
    endMIDIOutputs();
}

// ---- State -------------------------------------------------------------------------------------

void VemoPlugin::keepRefusedState(const void* value, std::size_t size, uint32_t type) {
    // Keeps the raw bytes and type together with the sound, applied-state count and edit count at
    // refusal, which soundIsAsRefused compares to tell whether anything changed since.
    refusedState =
        RefusedState{QByteArray(static_cast<const char*>(value), static_cast<qsizetype>(size)),
                     type, soundOf(unit->fullState()), unit->presetManager().appliedStateCount(),
                     parameterEdits->load(std::memory_order_relaxed)};
    lv2_log_note(&logger, "Vemo: the state it refused is saved back as it came until the sound "
                          "is changed in the plug-in.\n");
}

// Strips the entries the comparison ignores: the document state, the preset name and each perform
// parameter, which the host's ports move. Without a state the result is an empty map.
QVariantMap VemoPlugin::soundOf(const std::optional<QVariantMap>& state) const {
    if (!state) return {};
    QVariantMap sound = *state;
    sound.remove(QStringLiteral("documentState"));
    sound.remove(QStringLiteral("presetName"));
    QVariantMap parameters = sound.value(QStringLiteral("parameters")).toMap();
    for (const auto& item : unit->performParameters().items)
        if (item) parameters.remove(item->keyPath);
    sound.insert(QStringLiteral("parameters"), parameters);
    return sound;
}

bool VemoPlugin::soundIsAsRefused(const std::optional<QVariantMap>& state) const {
    // Needs refusedState set. The unit must have taken no state since, the window must have made
    // no edits, and a present state must sound the same.
    return unit->presetManager().appliedStateCount() == refusedState->appliedStates &&
           parameterEdits->load(std::memory_order_relaxed) == refusedState->edits &&
           (!state || soundOf(state) == refusedState->sound);
}

LV2_State_Status VemoPlugin::save(LV2_State_Store_Function store, LV2_State_Handle handle) {
    const std::optional<QVariantMap> state = unit->fullState();
    if (refusedState) {
        // The host's project keeps the state it gave until the user makes another sound here.
        if (soundIsAsRefused(state))
            return store(handle, uris.fullState, refusedState->value.constData(),
                         static_cast<std::size_t>(refusedState->value.size()), refusedState->type,
                         LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
        // Once the sound differs, the refusal is dropped and the unit's own state is saved from
        // then on.
        refusedState.reset();
    }
    const std::optional<QString> archived = state ? FullStateText::archive(*state) : std::nullopt;
    if (!archived) {
        lv2_log_error(&logger, "Vemo: the state could not be written.\n");
        return LV2_STATE_ERR_UNKNOWN;
    }
    const QByteArray bytes = archived->toUtf8();
    // A text atom carries its terminating zero.
    return store(handle, uris.fullState, bytes.constData(),
                 static_cast<std::size_t>(bytes.size()) + 1, uris.atomString,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status VemoPlugin::restore(LV2_State_Retrieve_Function retrieve,
                                     LV2_State_Handle handle) {
    std::size_t size = 0;
    uint32_t valueType = 0;
    uint32_t flags = 0;
    const std::size_t errorsBefore = publishedErrors;

    // Errors published while the unit takes the state are what mark it refused.
    if (const void* value = retrieve(handle, uris.fullState, &size, &valueType, &flags)) {
        if (valueType != uris.atomString) {
            lv2_log_error(&logger, "Vemo: the state's full state is no text.\n");
            // A refused value is kept, so the next save returns it unchanged.
            keepRefusedState(value, size, valueType);
            return LV2_STATE_ERR_BAD_TYPE;
        }
        // A problem in the text is logged, yet the unarchived state still goes to the unit.
        const FullStateText::Unarchived unarchived = FullStateText::unarchive(text(value, size));
        if (!unarchived.problem.isEmpty())
            lv2_log_error(&logger, "Vemo: %s\n", qUtf8Printable(unarchived.problem));
        // A text that holds no state is refused (and published) by the store like any other.
        unit->setFullState(unarchived.state);
        if (publishedErrors != errorsBefore)
            keepRefusedState(value, size, valueType);
        else
            refusedState.reset();
    } else {
        // A bundle preset names the starter or factory preset the unit selects.
        const void* numberValue = retrieve(handle, uris.presetNumber, &size, &valueType, &flags);
        // The number is read before the name's retrieve reuses size and valueType, so text below
        // gets the name's own size.
        const std::optional<double> presetNumber = uris.number(valueType, numberValue, size);
        const void* nameValue = retrieve(handle, uris.presetName, &size, &valueType, &flags);
        // A preset needs both a number and a name; the number may be any numeric atom, but it must
        // be whole and in range.
        if (!presetNumber || nameValue == nullptr) return LV2_STATE_ERR_NO_PROPERTY;
        if (valueType != uris.atomString) return LV2_STATE_ERR_BAD_TYPE;
        const std::optional<int64_t> number = presetNumberFrom(*presetNumber);
        if (!number) {
            lv2_log_error(&logger, "Vemo: the state's preset number %g is no preset's number.\n",
                          *presetNumber);
            return LV2_STATE_ERR_BAD_TYPE;
        }
        unit->setCurrentPreset(AUAudioUnitPreset{*number, text(nameValue, size)});
        if (publishedErrors == errorsBefore) refusedState.reset();
    }
    // After either kind of restore, the ports as they stand become the baseline, so they do not
    // override what was just restored.
    performBindings.takePortsAsTheyStand();
    // A state the store refused still counts as restored here, but the host is told it failed.
    return publishedErrors == errorsBefore ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
}

} // namespace vemo
