// Block rendering against the engine's sample-by-sample reference: random graphs of every
// module kind, with buses between lanes, modulation links in both directions, MIDI lanes,
// notes, controllers, host ramps and user-interface changes at random times, must give the
// same output, MIDI and parameter state, bit for bit.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "core/kernels/audio/AmpEnvelopeModuleKernel.h"
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "core/kernels/audio/ReverbModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "core/kernels/audio/VAOscillatorModuleKernel.h"
#include "core/kernels/modulation/LFOModuleKernel.h"
#include "core/kernels/modulation/VibratoModuleKernel.h"
#include "tests/support/KernelStateBits.h"
#include "tests/support/RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace vemo::test {
namespace {

// Module type numbers allowed in each kind of lane (the model's placement rule).
const std::vector<int> instrumentModules{1,  3,  4,  7,  8,  11, 12, 13, 15, 16, 17, 24, 27,
                                         39, 48, 54, 64, 65, 69, 70, 18, 26, 28, 34, 37, 51,
                                         53, 59, 22, 25, 50, 52, 55, 67, 30, 33, 44, 68};
const std::vector<int> audioModules{0,  3,  4,  6,  7,  8,  10, 11, 12, 13, 14, 15, 16, 17, 20, 23,
                                    24, 27, 38, 39, 35, 48, 49, 54, 56, 57, 60, 61, 64, 65, 69, 70,
                                    19, 26, 28, 29, 37, 51, 53, 59, 22, 52, 55, 67, 30, 44, 46};
const std::vector<int> midiModules{2,  21, 5,  9,  32, 36, 40, 41, 42, 43, 45, 58, 62, 63,
                                   66, 18, 26, 28, 29, 34, 37, 53, 59, 31, 33, 44, 47};
const std::vector<int> oscillators{16, 24, 39, 65, 70};

/// The module kinds a graph draws from in each kind of lane.
struct ModulePools {
    const std::vector<int>& instrument;
    const std::vector<int>& audio;
    const std::vector<int>& midi;
    /// The kinds whose own parameters links may reach (which makes them render frame by frame
    /// unless they take them row by row); empty: any parameter of any kind.
    const std::vector<int>& targets = anyKind;
    static inline const std::vector<int> anyKind{};
};
const ModulePools allModules{instrumentModules, audioModules, midiModules};

// Modulators with block forms and the effects they sweep, dense enough that most graphs run an
// LFO by blocks into a Chorus, Phaser, Stereo Delay, Compressor or EQ Band.
const std::vector<int> focusedInstrument{26, 26, 18, 1, 64, 53, 59, 67};
const std::vector<int> focusedAudio{6, 10, 20, 49, 60, 26, 26, 59, 3, 19};
const std::vector<int> focusedMIDI{26, 2, 5};
const std::vector<int> focusedTargets{6, 10, 20, 49, 60, 64, 1};
const ModulePools focusedModules{focusedInstrument, focusedAudio, focusedMIDI, focusedTargets};

LaneRouting external(int64_t i) {
    return {LaneRoutingType::external, i};
}
LaneRouting bus(int64_t i) {
    return {LaneRoutingType::bus, i};
}

/// One random graph, built identically into any harness from its seed.
class RandomGraph {
public:
    RandomGraph(uint64_t seed, const ModulePools& pools) : seed(seed), pools(pools) {}

