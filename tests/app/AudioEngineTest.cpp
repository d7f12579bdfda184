// The application hosting its unit: instantiation, the saved state, the output's life through
// background, resume and stream failures, and the debug lines it writes. Played through a fake
// device the test renders itself, with a clock of the test's own.

#include "app/AudioEngine.h"
#include "VemoLibrary/model/VemoAudioUnitType.h"
#include "core/engine/RenderWorkers.h"
#include "core/engine/UsableCPUs.h"
#include "platform/audioengine/FakeAudioDriver.h"
#include "tests/app/FakeInstrumentUnit.h"
#include "tests/support/FullDisk.h"
#include "tests/support/NarrowedAffinity.h"
#include "tests/support/PipeUnblocker.h"
#include "tests/support/ReadFailure.h"
#include "tests/support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vemo {
namespace {

using namespace std::chrono_literals;
using test::FakeInstrumentUnit;

// The fake clock's reading in nanoseconds, starting at 1000 seconds and shared by every test in
// the file; nothing resets it, so each test starts where the last one left it and only differences
// matter. It is atomic so that any thread calling fakeNow reads a whole value.
std::atomic<int64_t> fakeNanoseconds{1'000'000'000'000};

// Given to the engine as its clock by options(); time stands still under it unless a test calls
// advanceClock.
AudioEngine::Clock::time_point fakeNow() {
    return AudioEngine::Clock::time_point(std::chrono::nanoseconds(fakeNanoseconds.load()));
}

// Moves the engine's clock forward at once, without waiting: 500ms adds 500'000'000 to the
// reading, which is how the restart tests step across the once-a-second limit.
void advanceClock(std::chrono::milliseconds by) {
    fakeNanoseconds += std::chrono::nanoseconds(by).count();
}

/// Runs the main thread's queued calls until `done` holds (at most `limit`).
template <class Condition> bool spinUntil(Condition done, std::chrono::milliseconds limit = 5s) {
    // The deadline is on the real steady clock, not the fake one, so a wait still ends after
    // `limit` in a test whose fake clock never moves.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Runs the main thread's queued calls for at most 10 ms per pass, such as the engine's
        // load report, then checks the condition again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

/// Runs what is queued now.
void spin() {
    // A single pass with no waiting: whatever a later call queues is left for the next spin.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A saved state with a number, texts, nested maps, a Boolean and a list. Tests compare it through
// QJsonObject, so a value read back from JSON, where every number is a double, still compares
// equal.
QVariantMap sampleState() {
    return QVariantMap{
        {"version", 13.0},
        {"audioUnit", "Vemo"},
        {"presetName", "Pad 1"},
        {"documentState",
         QVariantMap{{"isKeyboardVisible", true}, {"isPresetBrowserVisible", false}}},
        {"parameters", QVariantMap{{"Lane1.VAOscillator1.level", 0.5}}},
        {"lanes", QVariantList{QVariantMap{{"type", 1.0}, {"modules", QVariantList{}}}}},
    };
}

// Each test gets a fresh temporary directory for the settings file and one fake device that every
// driver the engine makes plays through, so starts, pauses and drivers made can be counted across
// restarts.
class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngine::Options options() {
        AudioEngine::Options o;
        // The lambda holds its own copy of the shared pointer, so a driver made after a restart
        // still plays through the same `device`, and driversMade counts each of them.
        o.drivers = {[d = device] { return std::make_unique<FakeAudioDriver>(d); }};
        o.settingsFile = settingsFile();
        o.clock = fakeNow;
        // Short enough that the stall test sees its restart well within its two-second wait.
        o.stallCheckInterval = 10ms;
        return o;
    }

    QString settingsFile() const { return directory.filePath("settings.ini"); }

    // A QVariant that is not a text, as some cases store, is written in QSettings' own encoding
    // rather than as the engine's JSON text.
    void store(const QVariant& value) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(AudioEngine::fullStateKey, value);
    }
    QVariant stored() const { return stored(settingsFile()); }
    // Reads any settings file, not only the fixture's: the full-disk cases each keep their state
    // in a folder of their own.
    static QVariant stored(const QString& file) {
        return QSettings(file, QSettings::IniFormat).value(AudioEngine::fullStateKey);
    }

    /// An engine whose factory makes FakeInstrumentUnits, set up by `configure` first.
    std::unique_ptr<AudioEngine> makeEngine(AudioEngine::Options o) {
        // Cleared so that the wait in load() waits for this engine's report rather than finding
        // the one an earlier engine left behind.
        loaded.reset();
        return std::make_unique<AudioEngine>(
            [this](const AudioComponentDescription& d) {
                auto unit = std::make_shared<FakeInstrumentUnit>(d);
                // Runs before the unit is returned, so cleared presets, a refusal or a missing
                // state are already in force when the engine selects a preset or restores a state.
                if (configure) configure(*unit);
                // Keeps the most recently made unit, so a test can inspect it after the engine has
                // it.
                made = unit;
                return AUInstantiationResult{unit, std::nullopt};
            },
            [this](AudioUnitLoadResult result) { loaded = std::move(result); }, std::move(o));
    }
    std::unique_ptr<AudioEngine> makeEngine() { return makeEngine(options()); }

    /// Makes an engine and waits for its unit; returns what it printed meanwhile.
    std::string load(std::unique_ptr<AudioEngine>& engine,
                     std::optional<AudioEngine::Options> o = std::nullopt) {
        ::testing::internal::CaptureStdout();
        // Standard output is captured from before the engine is made, so the lines the engine
        // writes while it starts and loads are all caught.
        engine = makeEngine(o ? std::move(*o) : options());
        const bool arrived = spinUntil([&] { return loaded.has_value(); });
        std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(arrived);
        return printed;
    }

    /// An earlier run of the application that saved sampleState() when it went to the
    /// background.
    void saveSampleStateInAnEarlierRun() {
        // Destroyed on return, as a quitting application would be; the settings file keeps what
        // enterBackground saved.
        std::unique_ptr<AudioEngine> engine;
        load(engine);
        made->state = sampleState();
        // Going to the background saves the unit's state on the way, as
        // TheBackgroundPausesTheOutputUnlessBackgroundAudioIsOn checks.
        engine->enterBackground();
    }

    QTemporaryDir directory;
    std::shared_ptr<FakeAudioDevice> device = std::make_shared<FakeAudioDevice>();
    std::function<void(FakeInstrumentUnit&)> configure;
    std::shared_ptr<FakeInstrumentUnit> made;
    std::optional<AudioUnitLoadResult> loaded;
};

TEST_F(AudioEngineTest, FirstLaunchSaysNothingWasSavedSelectsTheFirstPresetAndPlays) {
    std::unique_ptr<AudioEngine> engine;
    // Exactly one line: the notice that nothing was saved, and nothing else.
    EXPECT_EQ(load(engine), "\"There was no fullState document saved.\"\n");

    const auto registered = ComponentRegistry::components(AudioEngine::componentDescription());
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].name, "Local AudioUnit");
    EXPECT_EQ(registered[0].version, 0xFFFFFFFFu);

    ASSERT_TRUE(loaded->unit);
    EXPECT_FALSE(loaded->error.has_value());
    EXPECT_EQ(loaded->unit.get(), static_cast<AUAudioUnitHostInterface*>(made.get()));
    // Exactly one selection, of the fake's first preset, and no state restored.
    EXPECT_EQ(made->selectedPresets,
              (std::vector<std::optional<AUAudioUnitPreset>>{AUAudioUnitPreset{1, "Default"}}));
    EXPECT_TRUE(made->restoredStates.empty());
    ASSERT_NE(engine->instrument(), nullptr);
    EXPECT_EQ(device->starts, 1) << "started before the unit was reported";
    EXPECT_EQ(made->vemoSampleRate(), 48000) << "render resources at the stream's rate";

    engine->instrument()->sendMIDIEvent(0x90, 69, 100);
    // Forty 1024-frame buffers make 40960 frames. The slice from frame 9600 to 38400 skips the
    // first 0.2 s and spans 28800 frames, which is 0.6 s at 48 kHz and exactly 264 periods of 440
    // Hz, so the tone measure has no partial period to distort it.
    ASSERT_TRUE(device->render(40));
    const std::vector<double> held(device->output[0].begin() + 9600,
                                   device->output[0].begin() + 38400);
    EXPECT_NEAR(test::toneAmplitude(held, 440.0, 48000.0), 1.0, 0.01);
    EXPECT_EQ(made->renderCalls.load(), 80u) << "1024-frame buffers in calls of 512";
}

