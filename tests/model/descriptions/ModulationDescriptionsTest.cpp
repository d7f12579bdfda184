// The descriptions of the modulators and pitch processors against their kernels: names, short
// names, units and list titles byte for byte, list lengths against the kernels' ranges, and the
// shape of each module's help.

#include "VemoLibrary/model/ModuleDescription.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vemo {
namespace {

using Type = ModuleParameterDescription::Type;

/// One parameter as the description must give it.
struct ParameterCase {
    ModuleType type;
    std::size_t index;
    // Expected texts are plain C strings, compared against the UTF-8 form of the description's
    // QString so that failures print readable text.
    const char* name;
    const char* shortName;
    // Built with unit() or list() below. Only isList and then either the items or the display unit
    // are compared.
    Type kind;
};

// Two titles, so a parameter with this list must have a kernel maximum of 1.
const QStringList onOff{"Off", "On"};
// "Free" plus eleven synced divisions from 16/1 to 1/64, twelve titles in all, so the kernel's
// maximum for such a parameter must be 11.
const QStringList freeOrSynced{"Free", "16/1", "8/1", "4/1",  "2/1",  "1/1",
                               "1/2",  "1/4",  "1/8", "1/16", "1/32", "1/64"};

// Compared as UTF-8 so that a failure prints the texts.
std::string utf8(const QString& text) {
    return text.toStdString();
}
// Converting every item lets a list compare as a std::vector<std::string>, whose failure output
// shows each title.
std::vector<std::string> utf8(const QStringList& texts) {
    std::vector<std::string> result;
    for (const QString& t : texts) result.push_back(t.toStdString());
    return result;
}

// Short builders for the expected Type in the table. list takes its items by value and moves them
// into the Type.
Type unit(ParameterUnit u) {
    return Type::unit(u);
}
Type list(QStringList items) {
    return Type::list(std::move(items));
}

// Index 0 is left out because it is On and is checked in DescriptionsMatchTheirKernels. MIDI
// Source starts at 2 and fixed pitch skips 2 because those long lists are sampled in itemCases.
const ParameterCase parameterCases[] = {
    {ModuleType::envelopeGenerator, 1, "Mode", "Mode", list({"Sustain", "Trigger", "Loop"})},
    {ModuleType::envelopeGenerator, 2, "Time 1", "EnvTime1", unit(ParameterUnit::seconds)},
    {ModuleType::envelopeGenerator, 3, "Time 2", "EnvTime2", unit(ParameterUnit::seconds)},
    {ModuleType::envelopeGenerator, 4, "Time 3", "EnvTime3", unit(ParameterUnit::seconds)},
    {ModuleType::envelopeGenerator, 5, "Level 1", "EnvLevel1", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 6, "Level 2", "EnvLevel2", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 7, "Level 3", "EnvLevel3", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 8, "Slope 1", "EnvSlope1", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 9, "Slope 2", "EnvSlope2", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 10, "Slope 3", "EnvSlope3", unit(ParameterUnit::percent)},
    {ModuleType::envelopeGenerator, 11, "Legato", "Legato", list(onOff)},
    {ModuleType::envelopeGenerator, 12, "Biased", "Biased", list(onOff)},
    {ModuleType::audioToMod, 1, "Depth", "Mod Depth", unit(ParameterUnit::percent)},
    {ModuleType::envelopeFollower, 1, "Mode", "EF Mode", list({"Peak", "RMS"})},
    {ModuleType::envelopeFollower, 2, "Attack", "EF Attack", unit(ParameterUnit::seconds)},
    {ModuleType::envelopeFollower, 3, "Hold", "EF Hold", unit(ParameterUnit::seconds)},
    {ModuleType::envelopeFollower, 4, "Release", "EF Release", unit(ParameterUnit::seconds)},
    {ModuleType::lfo, 1, "Waveform", "LFO Shape", list({"Sine", "Triangle", "Square"})},
    {ModuleType::lfo, 2, "Sync", "LFO Sync", list(freeOrSynced)},
    {ModuleType::lfo, 3, "Rate", "LFO Rate", unit(ParameterUnit::hertz)},
    {ModuleType::lfo, 4, "Offset", "LFO Rate", unit(ParameterUnit::syncOffset)},
    {ModuleType::lfo, 5, "Tilt", "LFO Tilt", unit(ParameterUnit::percent)},
    {ModuleType::lfo, 6, "Phase", "LFO Phase", unit(ParameterUnit::phase)},
    {ModuleType::lfo, 7, "Depth", "LFO Depth", unit(ParameterUnit::percent)},
    {ModuleType::lfo, 8, "Bias", "LFO Bias", unit(ParameterUnit::percent)},
    {ModuleType::lfo, 9, "Cycles", "LFO Cycles", unit(ParameterUnit::decimalWithInfinity)},
    {ModuleType::lfo, 10, "Trigger", "LFO Trig", list({"Free", "Retrig", "Legato"})},
    {ModuleType::simpleLFO, 1, "Waveform", "LFO Shape",
     list({"Sine", "Triangle", "Square", "Saw", "Cosine", "Peak", "Step", "Ramp Up", "Ramp Down",
           "Random Glide", "Random Hold"})},
    {ModuleType::simpleLFO, 2, "Sync", "LFO Sync", list(freeOrSynced)},
    {ModuleType::simpleLFO, 3, "Rate", "LFO Rate", unit(ParameterUnit::hertz)},
    {ModuleType::simpleLFO, 4, "Offset", "LFO Rate", unit(ParameterUnit::syncOffset)},
    {ModuleType::random, 1, "Mode", "Rand Mode", list({"Random I", "Random II", "Chance"})},
    {ModuleType::random, 2, "Sync", "Rand Sync", list(freeOrSynced)},
    {ModuleType::random, 3, "Rate", "Rand Rate", unit(ParameterUnit::hertz)},
    {ModuleType::random, 4, "Offset", "Rand Rate", unit(ParameterUnit::syncOffset)},
    {ModuleType::random, 5, "Tilt", "Rand Tilt", unit(ParameterUnit::percent)},
    {ModuleType::random, 6, "Smooth", "RandSmooth", unit(ParameterUnit::seconds)},
    {ModuleType::random, 7, "Phase", "Rand Phase", unit(ParameterUnit::phase)},
    {ModuleType::random, 8, "Depth", "Rand Depth", unit(ParameterUnit::percent)},
    {ModuleType::random, 9, "Bias", "Rand Bias", unit(ParameterUnit::percent)},
    {ModuleType::random, 10, "Cycles", "RandCycles", unit(ParameterUnit::decimalWithInfinity)},
    {ModuleType::random, 11, "Trigger", "Rand Trig", list({"Free", "Retrig", "Legato"})},
    {ModuleType::midiSource, 2, "Gain", "Gain", unit(ParameterUnit::percent)},
    {ModuleType::midiSource, 3, "Bias", "Bias", unit(ParameterUnit::percent)},
    {ModuleType::midiSource, 4, "Smooth", "Smooth", unit(ParameterUnit::seconds)},
    {ModuleType::macro, 1, "Macro", "Macro", unit(ParameterUnit::percent)},
    {ModuleType::macroButton, 1, "Macro", "Macro", list(onOff)},
    {ModuleType::macroButton, 2, "Smooth", "Smooth", unit(ParameterUnit::seconds)},
    {ModuleType::multiplyAdd, 1, "A", "Op A", unit(ParameterUnit::percent)},
    {ModuleType::multiplyAdd, 2, "B", "Op B", unit(ParameterUnit::percent)},
    {ModuleType::multiplyAdd, 3, "C", "Op C", unit(ParameterUnit::percent)},
    {ModuleType::pitchFollower, 1, "Center", "Center", unit(ParameterUnit::hertz)},
    {ModuleType::fixedPitch, 1, "Mode", "Mode", list({"Note", "Freq"})},
    {ModuleType::fixedPitch, 3, "Frequency", "Frequency", unit(ParameterUnit::hertz)},
    {ModuleType::glide, 1, "Mode", "GlideMode", list({"Time", "Rate"})},
    {ModuleType::glide, 2, "Interval", "Glide", unit(ParameterUnit::seconds)},
    {ModuleType::glide, 3, "Trigger", "GlideTrig", list({"Retrig", "Legato"})},
    {ModuleType::relativePitch, 1, "Semitones", "Semitones", unit(ParameterUnit::semitones)},
    {ModuleType::relativePitch, 2, "Cents", "Cents", unit(ParameterUnit::cents)},
    {ModuleType::pitchRatio, 1, "Numerator", "Ratio Num", unit(ParameterUnit::integer)},
    {ModuleType::pitchRatio, 2, "Denominator", "Ratio Den", unit(ParameterUnit::integer)},
    {ModuleType::pitchBend, 1, "+Range", "+Range", unit(ParameterUnit::semitones)},
    {ModuleType::pitchBend, 2, "\u2212Range", "\u2212Range", unit(ParameterUnit::semitones)},
    {ModuleType::vibrato, 1, "Sync", "Vbrt Sync", list(freeOrSynced)},
    {ModuleType::vibrato, 2, "Rate", "Vbrt Rate", unit(ParameterUnit::hertz)},
    {ModuleType::vibrato, 3, "Offset", "Vbrt Rate", unit(ParameterUnit::syncOffset)},
    {ModuleType::vibrato, 4, "Depth", "Vbrt Depth", unit(ParameterUnit::semitonesDecimal)},
};

// One test covers all rows. The trace names the module and index, and any ASSERT failure ends the
// loop for the remaining rows.
TEST(ModulationDescriptionsTest, ParametersHaveTheirNamesAndTypes) {
    for (const ParameterCase& c : parameterCases) {
        SCOPED_TRACE(testing::Message()
                     << rawValue(c.type).toStdString() << " parameter " << c.index);
        const ModuleDescription& description = moduleDescription(c.type);
        // Guards the index before the parameter is read.
        ASSERT_LT(c.index, description.parameterDescriptions.size());
        const ModuleParameterDescription& p = description.parameterDescriptions[c.index];
        EXPECT_EQ(utf8(p.name), c.name);
        EXPECT_EQ(utf8(p.shortName), c.shortName);
        // The kind must match before items or the unit is read, so a list/unit mismatch reports
        // once instead of comparing fields that do not apply.
        ASSERT_EQ(p.type.isList(), c.kind.isList());
        if (c.kind.isList())
            EXPECT_EQ(utf8(p.type.items()), utf8(c.kind.items()));
        else
            EXPECT_EQ(p.type.displayUnit(), c.kind.displayUnit());
    }
}

/// Single titles of lists too long to spell out.
struct ItemCase {
    ModuleType type;
    std::size_t index;
    const char* name;
    const char* shortName;
    // The expected list length, checked on every row. The MIDI Source input has 136 titles: 8
    // sources at 0..7, then CC0..CC127 at 8..135, so CC3 sits at 8 + 3 = 11.
    std::size_t count;
    qsizetype item;
    const char* title;
};

const ItemCase itemCases[] = {
    {ModuleType::fixedPitch, 2, "Note", "Note", 121, 0, "C-2"},
    {ModuleType::fixedPitch, 2, "Note", "Note", 121, 1, "C\u266F-2"},
    {ModuleType::fixedPitch, 2, "Note", "Note", 121, 60, "C3"},
    {ModuleType::fixedPitch, 2, "Note", "Note", 121, 120, "C8"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 0, "Velocity"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 6, "Note-On/Off Gate"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 7, "Random on Note-On"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 8, "CC0: Bank Select MSB"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 11, "CC3: Control Change 3"},
    {ModuleType::midiSource, 1, "Input", "MIDI Source", 136, 135, "CC127: Poly Mode On"},
};

TEST(ModulationDescriptionsTest, LongListsHoldTheirTitles) {
    for (const ItemCase& c : itemCases) {
        SCOPED_TRACE(testing::Message() << rawValue(c.type).toStdString() << " parameter "
                                        << c.index << " item " << c.item);
        const ModuleParameterDescription& p =
            moduleDescription(c.type).parameterDescriptions.at(c.index);
        EXPECT_EQ(utf8(p.name), c.name);
        EXPECT_EQ(utf8(p.shortName), c.shortName);
        ASSERT_TRUE(p.type.isList());
        // The length is asserted before indexing, so items()[c.item] stays in range.
        ASSERT_EQ(static_cast<std::size_t>(p.type.items().size()), c.count);
        EXPECT_EQ(utf8(p.type.items()[c.item]), c.title);
    }
}

/// The shape of one module's description as a whole.
struct ModuleCase {
    ModuleType type;
    // This count includes On at index 0 and must also equal the kernel's own parameter count.
    std::size_t parameterCount;
    /// True: a help text for every parameter but On; false: none.
    bool parameterHelp;
    QStringList sections;
};

// The envelope generator's 13 = On, Mode, three times, three levels, three slopes, Legato and
// Biased. Its help lives in sections, so parameterHelp is false. Note pad has no parameters at
// all.
const ModuleCase moduleCases[] = {
    {ModuleType::envelopeGenerator,
     13,
     false,
     {"Time", "Slope", "Level", "Mode", "Legato", "Biased"}},
    {ModuleType::audioToMod, 2, true, {}},
    {ModuleType::envelopeFollower, 5, true, {"Oscilloscope"}},
    {ModuleType::lfo, 11, true, {"Oscilloscope"}},
    {ModuleType::simpleLFO, 5, true, {}},
    {ModuleType::random, 12, true, {"Random I", "Random II", "Chance", "Oscilloscope"}},
    {ModuleType::midiSource,
     5,
     false,
     {"Input", "Key Track", "Note-On/Off Gate", "Random on Note-On", "Gain and Bias", "Smooth",
      "Transfer Function Graph"}},
    {ModuleType::macro, 2, true, {}},
    {ModuleType::macroButton, 3, true, {}},
    {ModuleType::multiplyAdd, 4, false, {}},
    {ModuleType::pitchFollower, 2, true, {}},
    {ModuleType::fixedPitch, 4, true, {}},
    {ModuleType::glide, 4, true, {}},
    {ModuleType::relativePitch, 3, true, {}},
    {ModuleType::pitchRatio, 3, true, {"Ratio Display"}},
    {ModuleType::pitchBend, 3, true, {}},
    {ModuleType::vibrato, 5, true, {}},
    {ModuleType::notePad, 0, false, {}},
};

// For every module, checks that the description's parameter count equals the kernel's own count,
// and that each list's length fits the kernel's value range.
TEST(ModulationDescriptionsTest, DescriptionsMatchTheirKernels) {
    for (const ModuleCase& c : moduleCases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        const ModuleDescription& description = moduleDescription(c.type);
        EXPECT_EQ(description.type, c.type);
        const auto& parameters = description.parameterDescriptions;
        ASSERT_EQ(parameters.size(), c.parameterCount);
        // The On check applies only when the module has parameters. Note pad is the row this
        // skips.
        if (c.parameterCount > 0) {
            EXPECT_EQ(parameters[0], onParameterDescription());
        }

        // The kernel's own parameters, without a modulator's eight link intensities.
        const auto adapter = description.makeAdapter();
        ASSERT_NE(adapter, nullptr);
        ASSERT_EQ(adapter->kernel()->ownParameterCount(), c.parameterCount);
        // Every list offers exactly the kernel's item indices.
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // Only lists are range-checked. Items are indexed from 0 to the maximum, so n titles
            // need a maximum of n − 1. For example, the LFO waveform's three titles need 2.
            if (!parameters[i].type.isList()) continue;
            SCOPED_TRACE(parameters[i].name.toStdString());
            EXPECT_EQ(adapter->minValueForParameterAt(i), 0.0f);
            // The float maximum is cast to qsizetype before one is added, so 11.0f gives 12, the
            // length of freeOrSynced.
            EXPECT_EQ(parameters[i].type.items().size(),
                      static_cast<qsizetype>(adapter->maxValueForParameterAt(i)) + 1);
        }
    }
}