    void build(RenderHarness& h) {
        std::mt19937_64 rng(seed);
        setRandomSeedCounterForTesting(12345);
        NoiseOscillatorModuleKernel::setSeedForTesting(77u);
        const int voices = std::array{1, 2, 4, 8}[rng() % 4];
        h.locked([&](DSPKernel& k) {
            k.setPolyphonySettings(
                {voices, PolyphonySameNoteRule(rng() % 2), PolyphonyPriorityRule(rng() % 4)});
        });

        kernels.clear();
        kinds.clear();
        const bool midiLane = rng() % 3 != 0;
        if (midiLane)
            fill(h, rng, h.addLane(ModuleLaneType::midi, external(0), bus(0)), pools.midi,
                 1 + rng() % 3);
        const int instruments = 1 + int(rng() % 3);
        for (int i = 0; i < instruments; ++i) {
            const LaneRouting in = midiLane && rng() % 2 == 0 ? bus(0) : external(0);
            const LaneRouting out = rng() % 2 == 0 ? external(0) : bus(1 + int64_t(rng() % 2));
            const std::size_t lane = h.addLane(ModuleLaneType::instrument, in, out);
            add(h, lane, oscillators[rng() % oscillators.size()]);
            fill(h, rng, lane, pools.instrument, 1 + rng() % 5);
        }
        const int effects = int(rng() % 3);
        for (int i = 0; i < effects; ++i) {
            const LaneRouting in = bus(1 + int64_t(rng() % 2));
            const LaneRouting out = rng() % 3 == 0 ? bus(1 + int64_t(rng() % 2)) : external(0);
            fill(h, rng, h.addLane(ModuleLaneType::audio, in, out), pools.audio, 1 + rng() % 3);
        }

        // Modulation links from every modulator into parameters anywhere, before or after it.
        const std::vector<KernelParameter*> continuous = continuousParameters();
        for (std::size_t m = 0; m < kernels.size(); ++m) {
            ModuleKernel* k = kernels[m];
            if (!k->isModulator || continuous.empty()) continue;
            const int links = int(rng() % 4);
            for (int s = 0; s < links; ++s) {
                KernelParameter* target = continuous[rng() % continuous.size()];
                k->parameters[k->ownParameterCount() + s].setUIValue(
                    std::uniform_real_distribution<double>(0.2, 0.8)(rng));
                h.locked([&](DSPKernel&) { k->setModulationTarget(uint32_t(s), target); });
            }
        }
        // A few parameters away from their defaults.
        for (ModuleKernel* k : kernels)
            for (std::size_t i = 1; i < k->ownParameterCount(); ++i)
                if (rng() % 3 == 0) randomValue(*k, i, rng);
    }

    /// Parameters a modulation link may reach.
    std::vector<KernelParameter*> continuousParameters() const {
        std::vector<KernelParameter*> continuous;
        for (std::size_t m = 0; m < kernels.size(); ++m) {
            ModuleKernel* k = kernels[m];
            const bool any = pools.targets.empty();
            if (!any && std::find(pools.targets.begin(), pools.targets.end(), kinds[m]) ==
                            pools.targets.end())
                continue;
            const std::size_t end = any ? k->parameters.size() : k->ownParameterCount();
            for (std::size_t i = 1; i < end; ++i) {
                const auto b = k->parameters[i].binding();
                if (b == KernelParameter::Binding::perVoice ||
                    b == KernelParameter::Binding::scalar)
                    continuous.push_back(&k->parameters[i]);
            }
        }
        return continuous;
    }

    /// A link made while the engine runs: every modulator's last slot moves to (or adds) a
    /// parameter that may never have been a target, in a module that may render frame by frame.
    void relink(RenderHarness& h, std::mt19937_64& rng) {
        const std::vector<KernelParameter*> continuous = continuousParameters();
        for (std::size_t m = 0; m < kernels.size(); ++m) {
            ModuleKernel* k = kernels[m];
            if (!k->isModulator || continuous.empty()) continue;
            const std::size_t used = k->modulationTargets.size();
            const auto slot = uint32_t(used > 0 && rng() % 2 == 0 ? used - 1 : used);
            if (slot >= ModuleKernel::modulationSlotCount) continue;
            k->parameters[k->ownParameterCount() + slot].setUIValue(
                std::uniform_real_distribution<double>(0.2, 0.8)(rng));
            KernelParameter* target = continuous[rng() % continuous.size()];
            h.locked([&](DSPKernel&) { k->setModulationTarget(slot, target); });
        }
    }

    /// A change the user interface could make between render calls.
    void randomValue(ModuleKernel& k, std::size_t i, std::mt19937_64& rng) {
        KernelParameter& p = k.parameters[i];
        if (p.binding() == KernelParameter::Binding::integer)
            p.setUIValue(double(rng() % (uint64_t(p.maxValue) + 1)));
        else if (p.binding() == KernelParameter::Binding::perVoice ||
                 p.binding() == KernelParameter::Binding::scalar)
            p.setUIValue(std::uniform_real_distribution<double>(0.0, 1.0)(rng));
    }

