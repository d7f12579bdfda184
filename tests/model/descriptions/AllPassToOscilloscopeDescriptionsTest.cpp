/*
 * Table-driven check of the registered descriptions for the module types from All Pass to
 * Oscilloscope. Each Case lists a type's expected parameters, the parameter indices that carry
 * help, and its help section titles. The parameterised fixture looks up the registered description
 * in SetUp, and three tests check it: names and types by index, agreement with the kernel's own
 * parameters and list ranges, and the help contents. A separate test looks for help fragments
 * whose line breaks or characters outside ASCII must survive.
 */
#include "VemoLibrary/model/ModuleDescription.h"
#include "tests/model/QtPrinters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace vemo {

// Declared in namespace vemo so that googletest finds it by argument-dependent lookup when
// printing mismatched descriptions. It prints the name, the short name, and then either the list
// items or the unit as a number.
static void PrintTo(const ModuleParameterDescription& d, std::ostream* os) {
    *os << '{';
    PrintTo(d.name, os);
    *os << ", ";
    PrintTo(d.shortName, os);
    if (d.type.isList()) {
        *os << ", list ";
        PrintTo(d.type.items(), os);
    } else {
        *os << ", unit " << static_cast<int>(d.type.displayUnit());
    }
    *os << '}';
}

namespace {

using Type = ModuleParameterDescription::Type;
using U = ParameterUnit;

// Builds the expected entry for a parameter with a numeric unit.
ModuleParameterDescription numeric(const char* name, const char* shortName, ParameterUnit unit) {
    return {name, shortName, Type::unit(unit)};
}

// Builds the expected entry for a parameter chosen from a list of items.
ModuleParameterDescription list(const char* name, const char* shortName, QStringList items) {
    return {name, shortName, Type::list(std::move(items))};
}

/// What one module's description must hold: its parameters in index order (On included), the
/// indices that have a help text and the titles of the further help sections.
struct Case {
    ModuleType type;
    // Every parameter in index order, starting with On at index 0.
    std::vector<ModuleParameterDescription> parameters;
    // The parameter indices that have help text, in the order help.parameters yields them.
    std::vector<uint64_t> helpedParameters;
    // The titles of the help sections beyond the main description, in order.
    QStringList sectionTitles;
};

// Prints only the type name, so failure messages for a parameterised case stay short.
void PrintTo(const Case& c, std::ostream* os) {
    *os << rawValue(c.type).toStdString();
}

// Every module's index 0: a two-item list, Off then On.
const ModuleParameterDescription on = list("On", "On", {"Off", "On"});

// One row per module type. An empty helped list means no parameter has help of its own.
// Correlation and Oscilloscope have nothing but On.
const Case cases[] = {
    {ModuleType::allPass,
     {on, list("Type", "APF Order", {"1-Pole", "2-Pole"}),
      numeric("Frequency", "APF Freq", U::hertz), numeric("Q", "APF Q", U::decimal)},
     {1, 2, 3},
     {}},
    {ModuleType::ampEnvelope,
     {on, list("Type", "AmpEnvType", {"AR", "ADR", "ADSR"}),
      numeric("Attack", "Attack", U::seconds), numeric("Decay", "Decay", U::seconds),
      numeric("Sustain", "Sustain", U::percent), numeric("Release", "Release", U::seconds),
      list("Legato", "Legato", {"Off", "On"})},
     {1, 2, 3, 4, 5, 6},
     {}},
    {ModuleType::chorus,
     {on, numeric("Rate 1", "ChrusRate1", U::hertz), numeric("Rate 2", "ChrusRate2", U::hertz),
      numeric("Intensity", "ChrusDepth", U::percent), numeric("Mix", "Chorus Mix", U::percent)},
     {1, 2, 3, 4},
     {}},
    {ModuleType::clipper,
     {on, list("Type", "Clip Type", {"Soft", "Hard", "Fold", "Wrap"}),
      numeric("Drive", "Clip Drive", U::decibels)},
     {1, 2},
     {"Sinusoid Graph"}},
    {ModuleType::combFilter,
     {on, list("Mode", "Comb Mode", {"Freq", "Time", "Pitch"}),
      numeric("Frequency", "Comb Freq", U::hertz), numeric("Time L", "CombTimeL", U::seconds),
      numeric("Time R", "CombTimeR", U::seconds), numeric("Blend", "Comb Blend", U::percent),
      numeric("Feedback", "Comb FB", U::percent), numeric("Feedforward", "Comb FF", U::percent),
      numeric("FB Filter", "Comb FBF", U::hertz), numeric("HP Cutoff", "Comb HPF", U::hertz)},
     {1, 2, 3, 4, 5, 6, 7, 8, 9},
     {}},
    {ModuleType::compressor,
     {on, numeric("Threshold", "CompThrsh", U::decibels), numeric("Ratio", "Comp Ratio", U::ratio),
      numeric("Knee", "Comp Knee", U::decibels), numeric("Make Up", "CompMkUp", U::decibels),
      numeric("Attack", "Comp Att", U::seconds), numeric("Release", "Comp Rel", U::seconds),
      numeric("Mix", "Comp Mix", U::percent), list("GR Reset", "GR Reset", {"Off", "Triggered"})},
     {1, 2, 3, 4, 5, 6, 7, 8},
     {}},
    {ModuleType::correlation, {on}, {}, {}},
    {ModuleType::dcBlocker, {on, numeric("Frequency", "Frequency", U::hertz)}, {1}, {"Graph"}},
    {ModuleType::dsOscillator,
     {on, numeric("Phase", "DS Phase", U::oscillatorPhase),
      numeric("Shape", "DS Shape", U::percent), numeric("Harmonics", "DS Hrmncs", U::percent),
      numeric("Level", "DS Level", U::percent)},
     {1, 2, 3, 4},
     {"Waveform Graph"}},
    {ModuleType::degrader,
     {on, numeric("Clock", "Decimate", U::hertz), numeric("Bits", "Bit Crush", U::decimal),
      numeric("Mix", "Degrader", U::percent)},
     {1, 2, 3},
     {"Sinusoid Graph"}},
    {ModuleType::digitalDelay,
     {on, list("Mode", "Delay Mode", {"Stereo", "Ping L", "Ping R"}),
      list("Sync", "Delay Sync",
           {"Free", "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "1/2", "1/1"}),
      numeric("Time", "Delay", U::seconds), numeric("Offset", "Delay", U::syncOffset),
      numeric("Low Cut", "Low Cut", U::hertz), numeric("High Cut", "High Cut", U::hertz),
      numeric("Feedback", "Delay FB", U::percent), numeric("Mix", "Delay Mix", U::percent)},
     {1, 2, 3, 4, 5, 6, 7, 8},
     {}},
    {ModuleType::distortion,
     {on, list("Type", "Dist Type", {"Saturation", "Foldback"}),
      numeric("Drive", "Dist Drive", U::decibels), numeric("Asymmetry", "Dist Bias", U::percent),
      numeric("Output", "Dist Output", U::decibels), numeric("Mix", "Dist Mix", U::percent)},
     {1, 2, 3, 4, 5},
     {}},
    {ModuleType::dualPan,
     {on, numeric("Left", "Pan L", U::percent), numeric("Right", "Pan R", U::percent)},
     {},
     {}},
    {ModuleType::eqBand,
     {on,
      list("Type", "EQ Type",
           {"Bell", "Low Shelf", "Low Cut", "High Shelf", "High Cut", "Notch", "Band Pass"}),
      numeric("Frequency", "EQ Freq", U::hertz), numeric("Gain", "EQ Gain", U::decibels),
      numeric("Q", "EQ Q", U::decimal)},
     {1, 2, 3, 4},
     {}},
    {ModuleType::fmOperator,
     {on, numeric("FM", "FM Mix", U::percent), numeric("Intensity", "FM Intensity", U::multiplier),
      numeric("Feedback", "FM FB", U::percent), numeric("Level", "FM Level", U::percent)},
     {1, 2, 3, 4},
     {}},
    {ModuleType::flanger,
     {on, numeric("Delay", "Flngr Delay", U::seconds), numeric("Rate", "Flngr Rate", U::hertz),
      numeric("Feedback", "Flanger FB", U::percent), numeric("Mix", "Flanger Mix", U::percent)},
     {1, 2, 3, 4},
     {}},
    {ModuleType::level, {on, numeric("Level", "Level", U::percent)}, {}, {"Mute"}},
    {ModuleType::meter, {on, list("Reset", "Reset", {"Off", "Triggered"})}, {}, {}},
    {ModuleType::midSide,
     {on, numeric("Mid\u200A/\u200ASide", "Mid\u200A/\u200ASide", U::percent)},
     {1},
     {}},
    {ModuleType::noiseGate,
     {on, numeric("Threshold", "GateThrsh", U::decibels),
      numeric("Hysteresis", "Hysteresis", U::decibels),
      numeric("Reduction", "Gate Range", U::decibels), numeric("Attack", "Gate Att", U::seconds),
      numeric("Hold", "Gate Hold", U::seconds), numeric("Release", "Gate Rel", U::seconds)},
     {1, 2, 3, 4, 5, 6},
     {}},
    {ModuleType::noiseOscillator,
     {on, list("Type", "Noise Type", {"Pink", "Warm", "White", "Tuned"}),
      numeric("Level", "Noise Level", U::percent)},
     {1, 2},
     {"Tuned"}},
    {ModuleType::oscilloscope, {on}, {}, {}},
};

/// The registered description of the type, or null (looked up without the registry's fatal
/// stop, so a missing row fails its own cases only).
const ModuleDescription* registered(ModuleType type) {
    // Linear search that returns the first description whose type matches.
    for (const ModuleDescription* d : allModuleDescriptions())
        if (d->type == type) return d;
    return nullptr;
}

class AllPassToOscilloscopeDescriptions : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so only this case's tests fail when a
        // description is missing.
        description = registered(GetParam().type);
        ASSERT_NE(description, nullptr) << "no description registered";
    }
    const ModuleDescription* description = nullptr;
};

TEST_P(AllPassToOscilloscopeDescriptions, ParametersHaveTheirNamesAndTypesByIndex) {
    const auto& actual = description->parameterDescriptions;
    const auto& expected = GetParam().parameters;
    // Comparing sizes with ASSERT first keeps the loop from indexing past the end of the actual
    // list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "parameter " << i;
}

// The model builds one parameter per description entry and addresses the kernel by the same
// index, so the counts must agree and every list must cover exactly the kernel's range.
TEST_P(AllPassToOscilloscopeDescriptions, MatchTheKernelsOwnParameters) {
    const auto adapter = description->makeAdapter();
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(adapter->kernel(), nullptr);
    const auto& parameters = description->parameterDescriptions;
    // The model builds one parameter per description entry and addresses the kernel by the same
    // index, so the two counts must agree.
    EXPECT_EQ(adapter->kernel()->ownParameterCount(), parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i].type.isList()) continue;
        // A list parameter must span indices 0 to items minus one. The two-item On list spans 0 to
        // 1, and the nine-item Delay Sync list spans 0 to 8. Numeric ranges are not checked here.
        EXPECT_EQ(adapter->minValueForParameterAt(i), 0.0f) << "parameter " << i;
        EXPECT_EQ(adapter->maxValueForParameterAt(i),
                  static_cast<float>(parameters[i].type.items().size() - 1))
            << "parameter " << i;
    }
}

