// RtAudio output on a JACK server of the test's own (jackd --no-realtime -d dummy).

#include "platform/audioengine/RtAudioDriver.h"
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace vemo {
namespace {

using namespace std::chrono_literals;
using test::JackTestClient;
using test::JackTestServer;

/// Fills every buffer with a constant and counts the buffers.
struct ConstantSource {
    // Updated by the render callback while the test thread polls them, hence atomics. buffers
    // counts render calls.
    std::atomic<int> buffers{0};
    // Holds the frame count of the latest buffer only; against this server it is 1024.
    std::atomic<uint32_t> frames{0};
    // Set only when the driver calls prepare; staying empty shows that a failed start never
    // reached it.
    std::optional<AudioStreamFormat> prepared;
    // Counts streamFailed reports; the playback test expects none.
    std::atomic<int> failures{0};

    // The callbacks point back at this source. Each test declares the source before the driver, so
    // the source is destroyed after it.
    AudioDriverClient client() {
        AudioDriverClient c;
        c.prepare = [this](const AudioStreamFormat& f) -> std::optional<std::string> {
            prepared = f;
            return std::nullopt;
        };
        // Render is a plain function plus a context pointer, here this, so the lambda captures
        // nothing and casts the context back. Channel 0 gets 0.25 and every other channel -0.5, so
        // the recorder can tell the two outputs apart.
        c.render = {[](void* context, float* const* channels, uint32_t count, uint32_t n) {
                        auto& self = *static_cast<ConstantSource*>(context);
                        for (uint32_t ch = 0; ch < count; ++ch)
                            std::fill_n(channels[ch], n, ch == 0 ? 0.25f : -0.5f);
                        self.frames = n;
                        ++self.buffers;
                    },
                    this};
        c.streamFailed = [this](const std::string&) { ++failures; };
        return c;
    }
};

// With JACK as the only listed API, the start either uses the test's server or fails. streamName
// becomes the prefix the recorder uses to find the driver's ports.
RtAudioDriver::Options jackOnly(const std::string& streamName) {
    RtAudioDriver::Options options;
    options.apis = {RtAudioDriver::Api::jack};
    options.streamName = streamName;
    return options;
}

// The server runs at 44100 Hz with 1024-frame buffers, so prepare must receive {44100.0, 2, 1024}:
// the server's rate, two channels and the server's buffer size. Without jackd the test is skipped,
// not failed.
TEST(RtAudioDriverJackTest, PlaysAtTheServersRateAndBufferIntoItsPorts) {
    JackTestServer server(44100, 1024);
    if (!server.isRunning()) GTEST_SKIP() << "no JACK server for the test: " << server.error();
    JackTestClient recorder("vemo-test-recorder", 5.0);
    ASSERT_TRUE(recorder.isOpen());

    ConstantSource source;
    const std::string stream = JackTestServer::clientName("VemoDriverTest");
    RtAudioDriver driver(jackOnly(stream));
    ASSERT_EQ(driver.start(source.client()), std::nullopt);
    EXPECT_TRUE(driver.isRunning());
    EXPECT_EQ(driver.name(), "jack");
    ASSERT_TRUE(source.prepared.has_value());
    EXPECT_EQ(*source.prepared, (AudioStreamFormat{44100.0, 2, 1024}));
    EXPECT_EQ(driver.format(), *source.prepared);

    // The regex "<stream>:.*" matches only the driver's ports, and a stereo stream has exactly
    // two.
    const std::vector<std::string> outputs = recorder.ports(stream + ":.*");
    ASSERT_EQ(outputs.size(), 2u);
    ASSERT_TRUE(recorder.connect(outputs[0], recorder.audioInputName(0)));
    ASSERT_TRUE(recorder.connect(outputs[1], recorder.audioInputName(1)));
    // Waiting for more than 8 × 1024 = 8192 frames after connecting makes sure the last recorded
    // frame came through the new connections.
    const int64_t connectedAt = recorder.recordedFrames();
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return recorder.recordedFrames() > connectedAt + 8 * 1024; }, 10s));
    EXPECT_EQ(source.frames.load(), 1024u);
    const int64_t last = recorder.recordedFrames() - 1;
    EXPECT_EQ(recorder.channel(0)[last], 0.25f);
    EXPECT_EQ(recorder.channel(1)[last], -0.5f);
    const int checked = source.buffers.load();
    // The first hasStalled call only records the buffer count. After more than four further
    // buffers, the second must still report no stall.
    EXPECT_FALSE(driver.hasStalled()) << "the first check only takes note";
    ASSERT_TRUE(
        JackTestClient::waitUntil([&] { return source.buffers.load() > checked + 4; }, 10s));
    EXPECT_FALSE(driver.hasStalled()) << "buffers came since";

    // After pause, the recorder advances more than 4 × 1024 frames on the server's clock without a
    // single new render call, and a paused stream does not count as stalled.
    driver.pause();
    EXPECT_FALSE(driver.isRunning());
    const int paused = source.buffers.load();
    const int64_t pausedAt = recorder.recordedFrames();
    ASSERT_TRUE(JackTestClient::waitUntil(
        [&] { return recorder.recordedFrames() > pausedAt + 4 * 1024; }, 10s));
    EXPECT_EQ(source.buffers.load(), paused) << "nothing renders while paused";
    EXPECT_FALSE(driver.hasStalled()) << "a paused stream has not stalled";

    ASSERT_EQ(driver.resume(), std::nullopt);
    ASSERT_TRUE(JackTestClient::waitUntil([&] { return source.buffers.load() > paused + 4; }, 10s));

    // stop removes the driver's JACK client, so its ports disappear, and no render runs
    // afterwards.
    driver.stop();
    EXPECT_FALSE(driver.isRunning());
    const int stopped = source.buffers.load();
    EXPECT_TRUE(recorder.ports(stream + ":.*").empty()) << "the stream's client is gone";
    EXPECT_EQ(source.buffers.load(), stopped);
    EXPECT_EQ(source.failures.load(), 0);
}

// setenv points JACK at a name no server uses, and the setting lasts for the rest of the process.
// start must fail with a message starting "jack: " before prepare or render ever run, and resume
// must fail too.
TEST(RtAudioDriverJackTest, WithoutAServerTheStartFailsAndSaysWhy) {
    setenv("JACK_DEFAULT_SERVER", JackTestServer::unservedName().c_str(), 1); // nobody serves it
    ConstantSource source;
    RtAudioDriver driver(jackOnly("VemoDriverTest"));
    const std::optional<std::string> failure = driver.start(source.client());
    ASSERT_TRUE(failure.has_value());
    // rfind searching from index 0 can only match at the start, so a result of 0 means the message
    // begins with "jack: ".
    EXPECT_EQ(failure->rfind("jack: ", 0), 0u) << *failure;
    EXPECT_FALSE(driver.isRunning());
    EXPECT_FALSE(source.prepared.has_value());
    EXPECT_EQ(source.buffers.load(), 0);
    EXPECT_NE(driver.resume(), std::nullopt);
}

} // namespace
} // namespace vemo
