/*
 * Implements the test driver and its device. start keeps the client, has it prepare with the
 * device's format and becomes the device's current driver. The device's render then pulls whole
 * buffers through that driver into output on the test's thread, and the counters record each
 * start, stop, pause and resume that changed the state.
 */
#include "platform/audioengine/FakeAudioDriver.h"

namespace vemo {

// Stops at the first buffer that cannot render, so with no running driver it returns false without
// rendering anything.
bool FakeAudioDevice::render(int buffers) {
    for (int i = 0; i < buffers; ++i)
        if (current == nullptr || !current->renderBuffer()) return false;
    return true;
}

void FakeAudioDevice::failStream(const std::string& error) {
    if (current != nullptr) current->failStream(error);
}

FakeAudioDriver::FakeAudioDriver(std::shared_ptr<FakeAudioDevice> device)
    : device(std::move(device)) {
    ++this->device->driversMade;
}

FakeAudioDriver::~FakeAudioDriver() {
    stop();
}

std::optional<std::string> FakeAudioDriver::start(AudioDriverClient newClient) {
    stop();
    client = std::move(newClient);
    // After a start or prepare error, open stays false: current is not set, and a later stop
    // counts nothing.
    if (device->startError) return device->startError;
    if (client.prepare) {
        if (std::optional<std::string> refused = client.prepare(device->format)) return refused;
    }
    open = running = true;
    ++device->starts;
    device->current = this;
    return std::nullopt;
}

void FakeAudioDriver::stop() {
    if (!open) return;
    open = running = false;
    ++device->stops;
    if (device->current == this) device->current = nullptr;
}

void FakeAudioDriver::pause() {
    if (!running) return;
    running = false;
    ++device->pauses;
}

std::optional<std::string> FakeAudioDriver::resume() {
    if (!open) return std::string("No audio stream is open.");
    if (device->resumeError) return device->resumeError;
    // Resuming a running stream succeeds without counting a resume.
    if (!running) ++device->resumes;
    running = true;
    return std::nullopt;
}

bool FakeAudioDriver::renderBuffer() {
    if (!running) return false;
    const AudioStreamFormat& f = device->format;
    // A fresh zeroed block is used for each buffer, so a client that writes nothing still adds
    // silence. Channel 1 begins bufferFrames into the block.
    std::vector<float> block(static_cast<std::size_t>(f.bufferFrames) * f.channelCount, 0.0f);
    std::array<float*, 2> channels{block.data(), block.data() + f.bufferFrames};
    if (client.render)
        client.render.function(client.render.context, channels.data(), f.channelCount,
                               f.bufferFrames);
    for (uint32_t c = 0; c < f.channelCount && c < 2; ++c)
        device->output[c].insert(device->output[c].end(), channels[c],
                                 channels[c] + f.bufferFrames);
    return true;
}

void FakeAudioDriver::failStream(const std::string& error) {
    if (client.streamFailed) client.streamFailed(error);
}

} // namespace vemo
