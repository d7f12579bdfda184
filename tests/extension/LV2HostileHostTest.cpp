// A host doing everything the LV2 rules leave open, run after run: output buffers full of
// sentinels (not a number, and 6.4e31) before each run, inputs connected, swapped, shared with
// the outputs (processing in place) and disconnected between runs, runs of every length split by
// events at every frame, MIDI output buffers full of junk. Whatever it does, every output sample
// of every run is written and finite, and every MIDI output is a well-formed sequence.

#include "tests/extension/PluginTestSupport.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace vemo::test {
namespace {

constexpr float bigSentinel = 6.4e31f;
constexpr uint32_t bufferFrames = LV2TestInstance::maximumBlock;

/// Sentinels, alternating: what a host's buffers may hold from before.
void fillWithSentinels(float* samples, uint32_t frames) {
    for (uint32_t n = 0; n < frames; ++n)
        samples[n] = n % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : bigSentinel;
}

/// How the host connects the effect's audio ports for one run.
enum class Wiring {
    separate,           ///< a buffer of its own for every port
    inPlace,            ///< each output shares its channel's main input buffer
    crossedInPlace,     ///< each output shares the other channel's main input buffer
    sideChainOnOutputs, ///< the side chain's buffers are the outputs' (a host's scratch)
};
const char* name(Wiring w) {
    switch (w) {
    case Wiring::separate:
        return "separate buffers";
    case Wiring::inPlace:
        return "in place";
    case Wiring::crossedInPlace:
        return "in place, crossed";
    case Wiring::sideChainOnOutputs:
        return "side chain on the outputs";
    }
    return "";
}

/// What an input gets for one run.
enum class Feed { signal, silence, disconnected };
const char* name(Feed f) {
    switch (f) {
    case Feed::signal:
        return "signal";
    case Feed::silence:
        return "silence";
    case Feed::disconnected:
        return "disconnected";
    }
    return "";
}

/// One run as the host makes it.
struct HostRun {
    uint32_t frames = 512;
    Wiring wiring = Wiring::separate;
    Feed main = Feed::signal;
    Feed sideChain = Feed::disconnected;
    /// A note event on every frame of the run, so that every frame starts a segment.
    bool eventOnEveryFrame = false;