// Every module, note pad included, must have an introduction. trimmed() makes whitespace-only text
// fail as well.
TEST(ModulationDescriptionsTest, HelpHasADescriptionAndItsSections) {
    for (const ModuleCase& c : moduleCases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        const ModuleHelp& help = moduleDescription(c.type).help;
        ASSERT_TRUE(help.description.has_value());
        EXPECT_FALSE(help.description->trimmed().isEmpty());

        // With parameterHelp, every index from 1 to count − 1 is expected. For example, lfo with
        // 11 parameters expects 1..10. Without it, no parameter help may exist.
        std::set<uint64_t> expected;
        if (c.parameterHelp)
            for (uint64_t i = 1; i < c.parameterCount; ++i) expected.insert(i);
        // Sets ignore order and duplicates here, unlike the section titles below, whose order is
        // compared.
        std::set<uint64_t> actual;
        for (const auto& [index, text] : help.parameters) {
            actual.insert(index);
            EXPECT_FALSE(text.trimmed().isEmpty()) << "parameter " << index;
        }
        EXPECT_EQ(actual, expected);

        QStringList titles;
        for (const auto& [title, text] : help.sections) {
            titles.append(title);
            EXPECT_FALSE(text.trimmed().isEmpty()) << title.toStdString();
        }
        EXPECT_EQ(utf8(titles), utf8(c.sections));
    }
}

// Note pad passes the shape tests with zero counts. Here its adapter must also report no
// parameters and not act as a modulator.
TEST(ModulationDescriptionsTest, NotePadHasNoParametersAndPassesThrough) {
    const ModuleDescription& notePad = moduleDescription(ModuleType::notePad);
    EXPECT_TRUE(notePad.parameterDescriptions.empty());
    const auto adapter = notePad.makeAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->parameterCount(), 0u);
    EXPECT_FALSE(adapter->isModulator());
}

} // namespace
} // namespace vemo
