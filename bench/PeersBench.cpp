// The engine side by side with a classic lean polysynth (mda JX10, rendered through lilv), in one
// process: a patch matched to JX10's default voice, the starter instrument preset at 8 voices,
// and the matched patch with no note held. Each round renders every case once, one after the
// other, so a busy machine slows all of them alike; the ratios are taken within a round and the
// median of the rounds is reported.
//
//     PeersBench [--rounds N] [--seconds S] [--cpu C] [--only CASE [--digest]]
//
// CASE is one of matched, jx10, starter, idle, jx10-idle (for instruction counts under callgrind).
// --digest also prints a hash of every output sample's bits of the case, so that two builds can
// be shown to render the same.

#include "bench/BenchUnit.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleKernel.h"
#include "core/kernels/modulation/StaticPitchKernels.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/urid/urid.h>

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace vemo;
using namespace vemo::bench;

constexpr int heldNotes = 8;
constexpr int lowestNote = 48;
constexpr int noteSpacing = 3;

/// A synthesizer under test: renders 512-frame calls after its notes were struck.
class Synth {
public:
    virtual ~Synth() = default;
    /// The first call carries the note-ons of `notes` notes.
    virtual void render(int notes) = 0;
    /// The output's first sample, kept so the work cannot be optimised away.
    virtual float lastSample() const = 0;
    /// Folds the last call's output samples into a 64-bit FNV-1a hash (the engine only).
    virtual void hashOutput(uint64_t&) const {}
};

// ---- The engine ------------------------------------------------------------------------------

class VemoSynth : public Synth {
public:
    void render(int notes) override {
        if (notes > 0)
            unit.holdNotes(notes, lowestNote, noteSpacing);
        else
            unit.render();
    }
    float lastSample() const override { return unit.firstOutputSample(); }
    void hashOutput(uint64_t& hash) const override {
        for (const std::vector<float>* channel : {&unit.outputLeft(), &unit.outputRight()})
            for (float sample : *channel) {
                uint32_t bits;
                std::memcpy(&bits, &sample, sizeof bits);
                for (int i = 0; i < 4; ++i) {
                    hash ^= (bits >> (8 * i)) & 0xff;
                    hash *= 0x100000001b3ull;
                }
            }
    }

    BenchUnit unit;
};

/// The patch matched to JX10's default voice, one Instrument lane at 8 voices: Envelope Generator
/// (3 s up, 1 s down to 0.81, release 1 s) modulating the VA Filter's cutoff down by up to 3
/// octaves; Vibrato (5.3 Hz, 0.1 semitone); VA Oscillator saw; Relative Pitch -7 semitones -6
/// cents; VA Oscillator saw, subtracted from the first; VA Filter low-pass 12 dB B at 4 kHz, Q
/// about 2; Amp Envelope 3 ms, 0.5 s, 1, 0.84 s.
std::unique_ptr<Synth> makeMatchedPatch() {
    auto synth = std::make_unique<VemoSynth>();
    BenchUnit& u = synth->unit;
    setPolyphony(u, 8);
    const std::size_t lane = u.addLane(ModuleLaneType::instrument, external(0), external(0));

    using EG = EnvelopeGeneratorModuleParameter;
    ModuleKernel& envelope = u.add(lane, envelopeGenerator);
    BenchUnit::set(envelope, index(EG::mode), EnvelopeGeneratorModuleKernel::sustain);
    BenchUnit::set(envelope, index(EG::time1), 3.0);
    BenchUnit::set(envelope, index(EG::level1), 1.0);
    BenchUnit::set(envelope, index(EG::time2), 1.0);
    BenchUnit::set(envelope, index(EG::level2), 0.81);
    BenchUnit::set(envelope, index(EG::time3), 1.0);
    BenchUnit::set(envelope, index(EG::level3), 0.0);

    using V = VibratoModuleParameter;
    ModuleKernel& vibratoKernel = u.add(lane, vibrato);
    BenchUnit::set(vibratoKernel, index(V::rate), 5.3);
    BenchUnit::set(vibratoKernel, index(V::depth), 0.1);

    using O = VAOscillatorModuleParameter;
    ModuleKernel& first = u.add(lane, vaOscillator);
    BenchUnit::set(first, index(O::waveform), 0);
    BenchUnit::set(first, index(O::level), 0.5);

    using R = RelativePitchModuleParameter;
    ModuleKernel& interval = u.add(lane, relativePitch);
    BenchUnit::set(interval, index(R::semitones), -7.0);
    BenchUnit::set(interval, index(R::cents), -6.0);

    ModuleKernel& second = u.add(lane, vaOscillator);
    BenchUnit::set(second, index(O::waveform), 0);
    BenchUnit::set(second, index(O::level), -0.5);

    using F = VAFilterModuleParameter;
    ModuleKernel& filter = u.add(lane, vaFilter);
    BenchUnit::set(filter, index(F::type),
                   static_cast<int>(VAFilterModuleParameterTypeItem::lowPass12B));
    BenchUnit::set(filter, index(F::frequency), 4000.0);
    // The state-variable damping is 2 / (1 + 49 r) = 1 / Q: Q = 2 at r = 3 / 49.
    BenchUnit::set(filter, index(F::resonance), 3.0 / 49.0);

    using A = AmpEnvelopeModuleParameter;
    ModuleKernel& amp = u.add(lane, ampEnvelope);
    BenchUnit::set(amp, index(A::type), static_cast<int>(AmpEnvelopeModuleParameterTypeItem::adsr));
    BenchUnit::set(amp, index(A::attack), 0.003);
    BenchUnit::set(amp, index(A::decay), 0.5);
    BenchUnit::set(amp, index(A::sustain), 1.0);
    BenchUnit::set(amp, index(A::release), 0.84);

    // Ten octaves span the cutoff's range: three are 0.3 of it.
    u.link(envelope, 0, filter.parameters[index(F::frequency)], -0.3);
    return synth;
}

