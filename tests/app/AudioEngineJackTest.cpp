// The whole road on a JACK server of the test's own: notes from a JACK MIDI source come in
// through the MIDI input, play the hosted instrument (real kernels) and come out of the engine's
// JACK ports, where the test records them. Without the server the engine falls back to the null
// device and keeps rendering.
//
// No test stops the server under a running stream: RtAudio's JACK backend then closes the stream
// on a thread of its own, which now and then crashes inside libjack. The engine's side of that
// (a silent stream restarted on what is left) is tested with the fake device.

#include "app/AudioEngine.h"
#include "platform/audioengine/NullAudioDriver.h"
#include "platform/audioengine/RtAudioDriver.h"
#include "platform/midi/AnySourceMIDI.h"
#include "tests/app/FakeInstrumentUnit.h"
#include "tests/app/HostedVemoUnit.h"
#include "tests/support/SignalMeasures.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace vemo {
namespace {

using namespace std::chrono_literals;
using test::FakeInstrumentUnit;
using test::JackTestClient;
using test::JackTestServer;

template <class Condition> bool spinJackUntil(Condition done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

/// An engine playing FakeInstrumentUnits (or the units `factory` makes) through RtAudio on JACK,
/// else the null device.
struct JackHostedInstrument {
    explicit JackHostedInstrument(const std::string& streamName,
                                  AUAudioUnitFactory factory = nullptr) {
        RtAudioDriver::Options rtAudio;
        rtAudio.apis = {RtAudioDriver::Api::jack};
        rtAudio.streamName = JackTestServer::clientName(streamName);
        AudioEngine::Options options;
        options.drivers = {[rtAudio] { return std::make_unique<RtAudioDriver>(rtAudio); },
                           [] { return std::make_unique<NullAudioDriver>(); }};
        options.settingsFile = directory.filePath("settings.ini");
        if (!factory)
            factory = [this](const AudioComponentDescription& d) {
                unit = std::make_shared<FakeInstrumentUnit>(d);
                return AUInstantiationResult{unit, std::nullopt};
            };
        engine = std::make_unique<AudioEngine>(
            std::move(factory), [this](AudioUnitLoadResult result) { loaded = std::move(result); },
            options);
    }

    bool waitForLoad() {
        return spinJackUntil([&] { return loaded.has_value(); }, 10s);
    }
    std::string output() const { return engine->engine() ? engine->engine()->name() : "none"; }

    /// MIDI from every JACK source, routed as the application's shell routes it: to the
    /// instrument once there is one.
    std::unique_ptr<AnySourceMIDI> listenToJackMIDI(const std::string& identifier) {
        AnySourceMIDI::Options midiOptions;
        midiOptions.api = AnySourceMIDI::Api::jack;
        midiOptions.bundleIdentifier = JackTestServer::clientName(identifier);
        auto midi = std::make_unique<AnySourceMIDI>(midiOptions);
        midi->setMIDICallback([engine = engine.get()](uint8_t s, uint8_t d1, uint8_t d2) {
            if (AudioUnitMIDIInstrument* instrument = engine->instrument())
                instrument->sendMIDIEvent(s, d1, d2);
        });
        return midi;
    }

    /// Connects the engine's two JACK outputs to the recorder and waits until it records; sets
    /// `connected` to the frame recording started from.
    void recordInto(JackTestClient& io, const std::string& streamName, int64_t& connected) {
        const std::vector<std::string> outputs =
            io.ports(JackTestServer::clientName(streamName) + ":.*");
        ASSERT_EQ(outputs.size(), 2u);
        ASSERT_TRUE(io.connect(outputs[0], io.audioInputName(0)));
        ASSERT_TRUE(io.connect(outputs[1], io.audioInputName(1)));
        connected = io.recordedFrames();
        ASSERT_TRUE(
            JackTestClient::waitUntil([&] { return io.recordedFrames() > connected + 4096; }, 10s));
    }

    QTemporaryDir directory;
    std::shared_ptr<FakeInstrumentUnit> unit;
    std::optional<AudioUnitLoadResult> loaded;
    std::unique_ptr<AudioEngine> engine;
};

/// Sends a message from the test's source and waits until `seconds` more have been recorded
/// after it; returns the frame it went out at.
int64_t sendAndRecord(JackTestClient& io, std::array<uint8_t, 3> message, double seconds) {
    const int64_t at = io.sendAndRecord(message, seconds);
    EXPECT_GE(at, 0) << "the JACK server stalled";
    return at;
}

/// Samples [from, from + count) of channel c of what `io` recorded so far. The recording's
/// buffer is longer than what was recorded: past its end a slice would measure silence, or the
/// frames the client is writing meanwhile.
std::vector<double> slice(const JackTestClient& io, int c, int64_t from, int64_t count) {
    if (from < 0 || count < 0 || from + count > io.recordedFrames()) {
        ADD_FAILURE() << "a slice of " << count << " from " << from << " runs past the "
                      << io.recordedFrames() << " recorded frames";
        return {};
    }
    const std::vector<float>& channel = io.channel(c);
    return std::vector<double>(channel.begin() + from, channel.begin() + from + count);
}

TEST(AudioEngineJackTest, NotesFromAJackMIDISourceSoundAtTheirPitchInTheEnginesJackOutput) {
    JackTestServer server(48000, 1024);
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient io("vemo-test-io", 20.0);
    ASSERT_TRUE(io.isOpen());
    const double rate = io.sampleRate();

    JackHostedInstrument host("VemoEngineTest");
    const auto midi = host.listenToJackMIDI("com.tovrin.vemo.enginetest");
    ASSERT_TRUE(midi->isAvailable());
    EXPECT_EQ(midi->connectedSources(), (std::vector<std::string>{io.midiOutputName()}));

    ASSERT_TRUE(host.waitForLoad());
    ASSERT_EQ(host.output(), "jack");
    EXPECT_EQ(host.unit->vemoSampleRate(), 48000);
    int64_t connected = 0;
    ASSERT_NO_FATAL_FAILURE(host.recordInto(io, "VemoEngineTest", connected));

    const int64_t firstAt = sendAndRecord(io, {0x90, 69, 100}, 0.5);
    // One voice: it moves to the new note.
    const int64_t secondAt = sendAndRecord(io, {0x90, 81, 100}, 0.5);
    const int64_t offAt = sendAndRecord(io, {0x80, 81, 0}, 0.1);
    ASSERT_TRUE(firstAt >= 0 && secondAt >= 0 && offAt >= 0) << "no frame to measure from";

    const std::vector<float>& left = io.channel(0);
    for (int64_t n = connected + 1024; n < firstAt; ++n)
        ASSERT_EQ(left[n], 0.0f) << "silent before the first note, frame " << n;
    int64_t onset = firstAt;
    while (onset < secondAt && std::fabs(left[onset]) < 1e-3) ++onset;
    EXPECT_LT(onset - firstAt, 4 * 1024) << "the note sounds within a few cycles";

    const int64_t window = 9600; // 0.2 s: whole periods of 440 and 880 Hz
    const std::vector<double> first = slice(io, 0, onset + 4800, window);
    EXPECT_NEAR(test::toneAmplitude(first, 440.0, rate), 1.0, 0.02);
    EXPECT_LT(test::toneAmplitude(first, 880.0, rate), 0.02);
    // The second note in the 0.2 s before its note-off was sent: steady by then however late a
    // loaded machine (or a sanitizer build) applied it, and the note-off cannot reach it.
    const std::vector<double> second = slice(io, 0, offAt - window, window);
    EXPECT_NEAR(test::toneAmplitude(second, 880.0, rate), 1.0, 0.02);
    EXPECT_LT(test::toneAmplitude(second, 440.0, rate), 0.02);
    EXPECT_EQ(slice(io, 0, onset, secondAt - onset), slice(io, 1, onset, secondAt - onset))
        << "both channels alike";
}

TEST(AudioEngineJackTest, TheDefaultInstrumentPlaysNotesFromAJackMIDISourceAtTheirPitch) {
    JackTestServer server(48000, 1024);
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient io("vemo-test-io", 20.0);
    ASSERT_TRUE(io.isOpen());
    const double rate = io.sampleRate();

    test::HostedVemoUnit vemo;
    JackHostedInstrument host("VemoDefaultTest", vemo.factory());
    const auto midi = host.listenToJackMIDI("com.tovrin.vemo.defaulttest");
    ASSERT_TRUE(midi->isAvailable());

    ASSERT_TRUE(host.waitForLoad());
    ASSERT_EQ(host.output(), "jack");
    ASSERT_NE(vemo.unit, nullptr);
    EXPECT_EQ(vemo.unit->currentPreset(), (AUAudioUnitPreset{0, "Default"}));
    int64_t connected = 0;
    ASSERT_NO_FATAL_FAILURE(host.recordInto(io, "VemoDefaultTest", connected));

    // Two notes in turn, each held for 0.8 seconds and then released for half a second.
    const auto play = [&](uint8_t note) {
        const int64_t at = sendAndRecord(io, {0x90, note, 100}, 0.8);
        sendAndRecord(io, {0x80, note, 0}, 0.5);
        return at;
    };
    const int64_t aAt = play(69); // 440 Hz
    const int64_t eAt = play(76); // 659.26 Hz
    ASSERT_TRUE(aAt >= 0 && eAt >= 0) << "no frame to measure from";

    const std::vector<float>& left = io.channel(0);
    for (int64_t n = connected + 1024; n < aAt; ++n)
        ASSERT_EQ(left[n], 0.0f) << "silent before the first note, frame " << n;
    const auto measure = [&](int64_t at, double pitch) {
        int64_t onset = at;
        while (onset < at + int64_t(0.5 * rate) && std::fabs(left[onset]) < 1e-4) ++onset;
        EXPECT_LT(onset - at, 4 * 1024) << "the note sounds within a few cycles";
        // The preset's second oscillator runs 7 cents sharp: how far the two add up at the pitch
        // changes through the note, so what a short window reads depends on where in their beat
        // it falls, which is timing luck. Over one whole period of the beat the sharp one adds
        // nothing to the measure at the pitch, which then reads the first oscillator alone.
        const double beatPeriod = 1.0 / (pitch * (std::exp2(7.0 / 1200.0) - 1.0));
        const std::vector<double> held =
            slice(io, 0, onset + 1200, std::llround(beatPeriod * rate));
        const double level = test::toneAmplitude(held, pitch, rate);
        // The bar is set from the signal itself: it sounds, and a sawtooth's fundamental
        // carries a large part of its peak (about 0.3 of the two oscillators' sum).
        const double peak = test::peak(held);
        EXPECT_GT(peak, 0.05) << pitch;
        EXPECT_GT(level, 0.15 * peak) << pitch;
        EXPECT_GT(level, 5.0 * test::toneAmplitude(held, pitch * 1.059463, rate)) << pitch;
        EXPECT_GT(level, 5.0 * test::toneAmplitude(held, pitch / 1.059463, rate)) << pitch;
        return held;
    };
    measure(aAt, 440.0);
    const std::vector<double> second = measure(eAt, 659.26);
    EXPECT_LT(test::toneAmplitude(second, 440.0, rate), 0.01) << "the first note has ended";
    double peak = 0.0;
    for (int64_t n = connected; n < io.recordedFrames(); ++n)
        peak = std::max(peak, double(std::fabs(left[n])));
    EXPECT_LE(peak, 1.0);
}

TEST(AudioEngineJackTest, WithoutAJackServerTheNullDevicePlaysAndTheEngineKeepsRendering) {
    setenv("JACK_DEFAULT_SERVER", JackTestServer::unservedName().c_str(), 1); // nobody serves it
    ::testing::internal::CaptureStdout();
    JackHostedInstrument host("VemoFallbackTest");
    const bool arrived = host.waitForLoad();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(printed.rfind("\"There was no fullState document saved.\"\n"
                            "\"Couldn't restart engine\" jack: ",
                            0),
              0u)
        << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_EQ(host.output(), "null");
    EXPECT_TRUE(spinJackUntil([&] { return host.unit->renderCalls.load() > 50; }, 10s));
}

} // namespace
} // namespace vemo
