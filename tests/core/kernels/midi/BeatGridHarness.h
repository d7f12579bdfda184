#pragma once

// Drives one MIDI kernel in a MIDI lane at 48000 Hz and 120 BPM (24000 samples a beat),
// recording every message it sends with the sample and beat position it came out at.

#include "core/engine/ModuleKernel.h"
#include "tests/support/LaneRunner.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace vemo::test {

inline constexpr double epsilonBeats = 1.0 / 3840.0;

/// A message for failure output: status in hex, then the data bytes ("90 60 100").
inline std::string midiText(const MIDIMessage& m) {
    std::ostringstream out;
    out << std::hex << int(m.status) << ' ' << std::dec << int(m.data1) << ' ' << int(m.data2);
    return out.str();
}

struct SentMessage {
    std::size_t sample;
    double beat;
    MIDIMessage message;
};

/// What a synthesiser listening to the output would still hold: per channel and note, the
/// note-ons not yet ended. All Sound Off and All Notes Off clear their channel.
class NoteLedger {
public:
    void take(const MIDIMessage& m) {
        int& n = count[m.channel()][m.data1 & 0x7F];
        if (m.isNoteOn())
            ++n;
        else if (m.isNoteOff() && n > 0)
            --n;
        else if (m.isAllNotesOrSoundOff())
            for (int& c : count[m.channel()]) c = 0;
    }
    int sounding() const {
        int total = 0;
        for (const auto& channel : count)
            for (int c : channel) total += c;
        return total;
    }

private:
    std::array<std::array<int, 128>, 16> count{};
};

class BeatGridHarness {
public:
    /// Adds the kernel and lets the lane's insertion flush (All Notes Off) go by; then the
    /// kernel starts afresh at beat 0 with nothing recorded.
    explicit BeatGridHarness(ModuleKernel& kernel) : runner(ModuleLaneType::midi) {
        runner.add(kernel);
        runner.run();
        kernel.reset();
        runner.beat = 0.0;
    }

    /// One sample with these messages reaching the lane; returns what the lane sent on.
    const MIDIMessageVector& step(const MIDIMessageVector& in = {}) {
        const std::size_t sample = beats.size();
        beats.push_back(runner.beat);
        runner.run({}, in);
        for (const MIDIMessage& m : runner.midiOut) {
            sent.push_back({sample, beats.back(), m});
            ledger.take(m);
        }
        return runner.midiOut;
    }

    /// Samples until the next one would be at or past `beat`.
    void runUntil(double beat) {
        while (runner.beat < beat) step();
    }

    /// Runs up to `beat` and sends the messages in the first sample at or past it.
    void sendAt(double beat, const MIDIMessageVector& in) {
        runUntil(beat);
        step(in);
    }

    /// Index of the first sample at or after `from` whose beat satisfies the predicate.
    template <class P> std::size_t firstSample(std::size_t from, P predicate) const {
        for (std::size_t s = from; s < beats.size(); ++s)
            if (predicate(beats[s])) return s;
        return beats.size();
    }

    /// Messages of one kind (note-ons, note-offs) in order.
    template <class P> std::vector<SentMessage> sentWhere(P predicate) const {
        std::vector<SentMessage> out;
        for (const SentMessage& s : sent)
            if (predicate(s.message)) out.push_back(s);
        return out;
    }
    std::vector<SentMessage> noteOns() const {
        return sentWhere([](const MIDIMessage& m) { return m.isNoteOn(); });
    }
    std::vector<SentMessage> noteOffs() const {
        return sentWhere([](const MIDIMessage& m) { return m.isNoteOff(); });
    }

    LaneRunner runner;
    std::vector<double> beats; ///< beat position of every sample run
    std::vector<SentMessage> sent;
    NoteLedger ledger;
};

/// Phase of a beat position within a step of `length` beats, in [0, length).
inline double phaseOf(double beat, double length) {
    double phase = std::fmod(beat, length);
    return phase < 0.0 ? phase + length : phase;
}

inline std::vector<int> notesOf(const std::vector<SentMessage>& messages) {
    std::vector<int> notes;
    for (const SentMessage& s : messages) notes.push_back(s.message.data1);
    return notes;
}

} // namespace vemo::test
