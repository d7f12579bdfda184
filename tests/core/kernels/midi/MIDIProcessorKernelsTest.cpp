// The MIDI processor family as a whole: factories and parameter tables, how note-holding
// kernels let go of their notes, real-time safety, and random play through random chains.

#include "core/engine/ModuleAdapter.h"
#include "core/engine/ModuleFactories.h"
#include "core/engine/RandomState.h"
#include "core/kernels/midi/ChordModuleKernel.h"
#include "core/kernels/midi/ControlChangeModuleKernel.h"
#include "core/kernels/midi/MIDICaptureModuleKernel.h"
#include "core/kernels/midi/MIDIChannelModuleKernel.h"
#include "core/kernels/midi/MIDILoggerModuleKernel.h"
#include "core/kernels/midi/MonoModuleKernel.h"
#include "core/kernels/midi/NoteChanceModuleKernel.h"
#include "core/kernels/midi/NoteEventModuleKernel.h"
#include "core/kernels/midi/NoteRangeModuleKernel.h"
#include "core/kernels/midi/PanicModuleKernel.h"
#include "core/kernels/midi/ScaleModuleKernel.h"
#include "core/kernels/midi/TransposerModuleKernel.h"
#include "core/kernels/midi/VelocityModuleKernel.h"
#include "tests/core/kernels/midi/MIDITestLane.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using test::MIDITestLane;
using test::setValue;

// Positions in moduleFactoryTable, which makeModuleAdapter also takes, for the kernels tested
// here.
enum Type {
    chord = 5,
    controlChange = 9,
    midiCapture = 31,
    midiChannel = 32,
    midiLogger = 33,
    mono = 36,
    noteChance = 40,
    noteEvent = 42,
    noteRange = 45,
    panic = 47,
    scale = 58,
    transposer = 63,
    velocity = 66,
};

// For each kind, checks the display name, the parameter count, that it is not a modulator, and
// whether it asks for a note flush, which is true for the kinds that hold notes.
TEST(MIDIProcessorKernelsTest, FactoriesMakeTheKindsWithTheirParameterCounts) {
    struct Case {
        int type;
        const char* name;
        uint64_t parameterCount;
        bool needsNoteFlush;
    } cases[] = {
        {chord, "Chord", 25, true},
        {controlChange, "Control Change", 4, false},
        {midiCapture, "MIDI Capture", 2, false},
        {midiChannel, "MIDI Channel", 3, false},
        {midiLogger, "MIDI Logger", 1, false},
        {mono, "Mono", 2, true},
        {noteChance, "Note Chance", 2, false},
        {noteEvent, "Note Event", 5, true},
        {noteRange, "Note Range", 4, true},
        {panic, "Panic", 1, false},
        {scale, "Scale", 14, true},
        {transposer, "Transposer", 2, true},
        {velocity, "Velocity", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(moduleFactoryTable()[c.type].displayName, c.name);
        const auto adapter = makeModuleAdapter(c.type);
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->parameterCount(), c.parameterCount);
        EXPECT_FALSE(adapter->isModulator());
        ModuleKernel& kernel = *adapter->kernel();
        EXPECT_EQ(kernel.needsNoteFlush(), c.needsNoteFlush);
        // Parameter 0 is "On", but Panic's is its button.
        if (c.type == panic)
            EXPECT_EQ(kernel.parameters[0].binding(), KernelParameter::Binding::trigger);
        else
            EXPECT_EQ(kernel.parameters[0].boolValue, &kernel.enabled);
        // Parameter 0 defaults to 1 (on), except Panic's button, which defaults to 0.
        EXPECT_EQ(adapter->defaultValueForParameterAt(0), c.type == panic ? 0.0f : 1.0f);
    }
}