    std::vector<ModuleKernel*> kernels;
    std::vector<int> kinds; ///< module type number of each kernel

private:
    void fill(RenderHarness& h, std::mt19937_64& rng, std::size_t lane,
              const std::vector<int>& kinds, uint64_t count) {
        for (uint64_t i = 0; i < count; ++i) add(h, lane, kinds[rng() % kinds.size()]);
    }
    void add(RenderHarness& h, std::size_t lane, int type) {
        h.adapters.push_back(makeModuleAdapter(type));
        ModuleKernel& k = *h.adapters.back()->kernel();
        h.adapters.back()->setModuleAddress(uint64_t(1000 + kernels.size()) << 32);
        h.kernel().prepareModule(&k);
        h.locked([&](DSPKernel& e) { e.appendModule(&k, lane); });
        kernels.push_back(&k);
        kinds.push_back(type);
    }

    uint64_t seed;
    const ModulePools& pools;
};

/// Host events of one render call: notes, pedal, all-notes-off and parameter ramps.
std::vector<AURenderEvent> randomEvents(std::mt19937_64& rng, int64_t start, uint32_t frames,
                                        const std::vector<ModuleKernel*>& kernels) {
    std::vector<AURenderEvent> events;
    const int count = int(rng() % 6);
    std::vector<int64_t> times;
    for (int i = 0; i < count; ++i) times.push_back(start + int64_t(rng() % frames));
    std::sort(times.begin(), times.end());
    for (int64_t t : times) {
        const int kind = int(rng() % 10);
        const auto note = uint8_t(48 + rng() % 24);
        if (kind < 5) {
            events.push_back(RenderHarness::midiEvent(t, {0x90, note, uint8_t(1 + rng() % 127)}));
        } else if (kind < 8) {
            events.push_back(RenderHarness::midiEvent(t, {0x80, note, 64}));
        } else if (kind == 8) {
            events.push_back(RenderHarness::midiEvent(t, {0xB0, 64, uint8_t(rng() % 2 ? 127 : 0)}));
        } else {
            ModuleKernel& k = *kernels[rng() % kernels.size()];
            const auto index = k.parameters.size() > 1 ? 1 + rng() % (k.parameters.size() - 1) : 0;
            events.push_back(RenderHarness::parameterEvent(
                t, k.moduleAddress | index,
                float(std::uniform_real_distribution<double>(0, 1)(rng)),
                AUAudioFrameCount(rng() % 300)));
        }
    }
    return events;
}

/// Every parameter's bound value and modulation display, and every modulator's output.
std::vector<uint64_t> state(const std::vector<ModuleKernel*>& kernels) {
    std::vector<uint64_t> s;
    for (const ModuleKernel* k : kernels) appendKernelState(s, *k);
    return s;
}

/// How a twin renders: by blocks or sample by sample, on how many threads (0: as the
/// environment says, see RenderHarness).
struct Rendering {
    bool blocks = true;
    std::size_t threads = 0;
};

struct Twin {
    Twin(uint64_t seed, const ModulePools& pools, FourCharCode type, Rendering rendering)
        : h(type, 48000.0), graph(seed, pools) {
        h.kernel().blockRendering = rendering.blocks;
        if (rendering.threads > 0) h.kernel().setRenderThreads(rendering.threads);
        h.inputLeft.resize(512);
        h.inputRight.resize(512);
        graph.build(h);
    }
    RenderHarness h;
    RandomGraph graph;
};

/// Renders one random graph two ways over 40 calls and compares them.
void expectRenderingsMatch(uint64_t seed, const ModulePools& pools, Rendering first,
                           Rendering second) {
    const FourCharCode type =
        seed % 2 == 0 ? kAudioUnitType_MusicDevice : kAudioUnitType_MusicEffect;
    Twin blocks(seed, pools, type, first);
    Twin samples(seed, pools, type, second);
    ASSERT_EQ(blocks.graph.kernels.size(), samples.graph.kernels.size());

    std::mt19937_64 eventsA(seed * 7 + 1), eventsB(seed * 7 + 1);
    for (int call = 0; call < 40; ++call) {
        const auto frames = uint32_t(1 + eventsA() % 512);
        ASSERT_EQ(frames, uint32_t(1 + eventsB() % 512));
        for (Twin* t : {&blocks, &samples}) {
            std::mt19937_64& rng = t == &blocks ? eventsA : eventsB;
            for (uint32_t i = 0; i < frames; ++i) {
                t->h.inputLeft[i] = float(std::sin(0.01 * double(t->h.sampleTime + i)));
                t->h.inputRight[i] = float(std::cos(0.013 * double(t->h.sampleTime + i)));
            }
            if (rng() % 4 == 0) {
                ModuleKernel& k = *t->graph.kernels[rng() % t->graph.kernels.size()];
                if (k.ownParameterCount() > 1)
                    t->graph.randomValue(k, 1 + rng() % (k.ownParameterCount() - 1), rng);
            }
            if (call == 20) {
                std::mt19937_64 links(seed * 13 + 5);
                t->graph.relink(t->h, links);
            }
            std::srand(unsigned(call));
            ASSERT_EQ(
                t->h.render(frames, randomEvents(rng, t->h.sampleTime, frames, t->graph.kernels)),
                noErr);
        }
        for (uint32_t i = 0; i < frames; ++i) {
            ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(blocks.h.outputRight[i]), bits(samples.h.outputRight[i]))
                << "call " << call << " frame " << i;
        }
        ASSERT_EQ(state(blocks.graph.kernels), state(samples.graph.kernels)) << "call " << call;
        ASSERT_EQ(blocks.h.sentMIDI.size(), samples.h.sentMIDI.size()) << "call " << call;
        for (std::size_t m = 0; m < blocks.h.sentMIDI.size(); ++m) {
            EXPECT_EQ(blocks.h.sentMIDI[m].sampleTime, samples.h.sentMIDI[m].sampleTime);
            EXPECT_EQ(blocks.h.sentMIDI[m].cable, samples.h.sentMIDI[m].cable);
            EXPECT_EQ(blocks.h.sentMIDI[m].bytes, samples.h.sentMIDI[m].bytes);
        }
    }
}

