/*
 * Builds the bytes of a Standard MIDI File from a MIDI sequence: a header chunk, then a tempo
 * track made from the sequence's tempos and a capture track made from its channel messages. The
 * helpers write big-endian integers, variable-length deltas and track chunks. channelMessageLength
 * both chooses which messages are written and gives how many of their bytes are copied. tickOf
 * turns beats into clamped ticks. Events are stably sorted by tick, so equal ticks keep their
 * input order, and each is written as a delta from the one before.
 */
#include "platform/midi/StandardMIDIFile.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

// Writes the low `bytes` bytes of value, most significant first, and drops any higher bytes; for
// example, 480 over two bytes gives 0x01 then 0xE0.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

/// A delta time as 1 to 4 bytes of 7 bits, most significant first.
void appendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    // Groups are gathered least significant first, then written in reverse with the high bit set
    // on each byte but the last. For example, 200 gives groups 0x48 and 0x01, written as 0x81,
    // 0x48; 0 gives the single byte 0x00.
    uint8_t bytes[4];
    int count = 0;
    do {
        bytes[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 4);
    while (count > 1) out.push_back(static_cast<uint8_t>(bytes[--count] | 0x80));
    out.push_back(bytes[0]);
}

void appendTrack(std::vector<uint8_t>& out, std::vector<uint8_t> events) {
    // End of Track right after the last event.
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    appendBigEndian(out, static_cast<uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
}

/// Bytes the message occupies in the file, or 0 when it is left out.
int channelMessageLength(const std::array<uint8_t, 3>& message) {
    const uint8_t status = message[0];
    if (status < 0x80 || status >= 0xF0) return 0;
    // Program Change (0xC0) and Channel Pressure (0xD0) carry one data byte; every other channel
    // status carries two.
    const int length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    for (int i = 1; i < length; ++i)
        if (message[i] >= 0x80) return 0;
    return length;
}

int64_t tickOf(double beat) {
    const double ticks = std::round(beat * standardMIDIFileTicksPerQuarter);
    // Any comparison with NaN is false, so this one test sends NaN to 0 as well as zero and
    // negative ticks.
    if (!(ticks > 0.0)) return 0; // negative, zero or NaN
    if (ticks >= static_cast<double>(standardMIDIFileMaximumTick))
        return standardMIDIFileMaximumTick;
    return static_cast<int64_t>(ticks);
}

} // namespace

std::vector<uint8_t> standardMIDIFileData(const MIDISequence& sequence) {
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    appendBigEndian(file, 1, 2); // format 1: simultaneous tracks
    appendBigEndian(file, 2, 2); // tempo track and capture track
    appendBigEndian(file, standardMIDIFileTicksPerQuarter, 2);

    std::vector<uint8_t> tempoTrack;
    for (const double bpm : sequence.tempos) {
        if (!(bpm > 0.0) || !std::isfinite(bpm)) continue;
        // Microseconds per quarter note, clamped to the three-byte field of Set Tempo; for
        // example, 120 bpm gives 500000.
        const double micros = std::clamp(std::round(60'000'000.0 / bpm), 1.0, double(0xFFFFFF));
        tempoTrack.insert(tempoTrack.end(), {0x00, 0xFF, 0x51, 0x03});
        appendBigEndian(tempoTrack, static_cast<uint32_t>(micros), 3);
    }
    appendTrack(file, std::move(tempoTrack));

    struct Timed {
        int64_t tick;
        const MIDISequence::Event* event;
    };
    std::vector<Timed> timed;
    timed.reserve(sequence.events.size());
    for (const MIDISequence::Event& e : sequence.events)
        if (channelMessageLength(e.message) > 0) timed.push_back({tickOf(e.beat), &e});
    std::stable_sort(timed.begin(), timed.end(),
                     [](const Timed& a, const Timed& b) { return a.tick < b.tick; });

    std::vector<uint8_t> captureTrack;
    int64_t previous = 0;
    for (const Timed& t : timed) {
        // Ticks are sorted and no larger than standardMIDIFileMaximumTick, so the delta is never
        // negative and fits the four groups appendVariableLength writes.
        appendVariableLength(captureTrack, static_cast<uint32_t>(t.tick - previous));
        previous = t.tick;
        const int length = channelMessageLength(t.event->message);
        captureTrack.insert(captureTrack.end(), t.event->message.begin(),
                            t.event->message.begin() + length);
    }
    appendTrack(file, std::move(captureTrack));
    return file;
}

} // namespace vemo
