// The node that plays a unit on an audio device: MIDI in from any thread, device buffers split
// into render calls the unit accepts.

#include "platform/audioengine/AudioUnitMIDIInstrument.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/InstrumentGraph.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vemo {
namespace {

/// A unit that records each render call and writes each frame's sample time into the left
/// channel (its negative into the right), so a test sees where every call wrote.
class RecordingUnit : public AUAudioUnit {
public:
    struct Call {
        AUAudioFrameCount frames;
        double sampleTime;
        uint32_t buffers;
        std::vector<AURenderEvent> events;
    };

    // Gives the unit one stereo output bus at 44100 Hz; the split test expects prepare to replace
    // that format with the device's rate and channel count.
    RecordingUnit()
        : AUAudioUnit({kAudioUnitType_MusicDevice, fourCharCode("Test"), fourCharCode("Test")}),
          bus(AudioFormat{44100.0, 2}), outputs(AUAudioUnitBusArray::BusType::output, {&bus}) {}

    AUAudioUnitBusArray* outputBusses() override { return &outputs; }
    // Pairs the static render function with this object as its context, and render casts the
    // context back to reach the calls and status.
    AUInternalRenderBlock internalRenderBlock() override { return {render, this}; }

    std::vector<Call> calls;
    AUAudioUnitStatus status = noErr;

private:
    // Records the call, then fills every output buffer with sample times, positive in channel 0
    // and negative in every other channel. For example, a 3-frame call at sample time 512 writes
    // 512, 513, 514 on the left and -512, -513, -514 on the right. The data therefore shows which
    // device frames each call covered.
    static AUAudioUnitStatus render(void* context, uint32_t*, const AudioTimeStamp* timestamp,
                                    AUAudioFrameCount frames, int64_t, AudioBufferList* output,
                                    const AURenderEvent* events, const AURenderPullInputBlock*) {
        auto& unit = *static_cast<RecordingUnit*>(context);
        // The events start empty and are copied in below, so a test can read them after render has
        // returned.
        Call call{frames, timestamp->sampleTime, output->numberBuffers, {}};
        // Follows the linked list through next until null, so a null events pointer records no
        // events.
        for (const AURenderEvent* e = events; e != nullptr; e = e->next) call.events.push_back(*e);
        unit.calls.push_back(call);
        for (uint32_t c = 0; c < output->numberBuffers; ++c) {
            auto* data = static_cast<float*>(output->buffers[c].data);
            for (AUAudioFrameCount n = 0; n < frames; ++n)
                data[n] = static_cast<float>((c == 0 ? 1 : -1) * (timestamp->sampleTime + n));
        }
        // Whatever status the test set is returned after the buffers are written, so a failing
        // unit still leaves sample times behind for the node to deal with.
        return unit.status;
    }

    AUAudioUnitBus bus;
    AUAudioUnitBusArray outputs;
};

/// Device buffers of one format, as a driver hands them over.
struct Device {
    // Every sample starts at 12345, so a frame that no render call writes keeps a value that no
    // sample time produces.
    explicit Device(uint32_t channels, uint32_t frames)
        : channels(channels), frames(frames), samples(channels * frames, 12345.0f) {}

    void render(AudioUnitMIDIInstrument& node) {
        // Planar layout: channel c starts at offset c * frames of the one vector, the same layout
        // that at() reads.
        std::array<float*, 3> pointers{samples.data(), samples.data() + frames,
                                       samples.data() + 2 * std::size_t(frames)};
        // Calls the node's render callback with its own context, as a driver would, passing the
        // real channel count so only that many pointers are used.
        node.renderCallback().function(node.renderCallback().context, pointers.data(), channels,
                                       frames);
    }
    // For example, with 1024 frames, at(1, 5) reads samples[1029].
    float at(uint32_t channel, uint32_t frame) const { return samples[channel * frames + frame]; }