/// Renders one random graph by blocks and sample by sample and compares them.
void expectBlocksMatchSamples(uint64_t seed, const ModulePools& pools) {
    expectRenderingsMatch(seed, pools, Rendering{true, 0}, Rendering{false, 1});
}

class BlockRenderingTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(BlockRenderingTest, MatchesSampleBySampleRenderingBitForBit) {
    expectBlocksMatchSamples(GetParam(), allModules);
}

INSTANTIATE_TEST_SUITE_P(RandomGraphs, BlockRenderingTest, ::testing::Range<uint64_t>(1, 41));

class FocusedBlockRenderingTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(FocusedBlockRenderingTest, ModulatedEffectsAndLFOsMatchSampleBySampleBitForBit) {
    expectBlocksMatchSamples(GetParam(), focusedModules);
}

INSTANTIATE_TEST_SUITE_P(RandomGraphs, FocusedBlockRenderingTest,
                         ::testing::Range<uint64_t>(1, 25));

class RenderThreadsTest : public ::testing::TestWithParam<uint64_t> {};

/// The random graphs (chains of lanes through buses, lanes sharing buses, modulation both ways
/// between lanes, MIDI lanes, notes, ramps) rendered by the render thread alone and with four
/// workers: the same output, MIDI and parameter state, bit for bit.
TEST_P(RenderThreadsTest, FourWorkersRenderAsOneThreadBitForBit) {
    expectRenderingsMatch(GetParam(), allModules, Rendering{true, 5}, Rendering{true, 1});
}

TEST_P(RenderThreadsTest, FourWorkersRenderModulatedEffectsAsOneThreadBitForBit) {
    expectRenderingsMatch(GetParam(), focusedModules, Rendering{true, 5}, Rendering{true, 1});
}

INSTANTIATE_TEST_SUITE_P(RandomGraphs, RenderThreadsTest, ::testing::Range<uint64_t>(1, 31));