TEST_F(AudioEngineTest, WithoutFactoryPresetsNoneIsSelected) {
    configure = [](FakeInstrumentUnit& unit) { unit.presets.clear(); };
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    // One selection of no preset at all, rather than no call.
    EXPECT_EQ(made->selectedPresets, (std::vector<std::optional<AUAudioUnitPreset>>{std::nullopt}));
}

TEST_F(AudioEngineTest, TheSavedFullStateSurvivesARestartOfTheHost) {
    saveSampleStateInAnEarlierRun();
    // The stored value is the state as a single compact JSON text.
    const QString text = stored().toString();
    EXPECT_FALSE(text.contains('\n')) << "one compact JSON text";

    std::unique_ptr<AudioEngine> engine;
    EXPECT_EQ(load(engine), "") << "nothing to say when a state was saved";
    ASSERT_EQ(made->restoredStates.size(), 1u);
    const QVariantMap restored = made->restoredStates[0];
    // Compared as JSON so that the numbers, read back as doubles, are judged by value.
    EXPECT_EQ(QJsonObject::fromVariantMap(restored), QJsonObject::fromVariantMap(sampleState()));
    const QVariant visible = restored["documentState"].toMap()["isKeyboardVisible"];
    EXPECT_EQ(visible.typeId(), QMetaType::Bool) << "Booleans stay Booleans";
    EXPECT_TRUE(visible.toBool());
    EXPECT_TRUE(made->selectedPresets.empty()) << "the state, not a preset";
    // Both runs share the one fake device: one start by the earlier run and one by this one.
    EXPECT_EQ(device->starts, 2);
}

TEST_F(AudioEngineTest, WithNothingToArchiveTheLastSavedStateStays) {
    store(QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(sampleState())).toJson(QJsonDocument::Compact)));
    // The unit has no state from the moment it is made, so it restores nothing and has nothing to
    // give back when asked.
    configure = [](FakeInstrumentUnit& unit) { unit.state.reset(); };
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    // Still no state when the save comes: the text stored before must stay as it was.
    made->state.reset();
    engine->enterBackground();
    EXPECT_EQ(QJsonDocument::fromJson(stored().toString().toUtf8()).object(),
              QJsonObject::fromVariantMap(sampleState()));
}