// Default, maximum and scaling curve for a sample of parameters. Stepped defaults are normalised
// over min to max: 0.5 on -24 to 24 is 0, and 79/126 on 1 to 127 is 80.
TEST(MIDIProcessorKernelsTest, ParametersHaveTheRangesAndDefaultsOfTheirModules) {
    struct Case {
        int type;
        uint64_t index;
        float defaultValue; // user-interface units
        float min, max;
        ParameterScalingCurve curve;
    } cases[] = {
        {chord, 1, 1, 0, 1, ParameterScalingCurve::linear},
        {chord, 2, 0, 0, 1, ParameterScalingCurve::linear},
        {chord, 8, 0, 0, 1, ParameterScalingCurve::linear},
        {chord, 9, 0.5f, -24, 24, ParameterScalingCurve::stepped},
        {chord, 16, 0.5f, -24, 24, ParameterScalingCurve::stepped},
        {chord, 17, 0.5f, -127, 127, ParameterScalingCurve::stepped},
        {chord, 24, 0.5f, -127, 127, ParameterScalingCurve::stepped},
        {scale, 1, 0, 0, 3, ParameterScalingCurve::linear},
        {scale, 2, 1, 0, 1, ParameterScalingCurve::linear},
        {scale, 13, 1, 0, 1, ParameterScalingCurve::linear},
        {noteRange, 1, 0, 0, 1, ParameterScalingCurve::linear},
        {noteRange, 2, 0, 0, 127, ParameterScalingCurve::linear},
        {noteRange, 3, 127, 0, 127, ParameterScalingCurve::linear},
        {mono, 1, 0, 0, 1, ParameterScalingCurve::linear},
        {transposer, 1, 0.5f, -24, 24, ParameterScalingCurve::stepped},
        {midiChannel, 1, 1, 0, 1, ParameterScalingCurve::linear},
        {midiChannel, 2, 0, 0, 15, ParameterScalingCurve::linear},
        {controlChange, 1, 0, 0, 15, ParameterScalingCurve::linear},
        {controlChange, 2, 1, 0, 127, ParameterScalingCurve::linear},
        {controlChange, 3, 0, 0, 127, ParameterScalingCurve::stepped},
        {velocity, 1, 0.5f, -127, 127, ParameterScalingCurve::stepped},
        {velocity, 2, 0, 0, 127, ParameterScalingCurve::stepped},
        {velocity, 3, 0, 1, 127, ParameterScalingCurve::stepped},
        {velocity, 4, 1, 1, 127, ParameterScalingCurve::stepped},
        {noteChance, 1, 0.5f, 0, 1, ParameterScalingCurve::linear},
        {noteEvent, 1, 0, 0, 1, ParameterScalingCurve::linear},
        {noteEvent, 2, 60, 0, 120, ParameterScalingCurve::linear},
        {noteEvent, 3, 0, 0, 15, ParameterScalingCurve::linear},
        {noteEvent, 4, 79.0f / 126.0f, 1, 127, ParameterScalingCurve::stepped},
        {midiCapture, 1, 1, 0, 1, ParameterScalingCurve::linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(moduleFactoryTable()[c.type].displayName) + " parameter " +
                     std::to_string(c.index));
        const auto adapter = makeModuleAdapter(c.type);
        ASSERT_NE(adapter, nullptr);
        EXPECT_FLOAT_EQ(adapter->defaultValueForParameterAt(c.index), c.defaultValue);
        EXPECT_FLOAT_EQ(adapter->maxValueForParameterAt(c.index), c.max);
        // Only scalar-bound parameters have their minimum checked.
        if (adapter->kernel()->parameters[c.index].binding() == KernelParameter::Binding::scalar) {
            EXPECT_FLOAT_EQ(adapter->minValueForParameterAt(c.index), c.min);
        }
        EXPECT_EQ(adapter->scalingCurveForParameterAt(c.index), static_cast<int64_t>(c.curve));
    }
}

/// A downstream instrument: which notes still sound, per channel and note number. A note-off
/// ends one note-on of its key; All Sound Off and All Notes Off end the channel.
class SoundingNotes {
public:
    // Counts each note-on per key. A note-off removes one, dropping the key at zero, and does
    // nothing for a key not sounding. All Sound Off and All Notes Off drop every key of their
    // channel.
    void hear(const MIDIMessageVector& messages) {
        for (const MIDIMessage& m : messages) {
            if (m.isNoteOn()) {
                ++count[key(m)];
            } else if (m.isNoteOff()) {
                auto it = count.find(key(m));
                if (it != count.end() && --it->second == 0) count.erase(it);
            } else if (m.isAllNotesOrSoundOff()) {
                std::erase_if(count, [&m](const auto& e) { return e.first >> 8 == m.channel(); });
            }
        }
    }
    // Lists each sounding key with its count, for failure messages.
    std::string describe() const {
        std::string out;
        for (const auto& [k, n] : count)
            out += "ch" + std::to_string(k >> 8) + " note " + std::to_string(k & 0xFF) + " x" +
                   std::to_string(n) + "; ";
        return out;
    }
    bool silent() const { return count.empty(); }

private:
    // The channel goes above the note number, so channel 1 note 0x3C is 0x13C, and the map orders
    // keys by channel and then note.
    static int key(const MIDIMessage& m) { return m.channel() << 8 | m.data1; }
    std::map<int, int> count;
};

