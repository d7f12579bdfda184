#pragma once

// MIDI in, MIDI out: runs one MIDI kernel in a MIDI lane of its own and writes messages as hex
// bytes ("90 3C 64, 80 3C 40"), so cases read as tables and failures print the bytes.

#include "tests/support/LaneRunner.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vemo::test {

/// "90 3C 64, 80 3C 40" → two messages. Empty text → no message.
inline MIDIMessageVector midi(std::string_view text) {
    MIDIMessageVector out;
    std::string bytes(text);
    for (char& c : bytes)
        if (c == ',') c = ' ';
    const char* p = bytes.c_str();
    uint8_t message[3];
    int n = 0;
    for (;;) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(p, &end, 16);
        if (end == p) break;
        message[n++] = static_cast<uint8_t>(value);
        if (n == 3) {
            out.push_back(MIDIMessage{message[0], message[1], message[2]});
            n = 0;
        }
        p = end;
    }
    return out;
}

/// The messages as "90 3C 64, 80 3C 40".
inline std::string text(const MIDIMessageVector& messages) {
    std::string out;
    char buffer[16];
    for (const MIDIMessage& m : messages) {
        std::snprintf(buffer, sizeof buffer, "%s%02X %02X %02X", out.empty() ? "" : ", ", m.status,
                      m.data1, m.data2);
        out += buffer;
    }
    return out;
}

/// Sets a parameter in its own units: the integer of an int, 0/1 of a flag, the value of a
/// linear or stepped double (the normalised value is derived from the range).
inline void setValue(ModuleKernel& kernel, std::size_t index, double value) {
    const KernelParameter& p = kernel.parameters[index];
    double ui = value;
    if (p.binding() == KernelParameter::Binding::scalar ||
        p.binding() == KernelParameter::Binding::perVoice)
        ui = (value - p.minValue) / (p.maxValue - p.minValue);
    LaneRunner::set(kernel, index, ui);
}
template <class E> void setValue(ModuleKernel& kernel, E parameter, double value) {
    setValue(kernel, static_cast<std::size_t>(parameter), value);
}

/// One kernel in a MIDI lane (or another lane type and polyphony).
class MIDITestLane {
public:
    explicit MIDITestLane(ModuleKernel& kernel, ModuleLaneType type = ModuleLaneType::midi,
                          int voices = 1)
        : runner(type, voices) {
        runner.add(kernel);
        runner.midiOut.reserve(1024);
        // Adding a note-making kernel flushes the lane; let that sample pass first.
        if (runner.lane.noteFlush) runner.run();
    }

    /// One sample with these messages in; the lane's MIDI after the kernel.
    std::string play(std::string_view in = {}) {
        runner.run({}, midi(in));
        return text(runner.midiOut);
    }
    std::string play(const MIDIMessageVector& in) {
        runner.run({}, in);
        return text(runner.midiOut);
    }

    LaneRunner runner;
};

} // namespace vemo::test