// One saved value and what the start should make of it: whether it prints exactly one line, and
// whether the unit restores it or starts on the first preset.
struct SavedCase {
    const char* what;
    QVariant stored;
    bool saysSomething;
    bool restores;
};

// A JSON list prints nothing and starts on a preset, while an empty dictionary counts as a state
// and is restored.
TEST_F(AudioEngineTest, UnreadableOrWronglyShapedSavedStatesStartOnTheFirstPreset) {
    const SavedCase cases[] = {
        {"a list, not a dictionary", QString("[1, 2]"), false, false},
        {"broken JSON", QString("{\"version\": 13"), true, false},
        {"empty text", QString(""), true, false},
        {"a null inside", QString("{\"a\": {\"b\": null}}"), true, false},
        {"not a text at all", QStringList{"a", "b"}, true, false},
        {"an empty dictionary is a state", QString("{}"), false, true},
    };
    // Every case writes the same key in the same file, so each one replaces the value the case
    // before it left.
    for (const SavedCase& c : cases) {
        store(c.stored);
        std::unique_ptr<AudioEngine> engine;
        const std::string printed = load(engine);
        EXPECT_EQ(!printed.empty(), c.saysSomething) << c.what << ": " << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), c.saysSomething ? 1 : 0)
            << c.what;
        EXPECT_EQ(made->restoredStates.size(), c.restores ? 1u : 0u) << c.what;
        // A restored state means no preset is selected; anything else means exactly one selection.
        EXPECT_EQ(made->selectedPresets.size(), c.restores ? 0u : 1u) << c.what;
    }
    // The same two characters stored as a byte array, not a text: the engine reads this as nothing
    // saved at all and says so.
    store(QByteArray("{}"));
    std::unique_ptr<AudioEngine> engine;
    EXPECT_EQ(load(engine), "\"There was no fullState document saved.\"\n");
}

// Empty when the file cannot be opened, which includes a missing file; tests that depend on
// content assert that it is not empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isPipe(const QString& path) {
    struct stat entry {};
    // lstat looks at the entry without opening it, so a pipe is recognised without blocking the
    // test on its reading end.
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISFIFO(entry.st_mode);
}

TEST_F(AudioEngineTest, APipeAtTheStatePathNeverHoldsUpTheStartAndIsKeptAsideByTheNextSave) {
    // A named pipe in place of the settings file: opening it for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    test::PipeUnblocker unblocker(settingsFile().toStdString(), 5s);
    std::unique_ptr<AudioEngine> engine;
    const std::string printed = load(engine);
    // The unblocker has not fired, meaning nothing waited on the pipe during the start.
    EXPECT_FALSE(unblocker.fired()) << "the start waited for a writer of the pipe";
    EXPECT_EQ(printed,
              "\"Couldn't read the saved fullState document: " + settingsFile().toStdString() +
                  " is no regular file of at most 16 MiB.\"\n");
    EXPECT_TRUE(made->restoredStates.empty());
    EXPECT_EQ(made->selectedPresets.size(), 1u) << "the first preset instead";

    // With a state to save, the pipe is moved to the `.bad` name, still a pipe, and a settings
    // file with the new state takes its place.
    made->state = sampleState();
    ::testing::internal::CaptureStdout();
    engine->enterBackground();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"The unreadable saved state was kept as " + settingsFile().toStdString() +
                  ".bad.\"\n");
    EXPECT_TRUE(isPipe(settingsFile() + ".bad"));
    EXPECT_EQ(QJsonDocument::fromJson(stored().toString().toUtf8()).object(),
              QJsonObject::fromVariantMap(sampleState()));
    EXPECT_FALSE(unblocker.fired()) << "the save waited for a writer of the pipe";
}

TEST_F(AudioEngineTest, ASavedStateFileLargerThan16MiBIsNotReadAtAll) {
    store(QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(sampleState())).toJson(QJsonDocument::Compact)));
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The padding brings the file to 16 MiB plus one byte. For a file of S bytes it is
        // 16777217 − S bytes: one ';', padding − 2 'x's and a newline, appended as a single extra
        // line after the state stored above.
        const qint64 padding = 16 * 1024 * 1024 + 1 - file.size();
        ASSERT_TRUE(file.write(';' + QByteArray(padding - 2, 'x') + '\n'));
    }
    std::unique_ptr<AudioEngine> engine;
    // The size alone refuses the file, though the stored state is still in it.
    EXPECT_EQ(load(engine),
              "\"Couldn't read the saved fullState document: " + settingsFile().toStdString() +
                  " is no regular file of at most 16 MiB.\"\n");
    EXPECT_TRUE(made->restoredStates.empty());
    EXPECT_EQ(made->selectedPresets.size(), 1u);
}