/// The starter instrument preset (Default_Instrument) with the polyphony raised to 8: VA
/// Oscillator saw, Relative Pitch +7 cents, VA Oscillator saw, VA Filter 24 dB A low-pass at
/// 2 kHz, Amp Envelope ADSR; the values as the preset stores them.
std::unique_ptr<Synth> makeStarterPreset() {
    auto synth = std::make_unique<VemoSynth>();
    BenchUnit& u = synth->unit;
    setPolyphony(u, 8);
    const std::size_t lane = u.addLane(ModuleLaneType::instrument, external(0), external(0));

    using O = VAOscillatorModuleParameter;
    auto oscillator = [&] {
        ModuleKernel& k = u.add(lane, vaOscillator);
        BenchUnit::set(k, index(O::waveform), 0);
        BenchUnit::set(k, index(O::phase), 1.0);
        BenchUnit::set(k, index(O::shape), 0.5);
        BenchUnit::set(k, index(O::sync), 1.0);
        BenchUnit::set(k, index(O::level), 0.22000003);
        BenchUnit::set(k, index(O::ring), 0.0);
    };
    oscillator();
    using R = RelativePitchModuleParameter;
    ModuleKernel& interval = u.add(lane, relativePitch);
    BenchUnit::set(interval, index(R::semitones), 0.0);
    BenchUnit::set(interval, index(R::cents), 7.0);
    oscillator();

    using F = VAFilterModuleParameter;
    ModuleKernel& filter = u.add(lane, vaFilter);
    BenchUnit::set(filter, index(F::type),
                   static_cast<int>(VAFilterModuleParameterTypeItem::lowPass24A));
    BenchUnit::set(filter, index(F::frequency), 2000.0002);
    BenchUnit::set(filter, index(F::resonance), 0.3);
    BenchUnit::set(filter, index(F::drive), 0.1);

    using A = AmpEnvelopeModuleParameter;
    ModuleKernel& amp = u.add(lane, ampEnvelope);
    BenchUnit::set(amp, index(A::type), static_cast<int>(AmpEnvelopeModuleParameterTypeItem::adsr));
    BenchUnit::set(amp, index(A::attack), 0.0049999994);
    BenchUnit::set(amp, index(A::decay), 0.8000001);
    BenchUnit::set(amp, index(A::sustain), 0.6);
    BenchUnit::set(amp, index(A::release), 0.34999996);
    BenchUnit::set(amp, index(A::legato), 0);
    return synth;
}

// ---- JX10 through lilv -----------------------------------------------------------------------

/// The one lilv world of the program, with JX10 found in it.
class LV2World {
public:
    static constexpr const char* jx10 = "http://drobilla.net/plugins/mda/JX10";

    LV2World() : world(lilv_world_new()) {
        lilv_world_load_all(world);
        LilvNode* uri = lilv_new_uri(world, jx10);
        plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        lilv_node_free(uri);
        if (plugin == nullptr)
            throw std::runtime_error("mda JX10 is not installed (Debian package mda-lv2)");
    }
    ~LV2World() { lilv_world_free(world); }
    LV2World(const LV2World&) = delete;
    LV2World& operator=(const LV2World&) = delete;

    LV2_URID map(const char* uri) {
        const auto found = urids.find(uri);
        if (found != urids.end()) return found->second;
        const auto id = static_cast<LV2_URID>(urids.size() + 1);
        urids.emplace(uri, id);
        return id;
    }