    uint32_t channels, frames;
    std::vector<float> samples;
};

struct SplitCase {
    uint32_t deviceFrames;
    uint32_t channels;
};

class InstrumentSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Each device buffer must be cut into calls of at most 512 frames whose sample times run on
// without gaps across buffers. For 1500 frames that means three calls totalling 1500, and the
// second buffer starts at sample time 1500.
TEST_P(InstrumentSplitTest, EachDeviceBufferBecomesCallsOfAtMost512FramesInOrder) {
    const SplitCase c = GetParam();
    auto unit = std::make_shared<RecordingUnit>();
    AudioUnitMIDIInstrument node(unit);
    ASSERT_EQ(node.prepare({48000.0, c.channels, c.deviceFrames}), std::nullopt);
    EXPECT_EQ((*unit->outputBusses())[0].format(), (AudioFormat{48000.0, c.channels}));
    EXPECT_TRUE(unit->renderResourcesAllocated());

    Device device(c.channels, c.deviceFrames);
    for (int buffer = 0; buffer < 2; ++buffer) {
        unit->calls.clear();
        device.render(node);
        uint32_t covered = 0;
        for (const RecordingUnit::Call& call : unit->calls) {
            EXPECT_LE(call.frames, 512u);
            // The expected time is the frames of earlier buffers plus the frames of earlier calls
            // in this buffer.
            EXPECT_EQ(call.sampleTime, double(buffer * c.deviceFrames + covered));
            EXPECT_EQ(call.buffers, c.channels);
            covered += call.frames;
        }
        EXPECT_EQ(covered, c.deviceFrames);
        // Rounds up: 512 frames gives 1 call, 513 gives 2, and 4096 gives 8.
        EXPECT_EQ(unit->calls.size(), (c.deviceFrames + 511) / 512);
        // A left channel that equals the sample time on every frame proves each call wrote at its
        // own offset in the device buffer, not at the buffer's start.
        for (uint32_t n = 0; n < c.deviceFrames; ++n)
            ASSERT_EQ(device.at(0, n), float(buffer * c.deviceFrames + n)) << "frame " << n;
        if (c.channels == 2) {
            // Checks only the right channel's last frame, as the negative of the last sample time.
            EXPECT_EQ(device.at(1, c.deviceFrames - 1), -float((buffer + 1) * c.deviceFrames - 1));
        }
    }
    // The node's clock has advanced by both buffers' frames.
    EXPECT_EQ(node.sampleTime(), 2 * int64_t(c.deviceFrames));
}

// The cases fall below, exactly at and just past 512 frames, and include whole multiples, an
// uneven mono size and a large buffer.
INSTANTIATE_TEST_SUITE_P(Buffers, InstrumentSplitTest,
                         ::testing::Values(SplitCase{64, 2}, SplitCase{512, 2}, SplitCase{513, 2},
                                           SplitCase{1024, 2}, SplitCase{1500, 1},
                                           SplitCase{4096, 2}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             // Gives case names such as 513frames2channels.
                             return std::to_string(info.param.deviceFrames) + "frames" +
                                    std::to_string(info.param.channels) + "channels";
                         });

// Messages sent between buffers are stamped with the next buffer's first frame (1024 here) and
// keep their send order. Each one's length comes from its status byte, not from how many data
// bytes were passed.
TEST(AudioUnitMIDIInstrumentTest, MessagesPlayAtTheFirstFrameOfTheNextBufferWithTheirLengths) {
    auto unit = std::make_shared<RecordingUnit>();
    AudioUnitMIDIInstrument node(unit);
    ASSERT_EQ(node.prepare({44100.0, 2, 1024}), std::nullopt);
    Device device(2, 1024);
    device.render(node);

    node.sendMIDIEvent(0x90, 60, 100);
    node.sendMIDIEvent(0xC1, 5);
    // A clock message is sent with a data byte, but it is expected to be handed over with length
    // 1.
    node.sendMIDIEvent(0xF8, 0);
    unit->calls.clear();
    device.render(node);
    // A 1024-frame buffer makes two 512-frame calls, and only the first carries the messages.
    ASSERT_EQ(unit->calls.size(), 2u);
    const std::vector<AURenderEvent>& events = unit->calls[0].events;
    ASSERT_EQ(events.size(), 3u);
    for (const AURenderEvent& e : events) {
        EXPECT_EQ(e.eventType, AURenderEventType::midi);
        EXPECT_EQ(e.eventSampleTime, 1024) << "the buffer's first frame";
    }
    EXPECT_EQ(events[0].length, 3);
    EXPECT_EQ(events[0].data[1], 60);
    EXPECT_EQ(events[1].length, 2);
    EXPECT_EQ(events[1].data[0], 0xC1);
    EXPECT_EQ(events[2].length, 1);
    EXPECT_TRUE(unit->calls[1].events.empty()) << "each message is handed over once";
}

TEST(AudioUnitMIDIInstrumentTest, MessageLengthsFollowTheStatus) {
    struct Case {
        uint8_t status;
        uint8_t length;
    };
    // Channel statuses 0x8n, 0xBn and 0xEn give 3 and 0xCn and 0xDn give 2, while system statuses
    // vary; 0x40, whose high bit is clear, gives 1.
    for (const Case c : {Case{0x80, 3}, Case{0xB5, 3}, Case{0xC0, 2}, Case{0xDF, 2}, Case{0xE1, 3},
                         Case{0xF0, 1}, Case{0xF1, 2}, Case{0xF2, 3}, Case{0xF3, 2}, Case{0xF6, 1},
                         Case{0xF8, 1}, Case{0xFF, 1}, Case{0x40, 1}})
        EXPECT_EQ(AudioUnitMIDIInstrument::messageLength(c.status), c.length) << int(c.status);
}

// 300 messages are queued before any render. With 256-frame buffers the first buffer takes 256,
// the next takes the remaining 44, and the third takes none.
TEST(AudioUnitMIDIInstrumentTest, MessagesBeyondWhatOneBufferTakesWaitForTheNext) {
    auto unit = std::make_shared<RecordingUnit>();
    AudioUnitMIDIInstrument node(unit);
    ASSERT_EQ(node.prepare({44100.0, 2, 256}), std::nullopt);
    const int sent = 300;
    // data2 carries i % 128, so the check below can confirm send order across buffers.
    for (int i = 0; i < sent; ++i) node.sendMIDIEvent(0xB0, 1, static_cast<uint8_t>(i % 128));
    Device device(2, 256);
    std::vector<int> perBuffer;
    int value = 0;
    for (int buffer = 0; buffer < 3; ++buffer) {
        unit->calls.clear();
        device.render(node);
        // A 256-frame buffer is rendered in a single call, so all of its events are in calls[0].
        perBuffer.push_back(static_cast<int>(unit->calls[0].events.size()));
        for (const AURenderEvent& e : unit->calls[0].events)
            EXPECT_EQ(e.data[2], value++ % 128) << "in the order sent";
    }
    EXPECT_EQ(perBuffer, (std::vector<int>{256, 44, 0}));

    // A full queue drops what no longer fits.
    for (std::size_t i = 0; i < AudioUnitMIDIInstrument::queueCapacity + 100; ++i)
        node.sendMIDIEvent(0x90, 60, 1);
    // Only capacity messages come out, so the 100 extra sends were refused and not merely delayed.
    std::size_t delivered = 0;
    for (int buffer = 0; buffer < 10; ++buffer) {
        unit->calls.clear();
        device.render(node);
        delivered += unit->calls[0].events.size();
    }
    EXPECT_EQ(delivered, AudioUnitMIDIInstrument::queueCapacity);
}

// The queue is filled with note-ons on channel 2, then seven more messages are refused. The four
// releases each become an All Notes Off (controller 123, value 0) on their own channel, and the
// other three are lost.
TEST(AudioUnitMIDIInstrumentTest, AReleaseTheFullQueueRefusesEndsItsChannelsNotesInItsPlace) {
    auto unit = std::make_shared<RecordingUnit>();
    AudioUnitMIDIInstrument node(unit);
    ASSERT_EQ(node.prepare({44100.0, 2, 256}), std::nullopt);
    for (std::size_t i = 0; i < AudioUnitMIDIInstrument::queueCapacity; ++i)
        node.sendMIDIEvent(0x92, 60, 1);
    // Refused by the full queue: the releases (a note-on of velocity 0, a note-off, the pedal
    // let go, All Sound Off) each become an All Notes Off for its channel, the rest is lost.
    struct Refused {
        std::vector<uint8_t> message;
        bool endsNotes;
    };
    const Refused refused[] = {{{0x92, 60, 0}, true},    {{0x84, 61, 30}, true},
                               {{0xB5, 64, 0}, true},    {{0xB6, 120, 0}, true},
                               {{0xB7, 64, 100}, false}, {{0x98, 62, 90}, false},
                               {{0xB9, 7, 0}, false}};
    std::vector<std::vector<uint8_t>> expected;
    for (const Refused& r : refused) {
        node.sendMIDIEvent(r.message[0], r.message[1], r.message[2]);
        // Keeps the refused message's channel nibble, for example 0x84 becomes 0xB4, 123, 0.
        if (r.endsNotes) expected.push_back({uint8_t(0xB0 | (r.message[0] & 0x0F)), 123, 0});
    }
    Device device(2, 256);
    std::vector<std::vector<uint8_t>> delivered;
    for (int buffer = 0; buffer < 8; ++buffer) {
        unit->calls.clear();
        device.render(node);
        for (const AURenderEvent& e : unit->calls[0].events)
            delivered.push_back({e.data[0], e.data[1], e.data[2]});
        // Sent once the queue has room again, after the refusals: it comes after what they owe.
        if (buffer == 0) node.sendMIDIEvent(0x93, 64, 100);
    }
    expected.push_back({0x93, 64, 100});
    // Everything delivered is the capacity note-ons, the four owed messages and the late note-on.
    ASSERT_EQ(delivered.size(), AudioUnitMIDIInstrument::queueCapacity + expected.size());
    // The last five delivered must be the owed messages in refusal order, followed by the late
    // note-on.
    EXPECT_EQ(std::vector(delivered.end() - long(expected.size()), delivered.end()), expected);
}

// An unprepared node writes zeros without calling the unit. After prepare, a unit returning an
// error is still called (600 frames, two calls), but the device gets zeros in place of the sample
// times it wrote.
TEST(AudioUnitMIDIInstrumentTest, AFailedOrUnpreparedUnitGivesSilence) {
    auto unit = std::make_shared<RecordingUnit>();
    AudioUnitMIDIInstrument node(unit);
    Device device(2, 600);
    device.render(node);
    EXPECT_TRUE(unit->calls.empty());
    for (float x : device.samples) ASSERT_EQ(x, 0.0f) << "not prepared";

    ASSERT_EQ(node.prepare({44100.0, 2, 600}), std::nullopt);
    unit->status = kAudioUnitErr_TooManyFramesToProcess;
    device.samples.assign(device.samples.size(), 1.0f);
    device.render(node);
    EXPECT_EQ(unit->calls.size(), 2u);
    for (float x : device.samples) ASSERT_EQ(x, 0.0f) << "the unit failed";
}

// For a refused rate, prepare returns the report text, allocates no render resources, and the unit
// is never rendered. Whole rates print without a fraction, and others keep theirs (7999.5).
TEST(AudioUnitMIDIInstrumentTest, AFormatTheUnitRefusesIsReported) {
    // A device rate outside 8 kHz to 768 kHz is named in the report with the rates that play.
    const std::pair<double, const char*> rates[] = {
        {0.0, "The instrument cannot play at 0 Hz: it plays at rates from 8000 Hz to 768000 Hz."},
        {7999.0, "The instrument cannot play at 7999 Hz: it plays at rates from 8000 Hz to "
                 "768000 Hz."},
        // Whole hertz however large, never an exponent.
        {1e7, "The instrument cannot play at 10000000 Hz: it plays at rates from 8000 Hz to "
              "768000 Hz."},
        {1000000.0, "The instrument cannot play at 1000000 Hz: it plays at rates from 8000 Hz "
                    "to 768000 Hz."},
        {7999.5, "The instrument cannot play at 7999.5 Hz: it plays at rates from 8000 Hz to "
                 "768000 Hz."}};
    for (const auto& [rate, report] : rates) {
        auto unit = std::make_shared<RecordingUnit>();
        AudioUnitMIDIInstrument node(unit);
        EXPECT_EQ(node.prepare({rate, 2, 512}), std::optional<std::string>(report));
        EXPECT_FALSE(unit->renderResourcesAllocated());
        Device device(2, 512);
        device.render(node);
        EXPECT_TRUE(unit->calls.empty());
    }
}

/// A real instrument: VA Oscillator into Amp Envelope.
struct RealInstrument {
    // Members start in declaration order, so the graph is built on the unit before the node takes
    // it.
    RealInstrument()
        : unit(std::make_shared<ObjCAudioUnit>(AudioComponentDescription{
              kAudioUnitType_MusicDevice, fourCharCode("VemO"), fourCharCode("TVRN")})),
          graph(*unit), node(unit) {}