TEST_F(AudioEngineTest, AnUnreadableStateKeptAsideNeverReplacesOneKeptBefore) {
    {
        // A file already kept aside under `.bad` before this run, with known content.
        QFile older(settingsFile() + ".bad");
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600), 0);
    test::PipeUnblocker unblocker(settingsFile().toStdString(), 5s);
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    // The save moves the pipe aside under the next free name, `.bad.1`, so the older copy stays as
    // it was.
    made->state = sampleState();
    ::testing::internal::CaptureStdout();
    engine->enterBackground();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"The unreadable saved state was kept as " + settingsFile().toStdString() +
                  ".bad.1.\"\n");
    EXPECT_TRUE(isPipe(settingsFile() + ".bad.1"));
    // Looked at before it is opened: a pipe there would block the test.
    ASSERT_FALSE(isPipe(settingsFile() + ".bad")) << "the copy kept before was replaced";
    EXPECT_EQ(contentOf(settingsFile() + ".bad"), "older");
    EXPECT_EQ(QJsonDocument::fromJson(stored().toString().toUtf8()).object(),
              QJsonObject::fromVariantMap(sampleState()));
}

// A file read whole that holds no state the engine could start from is the user's still: the
// first save keeps it aside, under a name no later one takes, and says where.
TEST_F(AudioEngineTest, ASavedStateThatDoesNotParseIsKeptAsideBeforeTheFirstSave) {
    // Compact JSON of sampleState(), used by the case that keeps a valid state under another key.
    const QString validText = QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(sampleState())).toJson(QJsonDocument::Compact));
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // Each case leaves a settings file with content in it but no state the engine can start from.
    const Case cases[] = {
        {"junk bytes",
         [&] {
             QFile file(settingsFile());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 17));
         }},
        {"the key renamed",
         [&] {
             // A valid state under another key, so the engine's own key is missing.
             QSettings(settingsFile(), QSettings::IniFormat)
                 .setValue("fullStateForDocumentOld", validText);
         }},
        {"a typed value where the text belongs", [&] { store(sampleState()); }},
        {"a text that is no state", [&] { store(QString("[1, 2]")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, so a `.bad` left by the case before does not push this
        // one to `.bad.1`.
        QDir(directory.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(directory.path()));
        c.write();
        // The bytes as they were before the engine ran, to be compared with the copy kept aside.
        const QByteArray original = contentOf(settingsFile());
        ASSERT_FALSE(original.isEmpty());

        std::unique_ptr<AudioEngine> engine;
        load(engine);
        EXPECT_TRUE(made->restoredStates.empty());
        EXPECT_EQ(made->selectedPresets.size(), 1u) << "the first preset instead";
        made->state = sampleState();
        ::testing::internal::CaptureStdout();
        engine->enterBackground();
        // The second save finds nothing left to keep aside and prints nothing more.
        engine->enterBackground();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "\"The unreadable saved state was kept as " + settingsFile().toStdString() +
                      ".bad.\"\n")
            << "kept aside once, by the first save";
        EXPECT_EQ(contentOf(settingsFile() + ".bad"), original);
        EXPECT_EQ(QJsonDocument::fromJson(stored().toString().toUtf8()).object(),
                  QJsonObject::fromVariantMap(sampleState()));
    }

    // A file of blanks holds nothing worth keeping.
    QDir(directory.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(directory.path()));
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(" \n\n");
    }
    // Blanks only: the save neither keeps anything aside nor prints anything.
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    made->state = sampleState();
    ::testing::internal::CaptureStdout();
    engine->enterBackground();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(QFileInfo::exists(settingsFile() + ".bad"));
}

// Each form of read failure that test::readFailureForms() gives runs the tests below.
class AudioEngineReadFailure : public AudioEngineTest,
                               public ::testing::WithParamInterface<test::ReadFailureForm> {};

TEST_P(AudioEngineReadFailure, ASavedStateThatCannotBeReadIsKeptForTheNextStart) {
    saveSampleStateInAnEarlierRun();
    const QByteArray before = contentOf(settingsFile());
    // The text for the errno the engine is expected to quote: EMFILE when no descriptor is left,
    // EACCES for the other forms.
    const std::string reason = std::generic_category().message(
        GetParam() == test::ReadFailureForm::noDescriptorLeft ? EMFILE : EACCES);

    // Started while the state cannot be read, then sent to the background: the first preset
    // plays, and the state saved before is neither written over nor moved.
    test::ReadFailure failure(GetParam(), settingsFile().toStdString());
    ::testing::internal::CaptureStdout();
    // The failure is in force from here until end(), across both the engine's start and the save.
    ASSERT_TRUE(failure.start()) << failure.skipReason();
    std::unique_ptr<AudioEngine> engine = makeEngine();
    // Waits without load(), because load() would start its own capture while this one is already
    // running.
    const bool arrived = spinUntil([&] { return loaded.has_value(); });
    QVariantMap firstPreset = sampleState();
    firstPreset.insert("presetName", "Default");
    // A state that differs from the saved one only in its preset name, so an unchanged file shows
    // that nothing was written over it.
    made->state = firstPreset;
    engine->enterBackground();
    failure.end();
    const std::string printed = ::testing::internal::GetCapturedStdout();

    ASSERT_TRUE(arrived);
    EXPECT_EQ(printed,
              "\"Couldn't read the saved fullState document: " + settingsFile().toStdString() +
                  " could not be read (" + reason +
                  ").\"\n\"Couldn't save the fullState document: " + settingsFile().toStdString() +
                  " could not be read (" + reason + ") and is kept.\"\n");
    EXPECT_TRUE(made->restoredStates.empty());
    EXPECT_EQ(made->selectedPresets.size(), 1u) << "the first preset instead";
    EXPECT_EQ(contentOf(settingsFile()), before);
    // Only the settings file is left in the directory: no kept-aside copy and no temporary file.
    EXPECT_EQ(QDir(directory.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"settings.ini"})
        << "nothing kept aside, nothing left behind";

    // The engine is destroyed before the next one starts, as a real restart would do, and the file
    // now reads again.
    engine.reset();
    EXPECT_EQ(load(engine), "") << "read again at the next start";
    ASSERT_EQ(made->restoredStates.size(), 1u);
    EXPECT_EQ(QJsonObject::fromVariantMap(made->restoredStates[0]),
              QJsonObject::fromVariantMap(sampleState()));
}

