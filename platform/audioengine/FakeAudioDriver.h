#pragma once

#include "platform/audioengine/AudioDriver.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vemo {

class FakeAudioDriver;

/// The device behind the fake drivers a test hands out: what they will do and what happened to
/// them. A host makes a new driver at each restart; all of them play on this one device, and the
/// test renders through whichever started last. Single-threaded: the test renders itself.
struct FakeAudioDevice {
    AudioStreamFormat format{48000.0, 2, 1024};
    /// The next start or resume fails with this text (kept until cleared).
    std::optional<std::string> startError;
    std::optional<std::string> resumeError;
    /// What hasStalled() answers.
    bool stalled = false;

    int driversMade = 0;
    int starts = 0;
    int stops = 0;
    int pauses = 0;
    int resumes = 0;
    /// Every sample rendered, per channel.
    std::array<std::vector<float>, 2> output;

    /// The driver that started last and has not stopped, if any.
    FakeAudioDriver* current = nullptr;

    /// Renders `buffers` device buffers through the current driver; false when none is running.
    bool render(int buffers = 1);
    /// Reports a broken stream through the current driver, as a device would from its thread.
    void failStream(const std::string& error);
};

/// A driver that renders only when the test asks (FakeAudioDevice::render), on the test's thread.
class FakeAudioDriver : public AudioDriver {
public:
    explicit FakeAudioDriver(std::shared_ptr<FakeAudioDevice> device);
    ~FakeAudioDriver() override;

    std::optional<std::string> start(AudioDriverClient client) override;
    void stop() override;
    void pause() override;
    std::optional<std::string> resume() override;
    bool isRunning() const override { return running; }
    AudioStreamFormat format() const override {
        return open ? device->format : AudioStreamFormat{};
    }
    std::string name() const override { return "fake"; }
    bool hasStalled() override { return running && device->stalled; }

    bool renderBuffer();
    void failStream(const std::string& error);

private:
    std::shared_ptr<FakeAudioDevice> device;
    AudioDriverClient client;
    bool open = false;
    bool running = false;
};

} // namespace vemo
