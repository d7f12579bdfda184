#include "platform/audioengine/RtAudioDriver.h"

#include <rtaudio/RtAudio.h>

#include <algorithm>
#include <array>
#include <mutex>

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

int streamCallback(void* output, void*, unsigned int frames, double, RtAudioStreamStatus,
                   void* context) {
    return static_cast<RtAudioDriver*>(context)->renderBuffer(static_cast<float*>(output), frames);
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

/// The default output device, or the first device with outputs when the default has none.
std::optional<unsigned int> outputDevice(RtAudio& audio) {
    const unsigned int count = audio.getDeviceCount();
    if (count == 0) return std::nullopt;
    const unsigned int preferred = audio.getDefaultOutputDevice();
    if (preferred < count && audio.getDeviceInfo(preferred).outputChannels > 0) return preferred;
    for (unsigned int device = 0; device < count; ++device)
        if (audio.getDeviceInfo(device).outputChannels > 0) return device;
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
        const std::optional<std::string> error = startWith(api);
        if (!error) return std::nullopt;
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
        const std::optional<unsigned int> device = outputDevice(*audio);
        if (!device) {
            audio.reset();
            return apiName(api) + ": no output device";
        }
        const RtAudio::DeviceInfo info = audio->getDeviceInfo(*device);
        RtAudio::StreamParameters parameters;
        parameters.deviceId = *device;
        parameters.nChannels = std::min(info.outputChannels, 2u);
        unsigned int frames = options.bufferFrames;
        RtAudio::StreamOptions streamOptions;
        streamOptions.flags = RTAUDIO_NONINTERLEAVED;
        streamOptions.streamName = options.streamName;
        setErrorTarget(this);
        audio->openStream(&parameters, nullptr, RTAUDIO_FLOAT32,
                          chooseSampleRate(info, options.sampleRate), &frames, streamCallback, this,
                          &streamOptions, errorCallback);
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

void RtAudioDriver::closeStream() {
    clearErrorTarget(this);
    running = false;
    audio.reset(); // closes the stream; no callback runs after this
    streamFormat = {};
}

void RtAudioDriver::stop() {
    closeStream();
    activeApi.reset();
}

void RtAudioDriver::pause() {
    if (!audio || !running) return;
    running = false;
    try {
        if (audio->isStreamRunning()) audio->stopStream();
    } catch (const RtAudioError&) {
        // A stream that cannot stop is as good as paused.
    }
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
    const bool stalled = lastCheckedBuffers && *lastCheckedBuffers == rendered;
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
    renderedBuffers.fetch_add(1, std::memory_order_relaxed);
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