// A read that fails at the start and works later: the unit started on the first preset, so the
// state it never saw is kept aside whole before the first save writes, and only then.
TEST_P(AudioEngineReadFailure, AStateUnreadAtTheStartIsKeptAsideWholeWhenItReadsAgain) {
    saveSampleStateInAnEarlierRun();
    const QByteArray before = contentOf(settingsFile());
    ASSERT_FALSE(before.isEmpty());

    test::ReadFailure failure(GetParam(), settingsFile().toStdString());
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(failure.start()) << failure.skipReason();
    std::unique_ptr<AudioEngine> engine = makeEngine();
    const bool arrived = spinUntil([&] { return loaded.has_value(); });
    // Ended before the saves, so they find the file readable.
    failure.end();
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(made->restoredStates.empty());
    QVariantMap firstPreset = sampleState();
    firstPreset.insert("presetName", "Default");
    made->state = firstPreset;
    engine->enterBackground(); // hidden
    engine->enterBackground(); // quit
    const std::string printed = ::testing::internal::GetCapturedStdout();

    const std::string file = settingsFile().toStdString();
    EXPECT_NE(printed.find("\"Couldn't read the saved fullState document: " + file),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("\"The saved state that could not be read at the start was kept as " +
                           file + ".bad.\"\n"),
              std::string::npos)
        << printed;
    // The `.bad` copy is byte for byte the state the earlier run saved.
    EXPECT_EQ(contentOf(settingsFile() + ".bad"), before) << "the state saved before, whole";
    EXPECT_EQ(QJsonDocument::fromJson(stored().toString().toUtf8()).object(),
              QJsonObject::fromVariantMap(firstPreset));
    EXPECT_FALSE(QFileInfo::exists(settingsFile() + ".bad.1")) << "kept aside once";
}

// Each instance is named after its failure form.
INSTANTIATE_TEST_SUITE_P(Forms, AudioEngineReadFailure,
                         ::testing::ValuesIn(test::readFailureForms()),
                         [](const auto& info) { return test::readFailureFormName(info.param); });

/// What the process writes on its standard output meanwhile, caught through a pipe: a file
/// would be refused by the file size limit of a full disk.
class StandardOutputPipe {
public:
    // Flushed first, so text buffered before the redirection still goes to the real output. The
    // original descriptor is saved, the pipe's write end takes over descriptor 1, and the extra
    // write end is closed so descriptor 1 holds the only one.
    StandardOutputPipe() {
        std::fflush(stdout);
        saved = ::dup(STDOUT_FILENO);
        int ends[2];
        if (::pipe(ends) != 0) return;
        reading = ends[0];
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[1]);
    }
    // Restores standard output even when a test ends early, for example on an assertion.
    ~StandardOutputPipe() { take(); }

    // Putting the saved descriptor back on descriptor 1 closes the pipe's last write end, so
    // reading stops at its end. Reading is non-blocking, so an empty pipe returns at once instead
    // of waiting. A second call finds `saved` at -1 and returns an empty text.
    std::string take() {
        if (saved < 0) return {};
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        saved = -1;
        std::string text;
        char buffer[4096];
        ::fcntl(reading, F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(reading);
        return text;
    }

private:
    // -1 when no redirection is in force.
    int saved = -1;
    int reading = -1;
};

class AudioEngineOnAFullDisk : public AudioEngineTest,
                               public ::testing::WithParamInterface<test::FullDiskForm> {
protected:
    // The folder must exist before FullDisk is set up over it; the test is skipped when this form
    // of full disk cannot be made here.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(diskFolder()));
        disk = std::make_unique<test::FullDisk>(GetParam(), diskFolder().toStdString());
        if (!disk->skipReason().empty()) GTEST_SKIP() << disk->skipReason();
    }
    // TearDown runs before the fixture's members are destroyed, so the disk is released while its
    // folder, inside the temporary directory, still exists.
    void TearDown() override { disk.reset(); }

    QString diskFolder() const { return directory.filePath("config"); }
    // The state file lives on the disk that the test fills.
    QString stateFile() const { return diskFolder() + "/Vemo.conf"; }

    std::unique_ptr<test::FullDisk> disk;
};

