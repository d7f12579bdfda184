#pragma once

#include "platform/midi/MIDIPacket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class RtMidiIn;

namespace vemo {

/// MIDI input from every source of the system: one RtMidi input per source port, each new port
/// connected when the port list is next polled (once a second). Each received message is split
/// into channel messages, which go to MIDICallback as three bytes on the input's own thread.
///
/// Without a MIDI system (no ALSA sequencer and no JACK server, as in a container) it runs
/// without input and reports nothing; so it does from the moment a JACK server it used goes away.
class AnySourceMIDI {
public:
    /// status, data 1, data 2 (0 for messages with one data byte).
    using MIDICallback = std::function<void(uint8_t status, uint8_t data1, uint8_t data2)>;

    enum class Api {
        automatic, ///< the ALSA sequencer, else JACK MIDI when a JACK server answers
        alsa,
        jack,
    };

    struct Options {
        bool enabled = true;
        Api api = Api::automatic;
        /// Prefix of the client name (".midiClient") and the input ports' name (".midiInputPort").
        std::string bundleIdentifier = "com.tovrin.vemo";
        std::chrono::milliseconds pollInterval{1000};
    };

    AnySourceMIDI();
    explicit AnySourceMIDI(Options options);
    /// Stops polling and closes every input; no callback runs after it.
    ~AnySourceMIDI();
    AnySourceMIDI(const AnySourceMIDI&) = delete;
    AnySourceMIDI& operator=(const AnySourceMIDI&) = delete;

    /// Any thread; until it is set, received MIDI is dropped.
    void setMIDICallback(MIDICallback callback);

    /// Whether a MIDI system answers.
    bool isAvailable() const;
    std::string clientName() const { return options.bundleIdentifier + ".midiClient"; }
    std::string inputPortName() const { return options.bundleIdentifier + ".midiInputPort"; }
    /// Names of the connected source ports.
    std::vector<std::string> connectedSources() const;

    /// Connects every source port not yet connected and forgets the ports that went away; the
    /// poll does this every pollInterval.
    void connectEverySource();
    /// A notice of the MIDI system: 1 (the setup changed) connects every source again.
    void notifyProc(int32_t messageID);

    /// Hands every packet to parsePacket; nothing at all when the callback is empty.
    static void readProc(std::span<const MIDIPacket> packets, const MIDICallback& callback);
    /// Calls the callback with each complete channel message of the packet, in order. Data
    /// bytes without a status (running status) and system bytes are skipped one at a time;
    /// real-time bytes (0xF8 to 0xFF) are skipped wherever they stand, also inside a message. A
    /// message cut short by the end of the packet or by another status byte is dropped, and
    /// parsing goes on at that status byte, so no byte of 0x80 or more is ever passed as data.
    static void parsePacket(const MIDIPacket& packet, const MIDICallback& callback);

    /// RtMidi's input callback (public for its C-style trampoline).
    void receive(const std::vector<unsigned char>& message);

private:
    struct Input;
    class JackServerWatch;

    std::unique_ptr<RtMidiIn> makeInput() const;
    void poll();
    bool serverIsGone() const;
    /// Lets go of every client without closing it: after its JACK server went away, a client's
    /// ports can no longer be closed (RtMidi would crash trying).
    void abandonClients();

    Options options;
    Api activeApi = Api::alsa;
    /// Swapped whole under the mutex, so an input thread never sees half a callback; the input
    /// threads hold the lock only to copy the pointer.
    mutable std::mutex callbackMutex;
    std::shared_ptr<const MIDICallback> midiCallback;
    /// The client that lists the source ports.
    std::unique_ptr<RtMidiIn> scanner;
    /// Tells when the JACK server goes away (JACK only).
    std::unique_ptr<JackServerWatch> jackWatch;
    mutable std::mutex inputsMutex; // guards scanner's use, inputs and retired
    std::vector<std::unique_ptr<Input>> inputs;
    /// Inputs whose source went away, closed one poll later: had the server itself gone, its
    /// notice has arrived by then and they are abandoned instead.
    std::vector<std::unique_ptr<Input>> retired;

    std::mutex pollMutex;
    std::condition_variable pollWake;
    bool stopPolling = false;
    std::thread poller;
};

} // namespace vemo
