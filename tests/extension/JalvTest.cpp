// The instrument in a real host: jalv's console host, headless, on a JACK server of the test's
// own. It restores a state folder this test writes through lilv, plays MIDI from a JACK source,
// loads a bundle preset with its "preset" command, and lists and sets the perform controls.

#include "tests/extension/HostProcess.h"
#include "tests/extension/PluginTestSupport.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

/// jalv's console host playing the instrument on a JACK server of the test's own, with its first
/// MIDI input and its outputs connected to the test's client. Skips the test when jalv or JACK
/// is missing.
class ConsoleJalv {
public:
    /// Starts jalv with `options` before the plug-in's URI, and waits until it plays.
    void start(const std::vector<std::string>& options) {
        if (!VEMO_JALV_TESTS) GTEST_SKIP() << "jalv cannot load a sanitizer build of the plug-in";
        if (system("command -v jalv > /dev/null") != 0) GTEST_SKIP() << "jalv is not installed";
        server = std::make_unique<JackTestServer>(48000, 1024);
        if (!server->isRunning())
            GTEST_SKIP() << "no JACK server for the test: " << server->error();
        io = std::make_unique<JackTestClient>("vemo-test-io", 20.0);
        ASSERT_TRUE(io->isOpen());

        // jalv finds the bundle in the build tree, and the specifications among the system's.
        const std::string lv2Path =
            LV2TestWorld::bundlePath().substr(0, LV2TestWorld::bundlePath().rfind('/')) +
            ":/usr/lib/lv2";
        setenv("LV2_PATH", lv2Path.c_str(), 1);
        const std::string name = JackTestServer::clientName("vemo-jalv");
        log = scratch.filePath("jalv.log").toStdString();
        // Line-buffered, so the log shows each answer as jalv gives it.
        std::vector<std::string> command{"stdbuf", "-oL", "-eL", "jalv", "-x", "-n", name};
        command.insert(command.end(), options.begin(), options.end());
        command.push_back(pluginURI(PluginKind::instrument));
        jalv = std::make_unique<HostProcess>(command, log);

        ASSERT_TRUE(JackTestClient::waitUntil(
            [&] { return io->ports(name + ":out_r").size() == 1 || !jalv->isRunning(); }, 30s))
            << said();
        ASSERT_TRUE(jalv->isRunning()) << said();
        // jalv registers its ports before it restores the state and activates its client; JACK
        // connects them only once it is active.
        ASSERT_TRUE(JackTestClient::waitUntil(
            [&] {
                return io->connect(io->midiOutputName(), name + ":midi_in_1") &&
                       io->connect(name + ":out_l", io->audioInputName(0)) &&
                       io->connect(name + ":out_r", io->audioInputName(1));
            },
            20s))
            << said();
        const int64_t connected = io->recordedFrames();
        ASSERT_TRUE(JackTestClient::waitUntil(
            [&] { return io->recordedFrames() > connected + 4096; }, 10s));
    }

    /// What jalv printed so far.
    std::string said() const { return "jalv's output:\n" + readFile(log); }

    /// Plays a note for half a second, then lets it go for half a second: the held part of the
    /// left channel, from a little after the note sounds (a note too dark to be found sounds
    /// from a few cycles on), or nothing when the server stalled.
    std::vector<double> play(uint8_t note, bool audible = true) {
        const std::vector<float>& left = io->channel(0);
        const int64_t at = io->sendAndRecord({0x90, note, 100}, 0.5);
        EXPECT_GE(at, 0) << "the JACK server stalled";
        if (at < 0) return {};
        io->sendAndRecord({0x80, note, 0}, 0.5);
        int64_t onset = at + (audible ? 0 : 4 * 1024);
        if (audible) {
            while (onset < at + int64_t(0.5 * rate()) && std::fabs(left[onset]) < 1e-4) ++onset;
            EXPECT_LT(onset - at, 4 * 1024) << "the note sounds within a few cycles";
        }
        return slice(left, static_cast<std::size_t>(onset + 1200), 9600);
    }