TEST_P(AudioEngineOnAFullDisk, TheStateSavedBeforeStaysAndTheFailureIsSaid) {
    AudioEngine::Options o = options();
    o.settingsFile = stateFile();
    std::unique_ptr<AudioEngine> engine;
    load(engine, std::move(o));
    made->state = sampleState();
    // The first save has room and writes a state; `before` is what a failed save must leave in
    // place.
    engine->enterBackground();
    const QByteArray before = contentOf(stateFile());
    ASSERT_FALSE(before.isEmpty());

    // A change to save, so a write that got through would show in the file.
    made->state->insert("presetName", "Pad 2");
    disk->fill();
    StandardOutputPipe output;
    engine->enterBackground();
    const std::string printed = output.take();
    disk->release();

    EXPECT_EQ(contentOf(stateFile()), before);
    EXPECT_EQ(printed, "\"Couldn't save the fullState document: " + stateFile().toStdString() +
                           " cannot be written.\"\n");
    // No temporary or partial file is left beside the state file.
    EXPECT_EQ(QDir(diskFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vemo.conf"})
        << "nothing left behind";
}

// A saved state the start did not take is kept aside only as the new state takes its place: a
// save that cannot write leaves the file where the next start finds it.
TEST_P(AudioEngineOnAFullDisk, AStateToBeKeptAsideStaysInPlaceWhenTheSaveCannotWrite) {
    // Two ways the start can leave a saved value unused: it holds no state, or the unit refuses
    // the state it holds.
    const struct {
        const char* what;
        bool refused;
        QString stored;
    } cases[] = {
        {"no state", false, "[1, 2]"},
        {"a state the unit refuses", true, "{\"version\":14,\"parameters\":{}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, on the same full disk.
        const QString folder = diskFolder() + '/' + (c.refused ? "refused" : "noState");
        const QString file = folder + "/Vemo.conf";
        ASSERT_TRUE(QDir().mkpath(folder));
        QSettings(file, QSettings::IniFormat).setValue(AudioEngine::fullStateKey, c.stored);
        const QByteArray content = contentOf(file);
        ASSERT_FALSE(content.isEmpty());
        // Captures the case by reference; `c` lives through the loop body, during which the engine
        // is made.
        configure = [&](FakeInstrumentUnit& unit) {
            // The unit refuses the stored state, so the start goes on to the first preset with the
            // file still holding a value it did not take.
            if (c.refused) unit.refusal = AUError{-10851, "Version Mismatch: newer"};
        };
        AudioEngine::Options o = options();
        o.settingsFile = file;
        std::unique_ptr<AudioEngine> engine;
        load(engine, std::move(o));
        made->state = sampleState();

        disk->fill();
        StandardOutputPipe output;
        engine->enterBackground();
        const std::string printed = output.take();
        disk->release();

        // The failed save neither wrote the file nor moved it aside.
        EXPECT_EQ(contentOf(file), content);
        EXPECT_EQ(printed, "\"Couldn't save the fullState document: " + file.toStdString() +
                               " cannot be written.\"\n");
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"Vemo.conf"})
            << "nothing kept aside, nothing left behind";

        // With room again the next save keeps it aside whole, then writes.
        ::testing::internal::CaptureStdout();
        // With the disk released, this save keeps the old file as `.bad` and then writes the new
        // state.
        engine->enterBackground();
        EXPECT_NE(::testing::internal::GetCapturedStdout().find(" was kept as " +
                                                                file.toStdString() + ".bad."),
                  std::string::npos);
        EXPECT_EQ(contentOf(file + ".bad"), content);
        EXPECT_EQ(QJsonDocument::fromJson(stored(file).toString().toUtf8()).object(),
                  QJsonObject::fromVariantMap(sampleState()));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, AudioEngineOnAFullDisk, ::testing::ValuesIn(test::fullDiskForms()),
                         [](const auto& info) { return test::fullDiskFormName(info.param); });

TEST_F(AudioEngineTest, TheBackgroundPausesTheOutputUnlessBackgroundAudioIsOn) {
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    made->state = sampleState();

    // With background audio off, which the engine assumes here, the output is paused rather than
    // stopped.
    engine->enterBackground();
    EXPECT_EQ(device->pauses, 1);
    EXPECT_FALSE(engine->engine()->isRunning());
    // A paused device renders nothing.
    EXPECT_FALSE(device->render()) << "paused, not playing";
    EXPECT_TRUE(stored().isValid()) << "saved on the way";

    engine->resumeEngine();
    EXPECT_EQ(device->resumes, 1);
    EXPECT_TRUE(device->render());

    engine->isBackgroundAudioEnabled = [] { return true; };
    // Clears the stored value, so the validity check below proves that a new save took place.
    store(QVariant());
    engine->enterBackground();
    EXPECT_EQ(device->pauses, 1) << "keeps playing";
    EXPECT_TRUE(device->render());
    EXPECT_TRUE(stored().isValid()) << "saved all the same";

    engine->isBackgroundAudioEnabled = [] { return false; };
    // Inactive means only that focus was lost; the output goes on playing.
    engine->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(device->pauses, 1) << "losing focus is not the background";
    // Hidden and Suspended pause like enterBackground does, and Active resumes: pauses go to 2 and
    // then 3, resumes to 2.
    engine->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(device->pauses, 2);
    engine->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(device->resumes, 2);
    engine->applicationStateChanged(Qt::ApplicationSuspended);
    EXPECT_EQ(device->pauses, 3);
    // No new driver through all of this: pausing and resuming reuse the output started at load.
    EXPECT_EQ(device->starts, 1) << "the same output all along";
}

TEST_F(AudioEngineTest, BeforeTheUnitArrivesRestartAndResumeOnlySaySo) {
    ::testing::internal::CaptureStdout();
    // Made without waiting, so the unit's arrival is still queued when the next three calls come.
    std::unique_ptr<AudioEngine> engine = makeEngine();
    engine->restartEngine();
    engine->resumeEngine();
    // Prints nothing and saves nothing, since there is no unit to take a state from.
    engine->enterBackground();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"Instrument hasn't been created\"\n\"Instrument hasn't been created\"\n");
    // No driver is made before the unit arrives.
    EXPECT_EQ(device->driversMade, 0);
    EXPECT_EQ(engine->instrument(), nullptr);
    EXPECT_FALSE(stored().isValid());
    // Once the queued arrival runs, the output starts once.
    ASSERT_TRUE(spinUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(device->starts, 1);
}

TEST_F(AudioEngineTest, AFailedLoadIsReportedOnceAndNothingStarts) {
    struct Case {
        const char* what;
        AUAudioUnitFactory factory;
        QString message;
    };
    // A factory error adds its text under "More Info"; a unit that is no instrument gets the plain
    // message.
    const Case cases[] = {
        {"the factory failed",
         [](const AudioComponentDescription&) {
             return AUInstantiationResult{nullptr, AUError{-1, "Out of memory"}};
         },
         "The audio engine failed to load the Vemo audio unit.\n\nMore Info:\nOut of memory"},
        {"an effect, not an instrument",
         [](const AudioComponentDescription&) {
             return AUInstantiationResult{
                 std::make_shared<FakeInstrumentUnit>(AudioComponentDescription{
                     kAudioUnitType_MusicEffect, appComponentSubType, componentManufacturer}),
                 std::nullopt};
         },
         "The audio engine failed to load the Vemo audio unit."},
    };
    for (const Case& c : cases) {
        int reports = 0;
        std::optional<AudioUnitLoadResult> result;
        AudioEngine engine(
            c.factory,
            [&](AudioUnitLoadResult r) {
                ++reports;
                result = std::move(r);
            },
            options());
        ASSERT_TRUE(spinUntil([&] { return result.has_value(); })) << c.what;
        // One more pass after the report, so a second report queued behind it would be counted.
        spin();
        EXPECT_EQ(reports, 1) << c.what;
        EXPECT_EQ(result->unit, nullptr) << c.what;
        ASSERT_TRUE(result->error.has_value()) << c.what;
        EXPECT_EQ(result->error->title(), "Audio Unit Load Failed") << c.what;
        EXPECT_EQ(result->error->message(), c.message) << c.what;
        EXPECT_EQ(engine.instrument(), nullptr) << c.what;
        // A failed load makes no driver at all.
        EXPECT_EQ(device->driversMade, 0) << c.what;
    }
}

TEST_F(AudioEngineTest, AnOutputThatCannotStartIsReportedAndTheNextOnePlays) {
    auto broken = std::make_shared<FakeAudioDevice>();
    broken->startError = "no device answered";
    AudioEngine::Options o = options();
    // The broken driver comes first in the list; the engine reports its start error and goes on to
    // the next driver.
    o.drivers.insert(o.drivers.begin(),
                     [broken] { return std::make_unique<FakeAudioDriver>(broken); });
    std::unique_ptr<AudioEngine> engine;
    EXPECT_EQ(load(engine, o), "\"There was no fullState document saved.\"\n"
                               "\"Couldn't restart engine\" no device answered\n");
    // Only the working device started; the broken one has its own counters.
    EXPECT_EQ(device->starts, 1);
    EXPECT_EQ(engine->engine()->name(), "fake");

    // The next resume fails: the error is printed and nothing else happens.
    device->resumeError = "device busy";
    engine->enterBackground();
    ::testing::internal::CaptureStdout();
    engine->resumeEngine();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\"Couldn't resume engine\" device busy\n");
}

TEST_F(AudioEngineTest, WithNoOutputAtAllTheUnitStillArrivesAndResumeSaysWhy) {
    device->startError = "gone";
    std::unique_ptr<AudioEngine> engine;
    EXPECT_EQ(load(engine), "\"There was no fullState document saved.\"\n"
                            "\"Couldn't restart engine\" gone\n");
    EXPECT_TRUE(loaded->unit);
    // No driver started, so there is no output object at all.
    EXPECT_EQ(engine->engine(), nullptr);
    ::testing::internal::CaptureStdout();
    engine->resumeEngine();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"Couldn't resume engine\" No audio output is open.\n");
}

