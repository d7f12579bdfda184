#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vemo {

/// Three raw MIDI bytes classified as one of the channel voice messages, or kept as raw bytes
/// when they are not a well-formed one (system messages, a data byte in status position, a data
/// byte with its top bit set). Channels are 1 to 16.
struct ShortMIDIMessage {
    enum class Kind : uint8_t {
        noteOff,
        noteOn,
        polyphonicAftertouch,
        controlChange,
        programChange,
        channelAftertouch,
        pitchBend,
        rawBytes,
    };

    /// The four text cells of a message, as the MIDI log shows and copies them.
    struct Description {
        /// Empty for raw bytes.
        QString channel;
        /// The kind, or for a control change the controller's name.
        QString command;
        /// Absent for one-value messages and raw bytes.
        std::optional<QString> value1;
        QString value2;

        /// Numbers read in the current default locale; "CC" and the controller number in plain
        /// digits; raw bytes as " F8 00 00".
        explicit Description(const ShortMIDIMessage& message);
    };

    /// Total: every triple is a message. A note-on of velocity 0 is a note-off.
    ShortMIDIMessage(uint8_t status, uint8_t data1, uint8_t data2);

    Kind kind = Kind::rawBytes;
    /// 1 to 16; 0 for raw bytes.
    uint8_t channel = 0;
    /// Note, controller or program number, or the value of a channel aftertouch; raw: the status.
    uint8_t first = 0;
    /// Velocity or value; raw: the first data byte.
    uint8_t second = 0;
    /// Raw bytes: the second data byte.
    uint8_t third = 0;
    /// Pitch bend: 0 to 16383, centre 8192.
    uint16_t bend = 0;
};

} // namespace vemo
