// The three plug-ins loaded through lilv from the build tree and played as a host plays them:
// notes at their pitch, audio through the effect and its side chain, MIDI through the
// processor, the host's tempo, and the perform ports.

#include "tests/extension/PluginTestSupport.h"
#include "tests/support/MIDIFloods.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace vemo::test {
namespace {

class LV2Plugin : public LV2PluginFixture {};

// ---- Instrument -------------------------------------------------------------------------------

TEST_F(LV2Plugin, TheInstrumentPlaysTheDefaultPresetsNotesAtTheirPitch) {
    const auto instrument = make(PluginKind::instrument);
    ASSERT_TRUE(instrument->isValid());
    for (const int note : {57, 69, 76, 84}) {
        SCOPED_TRACE(note);
        // The Default preset's lane plays what comes in on the first input.
        const Recording played =
            instrument->render(24000, 512, [&](LV2TestInstance& i, uint32_t start, uint32_t) {
                if (start == 1024) i.midi("midi_in_1", 100, {0x90, uint8_t(note), 100});
                if (start == 12288) i.midi("midi_in_1", 0, {0x80, uint8_t(note), 0});
            });
        for (std::size_t n = 0; n < 1124; ++n)
            ASSERT_EQ(played.audio[0][n], 0.0f) << "silent before the note, frame " << n;
        EXPECT_NE(played.audio[0][1124 + 64], 0.0f) << "sounds from its frame on";
        expectPitch(slice(played.audio[0], 2400, 9600), noteFrequency(note), rate);
        EXPECT_EQ(slice(played.audio[0], 0, 24000), slice(played.audio[1], 0, 24000))
            << "both channels alike";
        EXPECT_LE(peakOf(played.audio[0]), 1.0);
        // Released for long enough, the voice is silent again.
        instrument->render(24000);
    }
    expectQuietLog();
}

// ---- Audio effect -----------------------------------------------------------------------------

/// A 440 Hz tone of `amplitude` into both channels of a stereo input for the block.
void tone(LV2TestInstance& effect, const char* left, const char* right, uint32_t start,
          uint32_t count, double amplitude) {
    const double rate = effect.sampleRate();
    for (uint32_t n = 0; n < count; ++n) {
        const auto x =
            static_cast<float>(amplitude * std::sin(2.0 * M_PI * 440.0 * (start + n) / rate));
        effect.audioInput(left)[n] = x;
        effect.audioInput(right)[n] = x;
    }
}

TEST_F(LV2Plugin, TheEffectPassesItsInputAndAddsTheDefaultPresetsEchoes) {
    const auto effect = make(PluginKind::effect);
    ASSERT_TRUE(effect->isValid());
    // A short burst, then silence: the dry burst comes through, the delay and reverb follow.
    const uint32_t burst = 4800;
    const Recording played =
        effect->render(96000, 1024, [&](LV2TestInstance& e, uint32_t start, uint32_t count) {
            if (start < burst) {
                tone(e, "in_l", "in_r", start, count, 0.5);
                for (uint32_t n = 0; n < count; ++n)
                    if (start + n >= burst)
                        e.audioInput("in_l")[n] = e.audioInput("in_r")[n] = 0.0f;
            } else {
                tone(e, "in_l", "in_r", start, count, 0.0);
            }
        });
    // The preset mixes a quarter of delay and a fifth of reverb in: 0.5 x 0.75 x 0.8 of the
    // input stays dry.
    const std::vector<double> during = slice(played.audio[0], 1200, 2400);
    EXPECT_NEAR(toneAmplitude(during, 440.0, rate), 0.3, 0.05) << "the input passes";
    const double after =
        peakOf(std::vector<float>(played.audio[0].begin() + burst + 4800, played.audio[0].end()));
    EXPECT_GT(after, 0.01) << "echoes after the input has stopped";
    EXPECT_TRUE(allFinite(played.audio[0]) && allFinite(played.audio[1]));
    expectQuietLog();
}

TEST_F(LV2Plugin, TheSideChainInputDucksTheMainInputInTheSideChainDuckPreset) {
    const auto effect = make(PluginKind::effect);
    ASSERT_TRUE(
        loadPreset(world, *effect, presetURI(PluginKind::effect, "audio-fx-side-chain-duck")));
    const auto level = [&](double sideChain) {
        const Recording played =
            effect->render(24000, 512, [&](LV2TestInstance& e, uint32_t start, uint32_t count) {
                tone(e, "in_l", "in_r", start, count, 0.5);
                for (uint32_t n = 0; n < count; ++n)
                    e.audioInput("sidechain_l")[n] = e.audioInput("sidechain_r")[n] =
                        static_cast<float>(sideChain);
            });
        return toneAmplitude(slice(played.audio[0], 12000, 9600), 440.0, rate);
    };
    const double open = level(0.0);
    const double ducked = level(0.9);
    EXPECT_GT(open, 0.3) << "without a side-chain signal the input passes";
    EXPECT_LT(ducked, 0.5 * open) << "a loud side chain pulls the input down";
    expectQuietLog();
}

// ---- MIDI processor ---------------------------------------------------------------------------

TEST_F(LV2Plugin, TheMIDIProcessorTransposesOntoOutputOneAtTheSameFrame) {
    const auto processor = make(PluginKind::midiProcessor);
    ASSERT_TRUE(processor->isValid());
    ASSERT_EQ(processor->restoreStateText(
                  stateText(transposerState(stateObject(processor->stateText()), 12.0))),
              LV2_STATE_SUCCESS);
    processor->run(256); // the first call after a load takes the loaded values

    processor->midi("midi_in_1", 37, {0x90, 0x3C, 0x64});
    processor->midi("midi_in_1", 300, {0x80, 0x3C, 0x00});
    processor->run(512);
    EXPECT_EQ(processor->midiOutput("midi_out_1"),
              (std::vector<MIDIEvent>{{37, {0x90, 0x48, 0x64}}, {300, {0x80, 0x48, 0x00}}}));
    for (const char* other : {"midi_out_2", "midi_out_3", "midi_out_4"})
        EXPECT_TRUE(processor->midiOutput(other).empty()) << other;
    expectQuietLog();
}

TEST_F(LV2Plugin, EachMIDIInputIsACableOfTheUnitAndEachOutputAnOutputCable) {
    // Four MIDI lanes, lane k from input k to output k through a Transposer of k semitones.
    const auto processor = make(PluginKind::midiProcessor);
    QJsonObject state = transposerState(stateObject(processor->stateText()), 0.0);
    QJsonArray lanes;
    QJsonObject parameters;
    for (int k = 0; k < 4; ++k) {
        const QString id = k == 0 ? QString("Transposer") : QString("Transposer-%1").arg(k + 1);
        QJsonObject lane = state["lanes"].toArray()[0].toObject();
        lane["input"] = QJsonObject{{"index", k}, {"type", "External"}};
        lane["output"] = QJsonObject{{"index", k}, {"type", "External"}};
        QJsonObject module = lane["modules"].toArray()[0].toObject();
        module["identifier"] = id;
        module["displayName"] = id;
        lane["modules"] = QJsonArray{module};
        lanes.append(lane);
        parameters[id + ".On"] = "On";
        parameters[id + ".Semitones"] = QString::number(k) + ".0";
    }
    state["lanes"] = lanes;
    state["parameters"] = parameters;
    ASSERT_EQ(processor->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    processor->run(64);

    for (int k = 0; k < 4; ++k)
        processor->midi("midi_in_" + std::to_string(k + 1), 10 * (k + 1), {0x91, 60, 70});
    processor->run(256);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(processor->midiOutput("midi_out_" + std::to_string(k + 1)),
                  (std::vector<MIDIEvent>{{10 * (k + 1), {0x91, uint8_t(60 + k), 70}}}))
            << "cable " << k;
    expectQuietLog();
}

TEST_F(LV2Plugin, TheMIDIProcessorKeepsEveryEventOfABufferLongerThanARenderCall) {
    // The unit renders at most 512 frames a call: events beyond keep their frames.
    const auto processor = make(PluginKind::midiProcessor);
    ASSERT_EQ(processor->restoreStateText(
                  stateText(transposerState(stateObject(processor->stateText()), -12.0))),
              LV2_STATE_SUCCESS);
    processor->run(64);
    std::vector<MIDIEvent> expected;
    for (uint32_t frame = 0; frame < 4096; frame += 377) {
        const auto note = static_cast<uint8_t>(40 + frame % 40);
        processor->midi("midi_in_1", frame, {0x90, note, 90});
        expected.push_back({frame, {0x90, static_cast<uint8_t>(note - 12), 90}});
    }
    processor->run(4096);
    EXPECT_EQ(processor->midiOutput("midi_out_1"), expected);
}

// ---- Floods -----------------------------------------------------------------------------------

class LV2PluginFlood : public LV2PluginFixture, public ::testing::WithParamInterface<MIDIFlood> {
protected:
    /// Plays `frames` in runs of 512, the messages on the first input at `frame` of the first.
    static Recording play(LV2TestInstance& instance, uint32_t frames,
                          const std::vector<ShortMessage>& messages = {}, uint32_t frame = 0) {
        return instance.render(frames, 512, [&](LV2TestInstance& i, uint32_t start, uint32_t) {
            if (start == 0)
                for (const ShortMessage& m : messages)
                    i.midi("midi_in_1", frame, std::vector<uint8_t>(m.begin(), m.end()));
        });
    }
};

// The flood comes at a run's first frame, or later, where the events before it end a segment.

TEST_P(LV2PluginFlood, TheInstrumentLeavesNoVoiceSounding) {
    const MIDIFlood& flood = GetParam();
    for (const uint32_t frame : {0u, 300u}) {
        SCOPED_TRACE(frame);
        const auto instrument = make(PluginKind::instrument);
        play(*instrument, 4800);
        if (!flood.before.empty()) {
            EXPECT_GT(peakOf(play(*instrument, 24000, flood.before).audio[0]), 0.05)
                << "the notes held sound";
        }
        play(*instrument, 512, flood.flood, frame);
        play(*instrument, 3 * 48000);
        EXPECT_LT(peakOf(play(*instrument, 4800).audio[0]), 1e-4) << "no voice sounds";
    }
}

TEST_P(LV2PluginFlood, TheMIDIProcessorEndsEveryNoteItSends) {
    // The Default preset's Chord makes more notes of each: every one it starts, it ends.
    const MIDIFlood& flood = GetParam();
    for (const uint32_t frame : {0u, 300u}) {
        SCOPED_TRACE(frame);
        const auto processor = make(PluginKind::midiProcessor);
        std::vector<MIDIEvent> sent;
        for (const auto& messages : {flood.before, flood.flood, std::vector<ShortMessage>{}}) {
            const Recording played = play(*processor, 4800, messages, frame);
            for (const auto& cable : played.midi)
                sent.insert(sent.end(), cable.begin(), cable.end());
        }
        // Where the output had no room, a note-on is lost with the note-off that follows it.
        EXPECT_FALSE(sent.empty()) << "the flood went through";
        SoundingNotes downstream;
        for (const MIDIEvent& e : sent)
            downstream.play(MIDIMessage{e.bytes.at(0), e.bytes.size() > 1 ? e.bytes[1] : uint8_t(0),
                                        e.bytes.size() > 2 ? e.bytes[2] : uint8_t(0)});
        EXPECT_TRUE(downstream.sounding.empty()) << downstream.sounding.size() << " notes hang";
    }
}

TEST_F(LV2Plugin, AFullMIDIOutputLosesNoteOnsButEndsEveryNoteItSent) {
    // Passed through unchanged, 300 notes start at one frame and end at a later one: more than
    // the host's buffer of 100 events holds. With the pedal, it is let go after them.
    const auto processor = make(PluginKind::midiProcessor);
    ASSERT_EQ(processor->restoreStateText(
                  stateText(transposerState(stateObject(processor->stateText()), 0.0))),
              LV2_STATE_SUCCESS);
    processor->run(64);
    processor->outputRoom = 100 * 24;
    for (const bool pedal : {false, true}) {
        SCOPED_TRACE(pedal ? "sustain" : "note-offs");
        for (uint8_t c = 0; c < 4 && pedal; ++c)
            processor->midi("midi_in_1", 5, {uint8_t(0xB0 | c), 64, 127});
        for (int i = 0; i < 300; ++i) {
            const ShortMessage on = floodNoteOn(i);
            processor->midi("midi_in_1", 10, {on[0], on[1], on[2]});
        }
        for (int i = 0; i < 300; ++i) {
            const ShortMessage off = floodNoteOff(i);
            processor->midi("midi_in_1", 20, {off[0], off[1], off[2]});
        }
        for (uint8_t c = 0; c < 4 && pedal; ++c)
            processor->midi("midi_in_1", 30, {uint8_t(0xB0 | c), 64, 0});
        processor->run(512);
        const std::vector<MIDIEvent> sent = processor->midiOutput("midi_out_1");
        EXPECT_GE(sent.size(), 80u) << "the buffer was filled";
        SoundingNotes downstream;
        for (const MIDIEvent& e : sent)
            downstream.play(MIDIMessage{e.bytes.at(0), e.bytes.at(1), e.bytes.at(2)});
        EXPECT_TRUE(downstream.sounding.empty()) << downstream.sounding.size() << " notes hang";
    }
}

INSTANTIATE_TEST_SUITE_P(Floods, LV2PluginFlood, ::testing::ValuesIn(midiFloods()),
                         [](const ::testing::TestParamInfo<MIDIFlood>& info) {
                             return "Flood" + std::to_string(info.index);
                         });

// ---- The host's tempo -------------------------------------------------------------------------

/// Frame of the first echo of a note played at frame 0 through the "Note Echo" preset (an
/// eighth note times 1.5 after the note: three quarters of a beat).
int64_t firstEchoFrame(const Recording& played) {
    int ons = 0;
    for (const MIDIEvent& e : played.midi[0])
        if ((e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] > 0 && ++ons == 2) return e.frame;
    return -1;
}

TEST_F(LV2Plugin, TheTempoOfTheHostsTimePositionReachesTheEngine) {
    struct Case {
        const char* what;
        TimePosition position;
        std::optional<TimePosition> change; ///< sent at frame 12000
        int64_t echoFrame;
    };
    const Case cases[] = {
        {"60 quarter notes a minute", {0.0f, 60.0f, 4, 4.0f, {}, {}, {}}, {}, 36000},
        {"120 quarter notes a minute", {0.0f, 120.0f, 4, 4.0f, {}, {}, {}}, {}, 18000},
        {"120 eighth notes a minute: 60 quarters", {0.0f, 120.0f, 8, 6.0f, {}, {}, {}}, {}, 36000},
        // A quarter of a beat at 60, then half a beat at 120, from the frame of the change.
        {"60, then 120 from the middle of a buffer",
         {0.0f, 60.0f, 4, 4.0f, {}, {}, {}},
         TimePosition{{}, 120.0f, {}, {}, {}, {}, {}},
         24000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto processor = make(PluginKind::midiProcessor);
        ASSERT_TRUE(loadPreset(world, *processor,
                               presetURI(PluginKind::midiProcessor, "midi-fx-note-echo")));
        // The first frame after a load flushes the lanes' notes (All Notes Off on every
        // channel); the note comes after it.
        processor->run(64);
        const Recording played =
            processor->render(48000, 4096, [&](LV2TestInstance& p, uint32_t start, uint32_t) {
                if (start == 0) {
                    p.timePosition(0, c.position);
                    p.midi("midi_in_1", 0, {0x90, 60, 100});
                }
                if (c.change && start <= 12000 && 12000 < start + 4096)
                    p.timePosition(12000 - start, *c.change);
            });
        ASSERT_FALSE(played.midi[0].empty());
        EXPECT_EQ(played.midi[0][0], (MIDIEvent{0, {0x90, 60, 100}})) << "the note itself";
        EXPECT_NEAR(static_cast<double>(firstEchoFrame(played)), double(c.echoFrame), 2.0);
    }
    expectQuietLog();
}

TEST_F(LV2Plugin, AHostPositionTooFarOutForTheBeatGridCountsAsNone) {
    // Euclid (3 of 8 sixteenths) from input 1 to output 1. With a host position far out, where a
    // sample's advance is lost in the rounding of the position (or the position times the grid
    // rate overflows), it plays exactly as when the host gives no position: on the engine's own
    // beat.
    const auto euclidFrames = [&](const TimePosition& position) {
        const auto processor = make(PluginKind::midiProcessor);
        QJsonObject state = transposerState(stateObject(processor->stateText()), 0.0);
        state["lanes"] = QJsonArray{[&] {
            QJsonObject lane = state["lanes"].toArray()[0].toObject();
            lane["modules"] = QJsonArray{QJsonObject{{"displayName", "Euclid"},
                                                     {"identifier", "Euclid"},
                                                     {"isExpanded", true},
                                                     {"type", "Euclid"}}};
            return lane;
        }()};
        state["parameters"] = QJsonObject{{"Euclid.On", "On"}};
        EXPECT_EQ(processor->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
        processor->run(64); // the lane's flush after the load
        const Recording played =
            processor->render(48000, 4096, [&](LV2TestInstance& p, uint32_t start, uint32_t) {
                if (start != 0) return;
                p.timePosition(0, position);
                p.midi("midi_in_1", 0, {0x90, 60, 100});
            });
        std::vector<int64_t> frames;
        for (const MIDIEvent& e : played.midi[0])
            if (e.bytes.size() == 3 && (e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] > 0)
                frames.push_back(e.frame);
        return frames;
    };
    const TimePosition noPosition{1.0f, 120.0f, 4, 4.0f, {}, {}, {}};
    const std::vector<int64_t> ownBeat = euclidFrames(noPosition);
    ASSERT_GE(ownBeat.size(), 3u) << "three notes in two beats";

    TimePosition beyond = noPosition;
    for (const double beat : {1e20, -1e20, 1e308, -1e308, 0x1p30 * 1.5}) {
        beyond.beat = beat;
        EXPECT_EQ(euclidFrames(beyond), ownBeat) << "beat " << beat;
    }
    TimePosition farBar = noPosition;
    farBar.bar = int64_t{1} << 40;
    farBar.barBeat = 0.0f;
    EXPECT_EQ(euclidFrames(farBar), ownBeat) << "bar 2^40";

    // Within the grid's reach the host's position counts: half a beat into a cycle, the
    // pattern's step 2 (a rest) comes first, and its step 3 a sixteenth later (give or take the
    // rounding of a position out there, a few samples over a sixteenth).
    TimePosition near = noPosition;
    near.beat = 0x1p30 - 1.5;
    const std::vector<int64_t> hosts = euclidFrames(near);
    ASSERT_FALSE(hosts.empty());
    EXPECT_NEAR(static_cast<double>(hosts.front()), 6000.0, 24.0);
    expectQuietLog();
}

// ---- Perform ports ----------------------------------------------------------------------------

TEST_F(LV2Plugin, APerformPortMovesItsSlotsParameterAndAnEmptySlotsPortNothing) {
    const auto instrument = make(PluginKind::instrument);
    ASSERT_TRUE(instrument->isValid());
    // The Default preset's slots: Cutoff, Resonance, Attack, Release, then four empty ones.
    QJsonObject state = stateObject(instrument->stateText());
    QJsonArray perform = state["perform"].toArray();
    perform[4] = QJsonObject{{"title", "Filter Type"}, {"KeyPath", "VAFilter.Type"}};
    state["perform"] = perform;
    ASSERT_EQ(instrument->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    instrument->run(64);
    const QJsonObject before = stateObject(instrument->stateText());

    instrument->setControl("perform_6", 0.7f); // an empty slot
    instrument->run(64);
    EXPECT_EQ(stateObject(instrument->stateText()), before);

    // The cutoff spans 19.5 Hz to 19968 Hz over the port.
    instrument->setControl("perform_1", 1.0f);
    instrument->run(64);
    EXPECT_NEAR(
        std::stod(parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency")),
        19968.0, 1.0);
    instrument->setControl("perform_1", 0.0f);
    instrument->run(64);
    EXPECT_NEAR(
        std::stod(parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency")), 19.5,
        0.01);
    instrument->setControl("perform_1", 0.5f);
    instrument->run(64);
    EXPECT_NEAR(
        std::stod(parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency")),
        19.5 * 32.0, 0.5)
        << "five octaves up";

    // A list parameter takes the nearest whole item: the ends of the port are the first and last
    // of its ten types.
    const std::pair<float, const char*> types[] = {
        {1.0f, "BS 12dB B"}, {0.0f, "LP 12dB A"}, {0.14f, "LP 24dB A"}, {0.2f, "BP 12dB A"}};
    for (const auto& [port, type] : types) {
        instrument->setControl("perform_5", port);
        instrument->run(64);
        EXPECT_EQ(parameterText(stateObject(instrument->stateText()), "VAFilter.Type"), type)
            << port;
    }
    expectQuietLog();
}

TEST_F(LV2Plugin, APerformPortActsFromTheFirstFrameOfTheRunWhereItMoved) {
    // Cutoff from the top to the bottom between two runs: the second run is dark from its first
    // frames on, while a twin that keeps the cutoff stays bright.
    const auto moved = make(PluginKind::instrument);
    const auto kept = make(PluginKind::instrument);
    for (LV2TestInstance* i : {moved.get(), kept.get()}) {
        i->setControl("perform_1", 0.5f);
        i->run(64); // the ports as they stand
        i->setControl("perform_1", 1.0f);
        i->midi("midi_in_1", 0, {0x90, 48, 110});
        i->run(4096);
    }
    moved->setControl("perform_1", 0.0f);
    moved->run(1024);
    kept->run(1024);
    const std::vector<float> dark(moved->audioOutput("out_l"), moved->audioOutput("out_l") + 1024);
    const std::vector<float> bright(kept->audioOutput("out_l"), kept->audioOutput("out_l") + 1024);
    double difference = 0.0;
    for (std::size_t n = 0; n < 64; ++n) difference += std::fabs(dark[n] - bright[n]);
    EXPECT_GT(difference, 0.01) << "the change is heard within the first 64 frames";
    EXPECT_LT(peakOf(std::vector<float>(dark.begin() + 512, dark.end())),
              0.5 * peakOf(std::vector<float>(bright.begin() + 512, bright.end())));
}

TEST_F(LV2Plugin, ARestoredStateIsNotOverwrittenByThePortsOldValues) {
    const auto instrument = make(PluginKind::instrument);
    instrument->setControl("perform_1", 0.9f);
    instrument->run(64);
    instrument->setControl("perform_1", 0.2f);
    instrument->run(64);
    const std::string moved =
        parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency");

    // The Default preset again: its cutoff stands, whatever the port still says.
    ASSERT_TRUE(loadPreset(world, *instrument, presetURI(PluginKind::instrument, "default")));
    instrument->run(64);
    const std::string loaded =
        parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency");
    EXPECT_NE(loaded, moved);
    EXPECT_EQ(loaded, "2000.0002");
}

TEST_F(LV2Plugin, EachPerformPortStartsAtItsSlotsValueSoTheFirstTouchMovesTheSoundByAHair) {
    for (const PluginKind kind :
         {PluginKind::instrument, PluginKind::effect, PluginKind::midiProcessor}) {
        SCOPED_TRACE(toString(kind));
        const auto instance = make(kind); // its ports at the bundle's defaults, as hosts set them
        const std::string fresh = instance->stateText();
        instance->run(64);
        EXPECT_EQ(instance->stateText(), fresh) << "the first run finds every port at its slot";
        expectPerformPortsShowTheSound(*instance, "after start");
    }

    // The starter's first slot is the cutoff at 2 kHz, ten octaves over the port: a hundredth
    // up on the port is a tenth of an octave up.
    const auto instrument = make(PluginKind::instrument);
    instrument->run(64);
    instrument->setControl("perform_1", instrument->control("perform_1") + 0.01f);
    instrument->run(64);
    EXPECT_NEAR(
        std::stod(parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency")),
        2000.0 * std::pow(2.0, 0.1), 1.0);
    expectQuietLog();
}

TEST_F(LV2Plugin, AValueTheHostSetsBeforeTheFirstRunAppliesUnlessARestoredStateSetsTheSlot) {
    // A quarter of the port is two and a half octaves over the cutoff's 19.5 Hz.
    const double quarter = 19.5 * std::pow(2.0, 2.5);
    struct Case {
        const char* what;
        bool activateFirst;
        bool restoreAfterwards; ///< a state whose cutoff is 850 Hz
        double cutoff;
    };
    const Case cases[] = {{"set before the activation", false, false, quarter},
                          {"set after the activation", true, false, quarter},
                          {"then a state restored", false, true, 850.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto instrument = make(PluginKind::instrument, c.activateFirst);
        instrument->setControl("perform_1", 0.25f);
        if (c.restoreAfterwards) {
            QJsonObject state = stateObject(instrument->stateText());
            QJsonObject parameters = state["parameters"].toObject();
            parameters["VAFilter.Frequency"] = "850.0";
            state["parameters"] = parameters;
            ASSERT_EQ(instrument->restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
        }
        if (!c.activateFirst) instrument->activate();
        instrument->run(64);
        EXPECT_NEAR(
            std::stod(parameterText(stateObject(instrument->stateText()), "VAFilter.Frequency")),
            c.cutoff, 0.01);
    }
    expectQuietLog();
}

TEST_F(LV2Plugin, EveryBundlePresetBringsItsSlotsValuesToThePerformPorts) {
    for (const PluginKind kind :
         {PluginKind::instrument, PluginKind::effect, PluginKind::midiProcessor}) {
        const auto instance = make(kind);
        const std::map<std::string, std::string> presets = world.presets(kind);
        ASSERT_FALSE(presets.empty());
        for (const auto& [uri, label] : presets) {
            // Wherever the host's ports stood before, the preset sets every one of them.
            for (int slot = 0; slot < 8; ++slot)
                instance->setControl(performPortSymbol(slot), 0.123f);
            ASSERT_TRUE(loadPreset(world, *instance, uri)) << uri;
            expectPerformPortsShowTheSound(*instance, toString(kind) + ": " + label);
        }
    }
    expectQuietLog();
}

} // namespace
} // namespace vemo::test