/// Polyphony 8, a MIDI lane feeding an Instrument lane through bus 0; returns their indices.
std::pair<std::size_t, std::size_t> addEightVoiceLanes(RenderHarness& h, bool blocks) {
    h.kernel().blockRendering = blocks;
    h.locked([](DSPKernel& k) {
        k.setPolyphonySettings({8, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
    });
    const std::size_t midi = h.addLane(ModuleLaneType::midi, external(0), bus(0));
    return {midi, h.addLane(ModuleLaneType::instrument, bus(0), external(0))};
}

/// Writes a scripted sample into each voice, left and right apart, frame after frame: finite
/// values with runaways, NaNs and sums that overflow among them.
class ScriptedVoicesKernel : public ModuleKernelPolymorphic<ScriptedVoicesKernel> {
public:
    ScriptedVoicesKernel() : ModuleKernelPolymorphic(1, false) { parameters[0].bindBool(enabled); }
    void reset() override {}
    template <int N> void process(MIDIMessageVector&, LaneVoiceState& voices, double) {
        beginProcess<N>(voices);
        for (int k = 0; k < N; ++k) {
            voices.left[k] = sample(frame, k);
            voices.right[k] = sample(frame + 5, k + 1);
        }
        ++frame;
    }
    static double sample(int64_t frame, int voice) {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double big = std::numeric_limits<double>::max();
        switch ((frame * 7 + voice * 3) % 23) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return inf;
        case 2:
            return -inf;
        case 3:
            return big; // two of them overflow
        case 4:
            return -0.0;
        default:
            return 0.001 * double((frame * 13 + voice * 5) % 101) - 0.05;
        }
    }
    int64_t frame = 0;
};

/// The voices' sum of each channel as a lane puts it out: in voice order, a runaway or NaN
/// silenced on its own channel only; and two lanes' sums that overflow together silenced at the
/// unit's output. Stretches of every length, lanes of every voice count.
TEST(BlockRenderingTest, RunawaySumsAreSilencedPerChannelByBlocksAsSampleBySample) {
    for (const int voices : {1, 2, 4, 8}) {
        SCOPED_TRACE(testing::Message() << voices << " voices");
        struct Rig {
            Rig(int voices, bool blocks) : h(kAudioUnitType_MusicDevice, 48000.0) {
                h.kernel().blockRendering = blocks;
                h.locked([voices](DSPKernel& k) {
                    k.setPolyphonySettings(
                        {voices, PolyphonySameNoteRule::reuse, PolyphonyPriorityRule::newest});
                });
                for (int lane = 0; lane < 2; ++lane)
                    h.append<ScriptedVoicesKernel>(
                        h.addLane(ModuleLaneType::instrument, external(0), external(0)));
            }
            RenderHarness h;
        };
        Rig blocks(voices, true), samples(voices, false);
        int64_t frame = 0;
        int silenced = 0;
        for (const uint32_t frames : {61u, 4u, 3u, 130u, 1u, 7u}) {
            ASSERT_EQ(blocks.h.render(frames), noErr);
            ASSERT_EQ(samples.h.render(frames), noErr);
            for (uint32_t i = 0; i < frames; ++i, ++frame) {
                double left = 0.0, right = 0.0;
                for (int k = 0; k < voices; ++k) {
                    left += ScriptedVoicesKernel::sample(frame, k);
                    right += ScriptedVoicesKernel::sample(frame + 5, k + 1);
                }
                const auto output = [&silenced](double lane) {
                    silenced += !std::isfinite(lane);
                    const double kept = std::isfinite(lane) ? lane : 0.0;
                    double sum = 0.0;
                    sum += kept;
                    sum += kept;
                    silenced += !std::isfinite(sum);
                    return std::isfinite(sum) ? float(sum) : 0.0f;
                };
                const float expectedLeft = output(left);
                const float expectedRight = output(right);
                ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(expectedLeft)) << "frame " << frame;
                ASSERT_EQ(bits(blocks.h.outputRight[i]), bits(expectedRight)) << "frame " << frame;
                ASSERT_EQ(bits(samples.h.outputLeft[i]), bits(expectedLeft)) << "frame " << frame;
                ASSERT_EQ(bits(samples.h.outputRight[i]), bits(expectedRight)) << "frame " << frame;
            }
        }
        EXPECT_GT(silenced, 20);
    }
}