    /// Renders `buffers` device buffers and returns the left channel.
    std::vector<double> play(Device& device, int buffers) {
        std::vector<double> left;
        for (int b = 0; b < buffers; ++b) {
            device.render(node);
            // Only the first frames samples are copied, which is channel 0 in the planar layout.
            left.insert(left.end(), device.samples.begin(), device.samples.begin() + device.frames);
        }
        return left;
    }

    std::shared_ptr<ObjCAudioUnit> unit;
    test::InstrumentGraph graph;
    AudioUnitMIDIInstrument node;
};

// At each rate, prepare sets the unit's sample rate. Note 69 (A at 440 Hz), sent from another
// thread, must produce a 440 Hz tone of amplitude near 1 with nothing at 880 Hz, the same on both
// channels, and silence after the note-off.
TEST(AudioUnitMIDIInstrumentTest, ANoteSentFromAnotherThreadSoundsAtItsPitchAndTheStreamsRate) {
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        RealInstrument instrument;
        ASSERT_EQ(instrument.node.prepare({rate, 2, 1024}), std::nullopt);
        EXPECT_EQ(instrument.unit->vemoSampleRate(), int64_t(rate));
        Device device(2, 1024);
        EXPECT_EQ(test::peak(instrument.play(device, 4)), 0.0) << "silent before the note";

        std::thread keyboard([&] { instrument.node.sendMIDIEvent(0x90, 69, 100); });
        keyboard.join();
        instrument.play(device, 4); // the attack
        const std::vector<double> held = instrument.play(device, 16);
        EXPECT_NEAR(test::toneAmplitude(held, 440.0, rate), 1.0, 0.01) << rate;
        EXPECT_LT(test::toneAmplitude(held, 880.0, rate), 0.01) << rate;
        for (uint32_t n = 0; n < device.frames; ++n)
            ASSERT_EQ(device.samples[n], device.samples[device.frames + n]) << "both channels";

        instrument.node.sendMIDIEvent(0x80, 69, 0);
        // rate / 1024 buffers is about one second, for example 46 buffers of 1024 frames at 48000
        // Hz.
        instrument.play(device, int(rate / 1024)); // the 0.5 s release and more
        EXPECT_EQ(test::peak(instrument.play(device, 2)), 0.0) << rate;
    }
}

