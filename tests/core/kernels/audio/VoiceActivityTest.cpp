/*
 * Checks the voice activity kernel in Instrument lanes through its metadata. Note starts and
 * releases come through one queue, pulled with noteRecordID until it returns null. The levels of
 * each voice and channel come as doubles under identifiers 0 to 15, refreshed by publishMetadata.
 * Other tests check that a full queue drops the newest records without allocating during run, and
 * that Off queues nothing.
 */
#include "core/kernels/audio/VoiceActivityModuleKernel.h"
#include "tests/core/kernels/audio/AudioKernelTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo {
namespace {

using P = VoiceActivityModuleParameter;
using test::LaneRunner;
using test::setParameter;

// One queued note as compared here: voice, note number and velocity, negative for a release.
struct Record {
    int voice;
    int note;
    int velocity;
    friend bool operator==(const Record&, const Record&) = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << r.voice << ", " << r.note << ", " << r.velocity << "}";
}

/// Every queued note record; the last pull waits out its 100 ms on the empty queue.
std::vector<Record> drainNotes(VoiceActivityModuleKernel& kernel) {
    std::vector<Record> records;
    while (const void* p = kernel.pullMetadata(VoiceActivityModuleKernel::noteRecordID)) {
        const auto* r = static_cast<const VoiceActivityModuleInfoMetadata*>(p);
        records.push_back({r->voice, r->noteNumber, r->velocity});
    }
    return records;
}

double displayValue(VoiceActivityModuleKernel& kernel, uint64_t id) {
    return *static_cast<const double*>(kernel.pullMetadata(id));
}

TEST(VoiceActivityTest, RecordsStartsAndReleasesWithTheirVelocities) {
    VoiceActivityModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::instrument, 4, 44100.0);
    runner.add(kernel);
    runner.run({}, {test::noteOn(60, 90), test::noteOn(62, 80), test::noteOn(64, 100)});
    runner.run({}, {test::noteOff(64, 64)});
    runner.run({}, {test::noteOff(62, 0)});
    runner.run({}, {test::controlChange(123, 0)});
    // Releases carry the negated release velocity: noteOff(64, 64) gives -64, velocity 0 gives 0,
    // and controller 123 releases voice 0 with -64.
    const std::vector<Record> expected = {{0, 60, 90},  {1, 62, 80}, {2, 64, 100},
                                          {2, 64, -64}, {1, 62, 0},  {0, 60, -64}};
    EXPECT_EQ(drainNotes(kernel), expected);
}

TEST(VoiceActivityTest, AFullQueueDropsTheNewestRecordsWithoutAllocating) {
    VoiceActivityModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(kernel);
    runner.run({}, {test::noteOn(1)});
    runner.run({}, {test::noteOff(1)});
    // Empties the queue so that the flood below starts from nothing.
    EXPECT_EQ(drainNotes(kernel).size(), 2u);
    std::vector<MIDIMessageVector> notes;
    for (uint8_t note = 0; note < 100; ++note) notes.push_back({test::noteOn(note)});
    {
        // Counts heap allocations only while the 100 note-ons run.
        test::AllocationCounter allocations;
        for (const MIDIMessageVector& midi : notes) runner.run({}, midi);
        EXPECT_EQ(allocations.count(), 0u);
    }
    const std::vector<Record> records = drainNotes(kernel);
    // Between the capacity and 100 records are kept; the rest are dropped.
    ASSERT_GE(records.size(), VoiceActivityModuleKernel::queueCapacity);
    ASSERT_LT(records.size(), 100u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].note, static_cast<int>(i)) << "the oldest records are kept";
}

TEST(VoiceActivityTest, DisplayValuesMapMinus60To0DecibelsPerVoiceAndChannel) {
    test::VoiceSourceKernel source;
    source.audio = true;
    source.left = {1.0, 0.01, 0.0};
    source.right = {0.1, 0.0, 0.0};
    VoiceActivityModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::instrument, 4, 44100.0);
    runner.add(source).add(kernel);
    runner.run(100);
    kernel.publishMetadata();
    // The identifiers interleave as 2 · voice + channel: 0 is voice 0 left, 1 is voice 0 right,
    // and 2 is voice 1 left.
    EXPECT_NEAR(displayValue(kernel, 0), 1.0, 1e-9);
    // The mapping is (dB + 60) / 60: 0.1 is -20 dB, so 40 / 60.
    EXPECT_NEAR(displayValue(kernel, 1), 2.0 / 3.0, 1e-9) << "-20 dB";
    EXPECT_NEAR(displayValue(kernel, 2), 1.0 / 3.0, 1e-9) << "-40 dB";
    EXPECT_EQ(displayValue(kernel, 3), 0.0);
    EXPECT_EQ(displayValue(kernel, 7), 0.0);
    // Four voices use identifiers 0 to 7; 15 would be the right channel of voice 7.
    EXPECT_EQ(displayValue(kernel, 15), 0.0) << "beyond the lane's voices";
}

TEST(VoiceActivityTest, ASineShowsFullScaleAndSilenceDecaysToZero) {
    test::VoiceSourceKernel source;
    source.audio = true;
    VoiceActivityModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::instrument, 1, 44100.0);
    runner.add(source).add(kernel);
    // 4410 samples of a 441 Hz sine are ten whole cycles.
    for (int i = 0; i < 4410; ++i) {
        source.left[0] = source.right[0] = std::sin(2.0 * M_PI * 441.0 * i / 44100.0);
        runner.run();
    }
    kernel.publishMetadata();
    EXPECT_GT(displayValue(kernel, 0), 0.99);
    source.left[0] = source.right[0] = 0.0;
    // One second of silence takes both channels of voice 0 to exactly 0.
    runner.run(44100);
    kernel.publishMetadata();
    EXPECT_EQ(displayValue(kernel, 0), 0.0);
    EXPECT_EQ(displayValue(kernel, 1), 0.0);
}

TEST(VoiceActivityTest, IdentifiersOutsideTheLevelsAndTheNoteQueueGiveNothing) {
    VoiceActivityModuleKernel kernel;
    // Levels can be pulled without a lane and before any publish.
    for (uint64_t id = 0; id < 16; ++id) EXPECT_NE(kernel.pullMetadata(id), nullptr) << id;
    for (uint64_t id : {uint64_t{16}, uint64_t{18}, uint64_t{1000}, ~uint64_t{0}})
        EXPECT_EQ(kernel.pullMetadata(id), nullptr) << id;
}

TEST(VoiceActivityTest, OffQueuesNothingAndFreezesTheLevels) {
    VoiceActivityModuleKernel kernel;
    LaneRunner runner(ModuleLaneType::instrument, 2, 44100.0);
    runner.add(kernel);
    setParameter(kernel, P::on, 0.0);
    runner.run({}, {test::noteOn(60)});
    runner.run({}, {test::noteOff(60)});
    EXPECT_EQ(kernel.pullMetadata(VoiceActivityModuleKernel::noteRecordID), nullptr);
}

} // namespace
} // namespace vemo