/// An LFO of a MIDI lane sweeping the times and sustain of an eight-voice Amp Envelope, with
/// chords struck and released together: every voice takes the same values, frame after frame.
TEST(BlockRenderingTest, EnvelopeTimesSweptAlikeInEveryVoiceMatchSampleBySample) {
    using E = AmpEnvelopeModuleParameter;
    struct Rig {
        explicit Rig(bool blocks) {
            const auto [midi, lane] = addEightVoiceLanes(h, blocks);
            lfo = &h.append<LFOModuleKernel>(midi);
            h.append<VAOscillatorModuleKernel>(lane);
            envelope = &h.append<AmpEnvelopeModuleKernel>(lane);
            lfo->parameters[std::size_t(LFOModuleParameter::rate)].setUIValue(0.8);
            lfo->parameters[std::size_t(LFOModuleParameter::trigger)].setUIValue(0);
            envelope->parameters[std::size_t(E::attack)].setUIValue(0.3);
            const E targets[] = {E::attack, E::decay, E::sustain, E::release};
            for (uint32_t s = 0; s < 4; ++s) {
                lfo->parameters[lfo->ownParameterCount() + s].setUIValue(0.3 + 0.1 * s);
                KernelParameter* target = &envelope->parameters[std::size_t(targets[s])];
                h.locked([&](DSPKernel&) { lfo->setModulationTarget(s, target); });
            }
        }
        RenderHarness h{kAudioUnitType_MusicDevice, 48000.0};
        LFOModuleKernel* lfo;
        AmpEnvelopeModuleKernel* envelope;
    };
    Rig blocks(true), samples(false);
    std::mt19937_64 rng(7);
    for (int call = 0; call < 40; ++call) {
        const auto frames = uint32_t(64 + rng() % 449);
        const auto at = int64_t(rng() % frames);
        for (Rig* r : {&blocks, &samples}) {
            std::vector<AURenderEvent> events;
            for (uint8_t note : {48, 52, 55, 59})
                if (call % 8 == 0 || call % 8 == 5)
                    events.push_back(RenderHarness::midiEvent(
                        r->h.sampleTime + at, {uint8_t(call % 8 == 0 ? 0x90 : 0x80), note, 100}));
            ASSERT_EQ(r->h.render(frames, events), noErr);
        }
        for (uint32_t i = 0; i < frames; ++i)
            ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                << "call " << call << " frame " << i;
        ASSERT_EQ(state({blocks.envelope, blocks.lfo}), state({samples.envelope, samples.lfo}))
            << "call " << call;
    }
}

/// Eight sawtooth voices at pitches from the lowest notes to past Nyquist (held at the largest
/// increment), steady or under a deep, fast vibrato: the block form skips its tests on the
/// frames it can prove to be plain ramp, and must land on every step and wrap exactly where the
/// per-sample form does.
TEST(BlockRenderingTest, SawtoothVoicesAtEveryPitchMatchSampleBySample) {
    using O = VAOscillatorModuleParameter;
    for (const bool vibrato : {false, true}) {
        SCOPED_TRACE(vibrato ? "under vibrato" : "steady pitch");
        struct Rig {
            Rig(bool blocks, bool vibrato) {
                const auto [midi, lane] = addEightVoiceLanes(h, blocks);
                if (vibrato) {
                    using Vb = VibratoModuleParameter;
                    auto& v = h.append<VibratoModuleKernel>(lane);
                    v.parameters[std::size_t(Vb::rate)].setUIValue(0.9);
                    v.parameters[std::size_t(Vb::depth)].setUIValue(0.8);
                }
                oscillator = &h.append<VAOscillatorModuleKernel>(lane);
                oscillator->parameters[std::size_t(O::level)].setUIValue(0.9);
            }
            RenderHarness h{kAudioUnitType_MusicDevice, 48000.0};
            VAOscillatorModuleKernel* oscillator;
        };
        Rig blocks(true, vibrato), samples(false, vibrato);
        std::mt19937_64 rng(11);
        const uint8_t notes[] = {0, 7, 30, 57, 69, 100, 121, 127};
        for (int call = 0; call < 60; ++call) {
            const auto frames = uint32_t(64 + rng() % 449);
            const auto at = int64_t(rng() % frames);
            for (Rig* r : {&blocks, &samples}) {
                std::vector<AURenderEvent> events;
                if (call == 0)
                    for (uint8_t note : notes)
                        events.push_back(
                            RenderHarness::midiEvent(r->h.sampleTime + at, {0x90, note, 100}));
                ASSERT_EQ(r->h.render(frames, events), noErr);
            }
            for (uint32_t i = 0; i < frames; ++i)
                ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                    << "call " << call << " frame " << i;
            for (int v = 0; v < 8; ++v)
                ASSERT_EQ(bits(blocks.oscillator->voicePhase[v]),
                          bits(samples.oscillator->voicePhase[v]))
                    << "call " << call << " voice " << v;
        }
    }
}