    LilvWorld* world;
    const LilvPlugin* plugin = nullptr;

private:
    std::map<std::string, LV2_URID> urids;
};

class JX10Synth : public Synth {
public:
    explicit JX10Synth(LV2World& lv2) : world(lv2) {
        mapFeature.handle = &world;
        mapFeature.map = [](LV2_URID_Map_Handle handle, const char* uri) {
            return static_cast<LV2World*>(handle)->map(uri);
        };
        mapFeatureEntry = {LV2_URID__map, &mapFeature};
        features = {&mapFeatureEntry, nullptr};
        instance = lilv_plugin_instantiate(world.plugin, sampleRate, features.data());
        if (instance == nullptr) throw std::runtime_error("JX10 could not be instantiated");

        midiEvent = world.map(LV2_MIDI__MidiEvent);
        sequenceType = world.map(LV2_ATOM__Sequence);
        const uint32_t ports = lilv_plugin_get_num_ports(world.plugin);
        controls.assign(ports, 0.0f);
        std::vector<float> defaults(ports, 0.0f);
        lilv_plugin_get_port_ranges_float(world.plugin, nullptr, nullptr, defaults.data());
        LilvNode* audio = lilv_new_uri(world.world, LILV_URI_AUDIO_PORT);
        LilvNode* control = lilv_new_uri(world.world, LILV_URI_CONTROL_PORT);
        LilvNode* atom = lilv_new_uri(world.world, LV2_ATOM__AtomPort);
        LilvNode* output = lilv_new_uri(world.world, LILV_URI_OUTPUT_PORT);
        for (uint32_t i = 0; i < ports; ++i) {
            const LilvPort* port = lilv_plugin_get_port_by_index(world.plugin, i);
            if (lilv_port_is_a(world.plugin, port, control)) {
                controls[i] = std::isnan(defaults[i]) ? 0.0f : defaults[i];
                lilv_instance_connect_port(instance, i, &controls[i]);
            } else if (lilv_port_is_a(world.plugin, port, audio)) {
                outputs.emplace_back(frames, 0.0f);
                lilv_instance_connect_port(instance, i, outputs.back().data());
            } else if (lilv_port_is_a(world.plugin, port, atom) &&
                       !lilv_port_is_a(world.plugin, port, output)) {
                lilv_instance_connect_port(instance, i, &events);
            }
        }
        lilv_node_free(audio);
        lilv_node_free(control);
        lilv_node_free(atom);
        lilv_node_free(output);
        lilv_instance_activate(instance);
    }
    ~JX10Synth() override {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }

    void render(int notes) override {
        events.sequence.atom.type = sequenceType;
        events.sequence.atom.size = sizeof(LV2_Atom_Sequence_Body);
        events.sequence.body.unit = 0;
        events.sequence.body.pad = 0;
        for (int n = 0; n < notes; ++n) {
            MIDIEvent& e = events.notes[n];
            e.header.time.frames = 0;
            e.header.body.size = 3;
            e.header.body.type = midiEvent;
            e.data[0] = 0x90;
            e.data[1] = static_cast<uint8_t>(lowestNote + noteSpacing * n);
            e.data[2] = 100;
            events.sequence.atom.size += sizeof(MIDIEvent);
        }
        lilv_instance_run(instance, frames);
    }
    float lastSample() const override { return outputs.empty() ? 0.0f : outputs[0][0]; }

private:
    /// One MIDI event of the sequence, padded to the atom alignment of 8 bytes.
    struct MIDIEvent {
        LV2_Atom_Event header;
        uint8_t data[8];
    };
    static_assert(sizeof(MIDIEvent) == sizeof(LV2_Atom_Event) + 8);

    LV2World& world;
    LV2_URID_Map mapFeature{};
    LV2_Feature mapFeatureEntry{};
    std::vector<const LV2_Feature*> features;
    LilvInstance* instance = nullptr;
    LV2_URID midiEvent = 0;
    LV2_URID sequenceType = 0;
    std::vector<float> controls;
    std::vector<std::vector<float>> outputs;
    struct {
        LV2_Atom_Sequence sequence;
        MIDIEvent notes[heldNotes];
    } events{};
};

// ---- Rounds ----------------------------------------------------------------------------------

struct Case {
    const char* name;
    const char* label;
    std::function<std::unique_ptr<Synth>()> make;
    int notes;
};

/// The processor time this thread has used, in nanoseconds: on a machine shared with other
/// work it leaves out the time the thread waited for a processor.
double threadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e9 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec);
}

