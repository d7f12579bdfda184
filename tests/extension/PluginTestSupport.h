#pragma once

// What the plug-in's tests share: their isolated folders, pitch and level measures, bundle
// presets and state documents as JSON.

#include "tests/extension/LV2TestHost.h"
#include "tests/support/SignalMeasures.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vemo::test {

/// A test with the bundle loaded in a world of its own.
class LV2PluginFixture : public ::testing::Test {
protected:
    static constexpr double rate = 48000.0;

    /// An instance of the kind at 48 kHz, activated unless said otherwise.
    std::unique_ptr<LV2TestInstance> make(PluginKind kind, bool activated = true);
    /// Fails with every line the plug-in wrote to the host's log.
    void expectQuietLog();

    LV2TestWorld world;
};

/// Samples [from, from + count) of a channel.
std::vector<double> slice(const std::vector<float>& channel, std::size_t from, std::size_t count);
/// The largest magnitude in a channel.
double peakOf(const std::vector<float>& channel);
/// Every sample finite.
bool allFinite(const std::vector<float>& channel);

/// The note's fundamental stands out: strong, and `selectivity` times above the semitones on
/// either side.
void expectPitch(const std::vector<double>& samples, double pitch, double sampleRate,
                 double selectivity = 5.0);
/// The frequency of a MIDI note in equal temperament (A4 = 440 Hz).
double noteFrequency(int note);

/// A bundle preset's URI: "<plug-in URI>/preset/<slug>".
std::string presetURI(PluginKind kind, const std::string& slug);
/// Loads a bundle preset into an instance as a host does (lilv reads the preset's state and
/// restores it); false when lilv finds no such preset.
bool loadPreset(LV2TestWorld& world, LV2TestInstance& instance, const std::string& uri);

/// A state text as a JSON object, and back.
QJsonObject stateObject(const std::string& text);
std::string stateText(const QJsonObject& state);
/// The state text of a parameter in a state object, "" when absent.
std::string parameterText(const QJsonObject& state, const std::string& keyPath);
/// The perform port symbol of a slot (0 to 7): "perform_1" ... "perform_8".
std::string performPortSymbol(int slot);
/// Each perform port of an activated instance shows its slot's parameter: moving the port of
/// an assigned slot a hair and back leaves the whole state as it was (the port stood exactly at
/// the parameter's value), and the port of an empty slot rests at 0. `when` names the moment.
void expectPerformPortsShowTheSound(LV2TestInstance& instance, const std::string& when);

/// A MIDI processor's state: one MIDI lane from input 1 to output 1 with a Transposer.
QJsonObject transposerState(const QJsonObject& base, double semitones);

} // namespace vemo::test
