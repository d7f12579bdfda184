#pragma once

#include "platform/audioengine/AudioDriver.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace vemo {

/// The output of a machine without sound: renders in real time on its own thread, each buffer
/// when its time has come, and discards what it rendered. The unit keeps running as it would
/// with a device (its clocks, captures and meters advance).
class NullAudioDriver : public AudioDriver {
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        double sampleRate = 48000.0;
        uint32_t channelCount = 2;
        uint32_t bufferFrames = 512;
        /// The clock and the wait the render thread paces itself by; tests put in their own.
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
        std::function<void(Clock::time_point)> sleepUntil = [](Clock::time_point t) {
            std::this_thread::sleep_until(t);
        };
    };

    /// When the thread is further behind than this many buffers (the process was stopped, the
    /// machine slept) it starts counting afresh instead of rendering the missed buffers at once.
    static constexpr int maximumLagBuffers = 8;

    NullAudioDriver();
    explicit NullAudioDriver(Options options);
    ~NullAudioDriver() override;

    std::optional<std::string> start(AudioDriverClient client) override;
    void stop() override;
    void pause() override;
    std::optional<std::string> resume() override;
    bool isRunning() const override { return thread.joinable(); }
    AudioStreamFormat format() const override { return streamFormat; }
    std::string name() const override { return "null"; }

    uint64_t renderedBufferCount() const { return renderedBuffers.load(); }

private:
    void launch();
    void halt();
    void run();

    Options options;
    AudioDriverClient client;
    AudioStreamFormat streamFormat;
    std::vector<float> scratch;
    std::thread thread;
    std::atomic<bool> stopRequested{false};
    std::atomic<uint64_t> renderedBuffers{0};
};

} // namespace vemo
