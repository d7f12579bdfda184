// Descriptions of the effects and oscillators from Phase Inverter to Volume and of the MIDI
// processors: names, short names, units and list items as the editors and presets address them,
// and the shape of each help page.

#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/TextUtilities.h"
#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace vemo {
namespace {

using U = ParameterUnit;

/// A long list checked by its length and a few items.
struct Spots {
    // This is the exact number of titles the list must have. It is asserted before any sampled
    // title is read, so every index in items must be below it.
    qsizetype count;
    // These are pairs of list index and expected title, and only these positions are compared. For
    // note lists, index 0 is "C-2" and every 12 steps adds an octave. So 60 = 5 × 12 reads "C3",
    // and 127 = 10 × 12 + 7 reads "G8".
    std::vector<std::pair<qsizetype, QString>> items;
};

// One row gives a module, a slot in its parameterDescriptions, and the name and short name the
// editors show for that slot.
struct ParameterCase {
    ModuleType type;
    std::size_t index;
    QString name;
    QString shortName;
    // This chooses the check. A ParameterUnit means a non-list parameter with that display unit. A
    // QStringList means a list equal item for item. Spots means a list checked only by its length
    // and sampled titles.
    std::variant<ParameterUnit, QStringList, Spots> kind;
};

// gtest calls this to print a row in failure output, so a failure names the module's raw value,
// the index and the expected name instead of dumping the struct's bytes.
void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << rawValue(c.type).toStdString() << " #" << c.index << " " << c.name.toStdString();
}

// These lists are shared by several rows. A row whose list differs even by one item spells its own
// list inline, such as the stereo delay sync, which has no "1/128".
const QStringList offOn{"Off", "On"};
const QStringList freeSyncs{"Free", "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1"};
const QStringList upDown{"Up", "Down"};
const QStringList oneToFour{"1", "2", "3", "4"};
// MIDI channel lists hold 16 titles, and title i is channel i + 1. So index 0 reads "1", index 9
// reads "10" and index 15 reads "16".
const Spots channels{16, {{0, "1"}, {9, "10"}, {15, "16"}}};

class AudioAndMIDIParameterTest : public testing::TestWithParam<ParameterCase> {};

// Runs once per row of parameterCases and compares the stored description with the expected name,
// short name and kind.
TEST_P(AudioAndMIDIParameterTest, NamesAndValuesMatch) {
    const ParameterCase& c = GetParam();
    const ModuleDescription& description = moduleDescription(c.type);
    // An index past the end ends this row here. The ASSERT returns from the test body, so the
    // lookup below never reads out of range.
    ASSERT_LT(c.index, description.parameterDescriptions.size());
    const ModuleParameterDescription& p = description.parameterDescriptions[c.index];
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.shortName, c.shortName);
    if (const auto* unit = std::get_if<ParameterUnit>(&c.kind)) {
        // A unit row must also be a non-list parameter, so a parameter turned into a list fails
        // even if its unit happens to match.
        EXPECT_FALSE(p.type.isList());
        EXPECT_EQ(p.type.displayUnit(), *unit);
    } else if (const auto* items = std::get_if<QStringList>(&c.kind)) {
        EXPECT_TRUE(p.type.isList());
        // Whole-list equality: count, order and spelling of every title must all match.
        EXPECT_EQ(p.type.items(), *items);
    } else {
        const auto& spots = std::get<Spots>(c.kind);
        const QStringList titles = p.type.items();
        EXPECT_TRUE(p.type.isList());
        // The size is asserted first so that titles[at] in the loop below stays in range for every
        // sampled index.
        ASSERT_EQ(titles.size(), spots.count);
        // Each failing sample is tagged with its index, so a wrong title in a long list can be
        // found.
        for (const auto& [at, title] : spots.items) EXPECT_EQ(titles[at], title) << "item " << at;
    }
}

