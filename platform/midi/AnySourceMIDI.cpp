#include "platform/midi/AnySourceMIDI.h"

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>

namespace vemo {

struct AnySourceMIDI::Input {
    std::string source;
    std::unique_ptr<RtMidiIn> port;
};

/// A JACK client of our own whose only work is to hear that the server shuts down.
class AnySourceMIDI::JackServerWatch {
public:
    explicit JackServerWatch(const std::string& name) {
        client = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
        if (client == nullptr) return;
        jack_on_shutdown(client, &JackServerWatch::shutdown, this);
        if (jack_activate(client) != 0) gone = true;
    }
    ~JackServerWatch() {
        // Once its server went away a client cannot even be closed (JACK would crash): it is
        // left as it is.
        if (client != nullptr && !gone.load(std::memory_order_acquire)) jack_client_close(client);
    }
    JackServerWatch(const JackServerWatch&) = delete;
    JackServerWatch& operator=(const JackServerWatch&) = delete;

    bool isGone() const { return client == nullptr || gone.load(std::memory_order_acquire); }

private:
    static void shutdown(void* context) {
        static_cast<JackServerWatch*>(context)->gone.store(true, std::memory_order_release);
    }

    jack_client_t* client = nullptr;
    std::atomic<bool> gone{false};
};

namespace {

RtMidi::Api rtMidiApi(AnySourceMIDI::Api api) {
    return api == AnySourceMIDI::Api::jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
}

void inputCallback(double, std::vector<unsigned char>* message, void* context) {
    if (message != nullptr) static_cast<AnySourceMIDI*>(context)->receive(*message);
}

/// RtMidi would print its warnings; a failed connection only counts when asked for.
void errorCallback(RtMidiError::Type, const std::string&, void* failed) {
    if (failed != nullptr) *static_cast<bool*>(failed) = true;
}

/// A client that answers for `api`, or none: the ALSA one throws without a sequencer, the JACK
/// one only warns without a server.
std::unique_ptr<RtMidiIn> openClient(AnySourceMIDI::Api api, const std::string& name) {
    try {
        auto client = std::make_unique<RtMidiIn>(rtMidiApi(api), name);
        bool failed = false;
        client->setErrorCallback(errorCallback, &failed);
        client->getPortCount(); // JACK tries to connect again here and warns when it cannot
        client->setErrorCallback(errorCallback, nullptr);
        if (failed) return nullptr;
        return client;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

std::vector<std::string> portNames(RtMidiIn& client) {
    std::vector<std::string> names;
    const unsigned int count = client.getPortCount();
    for (unsigned int i = 0; i < count; ++i) names.push_back(client.getPortName(i));
    return names;
}

} // namespace

AnySourceMIDI::AnySourceMIDI() : AnySourceMIDI(Options{}) {}

AnySourceMIDI::AnySourceMIDI(Options options) : options(std::move(options)) {
    if (!this->options.enabled) return;
    const std::vector<Api> apis = this->options.api == Api::automatic
                                      ? std::vector<Api>{Api::alsa, Api::jack}
                                      : std::vector<Api>{this->options.api};
    for (const Api api : apis) {
        scanner = openClient(api, clientName());
        if (scanner) {
            activeApi = api;
            break;
        }
    }
    if (!scanner) return;
    if (activeApi == Api::jack) jackWatch = std::make_unique<JackServerWatch>(clientName());
    connectEverySource();
    poller = std::thread([this] { poll(); });
}

AnySourceMIDI::~AnySourceMIDI() {
    {
        const std::lock_guard lock(pollMutex);
        stopPolling = true;
    }
    pollWake.notify_all();
    if (poller.joinable()) poller.join();
    const std::lock_guard lock(inputsMutex);
    if (serverIsGone()) abandonClients();
    retired.clear();
    inputs.clear();
    scanner.reset();
}

bool AnySourceMIDI::serverIsGone() const {
    return jackWatch && jackWatch->isGone();
}

void AnySourceMIDI::abandonClients() {
    for (auto* list : {&inputs, &retired}) {
        for (std::unique_ptr<Input>& input : *list) (void)input->port.release();
        list->clear();
    }
    (void)scanner.release();
}

void AnySourceMIDI::setMIDICallback(MIDICallback callback) {
    std::shared_ptr<const MIDICallback> replacement;
    if (callback) replacement = std::make_shared<const MIDICallback>(std::move(callback));
    const std::lock_guard lock(callbackMutex);
    midiCallback.swap(replacement);
    // The old callback goes outside the lock, once no input thread holds it any more.
}

bool AnySourceMIDI::isAvailable() const {
    const std::lock_guard lock(inputsMutex);
    return scanner != nullptr;
}

std::vector<std::string> AnySourceMIDI::connectedSources() const {
    const std::lock_guard lock(inputsMutex);
    std::vector<std::string> names;
    for (const auto& input : inputs) names.push_back(input->source);
    return names;
}

std::unique_ptr<RtMidiIn> AnySourceMIDI::makeInput() const {
    return openClient(activeApi, clientName());
}

void AnySourceMIDI::connectEverySource() {
    const std::lock_guard lock(inputsMutex);
    if (!scanner) return;
    if (serverIsGone()) {
        abandonClients();
        return;
    }
    retired.clear();
    const std::vector<std::string> sources = portNames(*scanner);
    for (auto it = inputs.begin(); it != inputs.end();) {
        if (std::find(sources.begin(), sources.end(), (*it)->source) != sources.end()) {
            ++it;
            continue;
        }
        retired.push_back(std::move(*it));
        it = inputs.erase(it);
    }
    for (const std::string& source : sources) {
        // Our own clients' ports are never sources of ours.
        if (source.rfind(clientName(), 0) == 0) continue;
        if (std::any_of(inputs.begin(), inputs.end(),
                        [&](const auto& input) { return input->source == source; }))
            continue;
        std::unique_ptr<RtMidiIn> port = makeInput();
        if (!port) continue;
        try {
            // Ports are opened by index: look the source up in this client's own list.
            const std::vector<std::string> names = portNames(*port);
            const auto found = std::find(names.begin(), names.end(), source);
            if (found == names.end()) continue;
            port->ignoreTypes(true, true, true);
            port->setCallback(inputCallback, this);
            port->openPort(static_cast<unsigned int>(found - names.begin()), inputPortName());
        } catch (const RtMidiError&) {
            continue;
        }
        inputs.push_back(std::make_unique<Input>(Input{source, std::move(port)}));
    }
}

void AnySourceMIDI::notifyProc(int32_t messageID) {
    if (messageID == 1) connectEverySource();
}

void AnySourceMIDI::poll() {
    std::unique_lock lock(pollMutex);
    for (;;) {
        if (pollWake.wait_for(lock, options.pollInterval, [this] { return stopPolling; })) return;
        lock.unlock();
        connectEverySource();
        lock.lock();
    }
}

void AnySourceMIDI::receive(const std::vector<unsigned char>& message) {
    std::shared_ptr<const MIDICallback> callback;
    {
        const std::lock_guard lock(callbackMutex);
        callback = midiCallback;
    }
    if (!callback) return;
    // One message may be longer than a packet (system exclusive): it is read in packets.
    MIDIPacket packet;
    for (std::size_t offset = 0; offset < message.size(); offset += MIDIPacket::maximumLength) {
        const std::size_t length = std::min(message.size() - offset, MIDIPacket::maximumLength);
        packet.length = static_cast<uint16_t>(length);
        std::copy_n(message.begin() + static_cast<std::ptrdiff_t>(offset), length,
                    packet.data.begin());
        readProc(std::span<const MIDIPacket>(&packet, 1), *callback);
    }
}

void AnySourceMIDI::readProc(std::span<const MIDIPacket> packets, const MIDICallback& callback) {
    if (!callback) return;
    for (const MIDIPacket& packet : packets) parsePacket(packet, callback);
}

void AnySourceMIDI::parsePacket(const MIDIPacket& packet, const MIDICallback& callback) {
    const std::size_t length = std::min<std::size_t>(packet.length, MIDIPacket::maximumLength);
    std::size_t i = 0;
    while (i < length) {
        const uint8_t status = packet.data[i++];
        // Data without a status (running status) and system bytes: skipped one at a time.
        if (status < 0x80 || status >= 0xF0) continue;
        const uint8_t command = status & 0xF0;
        const int needed = command == 0xC0 || command == 0xD0 ? 1 : 2;
        uint8_t data[2] = {0, 0};
        int taken = 0;
        while (taken < needed && i < length) {
            const uint8_t byte = packet.data[i];
            if (byte >= 0xF8) { // real time: may stand anywhere, even inside a message
                ++i;
                continue;
            }
            if (byte >= 0x80) break; // another status cuts this message off; it starts anew
            data[taken++] = byte;
            ++i;
        }
        if (taken == needed && callback) callback(status, data[0], data[1]);
    }
}

} // namespace vemo
