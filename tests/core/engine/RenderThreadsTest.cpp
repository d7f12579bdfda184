// Rendering a block's lanes on several threads: graphs of every shape the plan knows (chains,
// diamonds, buses shared by several lanes, modulation across lanes in both directions, cycles
// cut into pieces and cycles that go frame by frame, MIDI fanned out to several lanes) must give
// with four workers what the render thread alone gives, and what rendering sample by sample
// gives, bit for bit; the workers must really take lanes, and the render thread must get
// through a block whatever they do.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "core/engine/RenderWorkers.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/KernelStateBits.h"
#include "tests/support/ParameterValues.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace vemo::test {
namespace {

// Module type numbers (the factory table's order).
constexpr int ampEnvelope = 1, chord = 5, chorus = 6, envelopeGenerator = 18, eqBand = 20, lfo = 26,
              noteEcho = 41, phaser = 49, reverb = 56, stereoDelay = 60, vaFilter = 64,
              vaOscillator = 65, vibrato = 67;

constexpr std::size_t lfoRate = std::size_t(LFOModuleParameter::rate);
constexpr std::size_t filterFrequency = std::size_t(VAFilterModuleParameter::frequency);

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// Builds graphs into a harness: modules by type number, links by slot.
struct Builder {
    RenderHarness& h;
    std::vector<ModuleKernel*> kernels;

