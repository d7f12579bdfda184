#pragma once

#include "platform/audioengine/AudioDriver.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RtAudio;

namespace vemo {

/// Output through RtAudio: the first of JACK, PulseAudio and ALSA whose default output device
/// opens and starts a stream. Non-interleaved float samples at the device's own rate (JACK
/// refuses any other), stereo or mono as the device offers. A PulseAudio or ALSA backend may
/// list a device that cannot play; only a stream that opened and started counts.
///
/// RtAudio reports stream errors through a callback without context; the driver that started
/// last receives them (the application runs one at a time).
class RtAudioDriver : public AudioDriver {
public:
    enum class Api { jack, pulse, alsa };

    struct Options {
        /// Tried in this order.
        std::vector<Api> apis{Api::jack, Api::pulse, Api::alsa};
        /// The client name JACK shows for the stream.
        std::string streamName = "Vemo";
        /// Asked of the device, which may choose otherwise.
        uint32_t bufferFrames = 512;
        /// Used when the device supports it and states no preference of its own.
        uint32_t sampleRate = 48000;
    };

    /// Tries at opening a JACK stream before JACK counts as failed.
    static constexpr int jackAttempts = 3;

    RtAudioDriver();
    explicit RtAudioDriver(Options options);
    ~RtAudioDriver() override;

    std::optional<std::string> start(AudioDriverClient client) override;
    void stop() override;
    void pause() override;
    std::optional<std::string> resume() override;
    bool isRunning() const override { return running; }
    AudioStreamFormat format() const override { return streamFormat; }
    std::string name() const override;
    bool hasStalled() override;

    /// The short name RtAudio gives an API ("jack", "pulse", "alsa").
    static std::string apiName(Api api);

    /// RtAudio's stream callback and error callback (public for the C-style trampolines).
    int renderBuffer(float* output, uint32_t frames);
    void streamError(const std::string& text);
    /// What the stream callback reaches the driver through (RtAudioDriver.cpp).
    struct CallbackTarget;

private:
    std::optional<std::string> startWith(Api api);
    std::optional<std::string> startStream();
    void closeStream();
    /// Stops handing buffers to the client and waits for the one in progress.
    void detachCallback();

    Options options;
    AudioDriverClient client;
    std::unique_ptr<RtAudio> audio;
    /// What RtAudio calls back with: this driver, or none once detached or let go of.
    std::unique_ptr<CallbackTarget> callbackTarget;
    std::optional<Api> activeApi;
    AudioStreamFormat streamFormat;
    bool running = false;
    /// Set while start or resume waits on RtAudio: errors then belong to that call.
    std::atomic<bool> starting{false};
    std::optional<std::string> startError;
    std::atomic<uint64_t> renderedBuffers{0};
    std::optional<uint64_t> lastCheckedBuffers;
    /// The last check found the running stream silent: its device is taken for gone.
    bool stalled = false;
};

} // namespace vemo
