// What the five beat-grid MIDI kernels (Arpeggiator, Euclid, Strummer, Note Echo, Note Length)
// share: their factories, that no note hangs however they are stopped, that they never allocate
// while playing, and that random settings give valid MIDI.

#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "tests/core/kernels/midi/BeatGridHarness.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

namespace vemo {
namespace {

using test::AllocationCounter;
using test::BeatGridHarness;
using test::LaneRunner;
using test::noteOff;
using test::noteOn;

// type is the index into the module factory table, and parameterCount is the number of parameters
// the adapter must report.
struct Kind {
    int type;
    const char* name;
    uint64_t parameterCount;
};

constexpr Kind kinds[] = {
    {2, "Arpeggiator", 7},  {21, "Euclid", 9},   {41, "Note Echo", 8},
    {43, "Note Length", 5}, {62, "Strummer", 9},
};

TEST(BeatGridKernelsTest, FactoriesMakeTheKernels) {
    for (const Kind& k : kinds) {
        const auto adapter = makeModuleAdapter(k.type);
        ASSERT_NE(adapter, nullptr) << k.name;
        // The display name comes from the factory table entry at the same index used to make the
        // adapter.
        EXPECT_STREQ(moduleFactoryTable()[static_cast<std::size_t>(k.type)].displayName, k.name);
        EXPECT_EQ(adapter->parameterCount(), k.parameterCount) << k.name;
        EXPECT_FALSE(adapter->isModulator()) << k.name;
        // They hold notes, so editing their lane ends every note.
        EXPECT_TRUE(adapter->kernel()->needsNoteFlush()) << k.name;
        // Parameter 0 is the On switch, which the tests below set to 0 to switch a kernel off.
        EXPECT_EQ(adapter->defaultValueForParameterAt(0), 1.0f) << k.name << " starts On";
    }
}

// The four ways a kernel can stop while notes sound: switched off, its lane flushed, removed from
// the lane, or moved back by a host loop.
enum class Ending { switchOff, laneFlush, removal, loopBack };

struct EndingCase {
    Ending ending;
    const char* name;
};

/// Plays a chord and one more key, stops the kernel mid-note in one of the ways a user or host
/// can, then releases every key: nothing may be left sounding.
TEST(BeatGridKernelsTest, NoNoteHangsHoweverTheKernelStops) {
    const EndingCase endings[] = {{Ending::switchOff, "switched off"},
                                  {Ending::laneFlush, "lane flushed"},
                                  {Ending::removal, "removed"},
                                  {Ending::loopBack, "host loop"}};
    const MIDIMessageVector chord{noteOn(60), noteOn(64), noteOn(67)};
    // Includes 72 as well as the chord, so the extra key pressed at 1.4 is released too.
    const MIDIMessageVector keysUp{noteOff(60), noteOff(64), noteOff(67), noteOff(72)};
    for (const Kind& k : kinds) {
        for (const EndingCase& e : endings) {
            const auto adapter = makeModuleAdapter(k.type);
            ModuleKernel& kernel = *adapter->kernel();
            BeatGridHarness h(kernel);
            h.sendAt(0.3, chord);
            h.sendAt(1.4, {noteOn(72)});
            // Stops at 1.6, after the extra key and inside a beat, so at least one note should be
            // sounding when the kernel stops.
            h.runUntil(1.6);
            ASSERT_GT(h.ledger.sounding(), 0) << k.name;

            switch (e.ending) {
            case Ending::switchOff:
                LaneRunner::set(kernel, 0, 0.0);
                break;
            case Ending::laneFlush:
                h.runner.lane.noteFlush = true;
                break;
            case Ending::removal:
                h.runner.lane.removeModule(&kernel);
                break;
            case Ending::loopBack:
                // Moving the beat back to 0 acts as the host looping.
                h.runner.beat = 0.0;
                break;
            }
            // One sample lets the chosen ending take effect before any key is released.
            h.step();
            if (e.ending == Ending::switchOff) {
                // Only the played notes Note Echo passes through still wait for their keys.
                EXPECT_EQ(h.ledger.sounding(), k.type == 41 ? 4 : 0) << k.name << ", " << e.name;
            }
            h.step(keysUp);
            // Six more beats let any echoes, strums or gates that are still pending run out.
            h.runUntil(h.runner.beat + 6.0);
            EXPECT_EQ(h.ledger.sounding(), 0) << k.name << ", " << e.name;
        }
    }
}

TEST(BeatGridKernelsTest, PlayingThirtyTwoHeldNotesAllocatesNothing) {
    MIDIMessageVector chord, keysUp, allNotesOff{{0xB0, 123, 0}}, warmUp(midiVectorReserve);
    for (uint8_t n = 0; n < 32; ++n) {
        // Keys 40 to 71, alternating between channels 0 and 1.
        chord.push_back(noteOn(static_cast<uint8_t>(40 + n), 100, n % 2));
        keysUp.push_back(noteOff(static_cast<uint8_t>(40 + n), 0, n % 2));
    }
    for (const Kind& k : kinds) {
        const auto adapter = makeModuleAdapter(k.type);
        ModuleKernel& kernel = *adapter->kernel();
        LaneRunner runner(ModuleLaneType::midi);
        runner.add(kernel);
        // Running once with warmUp makes the lane's message vector grow before counting starts, so
        // that growth is not counted.
        runner.run({}, warmUp); // the test's own lane vector gets its full reserve
        const auto runBeats = [&](double beats) {
            const double end = runner.beat + beats;
            while (runner.beat < end) runner.run();
        };

        // Counts allocations from here on. Every later step must run on storage that already
        // exists.
        AllocationCounter counter;
        runner.run({}, chord);
        runBeats(1.5);
        runner.run({}, keysUp);
        runBeats(0.7);
        runner.run({}, chord);
        runBeats(0.6);
        // Jumps back to beat 0.25 while notes play, like a host loop.
        runner.beat = 0.25; // a host loop
        runBeats(0.6);
        runner.lane.noteFlush = true;
        runner.run({}, chord);
        runBeats(1.2);
        runner.run({}, allNotesOff);
        runner.run({}, chord);
        runBeats(0.6);
        // Switching off and back on while keys are held must not allocate either.
        LaneRunner::set(kernel, 0, 0.0);
        runner.run();
        LaneRunner::set(kernel, 0, 1.0);
        runner.run({}, keysUp);
        runBeats(2.0);
        EXPECT_EQ(counter.count(), 0u) << k.name;
    }
}

/// Random settings, keys, tempos and jumps: every message sent is valid MIDI, and once the keys
/// are up and the kernel is switched off nothing sounds.
TEST(BeatGridKernelsTest, RandomSettingsGiveValidMIDIAndLeaveNothingSounding) {
    setRandomSeedCounterForTesting(20240607);
    for (const Kind& k : kinds) {
        // Each kind gets its own fixed seed, so a failure repeats with the same sequence.
        std::mt19937 random(1234 + static_cast<unsigned>(k.type));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const auto adapter = makeModuleAdapter(k.type);
        ModuleKernel& kernel = *adapter->kernel();
        BeatGridHarness h(kernel);
        // How many times each (channel, key) pair is down, so each press can be released exactly
        // once at the end.
        std::map<std::pair<int, int>, int> pressed;

        for (int round = 0; round < 300; ++round) {
            const auto index = static_cast<std::size_t>(random() % k.parameterCount);
            const KernelParameter& p = kernel.parameters[index];
            const double u = unit(random);
            LaneRunner::set(
                kernel, index,
                p.binding() == KernelParameter::Binding::integer ? std::round(u * p.maxValue) : u);
            // In about one round in 8, the tempo changes to somewhere in 40 to 990 BPM.
            if (random() % 8 == 0) h.runner.tempo = 40.0 + 950.0 * unit(random);
            // In about one round in 10, the beat jumps to somewhere in -4 to 60, which includes
            // negative positions.
            if (random() % 10 == 0) h.runner.beat = -4.0 + 64.0 * unit(random);

            MIDIMessageVector in;
            for (int m = static_cast<int>(random() % 4); m > 0; --m) {
                const auto note = static_cast<uint8_t>(random() % 128);
                const auto channel = static_cast<uint8_t>(random() % 2);
                // Values 0 to 7 press a key, 8 to 14 release it only if it is held, and 15 sends
                // sustain-pedal controller 64.
                const auto choice = random() % 16;
                if (choice < 8) {
                    in.push_back(noteOn(note, static_cast<uint8_t>(1 + random() % 127), channel));
                    ++pressed[{channel, note}];
                } else if (choice < 15) {
                    const auto held = pressed.find({channel, note});
                    if (held == pressed.end()) continue;
                    in.push_back(noteOff(note, 0, channel));
                    // Entries are erased at zero, so the map only ever holds keys that are still
                    // down.
                    if (--held->second == 0) pressed.erase(held);
                } else {
                    in.push_back(MIDIMessage{static_cast<uint8_t>(0xB0 | channel), 64,
                                             static_cast<uint8_t>(random() % 128)});
                }
            }
            h.step(in);
            // Up to 2999 idle samples between rounds let patterns and delays play out.
            for (int n = static_cast<int>(random() % 3000); n > 0; --n) h.step();
        }
        for (const auto& s : h.sent) {
            // A valid message has a status byte with the top bit set and data bytes below 0x80.
            ASSERT_GE(s.message.status, 0x80) << k.name;
            ASSERT_LT(s.message.data1, 0x80) << k.name << " " << test::midiText(s.message);
            ASSERT_LT(s.message.data2, 0x80) << k.name << " " << test::midiText(s.message);
        }

        MIDIMessageVector keysUp;
        // One note-off for each outstanding press, on the channel it was pressed on.
        for (const auto& [key, count] : pressed)
            for (int i = 0; i < count; ++i)
                keysUp.push_back(
                    noteOff(static_cast<uint8_t>(key.second), 0, static_cast<uint8_t>(key.first)));
        h.step(keysUp);
        LaneRunner::set(kernel, 0, 0.0);
        h.step();
        // With every key up and the kernel switched off, nothing may still sound.
        EXPECT_EQ(h.ledger.sounding(), 0) << k.name;
    }
}

} // namespace
} // namespace vemo
