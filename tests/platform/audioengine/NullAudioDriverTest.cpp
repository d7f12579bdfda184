// The null device: buffers rendered on its own thread at the pace of a real device, driven here
// by a clock of the test's own, so no test waits for real time.

#include "platform/audioengine/NullAudioDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace vemo {
namespace {

using Clock = NullAudioDriver::Clock;
using std::chrono::nanoseconds;

/// Virtual time that passes only while the render thread sleeps: each sleep lands exactly on its
/// deadline, and a test may jump it ahead from inside a render.
struct VirtualTime {
    // Starts at one second, so deadlines are measured from a nonzero origin.
    std::atomic<int64_t> now{1'000'000'000};
    std::vector<int64_t> deadlines; // the render thread's, read after it stopped

    // now() reads the atomic time. sleepUntil records each deadline and moves time forward to it,
    // never backward, so a deadline already passed returns at once.
    NullAudioDriver::Options options(uint32_t frames = 512, double rate = 48000.0) {
        NullAudioDriver::Options o;
        o.bufferFrames = frames;
        o.sampleRate = rate;
        o.now = [this] { return Clock::time_point(nanoseconds(now.load())); };
        o.sleepUntil = [this](Clock::time_point t) {
            const int64_t deadline = t.time_since_epoch().count();
            deadlines.push_back(deadline);
            if (deadline > now.load()) now.store(deadline);
            // Lets the test thread run between buffers.
            std::this_thread::yield();
        };
        return o;
    }
};

/// Counts buffers and calls `atBuffer` (on the render thread) with each count.
struct Counter {
    std::atomic<int> buffers{0};
    std::function<void(int)> atBuffer;
    AudioStreamFormat prepared;
    uint32_t lastFrames = 0, lastChannels = 0;

    AudioDriverClient client() {
        AudioDriverClient c;
        // Records the format it was offered and accepts it.
        c.prepare = [this](const AudioStreamFormat& f) -> std::optional<std::string> {
            prepared = f;
            return std::nullopt;
        };
        // Fills every channel with 0.5, records the last frame and channel counts, and then calls
        // atBuffer on the render thread with the new buffer count.
        c.render = {
            [](void* context, float* const* channels, uint32_t channelCount, uint32_t frames) {
                auto& self = *static_cast<Counter*>(context);
                for (uint32_t ch = 0; ch < channelCount; ++ch)
                    std::fill_n(channels[ch], frames, 0.5f);
                self.lastFrames = frames;
                self.lastChannels = channelCount;
                const int n = ++self.buffers;
                if (self.atBuffer) self.atBuffer(n);
            },
            this};
        return c;
    }