/// The lane MIDI without All Sound Off and All Notes Off, which the lane flush brings by 16.
std::string withoutChannelModeMessages(const MIDIMessageVector& messages) {
    MIDIMessageVector kept;
    for (const MIDIMessage& m : messages)
        if (!m.isAllNotesOrSoundOff()) kept.push_back(m);
    return test::text(kept);
}

// For each note-holding kind and each of four endings: hold a key, end it, check the instrument is
// silent, then check what the key's later release produces.
TEST(MIDIProcessorKernelsTest, NoteHoldingKernelsLetGoOfTheirNotesAsTheirModulesSay) {
    enum class Ending { switchOff, allSoundOff, allNotesOff, laneFlush };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ModuleKernel>()> make;
        const char* hold;
        const char* ended;           // what ends the held notes (channel-mode messages left out)
        const char* release;         // the key's release afterwards...
        const char* releaseAfterOff; // ...after switching off (and back on)
        const char* releaseAfterAll; // ...after All Sound/Notes Off or a lane flush
        const char* endedByAll;      // what the channel-mode messages end
    };
    // Chord row 2 adds 7 semitones, so key 3C on channel 1 sounds 3C and 43. After either ending,
    // the key's own release passes as it came.
    const Case cases[] = {
        {"Chord",
         [] {
             auto k = std::make_unique<ChordModuleKernel>();
             setValue(*k, ChordModuleParameter::note2On, 1);
             setValue(*k, ChordModuleParameter::note2Pitch, 7);
             return k;
         },
         "91 3C 64", "81 3C 40, 81 43 40", "81 3C 00", "81 3C 00", "81 3C 00",
         "81 3C 40, 81 43 40"},
        {"Scale",
         [] {
             auto k = std::make_unique<ScaleModuleKernel>();
             setValue(*k, ScaleModuleParameter::cSharp, 0);
             setValue(*k, ScaleModuleParameter::mode,
                      static_cast<int>(ScaleModuleParameterModeItem::nearestUp));
             return k;
         },
         "90 3D 64", "80 3E 40", "80 3D 00", "80 3D 00", "80 3D 00", "80 3E 40"},
        {"Note Range",
         [] {
             auto k = std::make_unique<NoteRangeModuleKernel>();
             setValue(*k, NoteRangeModuleParameter::mode,
                      static_cast<int>(NoteRangeModuleParameterModeItem::transpose));
             setValue(*k, NoteRangeModuleParameter::lowest, 48);
             setValue(*k, NoteRangeModuleParameter::highest, 59);
             return k;
         },
         "90 3E 64", "80 32 40", "80 3E 00", "80 3E 00", "80 3E 00", "80 32 40"},
        {"Mono", [] { return std::make_unique<MonoModuleKernel>(); }, "90 3C 64, 90 40 64",
         "80 3C 40, 80 40 40", "80 40 00", "80 40 00", "80 40 00", "80 3C 40, 80 40 40"},
        // The Transposer leaves channel-mode messages to the instrument and keeps its records.
        {"Transposer",
         [] {
             auto k = std::make_unique<TransposerModuleKernel>();
             setValue(*k, TransposerModuleParameter::semitones, 12);
             return k;
         },
         "90 3C 64", "80 48 40", "80 3C 00", "80 3C 00", "80 48 00", ""},
        // Note Event's held trigger starts its note again one sample after the others.
        {"Note Event",
         [] {
             auto k = std::make_unique<NoteEventModuleKernel>();
             setValue(*k, NoteEventModuleParameter::event, 1);
             return k;
         },
         "", "80 3C 40", "", "90 3C 50", "90 3C 50", "80 3C 40"},
    };
    for (const Case& c : cases) {
        for (const Ending ending :
             {Ending::switchOff, Ending::allSoundOff, Ending::allNotesOff, Ending::laneFlush}) {
            SCOPED_TRACE(std::string(c.name) + ", ending " +
                         std::to_string(static_cast<int>(ending)));
            // A fresh kernel per case and ending keeps held state from carrying over.
            const auto kernel = c.make();
            MIDITestLane lane{*kernel};
            SoundingNotes instrument;
            // The instrument hears the whole output, channel-mode messages included. The returned
            // text leaves them out so the expected strings can stay short.
            auto play = [&](std::string_view in) {
                lane.play(in);
                instrument.hear(lane.runner.midiOut);
                return withoutChannelModeMessages(lane.runner.midiOut);
            };
            play(c.hold);
            EXPECT_FALSE(instrument.silent());
            switch (ending) {
            case Ending::switchOff:
                // Ramp target 0 with no ramp time switches parameter 0 off for the next sample. It
                // is set back on before the release is played.
                kernel->parameters[0].setRampTarget(0, 0);
                EXPECT_EQ(play(""), c.ended);
                kernel->parameters[0].setRampTarget(1, 0);
                EXPECT_TRUE(instrument.silent()) << instrument.describe();
                EXPECT_EQ(play(c.release), c.releaseAfterOff);
                // The switch-off ending makes its own checks, so the shared ones below are
                // skipped.
                continue;
            case Ending::allSoundOff:
                // Controller 120 (0x78) is All Sound Off, sent on channels 0 and 1; controller 123
                // (0x7B) below is All Notes Off.
                EXPECT_EQ(play("B0 78 00, B1 78 00"), c.endedByAll);
                break;
            case Ending::allNotesOff:
                EXPECT_EQ(play("B0 7B 00, B1 7B 00"), c.endedByAll);
                break;
            case Ending::laneFlush:
                lane.runner.lane.noteFlush = true;
                EXPECT_EQ(play("90 10 10"), c.endedByAll); // the sample's own MIDI is dropped
                break;
            }
            EXPECT_TRUE(instrument.silent()) << instrument.describe();
            EXPECT_EQ(play(c.release), c.releaseAfterAll);
        }
    }
}