TEST_F(AudioEngineTest, StreamFailuresRestartTheOutputAtMostOnceASecond) {
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    ASSERT_EQ(device->driversMade, 1);

    // Two seconds past the start, so the first failure is more than a second after the last output
    // was made and restarts at once.
    advanceClock(2000ms);
    device->failStream("route changed");
    spin();
    EXPECT_EQ(device->driversMade, 2) << "a new output";
    EXPECT_EQ(device->starts, 2);
    EXPECT_EQ(device->stops, 1) << "the old one stopped first";
    EXPECT_TRUE(device->render()) << "the new output plays the unit";

    // Five failures at the same fake instant, all within the second after the restart above.
    for (int i = 0; i < 5; ++i) device->failStream("media services were reset");
    spin();
    EXPECT_EQ(device->driversMade, 2) << "not again within the second";
    // At 0.5 s the second has not yet passed; at 1.0 s the held-back failures become a single
    // restart, and one more spin shows no further one.
    advanceClock(500ms);
    spin();
    EXPECT_EQ(device->driversMade, 2);
    advanceClock(500ms);
    EXPECT_TRUE(spinUntil([&] { return device->driversMade == 3; }, 2s))
        << "the failures within the second become one restart after it";
    spin();
    EXPECT_EQ(device->driversMade, 3);

    // A failure that was on its way when the output was replaced restarts nothing.
    advanceClock(2000ms);
    // The failure is queued, and restartEngine replaces the output before it is handled; the late
    // notice then belongs to an output that is gone and restarts nothing.
    device->failStream("late notice");
    engine->restartEngine();
    EXPECT_EQ(device->driversMade, 4);
    spin();
    EXPECT_EQ(device->driversMade, 4);
}