    std::string describe(int index) const {
        std::ostringstream out;
        out << "run " << index << ": " << frames << " frames, " << name(wiring) << ", main input "
            << name(main) << ", side chain " << name(sideChain)
            << (eventOnEveryFrame ? ", an event on every frame" : "");
        return out.str();
    }
};

/// What is wrong with an output sequence after a run of `frames`, or "".
std::string sequenceProblem(const LV2_Atom_Sequence* sequence, LV2_URID sequenceType,
                            LV2_URID midiType, uint32_t frames) {
    if (sequence->atom.type != sequenceType) return "the output is no sequence";
    const uint32_t size = sequence->atom.size;
    if (size < sizeof(LV2_Atom_Sequence_Body) ||
        size > LV2TestInstance::sequenceCapacity - sizeof(LV2_Atom))
        return "the sequence's size is " + std::to_string(size);
    const auto* end = reinterpret_cast<const uint8_t*>(&sequence->body) + size;
    int64_t last = 0;
    LV2_ATOM_SEQUENCE_FOREACH(sequence, event) {
        const auto* body = reinterpret_cast<const uint8_t*>(event + 1);
        if (body > end || event->body.size > static_cast<std::size_t>(end - body))
            return "an event runs past the sequence's end";
        if (event->time.frames < last || event->time.frames >= frames)
            return "an event at frame " + std::to_string(event->time.frames);
        if (event->body.type != midiType || event->body.size < 1 || event->body.size > 3)
            return "an event that is no short MIDI message";
        last = event->time.frames;
    }
    return {};
}

class LV2HostileHost : public LV2PluginFixture,
                       public ::testing::WithParamInterface<std::pair<PluginKind, const char*>> {
protected:
    /// Plays `runs` runs, each prepared by the schedule, checking every one of them.
    void play(LV2TestInstance& instance, int runs) {
        const bool effect = instance.kind() == PluginKind::effect;
        const bool audio = instance.kind() != PluginKind::midiProcessor;
        const LV2_URID sequenceType = world.mapper().map(LV2_ATOM__Sequence);
        const LV2_URID midiType = world.mapper().map(LV2_MIDI__MidiEvent);
        const uint32_t frameChoices[] = {1,   2,   3,   63,   64,   65,   255,  256,
                                         511, 512, 513, 1000, 1024, 2047, 3001, bufferFrames};
        std::mt19937 random(20240611);
        int64_t time = 0;

        for (int index = 0; index < runs && !HasFailure(); ++index) {
            HostRun run;
            run.eventOnEveryFrame = index % 7 == 3;
            run.frames =
                run.eventOnEveryFrame ? 512 : frameChoices[random() % std::size(frameChoices)];
            if (effect) {
                run.wiring = static_cast<Wiring>(index % 4);
                run.main = static_cast<Feed>(index / 4 % 3);
                run.sideChain = static_cast<Feed>(index / 12 % 3);
            }
            const std::string what = run.describe(index);

            // Inputs 0 and 1 (main), 2 and 3 (side chain), outputs 4 and 5 unless in place. A
            // disconnected input's buffer holds what the host left there.
            for (int b = 0; b < 4; ++b) {
                const Feed feed = b < 2 ? run.main : run.sideChain;
                if (feed == Feed::disconnected) {
                    fillWithSentinels(buffers[b].data(), bufferFrames);
                    continue;
                }
                for (uint32_t n = 0; n < bufferFrames; ++n)
                    buffers[b][n] =
                        feed == Feed::signal
                            ? 0.4f * static_cast<float>(std::sin(
                                         0.03 * static_cast<double>(time + n) * (1 + b % 2)))
                            : 0.0f;
            }
            fillWithSentinels(buffers[4].data(), bufferFrames);
            fillWithSentinels(buffers[5].data(), bufferFrames);
            std::array<float*, 2> outs{buffers[4].data(), buffers[5].data()};
            std::array<float*, 2> mains{buffers[0].data(), buffers[1].data()};
            std::array<float*, 2> sides{buffers[2].data(), buffers[3].data()};
            if (run.wiring == Wiring::inPlace) outs = mains;
            if (run.wiring == Wiring::crossedInPlace) outs = {mains[1], mains[0]};
            if (run.wiring == Wiring::sideChainOnOutputs) {
                // The side chain reads what the host left in the outputs' buffers: its feed.
                for (int c = 0; c < 2; ++c) std::memcpy(outs[c], sides[c], bufferFrames * 4);
                sides = outs;
            }
            const auto connect = [&](const char* symbol, float* data) {
                lilv_instance_connect_port(instance.lilvInstance(), instance.portIndex(symbol),
                                           data);
            };
            if (audio) {
                connect("out_l", outs[0]);
                connect("out_r", outs[1]);
            }
            if (effect) {
                const bool mainOn = run.main != Feed::disconnected;
                const bool sideOn = run.sideChain != Feed::disconnected;
                connect("in_l", mainOn ? mains[0] : nullptr);
                connect("in_r", mainOn ? mains[1] : nullptr);
                connect("sidechain_l", sideOn ? sides[0] : nullptr);
                connect("sidechain_r", sideOn ? sides[1] : nullptr);
            }

            // Events: notes (and now and then a time position) at frames all over the run.
            if (run.eventOnEveryFrame) {
                for (uint32_t f = 0; f < run.frames; ++f)
                    instance.midi(
                        "midi_in_1", f,
                        {uint8_t(f % 2 == 0 ? 0x90 : 0x80), uint8_t(36 + f / 2 % 48), 100});
            } else {
                for (int e = static_cast<int>(random() % 6); e > 0; --e) {
                    const auto frame = static_cast<uint32_t>(random() % run.frames);
                    instance.midi("midi_in_" + std::to_string(1 + random() % 4), frame,
                                  {uint8_t(random() % 2 ? 0x90 : 0x80), uint8_t(30 + random() % 60),
                                   uint8_t(1 + random() % 126)});
                }
                if (random() % 5 == 0)
                    instance.timePosition(static_cast<uint32_t>(random() % run.frames),
                                          {1.0f,
                                           60.0f + float(random() % 200),
                                           4,
                                           4.0f,
                                           int64_t(random() % 100),
                                           0.0f,
                                           {}});
            }
            if (random() % 4 == 0)
                instance.setControl("perform_" + std::to_string(1 + random() % 8),
                                    float(random() % 11) / 10.0f);
            for (int port = 1; port <= 4; ++port)
                std::memset(instance.sequenceBuffer("midi_out_" + std::to_string(port)), 0xA5,
                            LV2TestInstance::sequenceCapacity);

            instance.prepareRun();
            lilv_instance_run(instance.lilvInstance(), run.frames);
            time += run.frames;

            for (int c = 0; audio && c < 2; ++c)
                for (uint32_t n = 0; n < run.frames; ++n) {
                    const float x = outs[c][n];
                    if (!std::isfinite(x) || x == bigSentinel) {
                        ADD_FAILURE() << (c == 0 ? "out_l" : "out_r") << " frame " << n << " holds "
                                      << x << " after " << what;
                        break;
                    }
                }
            for (int port = 1; port <= 4; ++port) {
                const std::string symbol = "midi_out_" + std::to_string(port);
                const std::string problem = sequenceProblem(instance.sequenceBuffer(symbol),
                                                            sequenceType, midiType, run.frames);
                EXPECT_EQ(problem, "") << symbol << " after " << what;
            }
        }
    }

    std::array<std::vector<float>, 6> buffers{
        std::vector<float>(bufferFrames), std::vector<float>(bufferFrames),
        std::vector<float>(bufferFrames), std::vector<float>(bufferFrames),
        std::vector<float>(bufferFrames), std::vector<float>(bufferFrames)};
};

TEST_P(LV2HostileHost, EveryOutputSampleOfEveryRunIsWrittenAndFinite) {
    const auto [kind, preset] = GetParam();
    const auto instance = make(kind);
    ASSERT_TRUE(instance->isValid());
    if (std::strcmp(preset, "default") != 0) {
        ASSERT_TRUE(loadPreset(world, *instance, presetURI(kind, preset))) << preset;
    }
    play(*instance, 240);
    // Deactivated and activated again (as hosts do around a change of buffer size), and on.
    instance->deactivate();
    instance->activate();
    play(*instance, 60);
}

TEST_P(LV2HostileHost, WhileStatesLoadDuringTheRunsEveryOutputSampleIsStillWritten) {
    // A state restored while the audio thread runs (state:threadSafeRestore) holds the engine's
    // graph: the frames it skips must still be written.
    const auto [kind, preset] = GetParam();
    const auto instance = make(kind);
    const auto other = make(kind, false);
    ASSERT_TRUE(instance->isValid() && other->isValid());
    if (std::strcmp(preset, "default") != 0) {
        ASSERT_TRUE(loadPreset(world, *other, presetURI(kind, preset))) << preset;
    }
    const auto otherState = other->snapshot();
    const auto ownState = instance->snapshot();
    std::atomic<bool> done{false};
    std::thread audio([&] {
        play(*instance, 400);
        done = true;
    });
    for (int i = 0; !done.load(); ++i)
        instance->restore(i % 2 == 0 ? otherState.get() : ownState.get(), true);
    audio.join();
}

std::string caseName(const ::testing::TestParamInfo<std::pair<PluginKind, const char*>>& info) {
    std::string text = toString(info.param.first) + "_" + info.param.second;
    for (char& c : text)
        if (c == '-') c = '_';
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    , LV2HostileHost,
    ::testing::Values(std::pair{PluginKind::instrument, "default"},
                      std::pair{PluginKind::instrument, "synth-classic-poly"},
                      std::pair{PluginKind::effect, "default"},
                      std::pair{PluginKind::effect, "audio-fx-side-chain-duck"},
                      std::pair{PluginKind::effect, "audio-fx-big-hall"},
                      std::pair{PluginKind::midiProcessor, "default"},
                      std::pair{PluginKind::midiProcessor, "midi-fx-note-echo"}),
    caseName);

} // namespace
} // namespace vemo::test