    std::size_t lane(ModuleLaneType type, LaneRouting in, LaneRouting out) {
        return h.addLane(type, in, out);
    }
    ModuleKernel& add(std::size_t lane, int type) {
        h.adapters.push_back(makeModuleAdapter(type));
        ModuleKernel& k = *h.adapters.back()->kernel();
        h.adapters.back()->setModuleAddress(uint64_t(500 + kernels.size()) << 32);
        h.kernel().prepareModule(&k);
        h.locked([&](DSPKernel& e) { e.appendModule(&k, lane); });
        kernels.push_back(&k);
        return k;
    }
    /// Oscillator, filter and envelope; returns the filter.
    ModuleKernel& voice(std::size_t lane) {
        add(lane, vaOscillator);
        ModuleKernel& filter = add(lane, vaFilter);
        add(lane, ampEnvelope);
        return filter;
    }
    void link(ModuleKernel& modulator, uint32_t slot, ModuleKernel& target, std::size_t parameter,
              double amount) {
        modulator.parameters[modulator.ownParameterCount() + slot].setUIValue((amount + 1) / 2);
        KernelParameter* p = &target.parameters[parameter];
        h.locked([&](DSPKernel&) { modulator.setModulationTarget(slot, p); });
    }
    void setRate(ModuleKernel& lfoKernel, double normalised) {
        lfoKernel.parameters[lfoRate].setUIValue(normalised);
    }
};

/// Makes MIDI of its own: a note on at frame `offset` of every 64 frames, the note off 32 frames
/// later.
class PulseKernel : public ModuleKernelPolymorphic<PulseKernel> {
public:
    PulseKernel(int offset, uint8_t note)
        : ModuleKernelPolymorphic(1, false), offset(offset), note(note) {
        parameters[0].bindBool(enabled);
    }
    void reset() override {}
    bool createsMIDI() const override { return true; }
    template <int N> void process(MIDIMessageVector& midi, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        const int64_t phase = (frame++ - offset) & 63;
        if (phase == 0) midi.push_back(MIDIMessage{0x90, note, 100});
        if (phase == 32) midi.push_back(MIDIMessage{0x80, note, 0});
    }
    int offset;
    uint8_t note;
    int64_t frame = 0;
};

struct GraphCase {
    const char* what;
    FourCharCode type;
    std::function<void(Builder&)> build;
};

void PrintTo(const GraphCase& c, std::ostream* os) {
    *os << c.what;
}

const GraphCase graphCases[] = {
    {"a chain of lanes through buses", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         b.voice(b.lane(ModuleLaneType::instrument, external(0), bus(0)));
         b.add(b.lane(ModuleLaneType::audio, bus(0), bus(1)), chorus);
         b.add(b.lane(ModuleLaneType::audio, bus(1), bus(2)), eqBand);
         b.add(b.lane(ModuleLaneType::audio, bus(2), external(0)), stereoDelay);
     }},
    {"a diamond: two lanes between one bus and another", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         b.voice(b.lane(ModuleLaneType::instrument, external(0), bus(0)));
         b.add(b.lane(ModuleLaneType::audio, bus(0), bus(1)), chorus);
         b.add(b.lane(ModuleLaneType::audio, bus(0), bus(1)), phaser);
         b.add(b.lane(ModuleLaneType::audio, bus(1), external(0)), reverb);
     }},
    {"three lanes into one bus, heard between and after them", kAudioUnitType_MusicEffect,
     [](Builder& b) {
         for (int i = 0; i < 3; ++i) {
             b.add(b.lane(ModuleLaneType::audio, external(0), bus(2)), i == 1 ? chorus : phaser);
             b.add(b.lane(ModuleLaneType::audio, bus(2), external(0)), eqBand);
         }
     }},
    {"a lane reading a bus that a later lane writes", kAudioUnitType_MusicEffect,
     [](Builder& b) {
         b.add(b.lane(ModuleLaneType::audio, bus(3), external(0)), chorus);
         b.add(b.lane(ModuleLaneType::audio, external(0), external(0)), eqBand);
         b.add(b.lane(ModuleLaneType::audio, external(0), bus(3)), phaser);
     }},
    {"four lanes modulating each other in a ring (cut into pieces)", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         std::vector<ModuleKernel*> lfos, filters;
         for (int i = 0; i < 4; ++i) {
             const std::size_t l = b.lane(ModuleLaneType::instrument, external(0), external(0));
             lfos.push_back(&b.add(l, lfo));
             filters.push_back(&b.voice(l));
             b.setRate(*lfos.back(), 0.3 + 0.1 * i);
         }
         for (int i = 0; i < 4; ++i) {
             b.link(*lfos[i], 0, *filters[i], filterFrequency, 0.3);
             b.link(*lfos[i], 1, *filters[(i + 1) % 4], filterFrequency, -0.2);
         }
     }},
    {"four lanes in a ring, each LFO at the end of its lane (cut into pieces)",
     kAudioUnitType_MusicDevice,
     [](Builder& b) {
         std::vector<ModuleKernel*> lfos, filters;
         for (int i = 0; i < 4; ++i) {
             const std::size_t l = b.lane(ModuleLaneType::instrument, external(0), external(0));
             filters.push_back(&b.voice(l));
             lfos.push_back(&b.add(l, i % 2 == 0 ? lfo : envelopeGenerator));
         }
         for (int i = 0; i < 4; ++i) {
             b.link(*lfos[i], 0, *filters[(i + 1) % 4], filterFrequency, -0.3);
             b.link(*lfos[i], 1, *filters[(i + 3) % 4], filterFrequency, 0.2);
         }
     }},
    {"two LFOs sweeping each other's rate (frame by frame)", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         const std::size_t first = b.lane(ModuleLaneType::instrument, external(0), external(0));
         ModuleKernel& a = b.add(first, lfo);
         ModuleKernel& filterA = b.voice(first);
         const std::size_t second = b.lane(ModuleLaneType::instrument, external(0), bus(0));
         ModuleKernel& c = b.add(second, lfo);
         ModuleKernel& filterC = b.voice(second);
         b.add(b.lane(ModuleLaneType::audio, bus(0), external(0)), chorus);
         b.link(a, 0, c, lfoRate, 0.4);
         b.link(c, 0, a, lfoRate, 0.3);
         b.link(a, 1, filterA, filterFrequency, 0.2);
         b.link(c, 1, filterC, filterFrequency, 0.2);
     }},
    {"two and three lanes pushing into one parameter", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         std::vector<ModuleKernel*> lfos;
         for (int i = 0; i < 3; ++i) {
             const std::size_t l = b.lane(ModuleLaneType::instrument, external(0), bus(0));
             lfos.push_back(&b.add(l, lfo));
             b.voice(l);
             b.setRate(*lfos.back(), 0.2 + 0.15 * i);
         }
         const std::size_t effect = b.lane(ModuleLaneType::audio, bus(0), external(0));
         ModuleKernel& eq = b.add(effect, eqBand);
         ModuleKernel& chorusKernel = b.add(effect, chorus);
         b.link(*lfos[0], 0, eq, 2, 0.3);
         b.link(*lfos[2], 0, eq, 2, -0.2);
         for (ModuleKernel* l : lfos) b.link(*l, 1, chorusKernel, 1, 0.25);
     }},
    {"a later lane modulating earlier ones", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         std::vector<ModuleKernel*> filters;
         for (int i = 0; i < 3; ++i)
             filters.push_back(&b.voice(b.lane(ModuleLaneType::instrument, external(0), bus(1))));
         const std::size_t last = b.lane(ModuleLaneType::audio, bus(1), external(0));
         ModuleKernel& sweep = b.add(last, lfo);
         b.add(last, reverb);
         for (uint32_t i = 0; i < 3; ++i) b.link(sweep, i, *filters[i], filterFrequency, 0.3);
     }},
    {"two MIDI lanes into one bus, out of frame order, read by two lanes at once",
     kAudioUnitType_MusicDevice,
     [](Builder& b) {
         // The first lane's notes come at later frames of each block than the second's, which
         // it appends after them.
         b.h.append<PulseKernel>(b.lane(ModuleLaneType::midi, external(0), bus(1)), 37, 60);
         const std::size_t second = b.lane(ModuleLaneType::midi, external(0), bus(1));
         b.add(second, noteEcho);
         b.h.append<PulseKernel>(second, 5, 67);
         b.voice(b.lane(ModuleLaneType::instrument, bus(1), external(0)));
         b.voice(b.lane(ModuleLaneType::instrument, bus(1), external(0)));
     }},
    {"MIDI through a bus into several instrument lanes", kAudioUnitType_MusicDevice,
     [](Builder& b) {
         const std::size_t midi = b.lane(ModuleLaneType::midi, external(0), bus(0));
         b.add(midi, chord);
         for (int i = 0; i < 3; ++i)
             b.voice(b.lane(ModuleLaneType::instrument, bus(0), i == 1 ? bus(2) : external(0)));
         b.add(b.lane(ModuleLaneType::audio, bus(2), external(0)), chorus);
     }},
};

