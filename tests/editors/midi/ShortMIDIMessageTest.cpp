// How three raw MIDI bytes read in the MIDI log: channel, command and the two value cells.

#include "VemoLibrary/editors/midi/ShortMIDIMessage.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <optional>

namespace vemo {
namespace {

// Tests how ShortMIDIMessage classifies three raw bytes into a kind, a channel and a pitch-bend
// value, and the channel, command and value strings that its Description gives for the log.
// LocaleScope sets a default QLocale for the span of a test and restores the earlier default when
// it leaves scope. Its previous member is initialised before the constructor body runs, so it
// captures the default in place before the change. Scopes nest in reverse order: in the last test
// the Arabic scope is destroyed first, which restores the C locale, and then the outer scope
// restores the original.
struct LocaleScope {
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};

TEST(ShortMIDIMessageTest, DescribesEachKindInTheUSEnglishLocale) {
    const LocaleScope scope(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        uint8_t status, data1, data2;
        const char* channel;
        const char* command;
        std::optional<const char*> value1;
        const char* value2;
    };
    // Channels come from the status's low nibble plus 1, for example 0x9F gives 16. Pitch bend is
    // data1 + data2 × 128, so 00 40 gives 64 × 128 = 8192, shown grouped in this locale. A status
    // below 0x80 or above the channel range, or a data byte above 0x7F, gives Raw MIDI Bytes with
    // no channel and each byte in hex after a space.
    const Case cases[] = {
        {0x90, 0x3C, 0x00, "1", "Note Off", "C3", "0"}, // a note-on of velocity 0
        {0x80, 0x3C, 0x40, "1", "Note Off", "C3", "64"},
        {0x9F, 0x3C, 0x64, "16", "Note On", "C3", "100"},
        {0xA2, 0x3D, 0x11, "3", "Poly Aftertouch", "C♯3", "17"},
        {0xB0, 0x07, 0x64, "1", "Channel Volume", "CC7", "100"},
        {0xB0, 0x03, 0x01, "1", "Control Change 3", "CC3", "1"},
        {0xC5, 0x07, 0x55, "6", "Program Change", std::nullopt, "7"}, // data2 plays no part
        {0xD0, 0x20, 0x7F, "1", "Channel Aftertouch", std::nullopt, "32"},
        {0xE0, 0x00, 0x40, "1", "Pitch Bend", std::nullopt, "8,192"},
        {0xE0, 0x7F, 0x7F, "1", "Pitch Bend", std::nullopt, "16,383"},
        {0xE0, 0x00, 0x00, "1", "Pitch Bend", std::nullopt, "0"},
        {0xF8, 0x00, 0x00, "", "Raw MIDI Bytes", std::nullopt, " F8 00 00"},
        {0xF0, 0x7F, 0x01, "", "Raw MIDI Bytes", std::nullopt, " F0 7F 01"},
        {0x45, 0x10, 0x10, "", "Raw MIDI Bytes", std::nullopt, " 45 10 10"},
        {0x90, 0x80, 0x40, "", "Raw MIDI Bytes", std::nullopt, " 90 80 40"},
        {0xB0, 0x07, 0xFF, "", "Raw MIDI Bytes", std::nullopt, " B0 07 FF"},
    };
    for (const Case& c : cases) {
        const ShortMIDIMessage::Description d(ShortMIDIMessage(c.status, c.data1, c.data2));
        // The hex triple names the case in every failed expectation.
        const std::string at =
            QString::asprintf("%02X %02X %02X", c.status, c.data1, c.data2).toStdString();
        EXPECT_EQ(d.channel, QString::fromUtf8(c.channel)) << at;
        EXPECT_EQ(d.command, QString::fromUtf8(c.command)) << at;
        EXPECT_EQ(d.value1.has_value(), c.value1.has_value()) << at;
        // The values are compared only when both are present. A mismatch in presence is already
        // reported on the line above.
        if (c.value1 && d.value1) {
            EXPECT_EQ(*d.value1, QString::fromUtf8(*c.value1)) << at;
        }
        EXPECT_EQ(d.value2, QString::fromUtf8(c.value2)) << at;
    }
}

TEST(ShortMIDIMessageTest, ClassifiesNoteOnOfVelocityZeroAndKeepsRawBytesExactly) {
    // A note-on of velocity 0 is read as a note-off. Status nibble 3 gives channel 4.
    const ShortMIDIMessage off(0x93, 0x40, 0x00);
    EXPECT_EQ(off.kind, ShortMIDIMessage::Kind::noteOff);
    EXPECT_EQ(off.channel, 4);
    // Raw bytes carry channel 0.
    const ShortMIDIMessage raw(0xFE, 0x12, 0x7F);
    EXPECT_EQ(raw.kind, ShortMIDIMessage::Kind::rawBytes);
    EXPECT_EQ(raw.channel, 0);
    // 1 + 2 × 128 = 257.
    EXPECT_EQ(ShortMIDIMessage(0xE3, 0x01, 0x02).bend, 1 + 2 * 128);
}

TEST(ShortMIDIMessageTest, PlainLocaleWritesNumbersWithoutGroupingButCCNumbersAlwaysPlain) {
    const LocaleScope scope(QLocale::c());
    // The C locale writes 16383 without grouping.
    EXPECT_EQ(ShortMIDIMessage::Description(ShortMIDIMessage(0xE0, 0x7F, 0x7F)).value2, "16383");
    // The nested Arabic scope changes value2's digits to whatever that locale's toString gives.
    // The controller number in value1 stays "CC64", since 0x40 is 64.
    const LocaleScope arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    const ShortMIDIMessage::Description cc(ShortMIDIMessage(0xB0, 0x40, 0x7F));
    EXPECT_EQ(cc.value1, std::optional<QString>(QStringLiteral("CC64")));
    EXPECT_EQ(cc.value2, QLocale().toString(127));
}

} // namespace
} // namespace vemo