    /// Asks jalv for its controls and returns its answer.
    std::string controls() {
        const std::size_t before = readFile(log).size();
        jalv->send("controls");
        EXPECT_TRUE(JackTestClient::waitUntil(
            [&] { return readFile(log).find("perform_8 = ", before) != std::string::npos; }, 10s))
            << said();
        return readFile(log).substr(before);
    }

    /// Ends jalv through the end of its input; whether it went.
    bool quit() {
        jalv->closeInput();
        return jalv->waitForExit(10s);
    }

    double rate() const { return io->sampleRate(); }

    QTemporaryDir scratch;
    std::unique_ptr<JackTestServer> server;
    std::unique_ptr<JackTestClient> io;
    std::unique_ptr<HostProcess> jalv;
    std::string log;
};

TEST(JalvHost, PlaysARestoredStateAndABundlePresetFromJackMIDI) {
    ConsoleJalv host;
    const std::string stateFolder = host.scratch.filePath("octave-up.state").toStdString();
    ASSERT_NO_FATAL_FAILURE(writeOctaveUpState(stateFolder));
    host.start({"-l", stateFolder});
    if (HasFatalFailure() || IsSkipped()) return;
    const double rate = host.rate();
    const auto play = [&](uint8_t note, double pitch) {
        const std::vector<double> held = host.play(note);
        // A non-real-time JACK server on a busy machine may drop a cycle now and then, which
        // smears the spectrum: the fundamental need only stand out clearly.
        if (!held.empty()) expectPitch(held, pitch, rate, 2.0);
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
        const std::string text = readFile(host.log);
        std::size_t count = 0;
        for (std::size_t at = text.find("perform_8"); at != std::string::npos;
             at = text.find("perform_8", at + 1))
            ++count;
        return count;
    };
    const std::size_t listedBefore = controlListings();
    host.jalv->send("presets");
    host.jalv->send("preset " + presetURI(PluginKind::instrument, "default"));
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return controlListings() > listedBefore; }, 10s))
        << "jalv lists the controls once it has applied the preset\n"
        << host.said();
    const std::vector<double> preset = play(57, noteFrequency(57));
    EXPECT_GT(toneAmplitude(preset, noteFrequency(57), rate),
              1.5 * toneAmplitude(preset, octaveUp, rate))
        << "both oscillators at the note again";
    EXPECT_EQ(readFile(host.log).find("Vemo:"), std::string::npos)
        << "no complaint: " << host.said();

    EXPECT_TRUE(host.quit()) << host.said();
    EXPECT_TRUE(WIFEXITED(host.jalv->status()) && WEXITSTATUS(host.jalv->status()) == 0)
        << host.said();
}

/// The value jalv last printed for a control ("perform_1 = 0.668038"), or none.
std::optional<double> printedControl(const std::string& said, const std::string& symbol) {
    const std::string label = symbol + " = ";
    const std::size_t at = said.rfind(label);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(said.c_str() + at + label.size(), nullptr);
}

/// A control's default in the bundle, as hosts read it.
float bundleDefault(const std::string& symbol) {
    LV2TestWorld world;
    const LilvPlugin* plugin = world.plugin(PluginKind::instrument);
    LilvNode* name = lilv_new_string(world.world(), symbol.c_str());
    const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, name);
    lilv_node_free(name);
    LilvNode* value = nullptr;
    if (port != nullptr) lilv_port_get_range(plugin, port, &value, nullptr, nullptr);
    const float result = value != nullptr ? lilv_node_as_float(value) : -1.0f;
    lilv_node_free(value);
    return result;
}