/// One graph in one harness, rendered one way.
struct Rig {
    Rig(const GraphCase& c, bool blocks, std::size_t threads, bool voicesRest = true)
        : h(c.type, 48000.0), b{h, {}} {
        setRandomSeedCounterForTesting(4321);
        NoiseOscillatorModuleKernel::setSeedForTesting(11u);
        h.kernel().blockRendering = blocks;
        h.kernel().voiceResting = voicesRest;
        h.kernel().setRenderThreads(threads);
        h.locked([](DSPKernel& k) {
            k.setPolyphonySettings(
                {4, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
        });
        h.inputLeft.resize(512);
        h.inputRight.resize(512);
        c.build(b);
    }
    std::vector<uint64_t> state() const {
        std::vector<uint64_t> s;
        for (const ModuleKernel* k : b.kernels) appendKernelState(s, *k);
        return s;
    }
    RenderHarness h;
    Builder b;
};

/// Renders a graph with four workers, on one thread and sample by sample over 30 calls and
/// compares them. Resting voices resume within a tolerance, not bit for bit, so the comparison
/// with rendering sample by sample takes a block rendering whose voices never rest.
void expectRenderingsMatch(const GraphCase& graph) {
    Rig workers(graph, true, 5), one(graph, true, 1), throughout(graph, true, 1, false),
        samples(graph, false, 1);
    ASSERT_EQ(workers.h.kernel().renderThreads(), 5u);
    std::mt19937_64 rng(3);
    float peak = 0.0f;
    for (int call = 0; call < 30; ++call) {
        // Mostly whole buffers, whose 64-frame blocks the workers help with; some odd ones.
        const auto frames = uint32_t(call % 5 == 4 ? 1 + rng() % 200 : 512);
        const auto at = int64_t(rng() % frames);
        const auto note = uint8_t(48 + rng() % 24);
        for (Rig* r : {&workers, &one, &throughout, &samples}) {
            for (uint32_t i = 0; i < frames; ++i) {
                const double t = double(r->h.sampleTime + i);
                r->h.inputLeft[i] = float(0.5 * std::sin(0.01 * t));
                r->h.inputRight[i] = float(0.4 * std::cos(0.013 * t));
            }
            std::vector<AURenderEvent> events;
            if (call % 3 == 0)
                events.push_back(RenderHarness::midiEvent(r->h.sampleTime + at, {0x90, note, 90}));
            if (call % 7 == 5)
                events.push_back(RenderHarness::midiEvent(r->h.sampleTime + at, {0xB0, 123, 0}));
            ASSERT_EQ(r->h.render(frames, events), noErr);
        }
        for (uint32_t i = 0; i < frames; ++i) {
            ASSERT_EQ(bits(workers.h.outputLeft[i]), bits(one.h.outputLeft[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(workers.h.outputRight[i]), bits(one.h.outputRight[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(throughout.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(throughout.h.outputRight[i]), bits(samples.h.outputRight[i]))
                << "call " << call << " frame " << i;
        }
        ASSERT_EQ(workers.state(), one.state()) << "call " << call;
        ASSERT_EQ(throughout.state(), samples.state()) << "call " << call;
        for (float x : one.h.outputLeft) peak = std::max(peak, std::fabs(x));
    }
    // The graphs play something (a silent comparison would prove little).
    EXPECT_GT(peak, 0.0f);
}

class RenderThreadsGraphTest : public ::testing::TestWithParam<GraphCase> {};

TEST_P(RenderThreadsGraphTest, FourWorkersRenderAsOneThreadAndAsSampleBySample) {
    expectRenderingsMatch(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Graphs, RenderThreadsGraphTest, ::testing::ValuesIn(graphCases));

/// Lanes of LFOs, oscillators, filters, envelopes and effects, routed forward through buses,
/// whose LFOs sweep parameters of other lanes before and after their own: cycles that the plan
/// cuts into pieces, and some (LFOs sweeping each other) that it renders frame by frame.
GraphCase randomCrossModulation(uint64_t seed) {
    return {"random lanes modulating each other", kAudioUnitType_MusicDevice, [seed](Builder& b) {
                std::mt19937_64 rng(seed);
                const std::vector<int> instrumentKinds{lfo, vaFilter, ampEnvelope, lfo, chorus};
                const std::vector<int> audioKinds{lfo,    chorus,      phaser,
                                                  eqBand, stereoDelay, vaFilter};
                const int laneCount = 2 + int(rng() % 4);
                std::vector<std::size_t> laneOf;
                for (int i = 0; i < laneCount; ++i) {
                    const bool audio = i > 0 && rng() % 3 == 0;
                    const LaneRouting out =
                        i == 0 || rng() % 2 == 0 ? external(0) : bus(int64_t(rng() % 2));
                    const std::size_t lane =
                        audio ? b.lane(ModuleLaneType::audio, bus(int64_t(rng() % 2)), out)
                              : b.lane(ModuleLaneType::instrument, external(0), out);
                    if (!audio) {
                        b.add(lane, vaOscillator);
                        laneOf.push_back(lane);
                    }
                    const std::vector<int>& kinds = audio ? audioKinds : instrumentKinds;
                    for (uint64_t m = 0, count = 1 + rng() % 3; m < count; ++m) {
                        b.add(lane, kinds[rng() % kinds.size()]);
                        laneOf.push_back(lane);
                    }
                }
                // Every LFO sweeps one to three parameters of modules in other lanes.
                for (std::size_t m = 0; m < b.kernels.size(); ++m) {
                    ModuleKernel& modulator = *b.kernels[m];
                    if (!modulator.isModulator) continue;
                    for (uint32_t slot = 0, links = uint32_t(1 + rng() % 3); slot < links;) {
                        const std::size_t t = rng() % b.kernels.size();
                        if (laneOf[t] == laneOf[m]) continue;
                        ModuleKernel& target = *b.kernels[t];
                        std::vector<std::size_t> continuous;
                        for (std::size_t i = 1; i < target.ownParameterCount(); ++i) {
                            const auto kind = target.parameters[i].binding();
                            if (kind == KernelParameter::Binding::perVoice ||
                                kind == KernelParameter::Binding::scalar)
                                continuous.push_back(i);
                        }
                        if (continuous.empty()) continue;
                        b.link(modulator, slot++, target, continuous[rng() % continuous.size()],
                               std::uniform_real_distribution<double>(-0.4, 0.4)(rng));
                    }
                    b.setRate(modulator, std::uniform_real_distribution<double>(0.2, 0.7)(rng));
                }
            }};
}

class RenderThreadsCrossModulationTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RenderThreadsCrossModulationTest, FourWorkersRenderAsOneThreadAndAsSampleBySample) {
    expectRenderingsMatch(randomCrossModulation(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RandomGraphs, RenderThreadsCrossModulationTest,
                         ::testing::Range<uint64_t>(1, 25));

/// Lanes whose voices rest far longer than their replay after each release: notes 0.5 s on and
/// 2.5 s off, at frames that fall anywhere in a buffer. Where a rest begins and how its frames
/// are grouped must not depend on the pool: four workers play what the render thread alone
/// plays, bit for bit, and so do one worker and a pool that only exists (one lane).
TEST(RenderThreadsTest, LongRestsPlayTheSameBitsWithWorkersAsOnOneThread) {
    struct Case {
        const char* what;
        int lanes;
        VAFilterModuleParameterTypeItem filter;
        bool vibratoFirst;
        std::size_t threads;
    };
    using Type = VAFilterModuleParameterTypeItem;
    const Case cases[] = {
        {"four ladder lanes, four workers", 4, Type::lowPass24A, false, 5},
        {"four ladder lanes with vibrato, four workers", 4, Type::bandPass12A, true, 5},
        {"two state-variable lanes with vibrato, one worker", 2, Type::lowPass12B, true, 2},
        {"one ladder lane, four workers", 1, Type::lowPass24A, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GraphCase graph{
            c.what, kAudioUnitType_MusicDevice, [&c](Builder& b) {
                for (int i = 0; i < c.lanes; ++i) {
                    const std::size_t l =
                        b.lane(ModuleLaneType::instrument, external(0), external(0));
                    if (c.vibratoFirst) {
                        ModuleKernel& v = b.add(l, vibrato);
                        setValue(v, VibratoModuleParameter::rate, 4.0 + i);
                        setValue(v, VibratoModuleParameter::depth, 0.3);
                    }
                    ModuleKernel& filter = b.voice(l);
                    setValue(filter, VAFilterModuleParameter::type, static_cast<double>(c.filter));
                    setValue(filter, VAFilterModuleParameter::frequency, 500.0 + 700.0 * i);
                    setValue(filter, VAFilterModuleParameter::resonance, 0.3);
                    setValue(*b.kernels.back(), AmpEnvelopeModuleParameter::release, 0.05);
                }
            }};
        Rig workers(graph, true, c.threads), one(graph, true, 1);
        ASSERT_EQ(workers.h.kernel().renderThreads(), c.threads);
        constexpr int64_t rate = 48000, on = rate / 2, period = 3 * rate;
        constexpr uint32_t buffer = 512;
        float peak = 0.0f;
        for (int64_t start = 0; start < 3 * period; start += buffer) {
            for (Rig* r : {&workers, &one}) {
                std::vector<AURenderEvent> events;
                // The chords start 77 frames into a period, off every block's start.
                for (int64_t t = start; t < start + buffer; ++t) {
                    const int64_t phase = (t - 77) % period;
                    const auto root = uint8_t(48 + 5 * ((t - 77) / period));
                    for (const uint8_t note : {root, uint8_t(root + 7), uint8_t(root + 16)}) {
                        if (t >= 77 && phase == 0)
                            events.push_back(RenderHarness::midiEvent(t, {0x90, note, 100}));
                        if (t >= 77 && phase == on)
                            events.push_back(RenderHarness::midiEvent(t, {0x80, note, 0}));
                    }
                }
                ASSERT_EQ(r->h.render(buffer, events), noErr);
            }
            for (uint32_t i = 0; i < buffer; ++i) {
                ASSERT_EQ(bits(workers.h.outputLeft[i]), bits(one.h.outputLeft[i]))
                    << "frame " << start + i;
                ASSERT_EQ(bits(workers.h.outputRight[i]), bits(one.h.outputRight[i]))
                    << "frame " << start + i;
                peak = std::max(peak, std::fabs(one.h.outputLeft[i]));
            }
        }
        EXPECT_GT(peak, 0.0f);
        // The workers had the lanes' blocks to take wherever there were two lanes or more.
        EXPECT_EQ(workers.h.kernel().sharingCounts().shared > 0, c.lanes > 1);
        // The voices rested through most of each 2.5 s (longer than any replay) in both.
        for (Rig* r : {&workers, &one})
            for (const KernelLane& lane : r->h.kernel().lanes)
                EXPECT_GT(lane.voiceRestingFrames(), uint64_t(2 * 2 * rate));
        ASSERT_EQ(workers.state(), one.state());
    }
}

/// A clock that moves only as ThreadProbeKernels render, for the engine's sharing gauge to
/// read (DSPKernel::sharingClock).
std::atomic<uint64_t> probeTicks{0};
uint64_t probeClock() {
    return probeTicks.load(std::memory_order_relaxed);
}

/// Records on which threads it renders, and moves probeClock by `homeTicks` for each frame it
/// renders on `home`, by `awayTicks` for each on another thread; the first `waitFor` calls made
/// on a thread other than `home` wait until `partner` (a kernel of another lane) has rendered
/// as many frames as this one with this one's frame included (at most a second).
class ThreadProbeKernel : public ModuleKernelPolymorphic<ThreadProbeKernel> {
public:
    ThreadProbeKernel() : ModuleKernelPolymorphic(1, false) { parameters[0].bindBool(enabled); }
    void reset() override {}
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        const bool away = std::this_thread::get_id() != home;
        probeTicks.fetch_add(away ? awayTicks : homeTicks, std::memory_order_relaxed);
        if (away) {
            awayCalls.fetch_add(1, std::memory_order_relaxed);
            if (partner != nullptr && waited < waitFor) {
                ++waited;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                const int frame = calls.load(std::memory_order_relaxed) + 1;
                while (partner->calls.load(std::memory_order_acquire) < frame)
                    if (std::chrono::steady_clock::now() > deadline) {
                        timedOut = true;
                        break;
                    }
            }
        }
        calls.fetch_add(1, std::memory_order_release);
        for (int k = 0; k < N; ++k) voices.left[k] += 0.001 * double(k + 1);
    }
    std::thread::id home = std::this_thread::get_id();
    const ThreadProbeKernel* partner = nullptr;
    uint64_t homeTicks = 0;
    uint64_t awayTicks = 0;
    int waitFor = 0;
    int waited = 0;
    bool timedOut = false;
    std::atomic<int> calls{0};
    std::atomic<int> awayCalls{0};
};

/// Sixteen lanes that need not wait for each other: over some calls the workers take some of
/// them. And a lane held up on a worker until another lane has rendered: the render thread (or
/// another worker) renders that one meanwhile instead of waiting, so nobody waits for good.
TEST(RenderThreadsTest, WorkersTakeIndependentLanesAndNoThreadWaitsForAHeldOne) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.kernel().setRenderThreads(5);
    std::vector<ThreadProbeKernel*> probes;
    for (int i = 0; i < 16; ++i)
        probes.push_back(&h.append<ThreadProbeKernel>(
            h.addLane(ModuleLaneType::instrument, external(0), external(0))));
    probes[0]->partner = probes[15];
    probes[0]->waitFor = 200;
    int away = 0;
    for (int call = 0; call < 2000 && (away == 0 || call < 50); ++call) {
        ASSERT_EQ(h.render(512), noErr);
        away = 0;
        for (const ThreadProbeKernel* p : probes) away += p->awayCalls.load();
    }
    EXPECT_GT(away, 0);
    for (const ThreadProbeKernel* p : probes) {
        EXPECT_FALSE(p->timedOut);
        EXPECT_GT(p->calls.load(), 0);
    }
}

/// Lanes over calls of `frames` frames with four workers: how many lane-frames the workers took.
int awayCallsOverShortBuffers(uint32_t frames) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    h.kernel().setRenderThreads(5);
    std::vector<ThreadProbeKernel*> probes;
    for (int i = 0; i < 16; ++i)
        probes.push_back(&h.append<ThreadProbeKernel>(
            h.addLane(ModuleLaneType::instrument, external(0), external(0))));
    int away = 0;
    for (int call = 0; call < 2000 && (away == 0 || call < 50); ++call) {
        if (h.render(frames) != noErr) return -1;
        away = 0;
        for (const ThreadProbeKernel* p : probes) away += p->awayCalls.load();
    }
    return away;
}

/// Blocks shorter than a full one share their lanes too (a host's buffer of 48 frames, the
/// stretch before a display latch), except very short ones; a plan of one task stays on the
/// render thread.
TEST(RenderThreadsTest, ShortBlocksShareTheirLanesButVeryShortOnesAndSingleTasksStay) {
    EXPECT_GT(awayCallsOverShortBuffers(48), 0);
    EXPECT_EQ(awayCallsOverShortBuffers(15), 0);

    RenderHarness single(kAudioUnitType_MusicDevice, 48000.0);
    single.kernel().setRenderThreads(5);
    ThreadProbeKernel& only = single.append<ThreadProbeKernel>(
        single.addLane(ModuleLaneType::instrument, external(0), external(0)));
    for (int call = 0; call < 200; ++call) ASSERT_EQ(single.render(512), noErr);
    EXPECT_EQ(only.awayCalls.load(), 0);
}

/// Lanes whose blocks cost more shared than rendered alone (by a clock they move themselves: a
/// frame on a worker costs ten times a frame on the render thread) stay on the render thread,
/// but for a few blocks that try sharing now and then; every one of them goes to the workers
/// when every block is to be shared.
TEST(RenderThreadsTest, LanesThatCostMoreSharedStayOnTheRenderThread) {
    for (const bool everyBlock : {false, true}) {
        SCOPED_TRACE(everyBlock ? "every block shared" : "blocks shared when it pays");
        RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
        h.kernel().setRenderThreads(5);
        h.kernel().shareEveryBlock = everyBlock;
        h.kernel().sharingClock = &probeClock;
        std::vector<ThreadProbeKernel*> probes;
        for (int i = 0; i < 2; ++i) {
            probes.push_back(&h.append<ThreadProbeKernel>(
                h.addLane(ModuleLaneType::instrument, external(0), external(0))));
            probes.back()->homeTicks = 1;
            probes.back()->awayTicks = 10;
        }
        constexpr int calls = 2000;
        for (int call = 0; call < calls; ++call) ASSERT_EQ(h.render(64), noErr);
        const DSPKernel::SharingCounts counts = h.kernel().sharingCounts();
        EXPECT_GT(counts.shareable, uint64_t(calls * 9 / 10));
        int away = 0;
        for (const ThreadProbeKernel* p : probes) away += p->awayCalls.load();
        if (everyBlock) {
            EXPECT_EQ(counts.shared, counts.shareable);
        } else {
            EXPECT_LT(counts.shared, counts.shareable / 20);
            EXPECT_LT(away, 2 * 64 * calls / 20);
        }
    }
}

/// The pool can be changed and ended while the engine is in use, and a count of 1 ends it.
TEST(RenderThreadsTest, ThePoolChangesAndEndsBetweenRenderCalls) {
    RenderHarness h(kAudioUnitType_MusicDevice, 48000.0);
    for (int i = 0; i < 3; ++i)
        h.append<ThreadProbeKernel>(
            h.addLane(ModuleLaneType::instrument, external(0), external(0)));
    for (const std::size_t threads : {5u, 2u, 1u, 17u, 0u, 3u}) {
        h.kernel().setRenderThreads(threads);
        EXPECT_EQ(h.kernel().renderThreads(),
                  std::clamp<std::size_t>(threads, 1, RenderWorkers::maxRenderThreads));
        for (int call = 0; call < 5; ++call) ASSERT_EQ(h.render(512), noErr);
    }
}

TEST(RenderWorkersTest, CountsFromSettingsAndTheMachine) {
    struct Case {
        const char* text;
        std::size_t threads;
    };
    for (const Case c :
         {Case{"1", 1}, Case{"5", 5}, Case{"16", 16}, Case{"17", 0}, Case{"0", 0}, Case{"", 0},
          Case{"-3", 0}, Case{"4x", 0}, Case{" 4", 0}, Case{"99999999999999999999", 0}})
        EXPECT_EQ(RenderWorkers::parseRenderThreads(c.text), c.threads) << '"' << c.text << '"';
    EXPECT_EQ(RenderWorkers::parseRenderThreads(nullptr), 0u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(0), 1u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(1), 1u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(2), 2u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(4), 4u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(8), 5u);
    EXPECT_EQ(RenderWorkers::defaultRenderThreads(64), 5u);
}

/// Every worker runs every round it is woken for: after sleeping, after waking by itself for a
/// render call that comes at the pace of the ones before, or later, or sooner than that; and the
/// pool ends while its workers sleep or spin.
TEST(RenderWorkersTest, WorkersRunEveryRoundWhenCallsComeOnTimeLateOrEarlyAndEnd) {
    struct Count {
        std::atomic<int> rounds{0};
        std::atomic<int> target{0};
    } count;
    auto pause = [](std::chrono::microseconds length) {
        const auto until = std::chrono::steady_clock::now() + length;
        while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
    };
    {
        RenderWorkers pool(
            3,
            [](void* context, std::size_t) {
                static_cast<Count*>(context)->rounds.fetch_add(1, std::memory_order_relaxed);
            },
            &count);
        EXPECT_EQ(pool.size(), 3u);
        uint64_t call = 0;
        for (int round = 1; round <= 60; ++round) {
            // Calls of two rounds; rounds 1 ... 20 in calls after pauses long enough for the
            // workers to fall asleep, then calls at a steady pace (the workers wake by
            // themselves before each), one much later, one much sooner, and a new pace.
            if (round % 2 == 1) {
                ++call;
                using std::chrono::microseconds;
                pause(round == 41   ? microseconds(8000)
                      : round == 47 ? microseconds(200)
                      : round <= 20 ? microseconds(2000)
                      : round < 49  ? microseconds(1500)
                                    : microseconds(600));
            }
            pool.wake(call);
            // A worker runs each round it sees; wait until all three have seen this one.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (count.rounds.load() < 3 * round && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            ASSERT_EQ(count.rounds.load(), 3 * round) << "round " << round;
        }
    }
    EXPECT_EQ(count.rounds.load(), 180);
}

} // namespace
} // namespace vemo::test
