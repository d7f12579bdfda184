// The shipped factory content: every file is a current document, every preset loads into a
// unit of the kind it was made for and plays something sensible there.

#include "tests/model/AudioUnitTestSupport.h"

#include "tests/grid/EngineMirror.h"
#include "tests/support/RenderHarness.h"

#include "core/engine/RandomState.h"
#include "core/kernels/audio/NoiseOscillatorModuleKernel.h"
#include "core/kernels/audio/PhaserModuleKernel.h"
#include "core/kernels/audio/VAFilterModuleKernel.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>

namespace vemo::test {
namespace {

using Group = PresetManager::Group;
using Path = PresetManager::Path;

constexpr double sampleRate = 44100.0;
constexpr AUAudioFrameCount bufferFrames = 512;

/// The kind of unit a factory group's presets are made for.
VemoAudioUnitType kindOf(const Group& group) {
    if (group.name() == "Audio FX") return VemoAudioUnitType::audioEffect;
    if (group.name() == "MIDI FX") return VemoAudioUnitType::midiEffect;
    return VemoAudioUnitType::instrument;
}

/// What a unit sent out while a C major chord was held for a second and then released.
struct Playback {
    double peak = 0.0;
    double rms = 0.0;
    bool finite = true;
    std::size_t midiMessages = 0;
};

/// Holds notes for `holdSeconds`, then lets the sound ring out for `tailSeconds`; an effect
/// gets a 220 Hz sawtooth at 0.3 on its main input while the notes are held.
Playback play(const std::shared_ptr<VemoAudioUnit>& unit, std::initializer_list<uint8_t> notes,
              double holdSeconds = 1.0, double tailSeconds = 1.5,
              std::vector<float>* samples = nullptr) {
    RenderHarness host(unit, sampleRate);
    // The first sample after a load belongs to the note flush of the new lanes, which drops
    // what arrives with it: the notes come a buffer later, as a player's would.
    EXPECT_EQ(host.render(bufferFrames), noErr);
    host.sentMIDI.clear();
    host.sampleTime = 0;
    const auto holdFrames = static_cast<int64_t>(holdSeconds * sampleRate);
    const auto totalFrames = holdFrames + static_cast<int64_t>(tailSeconds * sampleRate);
    Playback result;
    double sumOfSquares = 0.0;
    double phase = 0.0;
    for (int64_t start = 0; start < totalFrames; start += bufferFrames) {
        std::vector<AURenderEvent> events;
        for (const uint8_t note : notes) {
            if (start == 0) events.push_back(RenderHarness::midiEvent(0, {0x90, note, 100}));
            if (start <= holdFrames && holdFrames < start + bufferFrames)
                events.push_back(RenderHarness::midiEvent(holdFrames, {0x80, note, 0}));
        }
        host.inputLeft.assign(bufferFrames, 0.0f);
        for (AUAudioFrameCount i = 0; i < bufferFrames; ++i) {
            if (start + i >= holdFrames) break;
            host.inputLeft[i] = static_cast<float>(0.3 * (2.0 * phase - 1.0));
            phase = std::fmod(phase + 220.0 / sampleRate, 1.0);
        }
        host.inputRight = host.inputLeft;
        EXPECT_EQ(host.render(bufferFrames, events), noErr);
        for (AUAudioFrameCount i = 0; i < bufferFrames; ++i) {
            for (const float sample : {host.outputLeft[i], host.outputRight[i]}) {
                if (samples != nullptr) samples->push_back(sample);
                result.finite = result.finite && std::isfinite(sample);
                result.peak = std::max(result.peak, std::fabs(double(sample)));
                sumOfSquares += double(sample) * sample;
            }
        }
    }
    result.rms = std::sqrt(sumOfSquares / (2.0 * static_cast<double>(totalFrames)));
    result.midiMessages = host.sentMIDI.size();
    return result;
}

QJsonObject readJSON(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

/// The top-level entries and parameters in which two documents differ, one per line.
std::string differences(const QJsonObject& a, const QJsonObject& b) {
    std::string text;
    const auto note = [&](const QString& key, const QJsonValue& x, const QJsonValue& y) {
        const auto show = [](const QJsonValue& v) {
            return v.isString() ? v.toString().toStdString()
                                : QJsonDocument(QJsonObject{{"v", v}})
                                      .toJson(QJsonDocument::Compact)
                                      .toStdString();
        };
        text += key.toStdString() + ": " + show(x) + " / " + show(y) + "\n";
    };
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    for (const QString& key : keys) {
        if (a.value(key) == b.value(key)) continue;
        if (key != "parameters") {
            note(key, a.value(key), b.value(key));
            continue;
        }
        const QJsonObject pa = a.value(key).toObject(), pb = b.value(key).toObject();
        QStringList names = pa.keys() + pb.keys();
        names.removeDuplicates();
        for (const QString& name : names)
            if (pa.value(name) != pb.value(name)) note(name, pa.value(name), pb.value(name));
    }
    return text;
}

/// The starter preset and the factory presets made for a kind of unit.
std::vector<Path> presetsOfKind(const PresetManager& store, VemoAudioUnitType kind) {
    std::vector<Path> paths{Path::starterPreset("Default")};
    for (const Group& group : store.factoryGroups())
        if (kindOf(group) == kind)
            for (const QString& name : store.presetNames(group)->keys())
                paths.push_back(Path::grouped(group, name));
    return paths;
}

constexpr VemoAudioUnitType allKinds[] = {
    VemoAudioUnitType::instrument, VemoAudioUnitType::audioEffect, VemoAudioUnitType::midiEffect};

class FactoryPresets : public AudioUnitFixture {};

TEST_F(FactoryPresets, EveryShippedFileIsACurrentDocumentWithExplicitPolyphony) {
    int count = 0;
    QDirIterator files(":/FactoryPresets", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        ++count;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject document = QJsonDocument::fromJson(file.readAll(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(document.keys(), (QStringList{"audioUnit", "lanes", "modulations", "parameters",
                                                "perform", "polyphony", "version"}));
        EXPECT_EQ(document.value("version").toDouble(), 13.0);
        EXPECT_EQ(document.value("perform").toArray().size(), 8);
        EXPECT_TRUE(document.value("polyphony").toObject().contains("voices"));
        EXPECT_FALSE(document.value("lanes").toArray().isEmpty());
    }
    EXPECT_GE(count, 3 + 12) << "the starters and at least a dozen factory presets";
}

TEST_F(FactoryPresets, FactoryGroupsFollowTheFixedOrderAndEachShipsPresets) {
    const auto unit = makeUnit();
    const PresetManager& store = unit->presetManager();
    QStringList groups;
    for (const Group& group : store.factoryGroups()) {
        groups.append(group.name());
        EXPECT_GE(store.presetNames(group)->size(), 2) << group.name().toStdString();
    }
    QStringList expected = PresetManager::factoryGroupOrder();
    expected.removeAll("Test");
    EXPECT_EQ(groups, expected);
}

TEST_F(FactoryPresets, EveryPresetIsWhatLoadingAndSavingItWritesInItsOwnKind) {
    for (const auto kind : allKinds) {
        const auto unit = makeUnit(componentType(kind));
        ASSERT_NE(unit, nullptr);
        PresetManager& store = unit->presetManager();
        for (const Path& path : presetsOfKind(store, kind)) {
            SCOPED_TRACE(path.displayName().toStdString());
            const QJsonObject shipped = readJSON(*store.url(path));
            ASSERT_FALSE(shipped.isEmpty());
            ASSERT_NO_THROW(store.loadPreset(path));
            ASSERT_NO_THROW(store.savePreset("Saved"));
            const QJsonObject saved = readJSON(userFolder() + "/Saved");
            EXPECT_TRUE(saved == shipped) << differences(saved, shipped);
        }
    }
}

TEST_F(FactoryPresets, EveryPresetLoadsAndPlaysInTheKindItWasMadeFor) {
    for (const auto kind : allKinds) {
        const auto unit = makeUnit(componentType(kind));
        ASSERT_NE(unit, nullptr);
        for (const Path& path : presetsOfKind(unit->presetManager(), kind)) {
            SCOPED_TRACE(path.displayName().toStdString());
            ASSERT_NO_THROW(unit->presetManager().loadPreset(path));
            expectEngineMirrorsModel(unit->moduleGrid(), *unit->kernel());
            const Playback playback = play(unit, {60, 64, 67});
            EXPECT_TRUE(playback.finite);
            if (kind == VemoAudioUnitType::midiEffect) {
                EXPECT_GE(playback.midiMessages, 6u) << "at least the chord's own notes";
            } else {
                EXPECT_GT(playback.rms, 0.005);
                EXPECT_LE(playback.peak, 1.0);
            }
        }
    }
}

// The filters and the phaser run their recurrences in faster forms than the step as written, held
// within 1e-8 of it (relative to each sample above 1e-3 of the peak). What every preset sends out
// in single precision is the same, or moves by at most that much or by one unit in the last place
// of the sample where the rounding to single precision tips.
TEST_F(FactoryPresets, EveryPresetSoundsAsWithTheFilterStepsAsWritten) {
    std::size_t presets = 0, samples = 0, moved = 0;
    double worst = 0.0;
    for (const auto kind : allKinds) {
        if (kind == VemoAudioUnitType::midiEffect) continue;
        const auto lister = makeUnit(componentType(kind));
        ASSERT_NE(lister, nullptr);
        for (const Path& path : presetsOfKind(lister->presetManager(), kind)) {
            SCOPED_TRACE(path.displayName().toStdString());
            std::vector<float> outputs[2];
            for (const bool straight : {true, false}) {
                VAFilterModuleKernel::setStraightStepsForTesting(straight);
                PhaserModuleKernel::setStraightStepsForTesting(straight);
                // A unit of its own (the clock starts at 0), the same random draws and noise.
                setRandomSeedCounterForTesting(4242);
                NoiseOscillatorModuleKernel::setSeedForTesting(99u);
                const auto unit = makeUnit(componentType(kind));
                ASSERT_NO_THROW(unit->presetManager().loadPreset(path));
                play(unit, {60, 64, 67}, 1.0, 1.0, &outputs[straight ? 0 : 1]);
            }
            VAFilterModuleKernel::setStraightStepsForTesting(false);
            PhaserModuleKernel::setStraightStepsForTesting(false);
            NoiseOscillatorModuleKernel::setSeedForTesting(std::nullopt);
            const std::vector<float>& reference = outputs[0];
            const std::vector<float>& fast = outputs[1];
            ASSERT_EQ(fast.size(), reference.size());
            float peak = 0.0f;
            for (float y : reference) peak = std::max(peak, std::fabs(y));
            for (std::size_t n = 0; n < reference.size(); ++n) {
                if (fast[n] == reference[n]) continue;
                ++moved;
                const float r = reference[n];
                const double difference = std::fabs(double(fast[n]) - double(r));
                const double ulp =
                    double(std::nextafter(std::fabs(r), INFINITY)) - double(std::fabs(r));
                EXPECT_LE(difference, std::max(1e-8 * std::fabs(double(r)), ulp))
                    << "sample " << n << ": " << fast[n] << " against " << r;
                if (std::fabs(r) > 1e-3f * peak)
                    worst = std::max(worst, difference / std::fabs(double(r)));
            }
            samples += reference.size();
            ++presets;
        }
    }
    std::printf("%zu presets, %zu samples, %zu moved (worst %.3g relative)\n", presets, samples,
                moved, worst);
}

/// When a chord plays, in frames from the first buffer on: it starts at `first` and every
/// `period` after, and each time sounds for `on`; the unit plays for `total`.
struct Gating {
    int64_t first;
    int64_t on;
    int64_t period;
    int64_t total;
};

/// A C major chord from the second buffer on, released 100 frames into the 61st; 1.5 s.
constexpr Gating oneChord{bufferFrames, 59 * bufferFrames + 100, int64_t(sampleRate * 10),
                          int64_t(sampleRate * 1.5)};

/// Every sample a unit puts out over a C major chord played as `gating` says, bit for bit,
/// rendered on `threads` threads; the unit's random generators start from fixed seeds.
std::vector<uint32_t> playedBits(const std::shared_ptr<VemoAudioUnit>& unit, std::size_t threads,
                                 const Gating& gating = oneChord) {
    RenderHarness host(unit, sampleRate);
    unit->kernel()->setRenderThreads(threads);
    std::vector<uint32_t> out;
    double phase = 0.0;
    for (int64_t start = 0; start < gating.total; start += bufferFrames) {
        std::vector<AURenderEvent> events;
        for (int64_t t = start; t < start + bufferFrames; ++t) {
            if (t < gating.first) continue;
            const int64_t into = (t - gating.first) % gating.period;
            for (const uint8_t note : {60, 64, 67}) {
                if (into == 0) events.push_back(RenderHarness::midiEvent(t, {0x90, note, 100}));
                if (into == gating.on)
                    events.push_back(RenderHarness::midiEvent(t, {0x80, note, 0}));
            }
        }
        host.inputLeft.assign(bufferFrames, 0.0f);
        for (AUAudioFrameCount i = 0; i < bufferFrames; ++i) {
            host.inputLeft[i] = static_cast<float>(0.3 * (2.0 * phase - 1.0));
            phase = std::fmod(phase + 220.0 / sampleRate, 1.0);
        }
        host.inputRight = host.inputLeft;
        EXPECT_EQ(host.render(bufferFrames, events), noErr);
        for (AUAudioFrameCount i = 0; i < bufferFrames; ++i)
            for (const float sample : {host.outputLeft[i], host.outputRight[i]})
                out.push_back(std::bit_cast<uint32_t>(sample));
        for (const SentMIDI& m : host.sentMIDI)
            out.push_back(uint32_t(m.sampleTime) ^ (m.bytes.empty() ? 0u : m.bytes[0]));
        host.sentMIDI.clear();
    }
    unit->kernel()->setRenderThreads(1);
    return out;
}

/// Where two renderings first differ; their length when they do not.
std::size_t firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return std::size_t(x - a.begin());
}

/// Every factory preset plays with four workers exactly what it plays on the render thread
/// alone.
TEST_F(FactoryPresets, EveryPresetPlaysTheSameBitsWithFourWorkersAsOnOneThread) {
    for (const auto kind : allKinds) {
        // A unit for each rendering, so that neither starts where the other left its clock.
        const auto units = std::array{makeUnit(componentType(kind)), makeUnit(componentType(kind))};
        ASSERT_NE(units[0], nullptr);
        ASSERT_NE(units[1], nullptr);
        for (const Path& path : presetsOfKind(units[0]->presetManager(), kind)) {
            SCOPED_TRACE(path.displayName().toStdString());
            std::vector<uint32_t> played[2];
            for (const std::size_t run : {0u, 1u}) {
                setRandomSeedCounterForTesting(2024);
                NoiseOscillatorModuleKernel::setSeedForTesting(7u);
                ASSERT_NO_THROW(units[run]->presetManager().loadPreset(path));
                played[run] = playedBits(units[run], run == 0 ? 1 : 5);
            }
            ASSERT_EQ(played[0].size(), played[1].size());
            const std::size_t difference = firstDifference(played[0], played[1]);
            EXPECT_EQ(difference, played[0].size()) << "first difference at " << difference;
            NoiseOscillatorModuleKernel::setSeedForTesting(std::nullopt);
        }
    }
}

/// Presets whose voices rest long after a release, or between the notes of a pattern, play with
/// four workers what they play on the render thread alone: a held arpeggio that skips notes at
/// random, and keys played 0.5 s on, 2.5 s off.
TEST_F(FactoryPresets, PresetsWhoseVoicesRestPlayTheSameBitsWithFourWorkersAsOnOneThread) {
    struct Case {
        const char* group;
        const char* name;
        Gating gating;
    };
    const auto seconds = [](double s) { return int64_t(s * sampleRate); };
    const Case cases[] = {
        {"Vemo Lab", "Chance Arpeggio", {bufferFrames, seconds(8), seconds(10), seconds(8)}},
        {"Keys", "Soft Keys", {bufferFrames + 77, seconds(0.5), seconds(3), seconds(9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " - " + c.name);
        const auto units = std::array{makeUnit(), makeUnit()};
        std::optional<Group> group;
        for (const Group& g : units[0]->presetManager().factoryGroups())
            if (g.name() == c.group) group = g;
        ASSERT_TRUE(group.has_value());
        std::vector<uint32_t> played[2];
        for (const std::size_t run : {0u, 1u}) {
            setRandomSeedCounterForTesting(2024);
            NoiseOscillatorModuleKernel::setSeedForTesting(7u);
            ASSERT_NO_THROW(units[run]->presetManager().loadPreset(Path::grouped(*group, c.name)));
            played[run] = playedBits(units[run], run == 0 ? 1 : 5, c.gating);
            NoiseOscillatorModuleKernel::setSeedForTesting(std::nullopt);
        }
        ASSERT_EQ(played[0].size(), played[1].size());
        const std::size_t difference = firstDifference(played[0], played[1]);
        EXPECT_EQ(difference, played[0].size()) << "first difference at " << difference;
    }
}

TEST_F(FactoryPresets, TheDefaultInstrumentSoundsAtASensibleLevel) {
    const auto unit = makeUnit();
    const Playback playback = play(unit, {57}, 1.0, 0.5);
    EXPECT_TRUE(playback.finite);
    EXPECT_GE(playback.peak, 0.05);
    EXPECT_LE(playback.peak, 1.0);
}

} // namespace
} // namespace vemo::test
