// The application hosting the system's own unit: the Default instrument plays what the MIDI input
// sends it, and the unit's whole state (preset, parameters, window state) comes back when the
// application starts again.

#include "tests/app/HostedVemoUnit.h"
#include "app/AudioEngine.h"
#include "platform/audioengine/FakeAudioDriver.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vemo {
namespace {

using namespace std::chrono_literals;

// The rate the hosted unit must report, and the rate that every sample count and tone measure
// below assumes.
constexpr double sampleRate = 48000.0;

// An unreadable or missing file gives empty bytes, so comparing a .bad file that was never written
// to the original fails the check instead of throwing.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies `count` samples of the left channel from index `from`; there is no bounds check, so from
// + count must not pass output[0].size().
std::vector<double> channel(const FakeAudioDevice& device, std::size_t from, std::size_t count) {
    return std::vector<double>(device.output[0].begin() + static_cast<std::ptrdiff_t>(from),
                               device.output[0].begin() +
                                   static_cast<std::ptrdiff_t>(from + count));
}

// Each test gets its own temporary directory for the settings file and its own hosted unit, while
// every engine it starts renders into the one shared fake device.
class HostedVemoUnitTest : public ::testing::Test {
protected:
    /// Makes an engine over the real unit and waits for it; returns what it printed meanwhile.
    std::string start(std::unique_ptr<AudioEngine>& engine) {
        // Cleared so that the wait below ends only on this engine's load result, never on an
        // earlier start's.
        loaded.reset();
        AudioEngine::Options options;
        // The driver factory captures the device pointer by value, so every driver built renders
        // into the same device and its output keeps growing across renders.
        options.drivers = {[d = device] { return std::make_unique<FakeAudioDriver>(d); }};
        options.settingsFile = settingsFile();
        ::testing::internal::CaptureStdout();
        engine = std::make_unique<AudioEngine>(
            hosted.factory(), [this](AudioUnitLoadResult result) { loaded = std::move(result); },
            options);
        // Events are processed in slices of at most 10 ms until the load callback has set
        // `loaded`, or 10 s have passed.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!loaded && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::string printed = ::testing::internal::GetCapturedStdout();
        // ASSERT macros work only in functions returning void, so this is an EXPECT; the callers
        // then assert on the result's contents.
        EXPECT_TRUE(loaded.has_value());
        return printed;
    }

    QString settingsFile() const { return directory.filePath("settings.ini"); }