/// A kernel of each kind, set to do something, in the order of the table.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<ModuleKernel>()> make;
};

// Built once and shared by the two tests below. Each maker sets its kernel to change notes. For
// example, Chord turns on all eight rows at 0, 3, ... 21 semitones, and Scale drops pitch classes
// 1, 3, 6, 8 and 10.
const std::vector<Kind>& busyKinds() {
    static const std::vector<Kind> kinds = {
        {"Chord",
         [] {
             auto k = std::make_unique<ChordModuleKernel>();
             for (std::size_t r = 0; r < 8; ++r) {
                 setValue(*k, static_cast<std::size_t>(ChordModuleParameter::note1On) + r, 1);
                 setValue(*k, static_cast<std::size_t>(ChordModuleParameter::note1Pitch) + r,
                          3.0 * static_cast<double>(r));
             }
             return k;
         }},
        {"Scale",
         [] {
             auto k = std::make_unique<ScaleModuleKernel>();
             for (std::size_t pc : {1u, 3u, 6u, 8u, 10u})
                 setValue(*k, static_cast<std::size_t>(ScaleModuleParameter::c) + pc, 0);
             setValue(*k, ScaleModuleParameter::mode, 1);
             return k;
         }},
        {"Note Range",
         [] {
             auto k = std::make_unique<NoteRangeModuleKernel>();
             setValue(*k, NoteRangeModuleParameter::mode, 1);
             setValue(*k, NoteRangeModuleParameter::lowest, 70);
             setValue(*k, NoteRangeModuleParameter::highest, 50);
             return k;
         }},
        {"Mono", [] { return std::make_unique<MonoModuleKernel>(); }},
        {"Transposer",
         [] {
             auto k = std::make_unique<TransposerModuleKernel>();
             setValue(*k, TransposerModuleParameter::semitones, -5);
             return k;
         }},
        {"Panic", [] { return std::make_unique<PanicModuleKernel>(); }},
        {"MIDI Channel", [] { return std::make_unique<MIDIChannelModuleKernel>(); }},
        {"Control Change", [] { return std::make_unique<ControlChangeModuleKernel>(); }},
        {"Velocity",
         [] {
             auto k = std::make_unique<VelocityModuleKernel>();
             setValue(*k, VelocityModuleParameter::randAdd, 20);
             return k;
         }},
        {"Note Chance", [] { return std::make_unique<NoteChanceModuleKernel>(); }},
        {"Note Event", [] { return std::make_unique<NoteEventModuleKernel>(); }},
        {"MIDI Capture",
         [] {
             auto k = std::make_unique<MIDICaptureModuleKernel>();
             setValue(*k, MIDICaptureModuleParameter::startStop, 0);
             return k;
         }},
        {"MIDI Logger", [] { return std::make_unique<MIDILoggerModuleKernel>(); }},
    };
    return kinds;
}

