/*
 * Implements a driver without a device. start checks the configured format, prepares the client
 * and launches a thread that renders into scratch at the pace of the clock given in Options. pause
 * and stop both join that thread through halt. stop also clears the format, and resume checks the
 * format to tell a paused stream from a closed one.
 */
#include "platform/audioengine/NullAudioDriver.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vemo {

NullAudioDriver::NullAudioDriver() : NullAudioDriver(Options{}) {}

NullAudioDriver::NullAudioDriver(Options options) : options(std::move(options)) {}

NullAudioDriver::~NullAudioDriver() {
    stop();
}

std::optional<std::string> NullAudioDriver::start(AudioDriverClient newClient) {
    stop();
    client = std::move(newClient);
    // The !(x > 0.0) test also rejects a NaN rate. At most 2 channels are allowed because run
    // points only two channel pointers into scratch.
    if (!(options.sampleRate > 0.0) || options.bufferFrames == 0 || options.channelCount == 0 ||
        options.channelCount > 2)
        return std::string("The null device has no usable format.");
    streamFormat = {options.sampleRate, options.channelCount, options.bufferFrames};
    scratch.assign(static_cast<std::size_t>(options.bufferFrames) * options.channelCount, 0.0f);
    if (client.prepare) {
        if (std::optional<std::string> refused = client.prepare(streamFormat)) {
            // A refused stream keeps a zero format, so resume then fails as it does for a closed
            // stream.
            streamFormat = {};
            return refused;
        }
    }
    launch();
    return std::nullopt;
}

void NullAudioDriver::stop() {
    halt();
    streamFormat = {};
}

void NullAudioDriver::pause() {
    halt();
}

std::optional<std::string> NullAudioDriver::resume() {
    if (streamFormat.bufferFrames == 0) return std::string("No audio stream is open.");
    // A running thread is still joinable, so resuming a running stream launches nothing.
    if (!thread.joinable()) launch();
    return std::nullopt;
}

void NullAudioDriver::launch() {
    stopRequested = false;
    thread = std::thread([this] { run(); });
}

void NullAudioDriver::halt() {
    if (!thread.joinable()) return;
    // The thread checks the flag once per buffer, so join waits for at most one render and one
    // sleep.
    stopRequested = true;
    thread.join();
}

void NullAudioDriver::run() {
    const uint32_t frames = streamFormat.bufferFrames;
    const uint32_t channelCount = streamFormat.channelCount;
    std::array<float*, 2> channels{scratch.data(), scratch.data() + frames};
    // Deadlines count whole buffers from one origin, so rounding never accumulates into drift.
    const double nanosecondsPerBuffer = 1e9 * frames / streamFormat.sampleRate;
    // For example, 48000 Hz with 480 frames gives 10 ms per buffer, so buffer n is due at origin
    // plus n times 10 ms.
    const auto deadline = [&](Clock::time_point origin, uint64_t buffers) {
        return origin + std::chrono::nanoseconds(static_cast<int64_t>(
                            std::llround(nanosecondsPerBuffer * static_cast<double>(buffers))));
    };
    Clock::time_point origin = options.now();
    uint64_t buffers = 0;
    while (!stopRequested.load(std::memory_order_relaxed)) {
        if (client.render)
            client.render.function(client.render.context, channels.data(), channelCount, frames);
        renderedBuffers.fetch_add(1, std::memory_order_relaxed);
        ++buffers;
        Clock::time_point next = deadline(origin, buffers);
        // If the thread falls more than maximumLagBuffers behind, the schedule restarts from now
        // rather than rendering a burst to catch up.
        if (options.now() > deadline(origin, buffers + maximumLagBuffers)) {
            origin = options.now();
            buffers = 0;
            next = origin;
        }
        options.sleepUntil(next);
    }
}

} // namespace vemo
