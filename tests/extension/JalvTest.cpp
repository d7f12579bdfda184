// The instrument in a real host: jalv's console host, headless, on a JACK server of the test's
// own. It restores a state folder this test writes through lilv, plays MIDI from a JACK source,
// and loads a bundle preset with its "preset" command.

#include "tests/extension/HostProcess.h"
#include "tests/extension/PluginTestSupport.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vemo::test {
namespace {

using namespace std::chrono_literals;

/// Writes, through lilv, the state of an instrument whose first oscillator is silent and whose
/// second sounds an octave (and 7 cents) above the note: what jalv plays tells it restored it.
void writeOctaveUpState(const std::string& folder) {
    LV2TestWorld world;
    LV2TestInstance instrument(world, PluginKind::instrument);
    ASSERT_TRUE(instrument.isValid());
    QJsonObject state = stateObject(instrument.stateText());
    QJsonObject parameters = state["parameters"].toObject();
    parameters["VAOscillator.Level"] = "0.0";
    parameters["VAOscillator-2.Level"] = "0.5"; // as loud as the two together were
    parameters["RelativePitch.Semitones"] = "12.0";
    state["parameters"] = parameters;
    state["presetName"] = "Octave Up";
    ASSERT_EQ(instrument.restoreStateText(stateText(state)), LV2_STATE_SUCCESS);
    const auto snapshot = instrument.snapshot();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(lilv_state_save(world.world(), world.mapper().mapFeatureData(),
                              world.mapper().unmapFeatureData(), snapshot.get(), nullptr,
                              folder.c_str(), "state.ttl"),
              0);
}

TEST(JalvHost, PlaysARestoredStateAndABundlePresetFromJackMIDI) {
    if (!VEMO_JALV_TESTS) GTEST_SKIP() << "jalv cannot load a sanitizer build of the plug-in";
    if (system("command -v jalv > /dev/null") != 0) GTEST_SKIP() << "jalv is not installed";
    QTemporaryDir scratch;
    const std::string stateFolder = scratch.filePath("octave-up.state").toStdString();
    ASSERT_NO_FATAL_FAILURE(writeOctaveUpState(stateFolder));

    JackTestServer server(48000, 1024);
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient io("vemo-test-io", 20.0);
    ASSERT_TRUE(io.isOpen());
    const double rate = io.sampleRate();

    // jalv finds the bundle in the build tree, and the specifications among the system's.
    const std::string lv2Path =
        LV2TestWorld::bundlePath().substr(0, LV2TestWorld::bundlePath().rfind('/')) +
        ":/usr/lib/lv2";
    setenv("LV2_PATH", lv2Path.c_str(), 1);
    const std::string name = JackTestServer::clientName("vemo-jalv");
    const std::string log = scratch.filePath("jalv.log").toStdString();
    // Line-buffered, so the log shows each answer as jalv gives it.
    HostProcess jalv({"stdbuf", "-oL", "-eL", "jalv", "-x", "-n", name, "-l", stateFolder}, log);
    const auto jalvSaid = [&] { return "jalv's output:\n" + readFile(log); };

    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return io.ports(name + ":out_r").size() == 1 || !jalv.isRunning(); }, 30s))
        << jalvSaid();
    ASSERT_TRUE(jalv.isRunning()) << jalvSaid();
    // jalv registers its ports before it restores the state and activates its client; JACK
    // connects them only once it is active.
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] {
            return io.connect(io.midiOutputName(), name + ":midi_in_1") &&
                   io.connect(name + ":out_l", io.audioInputName(0)) &&
                   io.connect(name + ":out_r", io.audioInputName(1));
        },
        20s))
        << jalvSaid();
    const int64_t connected = io.recordedFrames();
    ASSERT_TRUE(
        JackTestClient::waitUntil([&] { return io.recordedFrames() > connected + 4096; }, 10s));

    const std::vector<float>& left = io.channel(0);
    const auto play = [&](uint8_t note, double pitch) {
        const int64_t at = io.sendAndRecord({0x90, note, 100}, 0.5);
        EXPECT_GE(at, 0) << "the JACK server stalled";
        if (at < 0) return std::vector<double>{};
        io.sendAndRecord({0x80, note, 0}, 0.5);
        int64_t onset = at;
        while (onset < at + int64_t(0.5 * rate) && std::fabs(left[onset]) < 1e-4) ++onset;
        EXPECT_LT(onset - at, 4 * 1024) << "the note sounds within a few cycles";
        const std::vector<double> held = slice(left, static_cast<std::size_t>(onset + 1200), 9600);
        // A non-real-time JACK server on a busy machine may drop a cycle now and then, which
        // smears the spectrum: the fundamental need only stand out clearly.
        expectPitch(held, pitch, rate, 2.0);
        return held;
    };

    // The restored state: the octave above, from the second oscillator alone.
    const double octaveUp = noteFrequency(69) * std::pow(2.0, 7.0 / 1200.0);
    const std::vector<double> restored = play(57, octaveUp);
    EXPECT_GT(toneAmplitude(restored, octaveUp, rate),
              4.0 * toneAmplitude(restored, noteFrequency(57), rate))
        << "no first oscillator at the note";

    // The bundle's Default preset through jalv's command: both oscillators at the note again.
    const auto controlListings = [&] {
        const std::string text = readFile(log);
        std::size_t count = 0;
        for (std::size_t at = text.find("perform_8"); at != std::string::npos;
             at = text.find("perform_8", at + 1))
            ++count;
        return count;
    };
    const std::size_t listedBefore = controlListings();
    jalv.send("presets");
    jalv.send("preset " + presetURI(PluginKind::instrument, "default"));
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return controlListings() > listedBefore; }, 10s))
        << "jalv lists the controls once it has applied the preset\n"
        << jalvSaid();
    const std::vector<double> preset = play(57, noteFrequency(57));
    EXPECT_GT(toneAmplitude(preset, noteFrequency(57), rate),
              1.5 * toneAmplitude(preset, octaveUp, rate))
        << "both oscillators at the note again";
    EXPECT_EQ(readFile(log).find("Vemo:"), std::string::npos) << "no complaint: " << jalvSaid();

    jalv.closeInput();
    EXPECT_TRUE(jalv.waitForExit(10s)) << jalvSaid();
    EXPECT_TRUE(WIFEXITED(jalv.status()) && WEXITSTATUS(jalv.status()) == 0) << jalvSaid();
}

} // namespace
} // namespace vemo::test
