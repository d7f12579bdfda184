/*
 * Implements the test's JACK client. The constructor opens a client on the server the process
 * points at, sizes two float recordings, registers one MIDI output and two audio inputs, and
 * activates. The test thread queues three-byte messages, packed into 32-bit words, on an SPSC
 * ring. The real-time process callback empties that ring at the start of each cycle, then appends
 * both inputs to the recordings. Atomic counters published with release stores let the test thread
 * poll progress and read samples below recordedFrames; sendAndRecord waits on those counters.
 */
#include "tests/support/jack/JackTestClient.h"
#include "tests/support/jack/JackTestServer.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vemo::test {

JackTestClient::JackTestClient(const std::string& name, double seconds) {
    // Sized before the process callback is registered, since that callback pops from it.
    outgoing.resize(256);
    jack_status_t status{};
    client = jack_client_open(JackTestServer::clientName(name).c_str(), JackNoStartServer, &status);
    if (client == nullptr) return;
    // Recordings are allocated before activation so the callback never grows them; for example 2
    // seconds at 48000 Hz gives 96000 frames per channel.
    const auto frames = static_cast<std::size_t>(seconds * jack_get_sample_rate(client));
    for (auto& c : recording) c.assign(frames, 0.0f);
    midiOutput =
        jack_port_register(client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    audioInputs[0] =
        jack_port_register(client, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    audioInputs[1] =
        jack_port_register(client, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Both callbacks are set before jack_activate, while the client is still inactive.
    jack_set_process_callback(client, &JackTestClient::process, this);
    jack_on_shutdown(client, &JackTestClient::shutdown, this);
    // Any missing port or a failed activation closes the client and nulls it, so isOpen reports
    // false.
    if (midiOutput == nullptr || audioInputs[0] == nullptr || audioInputs[1] == nullptr ||
        jack_activate(client) != 0) {
        jack_client_close(client);
        client = nullptr;
    }
}

JackTestClient::~JackTestClient() {
    // Once the server went away, JACK would crash closing the client: it is left as it is.
    if (client == nullptr || serverGone.load()) return;
    jack_deactivate(client);
    jack_client_close(client);
}

// Runs on a JACK thread when the server goes away; it only raises the flag the destructor checks.
void JackTestClient::shutdown(void* context) {
    static_cast<JackTestClient*>(context)->serverGone.store(true);
}

double JackTestClient::sampleRate() const {
    return client != nullptr ? jack_get_sample_rate(client) : 0.0;
}

std::string JackTestClient::midiOutputName() const {
    return jack_port_name(midiOutput);
}

std::string JackTestClient::audioInputName(int channel) const {
    return jack_port_name(audioInputs[channel]);
}

std::vector<std::string> JackTestClient::ports(const std::string& pattern) const {
    std::vector<std::string> names;
    // jack_get_ports returns a null-terminated array the caller frees with jack_free, or null when
    // no port matches.
    const char** found = jack_get_ports(client, pattern.c_str(), nullptr, 0);
    if (found == nullptr) return names;
    for (const char** p = found; *p != nullptr; ++p) names.emplace_back(*p);
    jack_free(found);
    return names;
}

bool JackTestClient::connect(const std::string& source, const std::string& destination) {
    const int result = jack_connect(client, source.c_str(), destination.c_str());
    // An already existing connection counts as success.
    return result == 0 || result == EEXIST;
}

bool JackTestClient::sendsTo(const std::string& destination) const {
    return jack_port_connected_to(midiOutput, destination.c_str()) != 0;
}

void JackTestClient::send(std::array<uint8_t, 3> message) {
    // Status byte in bits 23-16, then the two data bytes; {0x90, 60, 100} packs to 0x903C64, which
    // process unpacks in the same order.
    outgoing.push(uint32_t(message[0]) << 16 | uint32_t(message[1]) << 8 | message[2]);
}

int64_t JackTestClient::sendAndRecord(std::array<uint8_t, 3> message, double seconds) {
    using namespace std::chrono_literals;
    // Taken before sending, so the wait below ends on this message and not on earlier ones.
    const int count = sentCount();
    send(message);
    if (!waitUntil([&] { return sentCount() > count; }, 10s)) return -1;
    const int64_t at = lastSentFrame();
    // With at = 48000, seconds = 0.5 and a 48000 Hz rate, this waits until more than 72000 frames
    // are recorded.
    const auto after = at + static_cast<int64_t>(seconds * sampleRate());
    if (!waitUntil([&] { return recordedFrames() > after; }, 10s)) return -1;
    return at;
}

void JackTestClient::pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

int JackTestClient::process(uint32_t frames, void* context) {
    return static_cast<JackTestClient*>(context)->process(frames);
}

int JackTestClient::process(uint32_t frames) {
    // Relaxed loads are enough because only this callback writes these two counters.
    const int64_t now = processed.load(std::memory_order_relaxed);
    const int64_t start = recorded.load(std::memory_order_relaxed);
    void* midi = jack_port_get_buffer(midiOutput, frames);
    // JACK requires output MIDI buffers to be cleared every cycle before events are written.
    jack_midi_clear_buffer(midi);
    while (const std::optional<uint32_t> message = outgoing.pop()) {
        const jack_midi_data_t bytes[3] = {static_cast<jack_midi_data_t>(*message >> 16),
                                           static_cast<jack_midi_data_t>(*message >> 8),
                                           static_cast<jack_midi_data_t>(*message)};
        // Offset 0 puts every message on the cycle's first frame, which is why its frame is
        // recorded as `now`.
        jack_midi_event_write(midi, 0, bytes, 3);
        lastSent.store(now, std::memory_order_relaxed);
        // Release after the lastSent store, so a reader that sees the new count also sees its
        // frame.
        sent.fetch_add(1, std::memory_order_release);
    }
    const auto room = static_cast<int64_t>(recording[0].size()) - start;
    // count is clamped to 0..frames: with 96000 frames of room, start 95500 and a 1024-frame
    // cycle, 500 frames are copied; once the recording is full, nothing is copied.
    const auto count = std::min<int64_t>(frames, std::max<int64_t>(room, 0));
    for (int c = 0; c < 2; ++c) {
        const auto* input = static_cast<const float*>(jack_port_get_buffer(audioInputs[c], frames));
        std::copy_n(input, count, recording[c].begin() + start);
    }
    // Published after the copies, so samples below recordedFrames are complete when read.
    recorded.store(start + count, std::memory_order_release);
    // Advances even when nothing was recorded, which lets processedFrames measure cycles past a
    // full recording.
    processed.store(now + frames, std::memory_order_release);
    return 0;
}

} // namespace vemo::test