/// A Reverb whose Room Size, Decay, Predelay and shelf frequency are swept by an LFO before it
/// and one in a later lane (a push one frame late), so its delays are redrawn every frame; the
/// user turns it off and on and moves its mix between calls.
TEST(BlockRenderingTest, ReverbWithItsRoomSizeSweptMatchesSampleBySample) {
    using R = ReverbModuleParameter;
    struct Rig {
        explicit Rig(bool blocks) {
            setRandomSeedCounterForTesting(321);
            h.kernel().blockRendering = blocks;
            h.inputLeft.resize(512);
            h.inputRight.resize(512);
            const std::size_t lane = h.addLane(ModuleLaneType::audio, external(0), external(0));
            LFOModuleKernel& before = h.append<LFOModuleKernel>(lane);
            reverb = &h.append<ReverbModuleKernel>(lane);
            // A modulator after its target in its own lane would make the lane render frame by
            // frame; from a later lane, its block renders first and reaches the Reverb a frame
            // late.
            const std::size_t later = h.addLane(ModuleLaneType::audio, external(0), bus(1));
            LFOModuleKernel& after = h.append<LFOModuleKernel>(later);
            lfos = {&before, &after};
            for (LFOModuleKernel* lfo : {&before, &after})
                lfo->parameters[std::size_t(LFOModuleParameter::trigger)].setUIValue(0);
            before.parameters[std::size_t(LFOModuleParameter::rate)].setUIValue(0.7);
            after.parameters[std::size_t(LFOModuleParameter::rate)].setUIValue(0.5);
            link(before, 0, R::roomSize, 0.8);
            link(before, 1, R::decay, 0.4);
            link(after, 0, R::predelay, 0.3);
            link(after, 1, R::hsfFrequency, 0.6);
            reverb->parameters[std::size_t(R::mix)].setUIValue(0.7);
        }
        void link(LFOModuleKernel& lfo, uint32_t slot, R target, double amount) {
            lfo.parameters[lfo.ownParameterCount() + slot].setUIValue(amount);
            KernelParameter* p = &reverb->parameters[std::size_t(target)];
            h.locked([&](DSPKernel&) { lfo.setModulationTarget(slot, p); });
        }
        RenderHarness h{kAudioUnitType_MusicEffect, 48000.0};
        ReverbModuleKernel* reverb;
        std::vector<ModuleKernel*> lfos;
    };
    Rig blocks(true), samples(false);
    std::mt19937_64 rng(11);
    for (int call = 0; call < 40; ++call) {
        const auto frames = uint32_t(1 + rng() % 512);
        const double mix = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        for (Rig* r : {&blocks, &samples}) {
            for (uint32_t i = 0; i < frames; ++i) {
                const double t = double(r->h.sampleTime + i);
                r->h.inputLeft[i] = float(std::sin(0.01 * t) * std::cos(0.0003 * t));
                r->h.inputRight[i] = float(std::cos(0.013 * t));
            }
            r->reverb->parameters[std::size_t(R::on)].setUIValue(call % 10 == 7 ? 0.0 : 1.0);
            if (call % 4 == 1) r->reverb->parameters[std::size_t(R::mix)].setUIValue(mix);
            ASSERT_EQ(r->h.render(frames), noErr);
        }
        for (uint32_t i = 0; i < frames; ++i) {
            ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(blocks.h.outputRight[i]), bits(samples.h.outputRight[i]))
                << "call " << call << " frame " << i;
        }
        std::vector<ModuleKernel*> kernels{blocks.reverb}, others{samples.reverb};
        kernels.insert(kernels.end(), blocks.lfos.begin(), blocks.lfos.end());
        others.insert(others.end(), samples.lfos.begin(), samples.lfos.end());
        ASSERT_EQ(state(kernels), state(others)) << "call " << call;
        for (std::size_t s = 0; s < 4; ++s)
            ASSERT_EQ(blocks.reverb->engine.diffusers[s].delays,
                      samples.reverb->engine.diffusers[s].delays)
                << "call " << call;
    }
}

struct SweptFilterCase {
    const char* what;
    VAFilterModuleParameterTypeItem type;
    bool resonanceSwept; ///< the second LFO slot also sweeps the resonance
    bool voicesApart;    ///< an LFO of each voice, restarted by its note, instead of one for all
};

void PrintTo(const SweptFilterCase& c, std::ostream* os) {
    *os << c.what;
}

class SweptFilterTest : public ::testing::TestWithParam<SweptFilterCase> {};

