// MIDI input from the sources of a real JACK server of the test's own.

#include "platform/midi/AnySourceMIDI.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace vemo {
namespace {

using namespace std::chrono_literals;
using test::JackTestClient;
using test::JackTestServer;
using Message = std::array<uint8_t, 3>;

// Selects JACK only, and names the input's own client after bundleIdentifier. The test for our own
// client's ports derives that client's name by adding ".midiClient-out".
AnySourceMIDI::Options jackOptions() {
    AnySourceMIDI::Options options;
    options.api = AnySourceMIDI::Api::jack;
    options.bundleIdentifier = JackTestServer::clientName("com.tovrin.vemo.test");
    options.pollInterval = 20ms;
    return options;
}

// A linear search in the names of the connected sources.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The mutex guards messages because the MIDI callback appends to them while the test thread counts
// and compares them.
struct Received {
    std::mutex mutex;
    std::vector<Message> messages;

    AnySourceMIDI::MIDICallback callback() {
        return [this](uint8_t s, uint8_t d1, uint8_t d2) {
            const std::lock_guard lock(mutex);
            messages.push_back({s, d1, d2});
        };
    }
    std::size_t count() {
        const std::lock_guard lock(mutex);
        return messages.size();
    }
};

// Two source clients exist before the input opens, so both are connected at start. A message sent
// before a callback is set must vanish: the final list holds only the three messages sent
// afterwards.
TEST(AnySourceMIDIJackTest, MessagesFromEverySourceReachTheCallbackOnceItIsSet) {
    JackTestServer server;
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient first("vemo-test-keyboard", 1.0);
    JackTestClient second("vemo-test-pads", 1.0);
    ASSERT_TRUE(first.isOpen() && second.isOpen());

    AnySourceMIDI midi(jackOptions());
    ASSERT_TRUE(midi.isAvailable());
    EXPECT_TRUE(contains(midi.connectedSources(), first.midiOutputName()));
    EXPECT_TRUE(contains(midi.connectedSources(), second.midiOutputName()));

    // Before the callback is set, input is dropped.
    first.send({0x90, 0x30, 0x10});
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return first.sentCount() == 1; }, 5s));
    // A few cycles later it has surely passed through. The clients record for a second only,
    // which a slow start may already have filled: cycles are counted by the client's clock.
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return first.processedFrames() > first.lastSentFrame() + 4096; }, 5s));

    Received received;
    midi.setMIDICallback(received.callback());
    // Each send waits for its own delivery before the next one, so the expected order holds even
    // across two sources.
    first.send({0x90, 0x3C, 0x64});
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return received.count() >= 1; }, 5s));
    second.send({0xB2, 0x07, 0x64});
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return received.count() >= 2; }, 5s));
    first.send({0x80, 0x3C, 0x00});
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return received.count() >= 3; }, 5s));

    // The lock stays held through the comparison so no late callback can change the vector while
    // it is read.
    const std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.messages,
              (std::vector<Message>{{0x90, 0x3C, 0x64}, {0xB2, 0x07, 0x64}, {0x80, 0x3C, 0x00}}));
}

// No source exists when the input opens. A keyboard that appears later must be connected and
// heard. When its client closes at the end of the scope, the keyboard must drop out of
// connectedSources.
TEST(AnySourceMIDIJackTest, SourcesThatAppearAreConnectedAndOnesThatGoAreForgotten) {
    JackTestServer server;
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    AnySourceMIDI midi(jackOptions());
    ASSERT_TRUE(midi.isAvailable());
    EXPECT_TRUE(midi.connectedSources().empty());

    Received received;
    midi.setMIDICallback(received.callback());
    std::string name;
    {
        JackTestClient keyboard("vemo-test-late-keyboard", 1.0);
        ASSERT_TRUE(keyboard.isOpen());
        name = keyboard.midiOutputName();
        ASSERT_TRUE(
            JackTestClient::waitUntil([&] { return contains(midi.connectedSources(), name); }, 5s));
        // A new connection carries MIDI from one of the server's next cycles on.
        const int64_t connected = keyboard.processedFrames();
        ASSERT_TRUE(JackTestClient::waitUntil(
            [&] { return keyboard.processedFrames() > connected + 4096; }, 5s));
        keyboard.send({0x91, 0x40, 0x7F});
        ASSERT_TRUE(JackTestClient::waitUntil([&] { return received.count() == 1; }, 5s));
    }
    EXPECT_TRUE(
        JackTestClient::waitUntil([&] { return !contains(midi.connectedSources(), name); }, 5s));
}

// A client named like the input's own, bundleIdentifier plus ".midiClient-out", is left out of the
// sources, so only the other client's MIDI output is listed.
TEST(AnySourceMIDIJackTest, PortsOfOurOwnClientAreNeverSources) {
    JackTestServer server;
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    const AnySourceMIDI::Options options = jackOptions();
    JackTestClient own(options.bundleIdentifier + ".midiClient-out", 1.0);
    JackTestClient other("vemo-test-keyboard", 1.0);
    ASSERT_TRUE(own.isOpen() && other.isOpen());
    AnySourceMIDI midi(options);
    EXPECT_EQ(midi.connectedSources(), (std::vector<std::string>{other.midiOutputName()}));
}

// Stopping the server while a source is connected must make the input unavailable and clear its
// sources. notifyProc(1) and destruction afterwards must both still be callable.
TEST(AnySourceMIDIJackTest, WhenTheServerGoesAwayItLetsGoOfItsInputsAndRunsWithoutInput) {
    JackTestServer server;
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    auto midi = std::make_unique<AnySourceMIDI>(jackOptions());
    {
        JackTestClient keyboard("vemo-test-keyboard", 1.0);
        ASSERT_TRUE(keyboard.isOpen());
        ASSERT_TRUE(JackTestClient::waitUntil(
            [&] { return contains(midi->connectedSources(), keyboard.midiOutputName()); }, 5s));
        server.stop();
        // The clients of a vanished server are let go of, never closed: JACK crashes closing
        // them.
        EXPECT_TRUE(JackTestClient::waitUntil([&] { return !midi->isAvailable(); }, 5s));
        EXPECT_TRUE(midi->connectedSources().empty());
    }
    midi->notifyProc(1);
    midi.reset(); // and nothing is closed on the way out either
}

// setenv points JACK at a server name nobody runs, and the setting lasts for the rest of the
// process. The input then opens unavailable, yet accepts a callback and notifyProc calls without a
// system behind them.
TEST(AnySourceMIDIJackTest, WithoutAMIDISystemItRunsWithoutInput) {
    setenv("JACK_DEFAULT_SERVER", JackTestServer::unservedName().c_str(), 1); // nobody serves it
    AnySourceMIDI midi(jackOptions());
    EXPECT_FALSE(midi.isAvailable());
    EXPECT_TRUE(midi.connectedSources().empty());
    midi.setMIDICallback([](uint8_t, uint8_t, uint8_t) {});
    midi.notifyProc(1);

    // Even with options that would otherwise be usable, enabled = false leaves the input
    // unavailable.
    AnySourceMIDI::Options off = jackOptions();
    off.enabled = false;
    EXPECT_FALSE(AnySourceMIDI(off).isAvailable());
}

} // namespace
} // namespace vemo