// Channel i / 80 and key 24 + i % 80 spread 80 notes per channel. The refused note-offs must be
// owed as All Notes Off, or notes would still sound after two seconds (187 buffers of 512 frames).
TEST(AudioUnitMIDIInstrumentTest, AFloodBetweenTwoBuffersLeavesNoNoteSounding) {
    // More note-ons than the queue holds, then their note-offs, from another thread before the
    // device's next buffer.
    RealInstrument instrument;
    ASSERT_EQ(instrument.node.prepare({48000.0, 2, 512}), std::nullopt);
    Device device(2, 512);
    instrument.play(device, 2);
    std::thread port([&] {
        const int notes = int(AudioUnitMIDIInstrument::queueCapacity) + 100;
        for (int i = 0; i < notes; ++i)
            instrument.node.sendMIDIEvent(uint8_t(0x90 | i / 80), uint8_t(24 + i % 80), 100);
        for (int i = 0; i < notes; ++i)
            instrument.node.sendMIDIEvent(uint8_t(0x80 | i / 80), uint8_t(24 + i % 80), 0);
    });
    port.join();
    EXPECT_GT(test::peak(instrument.play(device, 8)), 0.01) << "the flood's notes play";
    instrument.play(device, 2 * 48000 / 512);
    EXPECT_EQ(test::peak(instrument.play(device, 4)), 0.0) << "and end";
}

TEST(AudioUnitMIDIInstrumentTest, RenderingWithMessagesAllocatesNothing) {
    RealInstrument instrument;
    ASSERT_EQ(instrument.node.prepare({48000.0, 2, 2048}), std::nullopt);
    Device device(2, 2048);
    instrument.node.sendMIDIEvent(0x90, 60, 100);
    // This render happens before the counter exists, so only the 50 renders that follow are
    // counted.
    device.render(instrument.node);

    test::AllocationCounter counter;
    for (int b = 0; b < 50; ++b) {
        instrument.node.sendMIDIEvent(b % 2 == 0 ? 0x80 : 0x90, 60, 100);
        device.render(instrument.node);
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
} // namespace vemo