TEST_P(AllPassToOscilloscopeDescriptions, HelpHasDescriptionParameterTextsAndSections) {
    const ModuleHelp& help = description->help;
    // The main description must be present and non-empty.
    ASSERT_TRUE(help.description.has_value());
    EXPECT_FALSE(help.description->isEmpty());

    std::vector<uint64_t> helped;
    for (const auto& [index, text] : help.parameters) {
        helped.push_back(index);
        EXPECT_FALSE(text.isEmpty()) << "parameter " << index;
    }
    // The index lists must match exactly, so adding help for a parameter also requires updating
    // its row in cases.
    EXPECT_EQ(helped, GetParam().helpedParameters);

    QStringList titles;
    for (const auto& [title, text] : help.sections) {
        titles.append(title);
        EXPECT_FALSE(text.isEmpty()) << title.toStdString();
    }
    // Each section title must appear, in order, with non-empty text.
    EXPECT_EQ(titles, GetParam().sectionTitles);
}

INSTANTIATE_TEST_SUITE_P(Modules, AllPassToOscilloscopeDescriptions, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Googletest accepts only ASCII letters, digits and underscores in
                             // test names, so every other character of the type name is dropped.
                             std::string name;
                             for (char c : rawValue(info.param.type).toStdString())
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

/// A fragment of a help text where line breaks or characters outside ASCII are easily lost.
struct Fragment {
    ModuleType type;
    // Chooses the text to search: a non-negative value is the index of a parameter's help.
    int parameter; ///< -1: the description; -2: the first section
    const char* text;
};

// Several fragments contain "\n" or a non-ASCII character that a change in encoding or line
// handling would alter.
const Fragment fragments[] = {
    {ModuleType::allPass, -1, "by 90º and the second-order shifts it by 180º at"},
    {ModuleType::compressor, -1, "acts as a limiter.\n\nYou can visualise"},
    {ModuleType::correlation, -1, "passing through it.\nGenerally,"},
    {ModuleType::combFilter, -1, "feedback and feedfoward comb filters"},
    {ModuleType::distortion, 3, "to the output signal.\n\nNote: a non-zero"},
    {ModuleType::noiseOscillator, -2, "white noise.\nThe sampling rate"},
    {ModuleType::digitalDelay, 4, "in the 50-200% range."},
    {ModuleType::level, -2, "restores the Level to its previous value."},
};

TEST(AllPassToOscilloscopeHelpTexts, KeepLineBreaksAndSpecialCharacters) {
    for (const Fragment& f : fragments) {
        const ModuleDescription* d = registered(f.type);
        // A missing description records a failure but lets the remaining fragments still run.
        if (d == nullptr) {
            ADD_FAILURE() << rawValue(f.type).toStdString() << " has no description";
            continue;
        }
        QString text;
        // An absent description, an absent section, or a parameter without help each leave the
        // text empty. The contains check below then fails and prints that empty text.
        if (f.parameter == -1)
            text = d->help.description.value_or(QString());
        else if (f.parameter == -2)
            text = d->help.sections.empty() ? QString() : d->help.sections.front().second;
        else if (auto it = d->help.parameters.find(static_cast<uint64_t>(f.parameter));
                 it != d->help.parameters.end())
            text = it->second;
        // The fragments are UTF-8 literals, so they are decoded as UTF-8 before searching.
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.text)))
            << rawValue(f.type).toStdString() << " " << f.parameter << ": " << text.toStdString();
    }
}

} // namespace
} // namespace vemo
