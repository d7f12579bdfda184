/*
 * Classifies a three-byte short MIDI message and renders it as text columns. The constructor sorts
 * the bytes into a kind, a 1-based channel and data fields, falling back to raw bytes. Description
 * then builds the command, channel and two value texts from those fields, using the note and
 * controller name tables.
 */
#include "VemoLibrary/editors/midi/ShortMIDIMessage.h"

#include "VemoLibrary/model/ValueNameTables.h"

#include <QLocale>

namespace vemo {

ShortMIDIMessage::ShortMIDIMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    const int high = status >> 4;
    // Status high nibbles 8 to E are channel voice messages; any other status, or a data byte of
    // 0x80 or more, keeps all three bytes as raw.
    if (high < 0x8 || high > 0xE || data1 >= 0x80 || data2 >= 0x80) {
        kind = Kind::rawBytes;
        first = status;
        second = data1;
        third = data2;
        return;
    }
    // A low nibble of 0 to 15 shows as channel 1 to 16.
    channel = static_cast<uint8_t>((status & 0x0F) + 1);
    first = data1;
    second = data2;
    switch (high) {
    case 0x8:
        kind = Kind::noteOff;
        break;
    case 0x9:
        // A Note On with velocity 0 is stored as a Note Off.
        kind = data2 != 0 ? Kind::noteOn : Kind::noteOff;
        break;
    case 0xA:
        kind = Kind::polyphonicAftertouch;
        break;
    case 0xB:
        kind = Kind::controlChange;
        break;
    case 0xC:
        kind = Kind::programChange;
        second = 0;
        break;
    case 0xD:
        kind = Kind::channelAftertouch;
        second = 0;
        break;
    default:
        kind = Kind::pitchBend;
        // Fourteen-bit bend, low byte first: data1 0 and data2 64 give 0 + 128 × 64 = 8192.
        bend = static_cast<uint16_t>(data1 + 128 * data2);
        second = 0;
        break;
    }
}

namespace {

QString number(int value) {
    return QLocale().toString(value);
}

// Each byte gets a leading space, so status 0xF8 and two zeros read " F8 00 00".
QString hexadecimal(std::initializer_list<uint8_t> bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text;
    for (const uint8_t byte : bytes) {
        text += QLatin1Char(' ');
        text += QLatin1Char(digits[byte >> 4]);
        text += QLatin1Char(digits[byte & 0x0F]);
    }
    return text;
}

} // namespace

ShortMIDIMessage::Description::Description(const ShortMIDIMessage& message) {
    using Kind = ShortMIDIMessage::Kind;
    if (message.kind == Kind::rawBytes) {
        command = QStringLiteral("Raw MIDI Bytes");
        value2 = hexadecimal({message.first, message.second, message.third});
        return;
    }
    channel = number(message.channel);
    switch (message.kind) {
    case Kind::noteOff:
    case Kind::noteOn:
    case Kind::polyphonicAftertouch:
        command = message.kind == Kind::noteOff  ? QStringLiteral("Note Off")
                  : message.kind == Kind::noteOn ? QStringLiteral("Note On")
                                                 : QStringLiteral("Poly Aftertouch");
        value1 = midiNoteNames().at(message.first);
        value2 = number(message.second);
        break;
    case Kind::controlChange:
        command = midiControllerNames().at(message.first);
        // The CC label uses plain digits, unlike the locale-formatted values.
        value1 = QStringLiteral("CC") + QString::number(message.first);
        value2 = number(message.second);
        break;
    case Kind::programChange:
        command = QStringLiteral("Program Change");
        value2 = number(message.first);
        break;
    case Kind::channelAftertouch:
        command = QStringLiteral("Channel Aftertouch");
        value2 = number(message.first);
        break;
    case Kind::pitchBend:
        command = QStringLiteral("Pitch Bend");
        value2 = number(message.bend);
        break;
    case Kind::rawBytes:
        break;
    }
}

} // namespace vemo