// Each kind plays sequences of note-ons, note-offs, setting changes, All Notes Off, bypass and
// lane flush while the allocation counter is live. None of them may allocate.
TEST(MIDIProcessorKernelsTest, ProcessingWithUpTo32HeldNotesAllocatesNothing) {
    constexpr int held = 32;
    // Every input is built before counting starts.
    std::vector<MIDIMessageVector> noteOns, noteOffs;
    for (int i = 0; i < held; ++i) {
        const auto note = static_cast<uint8_t>(40 + i);
        // Keys spread over channels 0, 1 and 2 in turn.
        const auto channel = static_cast<uint8_t>(i % 3);
        noteOns.push_back({{static_cast<uint8_t>(0x90 | channel), note, 100}});
        noteOffs.push_back({{static_cast<uint8_t>(0x80 | channel), note, 0}});
    }
    MIDIMessageVector allNotesOff;
    // Filled here, before the counter exists, so building it is not counted.
    appendAllNotesOff(allNotesOff);
    MIDIMessageVector allOnsAtOnce, allOffsAtOnce;
    for (const auto& on : noteOns) allOnsAtOnce.push_back(on[0]);
    for (const auto& off : noteOffs) allOffsAtOnce.push_back(off[0]);
    const MIDIMessageVector none;

    for (const Kind& kind : busyKinds()) {
        SCOPED_TRACE(kind.name);
        const auto kernel = kind.make();
        MIDITestLane lane{*kernel};
        auto run = [&lane](const MIDIMessageVector& in) { lane.runner.run({}, in); };
        KernelParameter& first = kernel->parameters[0];
        // Chord row 1, a mode, the shift, Panic's button, Note Event's trigger, Capture...
        KernelParameter& second =
            kernel->parameters[std::min<std::size_t>(1, kernel->parameters.size() - 1)];
        test::AllocationCounter counter;
        for (int round = 0; round < 2; ++round) {
            // Keys one by one, a setting moved while they are held, then released one by one.
            for (const auto& on : noteOns) run(on);
            // Round 0 moves the second parameter to 1 while keys are held; round 1 moves it back
            // to 0.
            second.setRampTarget(round == 0 ? 1.0 : 0.0, 0);
            run(none);
            for (const auto& off : noteOffs) run(off);
            // All keys at once, ended by All Notes Off, by a bypass and by a lane flush.
            run(allOnsAtOnce);
            run(allNotesOff);
            run(allOffsAtOnce);
            run(allOnsAtOnce);
            first.setRampTarget(0, 0);
            run(none);
            first.setRampTarget(1, 0);
            run(allOffsAtOnce);
            run(allOnsAtOnce);
            // The flush ends what was struck just before, through an empty sample.
            lane.runner.lane.noteFlush = true;
            run(none);
            run(allOffsAtOnce);
        }
        EXPECT_EQ(counter.count(), 0u);
    }
}