// Most rows start at index 1 because index 0 is the shared On parameter, checked in the module
// test. Rows at index 0 check a module's first parameter by name and list: phase inverter, voice
// activity, MIDI logger, and panic, whose index 0 is "Panic". The chord rows sample the first and
// last of its three banks of eight: 1 and 8, 9 and 16, 17 and 24.
const ParameterCase parameterCases[] = {
    {ModuleType::phaser, 1, "Rate", "Phaser Rate", U::hertz},
    {ModuleType::phaser, 2, "Feedback", "Phaser FB", U::percent},
    {ModuleType::phaser, 3, "Mix", "Phaser Mix", U::percent},
    {ModuleType::phaseInverter, 0, "On", "On", offOn},
    {ModuleType::phaseInverter, 1, "Left", "Left", offOn},
    {ModuleType::phaseInverter, 2, "Right", "Right", offOn},
    {ModuleType::rectifier, 1, "Rectify", "Rectifier", U::percent},
    {ModuleType::rectifier, 2, "DC Offset", "DC Offset", U::percent},
    {ModuleType::reverb, 1, "Room Size", "Room Size", U::seconds},
    {ModuleType::reverb, 2, "Decay", "Decay", U::seconds},
    {ModuleType::reverb, 3, "Reflect", "Reflect", U::percent},
    {ModuleType::reverb, 4, "Diffuse", "Diffuse", U::percent},
    {ModuleType::reverb, 5, "Predelay", "Predelay", U::seconds},
    {ModuleType::reverb, 6, "HSF Freq", "HSF Freq", U::hertz},
    {ModuleType::reverb, 7, "HSF Decay", "HSF Decay", U::percent},
    {ModuleType::reverb, 8, "Mix", "Reverb", U::percent},
    {ModuleType::ringMod, 1, "Frequency", "Ring Mod", U::hertz},
    {ModuleType::ringMod, 2, "Character", "Character", U::percent},
    {ModuleType::stereoDelay, 1, "Sync", "Delay Sync",
     QStringList{"Free", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1"}},
    {ModuleType::stereoDelay, 2, "Time L", "Delay L", U::seconds},
    {ModuleType::stereoDelay, 3, "Time R", "Delay R", U::seconds},
    {ModuleType::stereoDelay, 4, "Offset L", "Delay L", U::syncOffset},
    {ModuleType::stereoDelay, 5, "Offset R", "Delay R", U::syncOffset},
    {ModuleType::stereoDelay, 6, "Low Cut L", "Low Cut L", U::hertz},
    {ModuleType::stereoDelay, 7, "Low Cut R", "Low Cut R", U::hertz},
    {ModuleType::stereoDelay, 8, "High Cut L", "High Cut L", U::hertz},
    {ModuleType::stereoDelay, 9, "High Cut R", "High Cut R", U::hertz},
    {ModuleType::stereoDelay, 10, "Feedback L", "Feedback L", U::percent},
    {ModuleType::stereoDelay, 11, "Feedback R", "Feedback R", U::percent},
    {ModuleType::stereoDelay, 12, "Cross L\u2192R", "Cross L\u2192R", U::percent},
    {ModuleType::stereoDelay, 13, "Cross R\u2192L", "Cross R\u2192L", U::percent},
    {ModuleType::stereoDelay, 14, "Smooth", "Smooth", U::seconds},
    {ModuleType::stereoDelay, 15, "Mix L", "Delay Mix L", U::percent},
    {ModuleType::stereoDelay, 16, "Mix R", "Delay Mix R", U::percent},
    {ModuleType::stereoPan, 1, "Pan", "Pan", U::percent},
    {ModuleType::stereoPan, 2, "Spread", "Spread", U::percent},
    {ModuleType::vaFilter, 1, "Type", "Filt Type",
     QStringList{"LP 12dB A", "LP 24dB A", "BP 12dB A", "BP 24dB A", "HP 12dB A", "HP 24dB A",
                 "LP 12dB B", "BP 12dB B", "HP 12dB B", "BS 12dB B"}},
    {ModuleType::vaFilter, 2, "Frequency", "Cutoff", U::hertz},
    {ModuleType::vaFilter, 3, "Resonance", "Resonance", U::percent},
    {ModuleType::vaFilter, 4, "Drive", "FiltDrive", U::percent},
    {ModuleType::vaOscillator, 1, "Waveform", "Oscillator",
     QStringList{"Sawtooth", "Sine", "Square", "Triangle", "Parabolic Sine", "Alternating Sine",
                 "Bipolar Square Pulse", "Bipolar Squared Sine", "Full-Wave Rectified Sine",
                 "Half-Wave Rectified Sine", "Rectangle", "Trapezoid", "Triangle-Sawtooth",
                 "Triangular Pulse"}},
    {ModuleType::vaOscillator, 2, "Phase", "VA Phase", U::oscillatorPhase},
    {ModuleType::vaOscillator, 3, "Shape", "VA Shape", U::percent},
    {ModuleType::vaOscillator, 4, "Sync", "VA Sync", U::multiplier},
    {ModuleType::vaOscillator, 5, "Level", "VA Level", U::percent},
    {ModuleType::vaOscillator, 6, "Ring", "VA Ring", U::percent},
    {ModuleType::vpsOscillator, 1, "Phase", "VPS Phase", U::oscillatorPhase},
    {ModuleType::vpsOscillator, 2, "Skew", "VPS Skew", U::percent},
    {ModuleType::vpsOscillator, 3, "Formants", "Formants", U::percent},
    {ModuleType::vpsOscillator, 4, "Level", "VPS Level", U::percent},
    {ModuleType::voiceActivity, 0, "On", "On", offOn},
    {ModuleType::volume, 1, "Volume", "Volume", U::decibels},
    {ModuleType::volume, 2, "Gain", "Gain", U::decibels},

    {ModuleType::arpeggiator, 1, "Mode", "Arp Mode",
     QStringList{"Up", "Down", "Up-Down", "Down-Up", "Up & Down", "Down & Up", "Random", "Chord"}},
    {ModuleType::arpeggiator, 2, "Sync", "Arp Sync",
     QStringList{"1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64", "1/128"}},
    {ModuleType::arpeggiator, 3, "Offset", "Arp Rate", U::syncOffset},
    {ModuleType::arpeggiator, 4, "Oct Range", "Oct Range", oneToFour},
    {ModuleType::arpeggiator, 5, "Gate", "Arp Gate", U::percent},
    {ModuleType::arpeggiator, 6, "Retrig", "Retrig", offOn},
    {ModuleType::chord, 1, "Note 1 On", "Note 1 On", offOn},
    {ModuleType::chord, 8, "Note 8 On", "Note 8 On", offOn},
    {ModuleType::chord, 9, "Note 1 Pitch", "Pitch 1", U::semitones},
    {ModuleType::chord, 16, "Note 8 Pitch", "Pitch 8", U::semitones},
    {ModuleType::chord, 17, "Note 1 Velocity", "Note 1 Vel", U::integer},
    {ModuleType::chord, 24, "Note 8 Velocity", "Note 8 Vel", U::integer},
    {ModuleType::controlChange, 1, "Channel", "Channel", channels},
    {ModuleType::controlChange, 2, "CC Number", "CC Number",
     Spots{128,
           {{0, "CC0: Bank Select MSB"},
            {3, "CC3: Control Change 3"},
            {127, "CC127: Poly Mode On"}}}},
    {ModuleType::controlChange, 3, "Value", "CC Value", U::integer},
    {ModuleType::euclid, 1, "Sync", "Sync",
     QStringList{"1", "1/2d", "1/1t", "1/2", "1/4d", "1/2t", "1/4", "1/8d", "1/4t", "1/8", "1/16d",
                 "1/8t", "1/16", "1/32d", "1/16t", "1/32", "1/64d", "1/32t", "1/64"}},
    {ModuleType::euclid, 2, "Gate", "Gate", U::percent},
    {ModuleType::euclid, 3, "Pulses", "Pulses", U::integer},
    {ModuleType::euclid, 4, "Steps", "Steps", U::integer},
    {ModuleType::euclid, 5, "Rotate", "Rotate", U::integer},
    {ModuleType::euclid, 6, "Accents", "Accents", U::integer},
    {ModuleType::euclid, 7, "Shift", "Shift", U::integer},
    {ModuleType::euclid, 8, "Velocity", "AccentVel", U::integerWithPlus},
    {ModuleType::midiCapture, 1, "Start/Stop", "Start/Stop", QStringList{"Start", "Stop"}},
    {ModuleType::midiChannel, 1, "Mode", "Mode", QStringList{"Filter", "Modify"}},
    {ModuleType::midiChannel, 2, "Channel", "Channel", channels},
    {ModuleType::midiLogger, 0, "On", "On", offOn},
    {ModuleType::mono, 1, "Mode", "Mono Mode", QStringList{"Stack", "Queue"}},
    {ModuleType::noteChance, 1, "Chance", "Chance", U::percent},
    {ModuleType::noteEcho, 1, "Thru", "Thru", offOn},
    {ModuleType::noteEcho, 2, "Sync", "Echo Sync", freeSyncs},
    {ModuleType::noteEcho, 3, "Delay", "Echo Delay", U::seconds},
    {ModuleType::noteEcho, 4, "Offset", "Echo Delay", U::syncOffset},
    {ModuleType::noteEcho, 5, "Repeats", "Repeats", U::integer},
    {ModuleType::noteEcho, 6, "Pitch Ramp", "Pitch Ramp", U::semitones},
    {ModuleType::noteEcho, 7, "Vel Ramp", "Vel Ramp", U::integer},
    {ModuleType::noteEvent, 1, "Event", "Event", U::percent},
    {ModuleType::noteEvent, 2, "Note", "Note",
     Spots{121, {{0, "C-2"}, {1, "C\u266F-2"}, {60, "C3"}, {120, "C8"}}}},
    {ModuleType::noteEvent, 3, "Channel", "Channel", channels},
    {ModuleType::noteEvent, 4, "Velocity", "Velocity", U::integer},
    {ModuleType::noteLength, 1, "Trigger", "NoteTrigger", QStringList{"Note-On", "Note-Off"}},
    {ModuleType::noteLength, 2, "Sync", "LengthSync", freeSyncs},
    {ModuleType::noteLength, 3, "Length", "NoteLength", U::seconds},
    {ModuleType::noteLength, 4, "Offset", "NoteLength", U::syncOffset},
    {ModuleType::noteRange, 1, "Mode", "Pitch Mode", QStringList{"Filter", "Transpose"}},
    {ModuleType::noteRange, 2, "Lowest", "Low Note",
     Spots{128, {{0, "C-2"}, {60, "C3"}, {127, "G8"}}}},
    {ModuleType::noteRange, 3, "Highest", "High Note",
     Spots{128, {{0, "C-2"}, {61, "C\u266F3"}, {127, "G8"}}}},
    {ModuleType::panic, 0, "Panic", "Panic", QStringList{"Off", "Triggered"}},
    {ModuleType::scale, 1, "Mode", "Scale Mode",
     QStringList{"Filter", "Nearest", "Nearest Down", "Nearest Up"}},
    {ModuleType::scale, 2, "C", "C", offOn},
    {ModuleType::scale, 3, "C\u266F", "C\u266F", offOn},
    {ModuleType::scale, 12, "A\u266F", "A\u266F", offOn},
    {ModuleType::scale, 13, "B", "B", offOn},
    {ModuleType::strummer, 1, "Steps", "StrumSteps", oneToFour},
    {ModuleType::strummer, 2, "Step 1", "Strum S1", upDown},
    {ModuleType::strummer, 3, "Step 2", "Strum S2", upDown},
    {ModuleType::strummer, 4, "Step 3", "Strum S3", upDown},
    {ModuleType::strummer, 5, "Step 4", "Strum S4", upDown},
    {ModuleType::strummer, 6, "Sync", "Strum Sync", freeSyncs},
    {ModuleType::strummer, 7, "Time", "Strum Time", U::seconds},
    {ModuleType::strummer, 8, "Offset", "Strum Time", U::syncOffset},
    {ModuleType::transposer, 1, "Semitones", "Transpose", U::semitones},
    {ModuleType::velocity, 1, "Offset", "Vel Offset", U::integer},
    {ModuleType::velocity, 2, "Rand Add", "VelRandAdd", U::integer},
    {ModuleType::velocity, 3, "Min", "Vel Min", U::integer},
    {ModuleType::velocity, 4, "Max", "Vel Max", U::integer},
};

// Builds a gtest-legal test name from the module's identifier form, an underscore and a detail.
// For example, the detail "12" gives the type's identifier followed by "_12".
std::string caseName(ModuleType type, const QString& detail) {
    QString name = identifierForm(rawValue(type)) + "_" + detail;
    for (QChar& ch : name)
        if (!ch.isLetterOrNumber() || ch.unicode() > 127) ch = u'_';
    return name.toStdString();
}

// Names each row by type and index. Two rows with the same type and index would produce the same
// name, which gtest reports as an error, so each pair in parameterCases must be unique.
INSTANTIATE_TEST_SUITE_P(Descriptions, AudioAndMIDIParameterTest, testing::ValuesIn(parameterCases),
                         [](const testing::TestParamInfo<ParameterCase>& info) {
                             return caseName(info.param.type, QString::number(info.param.index));
                         });

/// The shape of a module: its parameter count and what its help page shows.
struct ModuleCase {
    ModuleType type;
    // This count includes On at index 0. For example, chord has 25 = On plus three banks of eight,
    // matching its rows at 1, 9 and 17.
    std::size_t parameterCount;
    // Whether help.description must be present. Only velocity expects none.
    bool hasIntroduction;
    // Indices that have parameter help, listed in the order help.parameters yields them, since the
    // check compares whole vectors.
    std::vector<uint64_t> parametersWithHelp;
    // Section titles, expected in the same order as help.sections.
    QStringList sectionTitles;
};

// Prints only the module, which is enough to identify a row since each type appears once in
// moduleCases.
void PrintTo(const ModuleCase& c, std::ostream* os) {
    *os << rawValue(c.type).toStdString();
}

class AudioAndMIDIModuleTest : public testing::TestWithParam<ModuleCase> {};

// Checks one module's parameter count against both its description and a freshly made adapter,
// then the presence and order of every part of its help.
TEST_P(AudioAndMIDIModuleTest, TableMatchesTheKernelAndHelpHasItsShape) {
    const ModuleCase& c = GetParam();
    const ModuleDescription& description = moduleDescription(c.type);
    EXPECT_EQ(description.type, c.type);
    const auto& parameters = description.parameterDescriptions;
    // ASSERT so that parameters[0] below exists. A count mismatch ends the row before it is
    // indexed.
    ASSERT_EQ(parameters.size(), c.parameterCount);
    const auto adapter = description.makeAdapter();
    ASSERT_NE(adapter, nullptr);
    // The adapter built from the description must report the same count as the description table.
    EXPECT_EQ(adapter->parameterCount(), c.parameterCount);
    // Panic is exempted here because its index 0 is its own "Panic" trigger with Off and
    // Triggered, not the shared On parameter.
    if (c.type != ModuleType::panic) {
        EXPECT_EQ(parameters[0], onParameterDescription());
    }

    const ModuleHelp& help = description.help;
    // Presence must match both ways: an unexpected introduction fails just as a missing one does.
    EXPECT_EQ(help.description.has_value(), c.hasIntroduction);
    if (help.description) {
        // A present but empty introduction also fails.
        EXPECT_FALSE(help.description->isEmpty());
    }
    std::vector<uint64_t> withHelp;
    // Indices are collected in iteration order, and each help text must be non-empty. Because the
    // comparison below is of vectors, both which indices appear and their order are checked.
    for (const auto& [index, text] : help.parameters) {
        withHelp.push_back(index);
        EXPECT_FALSE(text.isEmpty()) << "parameter " << index;
    }
    EXPECT_EQ(withHelp, c.parametersWithHelp);
    QStringList titles;
    // Section titles are collected the same way, so order matters. For example, the VPS oscillator
    // expects "Skew & Formants" before "Phase".
    for (const auto& [title, text] : help.sections) {
        titles.append(title);
        EXPECT_FALSE(text.isEmpty()) << title.toStdString();
    }
    EXPECT_EQ(titles, c.sectionTitles);
}

// Where every parameter has help, the listed indices run from 1 to count − 1. Stereo delay has 17
// parameters with help at 1..16. Scale has 14 = On, Mode and twelve note switches at 2..13, none
// of them with parameter help.
const ModuleCase moduleCases[] = {
    {ModuleType::phaser, 4, true, {1, 2, 3}, {}},
    {ModuleType::phaseInverter, 3, true, {}, {}},
    {ModuleType::rectifier, 3, true, {1, 2}, {"Sinusoid Graph"}},
    {ModuleType::reverb, 9, true, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
    {ModuleType::ringMod, 3, true, {1, 2}, {}},
    {ModuleType::stereoDelay,
     17,
     true,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {}},
    {ModuleType::stereoPan, 3, true, {1, 2}, {"Panner Graph"}},
    {ModuleType::vaFilter, 5, true, {1, 2, 3, 4}, {}},
    {ModuleType::vaOscillator, 7, true, {1, 2, 3, 4, 5, 6}, {}},
    {ModuleType::vpsOscillator,
     5,
     true,
     {},
     {"Skew & Formants", "Phase", "Level", "Waveform Graph"}},
    {ModuleType::voiceActivity, 1, true, {}, {}},
    {ModuleType::volume, 3, true, {}, {}},
    {ModuleType::arpeggiator, 7, true, {1, 2, 3, 4, 5, 6}, {}},
    {ModuleType::chord, 25, true, {}, {"On", "Pitch", "Velocity"}},
    {ModuleType::controlChange, 4, true, {1, 2, 3}, {}},
    {ModuleType::euclid, 9, true, {1, 2, 3, 4, 5, 6, 7, 8}, {"Sequencer View"}},
    {ModuleType::midiCapture, 2, true, {1}, {}},
    {ModuleType::midiChannel, 3, true, {}, {}},
    {ModuleType::midiLogger, 1, true, {}, {"Copy", "Clear"}},
    {ModuleType::mono, 2, true, {1}, {}},
    {ModuleType::noteChance, 2, true, {1}, {"Log"}},
    {ModuleType::noteEcho, 8, true, {1, 2, 3, 4, 5, 6, 7}, {}},
    {ModuleType::noteEvent, 5, true, {1, 2, 3, 4}, {}},
    {ModuleType::noteLength, 5, true, {1, 2, 3, 4}, {}},
    {ModuleType::noteRange, 4, true, {}, {"Mode", "Lowest & Highest"}},
    {ModuleType::panic, 1, true, {}, {}},
    {ModuleType::scale, 14, true, {}, {"Customising Scale", "Mode"}},
    {ModuleType::strummer, 9, true, {}, {"Steps", "Step 1..4", "Sync", "Time", "Offset"}},
    {ModuleType::transposer, 2, true, {}, {}},
    {ModuleType::velocity, 5, false, {1, 2, 3, 4}, {}},
};

// Every row gets the fixed detail "module", so the name is unique only per type, and listing a
// module twice would make instantiation fail.
INSTANTIATE_TEST_SUITE_P(Descriptions, AudioAndMIDIModuleTest, testing::ValuesIn(moduleCases),
                         [](const testing::TestParamInfo<ModuleCase>& info) {
                             return caseName(info.param.type, "module");
                         });

/// Texts whose punctuation is easy to lose: typographic characters, quotes, line breaks and a
/// trailing blank, compared whole.
struct TextCase {
    ModuleType type;
    /// A parameter index, a section title, or neither for the introduction.
    std::variant<std::monostate, uint64_t, QString> where;
    QString text;
};

TEST(AudioAndMIDIDescriptionsTest, TextsKeepTheirExactCharacters) {
    // Each row selects its text by where. A monostate reads help.description, a uint64_t reads
    // help.parameters, and a QString reads the section with that title.
    const TextCase cases[] = {
        {ModuleType::euclid,
         {},
         "Euclid converts incoming MIDI notes into Euclidean rhythm. The core idea behind "
         "Euclidean rhythms is arranging a given number of events as evenly as possible in a "
         "pattern.\n\nThe module works well with the Arpeggiator module \u2013 insert it before "
         "Euclid and set the Retrig parameter off. When combined with the MIDI Source\u2019s "
         "Note-On/Off Gate mode the rhythm can be turned into a modulation signal."},
        {ModuleType::euclid, QString("Sequencer View"),
         "The circular sequencer view lets you visualise the resulting pattern and the current "
         "step. It reduces the Accents, Pulses and Steps to coprime values. "},
        {ModuleType::panic,
         {},
         "When triggered the module sends the \"All Notes Off\" MIDI message on all channels "
         "downstream on the lane it's on."},
        {ModuleType::strummer, QString("Step 1..4"),
         "The states (\"Up\" or \"Down\") of these buttons define the strumming pattern."},
        {ModuleType::ringMod, uint64_t{2},
         "The tonal quality of the ring modulation.\nLower values tend to create a mellower, "
         "smoother sound, whereas higher values produce a harsher, more intense sound."},
        {ModuleType::noteChance, uint64_t{1},
         "Sets the probability of note passage.\nAt 0%, all notes are blocked; at 100%, all "
         "notes pass through."},
        {ModuleType::controlChange, uint64_t{1}, "The channel of the generated MIDI messages"},
        {ModuleType::chord,
         {},
         "The Chord module converts each input note into a chord consisting of up to 6 notes. "
         "Each row of parameter controls defines how the input note is transformed into one of "
         "the chord notes."},
    };
    // All rows run in one test. An ASSERT failure returns from the whole test, so rows after a
    // missing entry go unchecked until it exists.
    for (const TextCase& c : cases) {
        // Tags every failure with the module, since all rows share one test name.
        SCOPED_TRACE(rawValue(c.type).toStdString());
        const ModuleHelp& help = moduleDescription(c.type).help;
        if (const auto* index = std::get_if<uint64_t>(&c.where)) {
            // The index is checked with count first, so at() is only reached for an entry that
            // exists.
            ASSERT_TRUE(help.parameters.count(*index)) << "parameter " << *index;
            EXPECT_EQ(help.parameters.at(*index), c.text);
        } else if (const auto* title = std::get_if<QString>(&c.where)) {
            // A linear search by exact title. If titles repeated, only the first match would be
            // compared.
            const auto found =
                std::find_if(help.sections.begin(), help.sections.end(),
                             [title](const auto& section) { return section.first == *title; });
            ASSERT_NE(found, help.sections.end()) << title->toStdString();
            EXPECT_EQ(found->second, c.text);
        } else {
            // Compared as optionals, so a missing introduction fails as a mismatch rather than
            // being dereferenced.
            EXPECT_EQ(help.description, std::optional<QString>(c.text));
        }
    }
}

TEST(AudioAndMIDIDescriptionsTest, IsBuiltOnceAndMakesANewAdapterPerCall) {
    // Built once and shared: two reads give the same object, and a new adapter each time.
    const ModuleDescription& first = moduleDescription(ModuleType::strummer);
    const ModuleDescription& second = moduleDescription(ModuleType::strummer);
    // The same address means moduleDescription hands back one stored description per type rather
    // than building a new one on each call.
    EXPECT_EQ(&first, &second);
    const auto a = first.makeAdapter();
    const auto b = first.makeAdapter();
    // a and b are both alive at this point, so their addresses cannot come from a reused
    // allocation. Different addresses mean two separate adapters.
    EXPECT_NE(a.get(), b.get());
}

} // namespace
} // namespace vemo