    /// Spins (bounded) until the thread rendered `count` buffers.
    bool waitFor(int count) {
        // Bounded by ten seconds of real time, so a driver that stops rendering fails the test
        // rather than hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (buffers.load() < count)
            if (std::chrono::steady_clock::now() > deadline) return false;
        return true;
    }
};

// Computes the k-th deadline straight from the origin, with one rounding, rather than by summing
// rounded periods. For example, 512 frames at 48000 Hz is 10666666.67 ns per buffer, and k = 3
// gives origin + 32000000.
int64_t bufferTime(int64_t origin, int k, uint32_t frames, double rate) {
    return origin + std::llround(1e9 * frames / rate * k);
}

// The first 1000 sleep deadlines must fall exactly k + 1 periods after the start.
TEST(NullAudioDriverTest, EachBufferWaitsForItsOwnTimeWithoutDrift) {
    struct Case {
        uint32_t frames;
        double rate;
    };
    for (const Case c : {Case{512, 48000.0}, Case{441, 44100.0}, Case{256, 96000.0}}) {
        VirtualTime time;
        const int64_t origin = time.now.load();
        Counter counter;
        NullAudioDriver driver(time.options(c.frames, c.rate));
        ASSERT_EQ(driver.start(counter.client()), std::nullopt);
        EXPECT_TRUE(driver.isRunning());
        EXPECT_EQ(driver.name(), "null");
        EXPECT_EQ(counter.prepared, (AudioStreamFormat{c.rate, 2, c.frames}));
        ASSERT_TRUE(counter.waitFor(1000));
        driver.stop();
        EXPECT_FALSE(driver.isRunning());
        EXPECT_EQ(counter.lastFrames, c.frames);
        EXPECT_EQ(counter.lastChannels, 2u);
        ASSERT_GE(time.deadlines.size(), 1000u);
        for (int k = 0; k < 1000; ++k)
            ASSERT_EQ(time.deadlines[k], bufferTime(origin, k + 1, c.frames, c.rate))
                << c.frames << " frames at " << c.rate << " Hz, buffer " << k;
    }
}

// Inside the tenth render the clock jumps one second. The next deadline is the new time itself,
// and later deadlines count whole periods from it instead of from the old origin.
TEST(NullAudioDriverTest, AfterAStallItStartsAfreshInsteadOfCatchingUp) {
    VirtualTime time;
    const int64_t origin = time.now.load();
    Counter counter;
    int64_t resumedAt = 0;
    counter.atBuffer = [&](int n) {
        // fetch_add returns the old time, so adding the second again gives the time after the
        // jump.
        if (n == 10) resumedAt = time.now.fetch_add(1'000'000'000) + 1'000'000'000; // a 1 s stall
    };
    NullAudioDriver driver(time.options());
    ASSERT_EQ(driver.start(counter.client()), std::nullopt);
    ASSERT_TRUE(counter.waitFor(30));
    driver.stop();
    EXPECT_EQ(time.deadlines[8], bufferTime(origin, 9, 512, 48000.0));
    EXPECT_EQ(time.deadlines[9], resumedAt) << "the next buffer goes at once, only one";
    for (int k = 1; k < 15; ++k)
        EXPECT_EQ(time.deadlines[9 + k], bufferTime(resumedAt, k, 512, 48000.0)) << k;
}

// resume fails before any start and after stop. pause stops rendering but keeps the format, and
// stop clears the format.
TEST(NullAudioDriverTest, PauseStopsRenderingAndResumeGoesOn) {
    VirtualTime time;
    Counter counter;
    NullAudioDriver driver(time.options());
    EXPECT_NE(driver.resume(), std::nullopt) << "nothing to resume before a start";
    ASSERT_EQ(driver.start(counter.client()), std::nullopt);
    ASSERT_TRUE(counter.waitFor(5));
    driver.pause();
    EXPECT_FALSE(driver.isRunning());
    const int paused = counter.buffers.load();
    // Gives the render thread a chance to render, which it must not take.
    std::this_thread::yield();
    EXPECT_EQ(counter.buffers.load(), paused) << "no render once pause returned";
    EXPECT_EQ(driver.format().bufferFrames, 512u) << "the stream stays open";

    ASSERT_EQ(driver.resume(), std::nullopt);
    EXPECT_TRUE(driver.isRunning());
    ASSERT_TRUE(counter.waitFor(paused + 5));
    driver.stop();
    EXPECT_EQ(driver.format(), AudioStreamFormat{});
    EXPECT_NE(driver.resume(), std::nullopt);
}

// start returns the client's refusal text unchanged, and no buffer is rendered.
TEST(NullAudioDriverTest, AClientThatRefusesTheFormatGetsNoStream) {
    VirtualTime time;
    Counter counter;
    AudioDriverClient client = counter.client();
    client.prepare = [](const AudioStreamFormat&) {
        return std::optional<std::string>("cannot play that");
    };
    NullAudioDriver driver(time.options());
    EXPECT_EQ(driver.start(client), std::optional<std::string>("cannot play that"));
    EXPECT_FALSE(driver.isRunning());
    EXPECT_EQ(counter.buffers.load(), 0);
}

} // namespace
} // namespace vemo
