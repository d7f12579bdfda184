#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vemo {

/// The shape of an open output stream.
struct AudioStreamFormat {
    double sampleRate = 0.0;
    uint32_t channelCount = 0;
    /// Frames per device buffer as the device agreed; a callback may bring fewer.
    uint32_t bufferFrames = 0;

    friend bool operator==(const AudioStreamFormat&, const AudioStreamFormat&) = default;
};

/// Fills one device buffer: `channels[c]` points at `frameCount` samples of channel c. Runs on
/// the device's real-time thread, so it is a plain function and its context (calling it never
/// allocates).
struct AudioRenderCallback {
    void (*function)(void* context, float* const* channels, uint32_t channelCount,
                     uint32_t frameCount) = nullptr;
    void* context = nullptr;
    explicit operator bool() const { return function != nullptr; }
};

/// What a driver calls while it opens and runs a stream.
struct AudioDriverClient {
    /// Caller's thread, once the stream is open and before it starts: the format every render
    /// call will have. An error text refuses the stream.
    std::function<std::optional<std::string>(const AudioStreamFormat&)> prepare;
    AudioRenderCallback render;
    /// Any thread: the running stream broke (device gone, server shut down). Never called for a
    /// failure that start() or resume() report themselves.
    std::function<void(const std::string& error)> streamFailed;
};

/// One audio output: opens a stream on some device, renders through the client on the device's
/// thread, pauses, resumes and stops. A driver object serves one start; the host makes a new one
/// for every restart. Every member but the render path is called from one thread at a time.
class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    /// Opens a stream, prepares the client with its format and starts it. Only a stream that
    /// opened and started counts: nothing on success, else the reason.
    virtual std::optional<std::string> start(AudioDriverClient client) = 0;
    /// Stops and closes the stream; no render call runs once it returns.
    virtual void stop() = 0;
    /// Stops rendering but keeps the stream for resume().
    virtual void pause() = 0;
    /// Starts a paused stream again; a running stream stays as it is. Nothing on success.
    virtual std::optional<std::string> resume() = 0;
    virtual bool isRunning() const = 0;
    /// The format of the open stream (zeros before start).
    virtual AudioStreamFormat format() const = 0;
    /// What drives the stream: "jack", "pulse", "alsa", "null"...
    virtual std::string name() const = 0;
    /// Called about once a second: true when the stream should be running but rendered nothing
    /// since the previous call (a device or server that went away without a word).
    virtual bool hasStalled() { return false; }
};

} // namespace vemo