/// Nanoseconds per voice-sample of one run: the notes struck with the first call, then calls
/// until `seconds` of audio are rendered. Voices count as eight whether or not notes are held,
/// so an idle lane compares directly with a busy one.
double measure(const Case& c, double seconds, float& sink, uint64_t* digest = nullptr) {
    std::unique_ptr<Synth> synth = c.make();
    const auto calls = static_cast<long>(std::ceil(seconds * sampleRate / frames));
    const double start = threadNanoseconds();
    synth->render(c.notes);
    if (digest != nullptr) synth->hashOutput(*digest);
    for (long i = 1; i < calls; ++i) {
        synth->render(0);
        if (digest != nullptr) synth->hashOutput(*digest);
    }
    const double ns = threadNanoseconds() - start;
    sink += synth->lastSample();
    return ns / (static_cast<double>(calls) * frames * heldNotes);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct Options {
    int rounds = 5;
    double seconds = 30.0;
    int cpu = -1;
    std::string only;
    bool digest = false;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument("missing value after " + a);
            return argv[++i];
        };
        if (a == "--rounds")
            o.rounds = std::max(1, std::stoi(next()));
        else if (a == "--seconds")
            o.seconds = std::max(0.1, std::stod(next()));
        else if (a == "--cpu")
            o.cpu = std::stoi(next());
        else if (a == "--only")
            o.only = next();
        else if (a == "--digest")
            o.digest = true;
        else
            throw std::invalid_argument("unknown option " + a);
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "%s\nusage: PeersBench [--rounds N] [--seconds S] [--cpu C] "
                     "[--only matched|jx10|starter|idle|jx10-idle [--digest]]\n",
                     e.what());
        return 2;
    }
    if (options.cpu >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(options.cpu, &set);
        if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
    }

    std::optional<LV2World> lv2;
    try {
        lv2.emplace();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    LV2World& world = *lv2;
    const std::vector<Case> cases{
        {"matched", "Vemo, matched patch, 8 notes", makeMatchedPatch, heldNotes},
        {"jx10", "JX10, default voice, 8 notes",
         [&world] { return std::make_unique<JX10Synth>(world); }, heldNotes},
        {"starter", "Vemo, starter preset at 8 voices, 8 notes", makeStarterPreset, heldNotes},
        {"idle", "Vemo, matched patch, no note", makeMatchedPatch, 0},
        {"jx10-idle", "JX10, no note", [&world] { return std::make_unique<JX10Synth>(world); }, 0},
    };

    float sink = 0.0f;
    if (!options.only.empty()) {
        for (const Case& c : cases)
            if (options.only == c.name) {
                uint64_t digest = 0xcbf29ce484222325ull;
                std::printf("%-44s %8.2f ns/voice-sample\n", c.label,
                            measure(c, options.seconds, sink, options.digest ? &digest : nullptr));
                if (options.digest)
                    std::printf("output digest %016llx\n", static_cast<unsigned long long>(digest));
                return sink == 12345.0f ? 1 : 0;
            }
        std::fprintf(stderr, "unknown case %s\n", options.only.c_str());
        return 2;
    }

    std::printf("48000 Hz, 512-frame calls, %.0f s per run, %d rounds; processor time in ns per "
                "voice-sample (8 voices)\n\n",
                options.seconds, options.rounds);
    std::printf("%-6s", "round");
    for (const Case& c : cases) std::printf(" %10s", c.name);
    std::printf(" %9s %9s %9s\n", "matched/", "starter/", "idle/");
    std::printf("%-6s", "");
    for (std::size_t i = 0; i < cases.size(); ++i) std::printf(" %10s", "");
    std::printf(" %9s %9s %9s\n", "jx10", "jx10", "matched");

    std::vector<std::vector<double>> results(cases.size());
    std::vector<double> matchedRatio, starterRatio, idleRatio;
    for (int r = 0; r < options.rounds; ++r) {
        std::vector<double> row;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            row.push_back(measure(cases[i], options.seconds, sink));
            results[i].push_back(row.back());
        }
        matchedRatio.push_back(row[0] / row[1]);
        starterRatio.push_back(row[2] / row[1]);
        idleRatio.push_back(row[3] / row[0]);
        std::printf("%-6d", r + 1);
        for (double v : row) std::printf(" %10.2f", v);
        std::printf(" %9.3f %9.3f %9.3f\n", matchedRatio.back(), starterRatio.back(),
                    idleRatio.back());
        std::fflush(stdout);
    }
    std::printf("%-6s", "median");
    for (const auto& values : results) std::printf(" %10.2f", median(values));
    std::printf(" %9.3f %9.3f %9.3f\n", median(matchedRatio), median(starterRatio),
                median(idleRatio));
    std::printf("\n");
    for (const Case& c : cases) std::printf("%-10s %s\n", c.name, c.label);
    return sink == 12345.0f ? 1 : 0;
}