    QTemporaryDir directory;
    test::HostedVemoUnit hosted;
    std::shared_ptr<FakeAudioDevice> device = std::make_shared<FakeAudioDevice>();
    std::optional<AudioUnitLoadResult> loaded;
};

// With no settings file yet, the only message is the one about the missing saved state.
TEST_F(HostedVemoUnitTest, TheDefaultInstrumentPlaysTheNotesItIsSent) {
    std::unique_ptr<AudioEngine> engine;
    EXPECT_EQ(start(engine), "\"There was no fullState document saved.\"\n");
    ASSERT_TRUE(loaded->unit);
    ASSERT_FALSE(loaded->error);
    // The factory keeps the last unit it made, which is the one this engine hosts.
    VemoAudioUnit& unit = *hosted.unit;
    EXPECT_TRUE(unit.isApp());
    EXPECT_EQ(unit.currentPreset(), (AUAudioUnitPreset{0, "Default"})) << "the first preset";
    EXPECT_FALSE(unit.presetManager().publisher().error());
    EXPECT_EQ(unit.vemoSampleRate(), sampleRate);

    // Before any MIDI arrives, every rendered sample must be exactly zero.
    ASSERT_TRUE(device->render(4));
    for (const float sample : device->output[0]) ASSERT_EQ(sample, 0.0f) << "silent until played";
    // The note starts at the first sample rendered after this point.
    const std::size_t onset = device->output[0].size();
    // Note-on (0x90) for MIDI note 69, which is 440 Hz, at velocity 100; the matching note-off
    // (0x80) follows after 30 more renders.
    engine->instrument()->sendMIDIEvent(0x90, 69, 100);
    ASSERT_TRUE(device->render(30));
    engine->instrument()->sendMIDIEvent(0x80, 69, 0);
    ASSERT_TRUE(device->render(30));

    // 0.2 s of the held note: whole periods of 440 Hz, and of its neighbours a semitone away.
    // Early, while the two slightly detuned oscillators still add up.
    const std::vector<double> held = channel(*device, onset + 1200, 9600);
    // The window starts 1200 samples (25 ms) after the onset and is 9600 samples long, 88 whole
    // periods of 440 Hz; the fundamental must pass 0.05 and be at least five times either
    // neighbour.
    const double fundamental = test::toneAmplitude(held, 440.0, sampleRate);
    EXPECT_GT(fundamental, 0.05);
    EXPECT_GT(fundamental, 5.0 * test::toneAmplitude(held, 466.16, sampleRate));
    EXPECT_GT(fundamental, 5.0 * test::toneAmplitude(held, 415.30, sampleRate));
    // The peak covers the whole output, silence and release included, and must not clip past 1.0.
    double peak = 0.0;
    for (const float sample : device->output[0]) peak = std::max(peak, double(std::fabs(sample)));
    EXPECT_LE(peak, 1.0);
    EXPECT_EQ(device->output[0], device->output[1]) << "a centred mono voice";
    // The release has run its course half a second after the note-off.
    const std::vector<double> tail = channel(*device, device->output[0].size() - 4800, 4800);
    // The largest of the last 4800 samples, 0.1 s at 48 kHz, must stay below 1e-3.
    EXPECT_LT(*std::max_element(tail.begin(), tail.end()), 1e-3);
}

// The first run changes the preset, one parameter and the window state, then saves by entering the
// background; a fresh unit started from the same settings file must come back with all three.
TEST_F(HostedVemoUnitTest, TheWholeStateComesBackWhenTheApplicationStartsAgain) {
    QVariantMap parameters;
    QString presetName;
    {
        std::unique_ptr<AudioEngine> engine;
        start(engine);
        VemoAudioUnit& unit = *hosted.unit;
        const QList<AUAudioUnitPreset> factory = unit.factoryPresets();
        ASSERT_GT(factory.size(), 1);
        unit.setCurrentPreset(factory[1]); // the first factory group's first preset
        ASSERT_FALSE(unit.presetManager().publisher().error());
        // A value of the user's own, away from what the preset stored.
        const auto all = unit.parameterTree()->parameters();
        // Takes the first parameter whose key path ends in .Frequency or .Level.
        const auto edited = std::find_if(all.begin(), all.end(), [](const auto& parameter) {
            return parameter->keyPath().endsWith(".Frequency") ||
                   parameter->keyPath().endsWith(".Level");
        });
        ASSERT_NE(edited, all.end());
        // The midpoint of its range, or the minimum when it already sits at the midpoint, so the
        // value always changes.
        const AUValue middle = ((*edited)->minValue() + (*edited)->maxValue()) / 2;
        (*edited)->setValue((*edited)->value() == middle ? (*edited)->minValue() : middle);
        // Replacing the save closure decides which window state is written with the full state.
        unit.presetManager().currentDocumentUIState()->save = [] {
            return QVariantMap{{"isKeyboardVisible", true}, {"isPresetBrowserVisible", false}};
        };
        // Snapshot of the edited parameters, compared after the restart.
        parameters = unit.presetManager().stateDictionary()->value("parameters").toMap();
        EXPECT_EQ(unit.currentPreset()->name, factory[1].name);
        presetName = factory[1].name.section(" - ", 1); // a restored state has no group
        engine->enterBackground();
    }
    // Dropping the first unit and its load result makes the second start build a new unit that can
    // only learn the state from the settings file.
    hosted.unit.reset();
    loaded.reset();

    std::unique_ptr<AudioEngine> engine;
    // A saved state was found and accepted, so nothing is printed.
    EXPECT_EQ(start(engine), "") << "a state was saved";
    VemoAudioUnit& unit = *hosted.unit;
    EXPECT_FALSE(unit.presetManager().publisher().error());
    EXPECT_EQ(unit.currentPreset()->name, presetName);
    EXPECT_EQ(unit.presetManager().stateDictionary()->value("parameters").toMap(), parameters);
    // No window yet: the window state waits for it, its Booleans still Booleans.
    const QVariantMap windowState = unit.presetManager().currentDocumentUIState()->initialState;
    // The Booleans must survive the round trip through the INI file as bool, not as strings.
    EXPECT_EQ(windowState.value("isKeyboardVisible").typeId(), QMetaType::Bool);
    EXPECT_EQ(windowState,
              (QVariantMap{{"isKeyboardVisible", true}, {"isPresetBrowserVisible", false}}));
}

// A saved state the unit refuses (a newer build's, one without a version, one whose parameters
// are no dictionary) is the user's still: the unit starts on the first preset and says why, and
// the first save keeps the file aside whole, saying why and where, before it writes.
TEST_F(HostedVemoUnitTest, ASavedStateTheUnitRefusesIsKeptAsideBeforeTheFirstSave) {
    QString savedText;
    {
        std::unique_ptr<AudioEngine> engine;
        start(engine);
        // One clean start and save gives a valid state, which each case below alters.
        engine->enterBackground();
        savedText = QSettings(settingsFile(), QSettings::IniFormat)
                        .value(AudioEngine::fullStateKey)
                        .toString();
    }
    // Text that is not a JSON object parses to an empty object, which the assertion below rejects.
    const QJsonObject saved = QJsonDocument::fromJson(savedText.toUtf8()).object();
    ASSERT_FALSE(saved.isEmpty());
    const std::string mismatch =
        "Version Mismatch: Couldn't load the audio unit state, as it was created using a newer "
        "version of Vemo. Download the latest version from the App Store.";
    const std::string unexpected = "Unexpected Preset Format: The audio unit state couldn't be "
                                   "loaded, as it's in unexpected format.";
    // Each case gives a label, an edit to the valid state and the reason text the unit is expected
    // to give for refusing it.
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> change;
        std::string reason;
    } cases[] = {
        {"saved by a newer build", [](QJsonObject& state) { state["version"] = 14; }, mismatch},
        {"without a version", [](QJsonObject& state) { state.remove("version"); }, unexpected},
        {"parameters that are no dictionary",
         [](QJsonObject& state) {
             state["parameters"] = QJsonArray{1, 2};
         },
         unexpected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory, so no settings or .bad file from an earlier
        // case is left.
        QDir(directory.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(directory.path()));
        QJsonObject state = saved;
        // A preset name other than Default: had the state been taken, the preset check after the
        // start would fail.
        state["presetName"] = "Lead of a newer build";
        c.change(state);
        QSettings(settingsFile(), QSettings::IniFormat)
            .setValue(AudioEngine::fullStateKey,
                      QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)));
        // The file as the refused state leaves it; the .bad copy must match it byte for byte.
        const QByteArray original = fileBytes(settingsFile());
        // Reset so that after the start hosted.unit is the newly made unit.
        hosted.unit.reset();

        std::unique_ptr<AudioEngine> engine;
        EXPECT_EQ(start(engine),
                  "\"Couldn't restore the saved fullState document: " + c.reason + "\"\n");
        EXPECT_EQ(hosted.unit->currentPreset(), (AUAudioUnitPreset{0, "Default"}))
            << "the first preset";
        ::testing::internal::CaptureStdout();
        // Saving twice must report the kept-aside file only once, on the first save.
        engine->enterBackground(); // hidden
        engine->enterBackground(); // quit
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "\"The saved state the unit refused at the start (" + c.reason +
                      ") was kept as " + settingsFile().toStdString() + ".bad.\"\n")
            << "kept aside once, by the first save";
        EXPECT_EQ(fileBytes(settingsFile() + ".bad"), original);
        const QJsonObject written =
            QJsonDocument::fromJson(QSettings(settingsFile(), QSettings::IniFormat)
                                        .value(AudioEngine::fullStateKey)
                                        .toString()
                                        .toUtf8())
                .object();
        // What is written afterwards is the unit's own state, on the Default preset.
        EXPECT_EQ(written["presetName"], "Default");
    }
}

} // namespace
} // namespace vemo