/// A VA Filter of an eight-voice lane whose cutoff an LFO sweeps every frame: one LFO of a MIDI
/// lane gives every voice the same cutoff (the filter then takes its coefficients for several
/// frames at once), one of the lane itself restarted by notes struck apart gives each voice its
/// own. Either way the block form must equal the per-sample one bit for bit.
TEST_P(SweptFilterTest, MatchesSampleBySampleBitForBit) {
    using F = VAFilterModuleParameter;
    const SweptFilterCase c = GetParam();
    struct Rig {
        Rig(bool blocks, const SweptFilterCase& c) {
            const auto [midi, lane] = addEightVoiceLanes(h, blocks);
            lfo = &h.append<LFOModuleKernel>(c.voicesApart ? lane : midi);
            h.append<VAOscillatorModuleKernel>(lane);
            filter = &h.append<VAFilterModuleKernel>(lane);
            lfo->parameters[std::size_t(LFOModuleParameter::rate)].setUIValue(0.8);
            lfo->parameters[std::size_t(LFOModuleParameter::trigger)].setUIValue(c.voicesApart ? 1
                                                                                               : 0);
            filter->parameters[std::size_t(F::type)].setUIValue(double(c.type));
            filter->parameters[std::size_t(F::frequency)].setUIValue(0.6);
            filter->parameters[std::size_t(F::resonance)].setUIValue(0.4);
            filter->parameters[std::size_t(F::drive)].setUIValue(0.3);
            link(0, F::frequency, 0.35);
            if (c.resonanceSwept) link(1, F::resonance, 0.5);
        }
        void link(uint32_t slot, F target, double amount) {
            lfo->parameters[lfo->ownParameterCount() + slot].setUIValue(amount);
            KernelParameter* p = &filter->parameters[std::size_t(target)];
            h.locked([&](DSPKernel&) { lfo->setModulationTarget(slot, p); });
        }
        RenderHarness h{kAudioUnitType_MusicDevice, 48000.0};
        LFOModuleKernel* lfo;
        VAFilterModuleKernel* filter;
    };
    Rig blocks(true, c), samples(false, c);
    std::mt19937_64 rng(5);
    const uint8_t notes[] = {48, 52, 55, 59, 62, 65, 69, 72};
    for (int call = 0; call < 30; ++call) {
        const auto frames = uint32_t(64 + rng() % 449);
        const auto at = int64_t(rng() % frames);
        for (Rig* r : {&blocks, &samples}) {
            std::vector<AURenderEvent> events;
            // Struck one per call, so restarted LFOs run apart; all released together later.
            if (call < 8)
                events.push_back(
                    RenderHarness::midiEvent(r->h.sampleTime + at, {0x90, notes[call], 100}));
            if (call == 24)
                for (uint8_t note : notes)
                    events.push_back(
                        RenderHarness::midiEvent(r->h.sampleTime + at, {0x80, note, 64}));
            ASSERT_EQ(r->h.render(frames, events), noErr);
        }
        for (uint32_t i = 0; i < frames; ++i) {
            ASSERT_EQ(bits(blocks.h.outputLeft[i]), bits(samples.h.outputLeft[i]))
                << "call " << call << " frame " << i;
            ASSERT_EQ(bits(blocks.h.outputRight[i]), bits(samples.h.outputRight[i]))
                << "call " << call << " frame " << i;
        }
        ASSERT_EQ(state({blocks.filter, blocks.lfo}), state({samples.filter, samples.lfo}))
            << "call " << call;
    }
}

using FilterType = VAFilterModuleParameterTypeItem;
INSTANTIATE_TEST_SUITE_P(
    FilterTypes, SweptFilterTest,
    ::testing::Values(
        SweptFilterCase{"ladder low-pass 24, alike", FilterType::lowPass24A, false, false},
        SweptFilterCase{"ladder band-pass 12, resonance swept, alike", FilterType::bandPass12A,
                        true, false},
        SweptFilterCase{"ladder high-pass 24, apart", FilterType::highPass24A, true, true},
        SweptFilterCase{"state-variable low-pass, alike", FilterType::lowPass12B, false, false},
        SweptFilterCase{"state-variable band-stop, resonance swept, alike", FilterType::bandStop12B,
                        true, false},
        SweptFilterCase{"state-variable high-pass, apart", FilterType::highPass12B, false, true}));

} // namespace
} // namespace vemo::test