TEST_F(AudioEngineTest, AStreamThatStallsSilentlyIsRestarted) {
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    // Moved past the once-a-second limit, so the stall's restart is not held back by the start.
    advanceClock(2000ms);
    device->stalled = true;
    EXPECT_TRUE(spinUntil([&] { return device->driversMade == 2; }, 2s));
}

TEST_F(AudioEngineTest, EachMIDIEventTheUnitSendsBecomesOneDebugLine) {
    std::unique_ptr<AudioEngine> engine;
    load(engine);
    // The fake unit passes its MIDI input on to its MIDI output.
    engine->instrument()->sendMIDIEvent(0x90, 0x3C, 0x64);
    engine->instrument()->sendMIDIEvent(0xC2, 0x05);
    // Rendering delivers the two queued messages through the unit's MIDI output; each becomes one
    // line.
    ASSERT_TRUE(device->render());

    // More than eight bytes: the first ones are pushed out.
    std::thread renderThread([&] {
        // Ten bytes where eight are kept: 1 and 2 are pushed out, and 3 to 0x0A are printed as hex
        // digits without a leading zero.
        const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A};
        const AUMIDIOutputEventBlock& block = made->midiOutputEventBlock;
        // Called from a thread of its own, as a render thread would call it: the function is given
        // the context, a sample time, a cable, a length and the bytes.
        block.function(block.context, 0, 0, 10, bytes);
    });
    renderThread.join();

    ::testing::internal::CaptureStdout();
    // Prints everything collected so far, one line per event, in the order the events came.
    engine->printMIDIOutput();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\"midiOutputEventBlock\" 903C64\n"
              "\"midiOutputEventBlock\" C205\n"
              "\"midiOutputEventBlock\" 30405060708090A\n");
}

/// The unit's engine gets its render threads when the unit arrives, before it plays: as asked,
/// or the default for the CPUs the process may use (two here under a narrowed mask, as under
/// `taskset -c 6,7`).
TEST_F(AudioEngineTest, TheUnitRendersOnTheThreadsAskedForOrTheDefaultForItsCPUs) {
    struct Case {
        std::size_t asked;
        int cpus; // the mask narrowed to this many CPUs, 0 for as it is
    };
    // 0 asks for the default; a `cpus` of 1 or 2 narrows the process's CPU mask for that case.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 0}, Case{0, 2}, Case{0, 1}}) {
        std::optional<test::NarrowedAffinity> narrowed;
        if (c.cpus > 0) {
            ASSERT_TRUE(narrowed.emplace(c.cpus).applied);
        }
        AudioEngine::Options o = options();
        o.renderThreads = c.asked;
        std::unique_ptr<AudioEngine> engine;
        load(engine, o);
        ASSERT_NE(made, nullptr);
        // The expected count is computed the same way the engine is meant to compute it, from the
        // CPUs the process may use under whatever mask is in force.
        const std::size_t expected =
            c.asked > 0 ? c.asked : RenderWorkers::defaultRenderThreads(usableCPUsOfProcess());
        if (c.cpus > 0) {
            // The default never asks for more threads than there are usable CPUs.
            EXPECT_LE(expected, std::size_t(c.cpus));
        }
        // Set when the unit arrives; threadsAtFirstRender shows it was already in force before the
        // first render.
        EXPECT_EQ(made->kernel()->renderThreads(), expected) << "asked " << c.asked;
        ASSERT_TRUE(device->render(4));
        EXPECT_EQ(made->threadsAtFirstRender.load(), expected) << "asked " << c.asked;
        // Both are dropped before the next case, so `made` cannot point at the last case's unit.
        engine.reset();
        made.reset();
    }
}

TEST_F(AudioEngineTest, TheNullDeviceKeepsTheUnitRendering) {
    AudioEngine::Options o = options();
    // No drivers given, with the null choice: the engine opens the null device itself.
    o.drivers.clear();
    o.choice = AudioDriverChoice::null;
    std::unique_ptr<AudioEngine> engine;
    load(engine, o);
    ASSERT_NE(engine->engine(), nullptr);
    EXPECT_EQ(engine->engine()->name(), "null");
    // The null device renders on its own, without the test calling render.
    EXPECT_TRUE(spinUntil([&] { return made->renderCalls.load() > 20; }));
    engine->enterBackground();
    const uint64_t paused = made->renderCalls.load();
    // After the pause, a pass of queued calls adds no render calls.
    spin();
    EXPECT_EQ(made->renderCalls.load(), paused);
}

} // namespace
} // namespace vemo
