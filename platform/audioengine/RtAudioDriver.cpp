#include "platform/audioengine/RtAudioDriver.h"

#include <rtaudio/RtAudio.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <thread>

namespace vemo {

namespace {

// RtAudio's error callback carries no context: the driver that started last takes the errors.
// The mutex keeps a driver from going away while a callback is inside it.
std::mutex errorTargetMutex;
RtAudioDriver* errorTarget = nullptr;

void setErrorTarget(RtAudioDriver* driver) {
    const std::lock_guard lock(errorTargetMutex);
    errorTarget = driver;
}

void clearErrorTarget(RtAudioDriver* driver) {
    const std::lock_guard lock(errorTargetMutex);
    if (errorTarget == driver) errorTarget = nullptr;
}

void errorCallback(RtAudioError::Type type, const std::string& text) {
    // Debug warnings are chatter, not failures.
    if (type == RtAudioError::DEBUG_WARNING) return;
    const std::lock_guard lock(errorTargetMutex);
    if (errorTarget != nullptr) errorTarget->streamError(text);
}

RtAudio::Api rtAudioApi(RtAudioDriver::Api api) {
    switch (api) {
    case RtAudioDriver::Api::jack:
        return RtAudio::UNIX_JACK;
    case RtAudioDriver::Api::pulse:
        return RtAudio::LINUX_PULSE;
    case RtAudioDriver::Api::alsa:
        return RtAudio::LINUX_ALSA;
    }
    return RtAudio::UNSPECIFIED;
}

bool isCompiled(RtAudio::Api api) {
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

struct OutputDevice {
    unsigned int id;
    RtAudio::DeviceInfo info;
};

/// The default output device, or the first device with outputs when the default has none. Each
/// query asks the system again (JACK opens a client for it), so the answer is kept.
std::optional<OutputDevice> outputDevice(RtAudio& audio) {
    const unsigned int count = audio.getDeviceCount();
    const unsigned int preferred = audio.getDefaultOutputDevice();
    for (unsigned int i = 0; i <= count; ++i) {
        const unsigned int id = i == 0 ? preferred : i - 1;
        if (id >= count || (i > 0 && id == preferred)) continue;
        RtAudio::DeviceInfo info = audio.getDeviceInfo(id);
        if (info.probed && info.outputChannels > 0) return OutputDevice{id, std::move(info)};
    }
    return std::nullopt;
}

unsigned int chooseSampleRate(const RtAudio::DeviceInfo& info, unsigned int wanted) {
    const std::vector<unsigned int>& rates = info.sampleRates;
    auto supports = [&](unsigned int rate) {
        return std::find(rates.begin(), rates.end(), rate) != rates.end();
    };
    if (info.preferredSampleRate > 0 && (rates.empty() || supports(info.preferredSampleRate)))
        return info.preferredSampleRate;
    if (rates.empty() || supports(wanted)) return wanted;
    if (supports(44100)) return 44100;
    return rates.front();
}

} // namespace

/// The stream's way to the driver. `driver` is cleared before the stream stops or closes;
/// `inside` counts the callbacks between reading it and returning, so that the driver can wait
/// for one in progress.
struct RtAudioDriver::CallbackTarget {
    explicit CallbackTarget(RtAudioDriver* d) : driver(d) {}
    std::atomic<RtAudioDriver*> driver;
    std::atomic<int> inside{0};
};

namespace {
int streamCallback(void* output, void*, unsigned int frames, double, RtAudioStreamStatus,
                   void* context) {
    auto& target = *static_cast<RtAudioDriver::CallbackTarget*>(context);
    // Counted before the driver is read, so that detachCallback sees every callback that may
    // still use it.
    target.inside.fetch_add(1);
    RtAudioDriver* driver = target.driver.load();
    const int result =
        driver != nullptr ? driver->renderBuffer(static_cast<float*>(output), frames) : 0;
    target.inside.fetch_sub(1, std::memory_order_release);
    return result;
}
} // namespace

RtAudioDriver::RtAudioDriver() : RtAudioDriver(Options{}) {}

RtAudioDriver::RtAudioDriver(Options options) : options(std::move(options)) {}

RtAudioDriver::~RtAudioDriver() {
    stop();
}

std::string RtAudioDriver::apiName(Api api) {
    return RtAudio::getApiName(rtAudioApi(api));
}

std::string RtAudioDriver::name() const {
    return activeApi ? apiName(*activeApi) : "rtaudio";
}

std::optional<std::string> RtAudioDriver::start(AudioDriverClient newClient) {
    stop();
    client = std::move(newClient);
    std::string errors;
    for (const Api api : options.apis) {
        // A JACK server now and then refuses one of the short-lived clients RtAudio opens to
        // look at its devices while other clients come and go: a refusal is tried again.
        const int attempts = api == Api::jack ? jackAttempts : 1;
        std::optional<std::string> error;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            error = startWith(api);
            if (!error) return std::nullopt;
        }
        errors += (errors.empty() ? "" : "; ") + *error;
    }
    return errors.empty() ? "No audio API was tried." : errors;
}

std::optional<std::string> RtAudioDriver::startWith(Api api) {
    const RtAudio::Api rtApi = rtAudioApi(api);
    if (!isCompiled(rtApi)) return apiName(api) + ": not available";
    try {
        audio = std::make_unique<RtAudio>(rtApi);
        audio->showWarnings(false);
        const std::optional<OutputDevice> device = outputDevice(*audio);
        if (!device) {
            audio.reset();
            return apiName(api) + ": no output device";
        }
        const RtAudio::DeviceInfo& info = device->info;
        RtAudio::StreamParameters parameters;
        parameters.deviceId = device->id;
        parameters.nChannels = std::min(info.outputChannels, 2u);
        unsigned int frames = options.bufferFrames;
        RtAudio::StreamOptions streamOptions;
        streamOptions.flags = RTAUDIO_NONINTERLEAVED;
        streamOptions.streamName = options.streamName;
        setErrorTarget(this);
        callbackTarget = std::make_unique<CallbackTarget>(this);
        audio->openStream(&parameters, nullptr, RTAUDIO_FLOAT32,
                          chooseSampleRate(info, options.sampleRate), &frames, streamCallback,
                          callbackTarget.get(), &streamOptions, errorCallback);
        streamFormat = AudioStreamFormat{static_cast<double>(audio->getStreamSampleRate()),
                                         parameters.nChannels, frames};
    } catch (const RtAudioError& e) {
        closeStream();
        return apiName(api) + ": " + e.getMessage();
    }
    if (client.prepare) {
        if (std::optional<std::string> refused = client.prepare(streamFormat)) {
            closeStream();
            return refused;
        }
    }
    if (std::optional<std::string> failed = startStream()) {
        closeStream();
        return apiName(api) + ": " + *failed;
    }
    activeApi = api;
    return std::nullopt;
}

std::optional<std::string> RtAudioDriver::startStream() {
    {
        const std::lock_guard lock(errorTargetMutex);
        startError.reset();
    }
    starting = true;
    std::optional<std::string> failure;
    try {
        audio->startStream();
    } catch (const RtAudioError& e) {
        failure = e.getMessage();
    }
    starting = false;
    if (!failure && !audio->isStreamRunning()) {
        // With an error callback installed RtAudio reports a failed start there, not by throwing.
        const std::lock_guard lock(errorTargetMutex);
        failure = startError.value_or("The stream did not start.");
    }
    running = !failure;
    lastCheckedBuffers.reset();
    return failure;
}

void RtAudioDriver::detachCallback() {
    if (!callbackTarget) return;
    callbackTarget->driver.store(nullptr);
    // A buffer takes a few milliseconds; a thread that has not returned within a second is
    // stuck on its device, and waiting longer would not free it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (callbackTarget->inside.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void RtAudioDriver::closeStream() {
    clearErrorTarget(this);
    running = false;
    if (stalled && audio) {
        // The device or server went away under the stream. RtAudio cannot close such a stream
        // safely: its JACK backend is already closing it on a thread of its own (closing it
        // again frees it twice), and an ALSA thread stuck on a vanished device would hang the
        // close. The stream is let go of instead, and a late callback finds no driver.
        callbackTarget->driver.store(nullptr);
        (void)audio.release();
        (void)callbackTarget.release();
    }
    // Stopping a JACK client cancels its thread wherever it is, asynchronously: inside the
    // client's render that would leave the render half done and whatever lock it holds held.
    // The stream stops rendering first, and only then closes.
    detachCallback();
    audio.reset(); // closes the stream; no callback runs after this
    callbackTarget.reset();
    // Pairs with the release of the last buffer: whatever the render thread did happened
    // before the stream's fields change, also when a vanished JACK server took that thread
    // away without a join.
    (void)renderedBuffers.load(std::memory_order_acquire);
    streamFormat = {};
    stalled = false;
}

void RtAudioDriver::stop() {
    closeStream();
    activeApi.reset();
}

void RtAudioDriver::pause() {
    if (!audio || !running) return;
    running = false;
    detachCallback(); // as before a close
    try {
        // Aborted, not stopped: with the callback detached nothing is left to drain, and a
        // JACK stop waits for a signal from the process thread that it can miss when that
        // thread gets there first, which leaves the caller waiting for ever.
        if (audio->isStreamRunning()) audio->abortStream();
    } catch (const RtAudioError&) {
        // A stream that cannot stop is as good as paused.
    }
    callbackTarget->driver.store(this);
}

std::optional<std::string> RtAudioDriver::resume() {
    if (!audio || !audio->isStreamOpen()) return std::string("No audio stream is open.");
    if (running && audio->isStreamRunning()) return std::nullopt;
    return startStream();
}

bool RtAudioDriver::hasStalled() {
    if (!running) {
        lastCheckedBuffers.reset();
        return false;
    }
    const uint64_t rendered = renderedBuffers.load(std::memory_order_relaxed);
    stalled = lastCheckedBuffers && *lastCheckedBuffers == rendered;
    lastCheckedBuffers = rendered;
    return stalled;
}

int RtAudioDriver::renderBuffer(float* output, uint32_t frames) {
    // Non-interleaved: the channels lie one after the other.
    std::array<float*, 2> channels{output, output + frames};
    const uint32_t count = streamFormat.channelCount;
    if (client.render)
        client.render.function(client.render.context, channels.data(), count, frames);
    else
        std::fill_n(output, static_cast<std::size_t>(frames) * count, 0.0f);
    renderedBuffers.fetch_add(1, std::memory_order_release);
    return 0;
}

void RtAudioDriver::streamError(const std::string& text) {
    // Called with errorTargetMutex held.
    if (starting) {
        startError = text;
        return;
    }
    if (client.streamFailed) client.streamFailed(text);
}

} // namespace vemo
