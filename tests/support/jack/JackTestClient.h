#pragma once

// A JACK client of the test: a MIDI output that sends the messages the test queues, at the
// start of the next cycle, and two audio inputs that record everything they receive.

#include "core/engine/SPSCRing.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct _jack_client;
struct _jack_port;

namespace vemo::test {

class JackTestClient {
public:
    /// Opens and activates the client on the default server, named `name` made unique to that
    /// server (JackTestServer::clientName); `seconds` of room to record.
    JackTestClient(const std::string& name, double seconds);
    ~JackTestClient();
    JackTestClient(const JackTestClient&) = delete;
    JackTestClient& operator=(const JackTestClient&) = delete;

    bool isOpen() const { return client != nullptr; }
    double sampleRate() const;
    std::string midiOutputName() const;
    std::string audioInputName(int channel) const;

    /// Full names of the ports matching a regular expression.
    std::vector<std::string> ports(const std::string& pattern) const;
    bool connect(const std::string& source, const std::string& destination);
    /// Whether the MIDI output is connected to the port named `destination`.
    bool sendsTo(const std::string& destination) const;

    /// Queues a message for the next cycle; returns the recorded frame it will go out at (or
    /// later, when the cycle is late to take it: see sentAt).
    void send(std::array<uint8_t, 3> message);
    /// Sends a message and waits (at most ten seconds each) until it went out and `seconds`
    /// more have been recorded after it; returns the frame it went out at, or -1 when the
    /// server stalled.
    int64_t sendAndRecord(std::array<uint8_t, 3> message, double seconds);
    /// Messages sent so far and the frame of the last one (a recorded frame while the recording
    /// has room).
    int sentCount() const { return sent.load(std::memory_order_acquire); }
    int64_t lastSentFrame() const { return lastSent.load(std::memory_order_acquire); }

    /// Frames recorded so far; the samples below it may be read.
    int64_t recordedFrames() const { return recorded.load(std::memory_order_acquire); }
    /// Frames the client went through, recorded or not: it runs on once the recording is full,
    /// so a wait for cycles to pass holds however slowly the test got there.
    int64_t processedFrames() const { return processed.load(std::memory_order_acquire); }
    const std::vector<float>& channel(int c) const { return recording[c]; }

    /// Polls `done` until it holds or `limit` passes; true when it held.
    template <class Condition>
    static bool waitUntil(Condition done, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pause();
        }
        return true;
    }

private:
    static void pause();
    static void shutdown(void* context);
    static int process(uint32_t frames, void* context);
    int process(uint32_t frames);

    _jack_client* client = nullptr;
    _jack_port* midiOutput = nullptr;
    std::array<_jack_port*, 2> audioInputs{};
    SPSCRing<uint32_t> outgoing;
    std::array<std::vector<float>, 2> recording;
    std::atomic<int64_t> recorded{0};
    std::atomic<int64_t> processed{0};
    std::atomic<int> sent{0};
    std::atomic<int64_t> lastSent{-1};
    std::atomic<bool> serverGone{false};
};

} // namespace vemo::test