TEST(JalvHost, APerformControlSetBeforeTheFirstRunIsHeardAndTheOthersShowTheStartersSlots) {
    ConsoleJalv host;
    // jalv puts the cutoff's control at its bottom before the plug-in first runs.
    host.start({"-c", "perform_1=0"});
    if (HasFatalFailure() || IsSkipped()) return;
    const double rate = host.rate();
    const double dark = toneAmplitude(host.play(57, false), noteFrequency(57), rate);

    const std::string listed = host.controls();
    EXPECT_EQ(printedControl(listed, "perform_1"), 0.0) << listed;
    // jalv prints six decimals.
    for (const char* symbol : {"perform_2", "perform_3", "perform_4"}) {
        EXPECT_GT(bundleDefault(symbol), 0.0f) << symbol;
        EXPECT_NEAR(printedControl(listed, symbol).value_or(-1.0), bundleDefault(symbol), 1e-6)
            << listed;
    }
    for (const char* symbol : {"perform_5", "perform_6", "perform_7", "perform_8"})
        EXPECT_EQ(printedControl(listed, symbol), 0.0) << "an empty slot's control rests at 0";

    // The cutoff's control back at its default: the starter's 2 kHz, far brighter.
    host.jalv->send("perform_1 = " + std::to_string(bundleDefault("perform_1")));
    host.controls();
    EXPECT_GT(toneAmplitude(host.play(57), noteFrequency(57), rate), 20.0 * dark)
        << "the host's cutoff at the bottom was heard from the start";
    EXPECT_EQ(readFile(host.log).find("Vemo:"), std::string::npos)
        << "no complaint: " << host.said();
    EXPECT_TRUE(host.quit()) << host.said();
}

TEST(JalvHost, ARestoredProjectsPerformControlsShowItsSlotsAndMoveThemByAHair) {
    ConsoleJalv host;
    // A host's project: a bundle preset loaded, saved through lilv with the port values.
    const std::string stateFolder = host.scratch.filePath("project.state").toStdString();
    std::array<float, 2> saved{};
    {
        LV2TestWorld world;
        LV2TestInstance instrument(world, PluginKind::instrument);
        ASSERT_TRUE(instrument.isValid());
        instrument.activate();
        ASSERT_TRUE(
            loadPreset(world, instrument, presetURI(PluginKind::instrument, "synth-classic-poly")));
        instrument.run(64);
        saved = {instrument.control("perform_1"), instrument.control("perform_2")};
        const auto snapshot = instrument.snapshot();
        ASSERT_NE(snapshot, nullptr);
        ASSERT_EQ(lilv_state_save(world.world(), world.mapper().mapFeatureData(),
                                  world.mapper().unmapFeatureData(), snapshot.get(), nullptr,
                                  stateFolder.c_str(), "state.ttl"),
                  0);
    }
    host.start({"-l", stateFolder});
    if (HasFatalFailure() || IsSkipped()) return;
    const double rate = host.rate();

    // The preset's cutoff (about 1.3 kHz) and its LFO's depth.
    const std::string listed = host.controls();
    EXPECT_GT(saved[0], 0.5f);
    EXPECT_GT(saved[1], 0.5f);
    EXPECT_NEAR(printedControl(listed, "perform_1").value_or(-1.0), saved[0], 1e-6) << listed;
    EXPECT_NEAR(printedControl(listed, "perform_2").value_or(-1.0), saved[1], 1e-6) << listed;
    const double before = toneAmplitude(host.play(57), noteFrequency(57), rate);
    EXPECT_GT(before, 0.01);

    // A hair up on the cutoff's control: the note keeps its level, give or take what the LFO
    // does to it from one note to the next (a cutoff gone to the bottom would take it 60 dB
    // down).
    host.jalv->send("perform_1 = " + std::to_string(saved[0] + 0.01));
    host.controls();
    const double touched = toneAmplitude(host.play(57, false), noteFrequency(57), rate);
    EXPECT_GT(touched, before / 4.0) << "no jump when the control is first moved";
    EXPECT_LT(touched, before * 4.0) << "no jump when the control is first moved";
    EXPECT_EQ(readFile(host.log).find("Vemo:"), std::string::npos)
        << "no complaint: " << host.said();
    EXPECT_TRUE(host.quit()) << host.said();
}

} // namespace
} // namespace vemo::test