// A fixed seed makes the 40 chains and their input repeat from run to run. below(n) scales a
// uniform draw by n and truncates it to an int.
TEST(MIDIProcessorKernelsTest, RandomPlayThroughRandomChainsLeavesNoNoteHanging) {
    setRandomSeedCounterForTesting(2024);
    RandomState random;
    seedRandomState(random);
    const auto below = [&random](int n) { return static_cast<int>(nextUniform(random) * n); };

    for (int chain = 0; chain < 40; ++chain) {
        std::vector<const Kind*> kinds;
        for (const Kind& kind : busyKinds())
            if (below(3) != 0) kinds.push_back(&kind);
        // Swaps each slot from the last down with a random slot at or below it, shuffling the
        // order.
        for (std::size_t i = kinds.size(); i > 1; --i)
            std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(below(int(i)))]);
        std::vector<std::unique_ptr<ModuleKernel>> kernels;
        std::string order;
        for (const Kind* kind : kinds) {
            kernels.push_back(kind->make());
            order += std::string(kind->name) + ", ";
        }
        // The kernels ignore the lane type; an Instrument lane runs their 2, 4 and 8 voice bodies.
        const bool instrumentLane = below(2) == 0;
        // 1 << below(4) gives 1, 2, 4 or 8 voices on an Instrument lane; a MIDI lane always has 1.
        const int voices = instrumentLane ? 1 << below(4) : 1;
        test::LaneRunner runner(instrumentLane ? ModuleLaneType::instrument : ModuleLaneType::midi,
                                voices);
        order += std::to_string(voices) + " voices";
        for (const auto& k : kernels) runner.add(*k);
        // One run with no input before play starts.
        runner.run();

        SoundingNotes instrument;
        std::vector<std::pair<uint8_t, uint8_t>> keysDown; // channel, note
        MIDIMessageVector in;
        // Checks every output message. Status 0 or a status byte is allowed. Channel messages
        // below 0xF0 need 7-bit data bytes. A note-on may not have velocity 0.
        auto play = [&] {
            runner.run({}, in);
            instrument.hear(runner.midiOut);
            for (const MIDIMessage& m : runner.midiOut) {
                const bool live = m.status >= 0x80;
                ASSERT_TRUE(m.status == 0 || live) << test::text({m});
                if (live && m.status < 0xF0) {
                    ASSERT_LT(m.data1, 0x80) << test::text({m});
                    ASSERT_LT(m.data2, 0x80) << test::text({m});
                }
                if (m.isNoteOn()) {
                    ASSERT_NE(m.data2, 0) << test::text({m});
                }
            }
            in.clear();
        };
        for (int sample = 0; sample < 600; ++sample) {
            // In one sample out of four a key changes. Half the time a held key is released, as a
            // note-off or a zero-velocity note-on. Otherwise a new key goes down on channel 0 or 1
            // with velocity 1 to 127, unless that key is already down.
            if (below(4) == 0) { // a key goes down or up
                if (!keysDown.empty() && below(2) == 0) {
                    const auto k = static_cast<std::size_t>(below(int(keysDown.size())));
                    in.push_back(
                        {static_cast<uint8_t>((below(2) ? 0x80 : 0x90) | keysDown[k].first),
                         keysDown[k].second, 0});
                    keysDown.erase(keysDown.begin() + static_cast<std::ptrdiff_t>(k));
                } else {
                    const std::pair<uint8_t, uint8_t> key{static_cast<uint8_t>(below(2)),
                                                          static_cast<uint8_t>(below(128))};
                    if (std::find(keysDown.begin(), keysDown.end(), key) == keysDown.end()) {
                        in.push_back({static_cast<uint8_t>(0x90 | key.first), key.second,
                                      static_cast<uint8_t>(1 + below(127))});
                        keysDown.push_back(key);
                    }
                }
            }
            // In one sample out of eight, a random kernel's parameter other than 0 moves. Integer
            // ones take 0 to their maximum, flags take 0 or 1, and the rest take a uniform value.
            // If the kernel is Panic, its button is also pressed or let go.
            if (below(8) == 0) { // a setting moves; "On" and MIDI Channel stay as they are
                ModuleKernel& k = *kernels[static_cast<std::size_t>(below(int(kernels.size())))];
                if (dynamic_cast<MIDIChannelModuleKernel*>(&k) == nullptr &&
                    k.parameters.size() > 1) {
                    const auto index =
                        static_cast<std::size_t>(1 + below(int(k.parameters.size()) - 1));
                    KernelParameter& p = k.parameters[index];
                    const double value = p.binding() == KernelParameter::Binding::integer
                                             ? below(int(p.maxValue) + 1)
                                         : p.binding() == KernelParameter::Binding::flag
                                             ? below(2)
                                             : nextUniform(random);
                    p.setRampTarget(value, 0);
                }
                if (auto* panicKernel = dynamic_cast<PanicModuleKernel*>(&k))
                    panicKernel->parameters[0].setRampTarget(below(2), 0);
            }
            play();
            // An ASSERT inside the play lambda returns only from the lambda, so the test checks
            // for a fatal failure here and stops.
            if (HasFatalFailure()) return;
        }
        // Releases every key still down and stops each Note Event trigger. A second play gives a
        // release that lands a sample later its own sample.
        for (const auto& [channel, note] : keysDown)
            in.push_back({static_cast<uint8_t>(0x80 | channel), note, 0});
        for (const auto& k : kernels)
            if (auto* e = dynamic_cast<NoteEventModuleKernel*>(k.get()))
                e->parameters[static_cast<std::size_t>(NoteEventModuleParameter::event)]
                    .setRampTarget(0, 0);
        play();
        play();
        EXPECT_TRUE(instrument.silent()) << "chain " << chain << ": " << order << "\n"
                                         << instrument.describe();
    }
}

} // namespace
} // namespace vemo
