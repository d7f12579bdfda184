/*
 * Exercises VemoAudioUnit end to end through AudioUnitFixture: which component descriptions build
 * a unit and which are refused before any store exists, what the host is told, and how load errors
 * surface. Later groups cover the app's tempo, perform slots feeding overview parameters, user
 * preset documents written to the store and read back into both model and engine, full states set
 * from worker threads, the timed parameter-tree notices and their hold on the unit, and the host's
 * preset numbering. Most checks compare the model grid against the kernel with
 * expectEngineMirrorsModel, so any change must reach both sides.
 */
#include "tests/model/AudioUnitTestSupport.h"

#include "core/kernels/audio/VAFilterModuleKernel.h"
#include "tests/grid/EngineMirror.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/RenderHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace vemo::test {
namespace {

using T = ModuleType;
using Group = PresetManager::Group;
using Path = PresetManager::Path;

// Adds nothing to AudioUnitFixture; it only gives the construction, tempo and perform-slot tests
// their suite name.
class AudioUnit : public AudioUnitFixture {};

// ---- Construction and the host's questions ----------------------------------------------------

TEST_F(AudioUnit, EveryKindBuildsWithItsDefaultPresetAndAnswersTheHost) {
    // One row per component description: the expected kind, whether it is the in-process app
    // component, the channel capabilities as input/output count pairs, the virtual MIDI cable
    // count and the MIDI output names. Only the app subtype expects a single cable and no output
    // names; the three plug-in rows expect four of each.
    struct Case {
        FourCharCode type;
        FourCharCode subtype;
        VemoAudioUnitType kind;
        bool isApp;
        std::vector<int> channels;
        int64_t cables;
        QStringList outputs;
    } const cases[] = {
        {kAudioUnitType_MusicDevice,
         pluginSubType,
         VemoAudioUnitType::instrument,
         false,
         {0, 2},
         4,
         {"Output 1", "Output 2", "Output 3", "Output 4"}},
        {kAudioUnitType_MusicDevice,
         appComponentSubType,
         VemoAudioUnitType::instrument,
         true,
         {0, 2},
         1,
         {}},
        {kAudioUnitType_MusicEffect,
         pluginSubType,
         VemoAudioUnitType::audioEffect,
         false,
         {1, 2, 2, 2},
         4,
         {"Output 1", "Output 2", "Output 3", "Output 4"}},
        {kAudioUnitType_MIDIProcessor,
         pluginSubType,
         VemoAudioUnitType::midiEffect,
         false,
         {2, 2},
         4,
         {"Output 1", "Output 2", "Output 3", "Output 4"}},
    };
    // Each row builds its own unit, so no state carries over between kinds. The trace labels a
    // failure with the printable type and subtype codes.
    for (const Case& c : cases) {
        SCOPED_TRACE(fourCharCodeString(c.type) + " " + fourCharCodeString(c.subtype));
        const auto unit = makeUnit(c.type, c.subtype);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->audioUnitType(), c.kind);
        EXPECT_EQ(unit->isApp(), c.isApp);
        EXPECT_EQ(unit->channelCapabilities(), c.channels);
        EXPECT_EQ(unit->virtualMIDICableCount(), c.cables);
        EXPECT_EQ(unit->MIDIOutputNames(), c.outputs);
        EXPECT_TRUE(unit->supportsUserPresets());

        // "Default" is loaded: the starter of this kind, with its lanes in model and engine.
        EXPECT_EQ(unit->presetManager().selectedPresetPath(), Path::starterPreset("Default"));
        // The host sees the loaded starter as a preset numbered 0 that carries its name.
        EXPECT_EQ(unit->currentPreset(), (AUAudioUnitPreset{0, "Default"}));
        EXPECT_FALSE(unit->moduleGrid().lanes().lanes.empty());
        // Both helpers walk the grid: the first compares each lane and module with the kernel's,
        // the second checks that the parameter tree holds a group for every module.
        expectEngineMirrorsModel(unit->moduleGrid(), *unit->kernel());
        expectTreeHoldsModuleGroups(unit->moduleGrid(), *unit->parameterTree());
        EXPECT_FALSE(unit->presetManager().publisher().error());
    }
}

// A plain effect, a generator code and zero are all refused. The check on the container folder
// shows the refusal happens before the preset store is created.
TEST_F(AudioUnit, OtherComponentTypesAreRefusedBeforeAnythingIsMade) {
    for (const FourCharCode type : {kAudioUnitType_Effect, fourCharCode("augn"), FourCharCode{0}}) {
        SCOPED_TRACE(fourCharCodeString(type));
        const auto made = make(type);
        EXPECT_EQ(made.unit, nullptr);
        ASSERT_TRUE(made.error);
        EXPECT_EQ(made.error->title(), "Audio Unit Type Not Supported");
        // No store was made: it would have created its folders.
        EXPECT_FALSE(QDir(container()).exists());
    }
}

// Points the fixture at a factory folder that has an empty Synth group and an effect Default
// holding only "{}". The instrument then finds no Default at all, while the effect finds one it
// cannot parse. The two errors are told apart by title alone.
TEST_F(AudioUnit, AMissingDefaultPresetFailsTheUnitWithTheLoadError) {
    factoryPresets = root.filePath("factory");
    QDir().mkpath(factoryPresets + "/Synth");
    QFile file(factoryPresets + "/Default_AudioEffect");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();

    const auto missing = make(kAudioUnitType_MusicDevice);
    EXPECT_EQ(missing.unit, nullptr);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->title(), VemoError::presetNotFound("Default").title());

    const auto unreadable = make(kAudioUnitType_MusicEffect);
    EXPECT_EQ(unreadable.unit, nullptr);
    ASSERT_TRUE(unreadable.error);
    EXPECT_EQ(unreadable.error->title(),
              VemoError::unexpectedPresetFormat(QStringLiteral("Default")).title());
}

// The unit is built on a worker thread, yet it and its grid, links and publisher must belong to
// the main thread. Their queued signals then run in the main event loop, not on a thread that may
// already have ended.
TEST_F(AudioUnit, AUnitBuiltOnAnotherThreadLivesOnTheMainThread) {
    VemoAudioUnit::MakeResult made;
    callFromWorkerThread([&] { made = make(kAudioUnitType_MusicDevice); });
    ASSERT_FALSE(made.error);
    ASSERT_NE(made.unit, nullptr);
    QThread* const mainThread = QCoreApplication::instance()->thread();
    EXPECT_EQ(made.unit->thread(), mainThread);
    EXPECT_EQ(made.unit->moduleGrid().thread(), mainThread);
    EXPECT_EQ(made.unit->moduleGrid().modulationLinks().thread(), mainThread);
    EXPECT_EQ(made.unit->presetManager().publisher().thread(), mainThread);
    EXPECT_EQ(made.unit->presetManager().selectedPresetPath(), Path::starterPreset("Default"));
    expectEngineMirrorsModel(made.unit->moduleGrid(), *made.unit->kernel());

    // Queued work of the unit (a refresh notice) runs on the main thread.
    QSignalSpy notices(made.unit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange);
    // The refresh trigger queues its notices; waiting for one proves they are delivered to the
    // main thread. The 1500 ms limit covers the first notice, which comes after about a tenth of a
    // second.
    made.unit->triggerWorkaroundToParameterTreeRefreshIssue();
    EXPECT_TRUE(notices.wait(1500));
}

TEST_F(AudioUnit, TheApplicationRegistersItsInProcessUnit) {
    // The environment variable sends the registered component's store to the test container. It is
    // cleared only after the events have run, because the instantiate callback may be queued and
    // needs the variable while it builds the unit.
    qputenv("VEMO_APP_GROUP_CONTAINER", QFile::encodeName(container()));
    VemoAudioUnit::registerApplicationComponent();
    const auto found =
        ComponentRegistry::components(VemoAudioUnit::applicationComponentDescription);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Local AudioUnit");
    EXPECT_EQ(found[0].version, 0xFFFFFFFFu);
    EXPECT_EQ(found[0].description,
              componentDescription(fourCharCode("aumu"), fourCharCode("VemO")));

    std::shared_ptr<AUAudioUnitHostInterface> instantiated;
    bool called = false;
    // The result is read only after processEvents, so the test passes whether the callback runs at
    // once or from the event loop.
    ComponentRegistry::instantiate(VemoAudioUnit::applicationComponentDescription,
                                   [&](auto unit, std::optional<AUError> error) {
                                       called = true;
                                       instantiated = std::move(unit);
                                       EXPECT_FALSE(error);
                                   });
    QCoreApplication::processEvents();
    qunsetenv("VEMO_APP_GROUP_CONTAINER");
    ASSERT_TRUE(called);
    const auto unit = std::dynamic_pointer_cast<VemoAudioUnit>(instantiated);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->isApp());
    EXPECT_EQ(unit->virtualMIDICableCount(), 1);

    // A refused kind reaches the caller as the platform's error with the model's message.
    const auto refused = VemoAudioUnit::instantiate(componentDescription(kAudioUnitType_Effect));
    EXPECT_EQ(refused.unit, nullptr);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->localizedDescription,
              VemoError::audioUnitTypeNotSupported(kAudioUnitType_Effect).message());
}

// versionInformation joins a version and a build as "5.2 (310)" and gives nullopt when either one
// is missing. The overload with no arguments is checked only when it yields a value.
TEST(AudioUnitVersion, NeedsBothTheVersionAndTheBuild) {
    EXPECT_EQ(VemoAudioUnit::versionInformation(QString("5.2"), QString("310")), "5.2 (310)");
    EXPECT_EQ(VemoAudioUnit::versionInformation(QString("5.2"), std::nullopt), std::nullopt);
    EXPECT_EQ(VemoAudioUnit::versionInformation(std::nullopt, QString("310")), std::nullopt);
    if (const auto version = VemoAudioUnit::versionInformation()) {
        EXPECT_TRUE(version->startsWith("5.0.0 (")) << version->toStdString();
    }
}

// ---- Tempo -------------------------------------------------------------------------------------

TEST_F(AudioUnit, TheApplicationsTempoIsClampedAppliedAndStored) {
    // With nothing stored, the app starts at the setting's default of 120.
    EXPECT_EQ(makeUnit(kAudioUnitType_MusicDevice, appComponentSubType)->kernel()->tempo.load(),
              120.0)
        << "the setting's default";
    // The setting is written before the unit is built. The stored 1500 is clamped to 990 as the
    // unit is constructed, not only when setTempo is called.
    settings.settings().set(1500.0, "AppSetting.tempo");
    const auto app = makeUnit(kAudioUnitType_MusicDevice, appComponentSubType);
    EXPECT_EQ(app->kernel()->tempo.load(), 990.0) << "the stored tempo, clamped, from the start";

    // written is the value passed to setTempo and applied is what both the kernel and the stored
    // setting end up with. Values below 40 become 40, values above 990 become 990, values in range
    // such as 97.125 stay exact, and NaN falls to the lower bound 40.
    struct Case {
        double written;
        double applied;
    } const cases[] = {{20.0, 40.0},     {2000.0, 990.0},
                       {40.0, 40.0},     {990.0, 990.0},
                       {97.125, 97.125}, {std::numeric_limits<double>::quiet_NaN(), 40.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        app->setTempo(c.written);
        EXPECT_EQ(app->kernel()->tempo.load(), c.applied);
        EXPECT_EQ(settings.settings().object("AppSetting.tempo"), QVariant(c.applied));
    }

    // The plug-in follows its host: neither its engine nor the setting moves.
    const auto plugin = makeUnit();
    const double hostTempo = plugin->kernel()->tempo.load();
    plugin->setTempo(300.0);
    EXPECT_EQ(plugin->kernel()->tempo.load(), hostTempo);
    // The setting still holds 40.0 because the last case, NaN, wrote the clamped 40; the plug-in's
    // setTempo left it alone.
    EXPECT_EQ(settings.settings().object("AppSetting.tempo"), QVariant(40.0));
}

// ---- Perform slots and overview parameters ----------------------------------------------------

TEST_F(AudioUnit, OverviewParametersFollowTheAssignedPerformSlots) {
    // A bare grid with one instrument lane, an oscillator and a filter, so that each key path
    // names exactly one parameter.
    const auto unit = makeUnit();
    clearGrid(*unit);
    ModuleGrid& grid = unit->moduleGrid();
    grid.insertLane(ModuleLaneType::instrument, 0);
    grid.addModule(T::vaOscillator, 0);
    const auto filter = grid.addModule(T::vaFilter, 0);

    // Slots 1, 3 and 5 are filled, and slot 3 names a key path that no parameter has.
    PerformParameters perform;
    perform.items[1] = PerformParameters::Item{"Cutoff", "VAFilter.Frequency"};
    perform.items[3] = PerformParameters::Item{"Gone", "Nothing.Here"};
    perform.items[5] = PerformParameters::Item{"Wave", "VAOscillator.Waveform"};
    QSignalSpy published(unit.get(), &VemoAudioUnit::performParametersChanged);
    unit->setPerformParameters(perform);
    // setPerformParameters emits once, and the signal carries the whole value.
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published[0][0].value<PerformParameters>(), perform);

    const AUParameterAddress cutoff = findParameter(*unit, "VAFilter.Frequency")->address();
    const AUParameterAddress wave = findParameter(*unit, "VAOscillator.Waveform")->address();
    // The result lists the addresses of the slots whose key path resolves, in slot order, cut to
    // the given count. Slot 3 is skipped, so 8 gives two addresses, 1 gives only the cutoff and 0
    // gives none. A call from a worker thread must give the same list.
    EXPECT_EQ(unit->parametersForOverview(8), (QList<AUParameterAddress>{cutoff, wave}));
    EXPECT_EQ(unit->parametersForOverview(1), (QList<AUParameterAddress>{cutoff}));
    EXPECT_TRUE(unit->parametersForOverview(0).isEmpty());
    QList<AUParameterAddress> fromWorker;
    callFromWorkerThread([&] { fromWorker = unit->parametersForOverview(8); });
    EXPECT_EQ(fromWorker, (QList<AUParameterAddress>{cutoff, wave}));
    // The upper 32 bits of a parameter address hold the raw address of the module that owns it.
    EXPECT_EQ(cutoff >> 32, static_cast<AUParameterAddress>(filter->address().rawValue));
}

// Both values are set before the event loop runs. The queued slot still gets first and then
// second, so each emission carries the value it had when it was sent, not the latest one.
TEST_F(AudioUnit, PerformSlotsReachQueuedSubscribersWithTheirValue) {
    const auto unit = makeUnit();
    std::vector<PerformParameters> received;
    QObject::connect(
        unit.get(), &VemoAudioUnit::performParametersChanged, unit.get(),
        [&](const PerformParameters& value) { received.push_back(value); }, Qt::QueuedConnection);
    PerformParameters first;
    first.items[0] = PerformParameters::Item{"A", "X.Y"};
    PerformParameters second;
    second.items[7] = PerformParameters::Item{"B", "Z.W"};
    unit->setPerformParameters(first);
    unit->setPerformParameters(second);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], first);
    EXPECT_EQ(received[1], second);
    EXPECT_EQ(unit->performParameters(), second);
}

// ---- Saving and loading on the real unit -------------------------------------------------------

class AudioUnitDocuments : public AudioUnitFixture {
protected:
    /// A MIDI lane with a chord into bus 2, an Instrument lane from bus 2 with an oscillator,
    /// an LFO driving the filter's cutoff, the filter and the envelope; eight voices, two perform
    /// slots and non-default values.
    void buildPreset(VemoAudioUnit& unit) {
        // clearGrid removes the Default preset's lanes, so lane indexes 0 and 1 below are the only
        // lanes.
        clearGrid(unit);
        ModuleGrid& grid = unit.moduleGrid();
        // Eight voices, with the same-note and priority rules set away from their defaults so that
        // a round trip through a preset has something to show.
        grid.setPolyphonySettings(
            {8, PolyphonySameNoteRule::followPriority, PolyphonyPriorityRule::oldest});
        grid.insertLane(ModuleLaneType::midi, 0);
        grid.setLaneOutput({LaneRoutingType::bus, 2}, 0);
        grid.addModule(T::chord, 0);
        grid.insertLane(ModuleLaneType::instrument, 1);
        grid.setLaneInput({LaneRoutingType::bus, 2}, 1);
        grid.addModule(T::vaOscillator, 1);
        const auto lfo = grid.addModule(T::lfo, 1);
        const auto filter = grid.addModule(T::vaFilter, 1);
        grid.addModule(T::ampEnvelope, 1);
        // Slot 0 of the LFO drives the filter's frequency, given as the filter module plus a
        // parameter index.
        grid.modulationLinks().setLink(
            0, lfo,
            {filter, ParameterIndex{static_cast<int64_t>(VAFilterModuleParameter::frequency)}});

        // setValue writes a parameter by key path as a display string, the same form the preset
        // document stores.
        setValue(unit, "VAFilter.Frequency", "1234.5");
        setValue(unit, "VAFilter.Type", "BP 24dB A");
        setValue(unit, "LFO.Targets.Intensity1", "0.25");
        setValue(unit, "Chord.Note2On", "On");
        setValue(unit, "Chord.Note2Pitch", "7.0");

        PerformParameters perform;
        perform.items[1] = PerformParameters::Item{"Cutoff", "VAFilter.Frequency"};
        perform.items[5] = PerformParameters::Item{"Rate", "LFO.Rate"};
        unit.setPerformParameters(perform);
    }

    // A snapshot from saveState. Comparing snapshots checks lanes, routing, modules, polyphony and
    // links without comparing the module addresses, which a load assigns anew.
    static QVariantMap gridState(const VemoAudioUnit& unit) {
        QVariantMap state;
        unit.saveState(state);
        return state;
    }

    // Parses a saved user preset straight from its file; a file that cannot be opened gives an
    // empty map.
    QVariantMap readUserPreset(const QString& name) const {
        QFile file(userFolder() + "/" + name);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
    }
};

// saveUserPreset returns an optional error, so EXPECT_FALSE means the save worked. QVariantMap
// keeps its keys sorted, which fixes the order expected in the list.
TEST_F(AudioUnitDocuments, ASavedPresetIsAVersion13DocumentWithEightPerformSlots) {
    const auto unit = makeUnit();
    buildPreset(*unit);
    EXPECT_FALSE(unit->saveUserPreset({-1, "Round Trip"}));

    const QVariantMap document = readUserPreset("Round Trip");
    EXPECT_EQ(document.keys(), (QStringList{"audioUnit", "lanes", "modulations", "parameters",
                                            "perform", "polyphony", "version"}));
    EXPECT_EQ(document.value("version"), QVariant(13.0));
    EXPECT_EQ(document.value("audioUnit"), QVariant("Vemo by Tovrin"));
    const QVariantList perform = document.value("perform").toList();
    // Every document carries eight perform slots. An unassigned slot is written as an empty map,
    // while an assigned one holds both its title and its KeyPath.
    ASSERT_EQ(perform.size(), 8);
    EXPECT_EQ(perform[1].toMap(),
              (QVariantMap{{"title", "Cutoff"}, {"KeyPath", "VAFilter.Frequency"}}));
    EXPECT_TRUE(perform[0].toMap().isEmpty());
    const QVariantMap parameters = document.value("parameters").toMap();
    EXPECT_EQ(parameters.value("VAFilter.Type"), QVariant("BP 24dB A"));
    EXPECT_EQ(parameters.value("Chord.Note2Pitch"), QVariant("7.0"));
    // A reserved key in the parameter map is not written to the document.
    EXPECT_FALSE(parameters.contains("__reserved__.Reserved-1"));
}

TEST_F(AudioUnitDocuments, LoadingRestoresGridValuesLinksAndSlotsInModelAndEngine) {
    const auto unit = makeUnit();
    buildPreset(*unit);
    const QVariantMap savedGrid = gridState(*unit);
    const auto savedDocument = unit->presetManager().stateDictionary();
    ASSERT_TRUE(savedDocument);
    const PerformParameters savedPerform = unit->performParameters();
    EXPECT_FALSE(unit->saveUserPreset({-1, "Round Trip"}));

    // Loading Default first must change both the grid and the slots; otherwise the load back below
    // would prove nothing.
    unit->presetManager().loadPreset(Path::starterPreset("Default"));
    ASSERT_NE(gridState(*unit), savedGrid);
    ASSERT_NE(unit->performParameters(), savedPerform);

    unit->presetManager().loadPreset(Path::grouped(Group::user(), "Round Trip"));
    // Lanes, routing, modules (by identifier), polyphony and links; addresses are new.
    EXPECT_EQ(gridState(*unit), savedGrid);
    EXPECT_EQ(unit->presetManager().stateDictionary()->value("parameters"),
              savedDocument->value("parameters"));
    EXPECT_EQ(unit->performParameters(), savedPerform);
    ModuleGrid& grid = unit->moduleGrid();
    // Two links: the LFO link set in buildPreset and one that the assertion's message puts down to
    // the envelope.
    ASSERT_EQ(grid.modulationLinks().links().size(), 2u) << "the LFO and the envelope";
    expectEngineMirrorsModel(grid, *unit->kernel());
    expectTreeHoldsModuleGroups(grid, *unit->parameterTree());
    EXPECT_EQ(unit->kernel()->polyphonySettings.polyphony, 8);
    // The host sees a user preset as number 0 with its group prefixed to its name.
    EXPECT_EQ(unit->currentPreset(), (AUAudioUnitPreset{0, "User - Round Trip"}));
}

// A music effect whose single audio lane passes the main input through a Level module to the
// output. The preset stores a level of 0.25, and Default is loaded before rendering so the running
// engine starts from other values.
TEST_F(AudioUnitDocuments, TheFirstSegmentAfterALoadJumpsToTheLoadedValues) {
    const auto unit = makeUnit(kAudioUnitType_MusicEffect);
    clearGrid(*unit);
    unit->moduleGrid().insertLane(ModuleLaneType::audio, 0); // from the main input to the output
    unit->moduleGrid().addModule(T::level, 0);
    setValue(*unit, "Level.Level", "0.25");
    EXPECT_FALSE(unit->saveUserPreset({-1, "Quarter"}));
    unit->presetManager().loadPreset(Path::starterPreset("Default"));

    RenderHarness host(unit);
    host.inputLeft.assign(512, 0.5f);
    host.inputRight.assign(512, 0.5f);
    ASSERT_EQ(host.render(256), noErr);

    unit->presetManager().loadPreset(Path::grouped(Group::user(), "Quarter"));
    // The first 64 samples after the load must already be 0.5 × 0.25 = 0.125. Ramping from the
    // newly created module's default level of 1 would start near 0.5 instead.
    ASSERT_EQ(host.render(64), noErr);
    // A 20 ms ramp from the new module's default (1) would start near 0.5.
    for (std::size_t i = 0; i < 64; ++i) {
        ASSERT_FLOAT_EQ(host.outputLeft[i], 0.125f) << "sample " << i;
        ASSERT_FLOAT_EQ(host.outputRight[i], 0.125f) << "sample " << i;
    }
}

TEST_F(AudioUnitDocuments, AFullStateFromAnotherThreadIsAppliedBeforeTheCallReturns) {
    const auto unit = makeUnit();
    buildPreset(*unit);
    // A full state taken from the built preset. Reloading Default afterwards must either remove
    // the cutoff or change its value, so that applying the state shows up as a difference.
    const auto state = unit->fullState();
    ASSERT_TRUE(state);
    const QVariantMap savedGrid = gridState(*unit);
    const float cutoff = findParameter(*unit, "VAFilter.Frequency")->value();
    unit->presetManager().loadPreset(Path::starterPreset("Default"));
    const auto defaultCutoff = findParameter(*unit, "VAFilter.Frequency");
    ASSERT_TRUE(!defaultCutoff || defaultCutoff->value() != cutoff);

    float cutoffSeenByTheCaller = 0.0f;
    callFromWorkerThread([&] {
        // setFullState is called on a worker thread and read back on that same thread. The cutoff
        // seen there must be the restored value, so the call blocks until the state is in place.
        unit->setFullState(state);
        // Read on the calling thread right after the call: the new tree is already there.
        const auto parameter = findParameter(*unit, "VAFilter.Frequency");
        cutoffSeenByTheCaller = parameter ? parameter->value() : -1.0f;
    });
    EXPECT_EQ(cutoffSeenByTheCaller, cutoff);
    EXPECT_EQ(gridState(*unit), savedGrid);
    // The state was taken while "Default" was the selected preset.
    EXPECT_EQ(unit->presetManager().selectedPresetPath(), Path::restoredState("Default"));
    EXPECT_FALSE(unit->presetManager().publisher().error());
}

// The state is marked version 14, one above what the unit saves, and given empty lanes and a new
// name, which would be visible if any of it were applied.
TEST_F(AudioUnitDocuments, ANewerStateIsRefusedAndChangesNothing) {
    const auto unit = makeUnit();
    const auto before = unit->presetManager().stateDictionary();
    QVariantMap newer = *unit->fullState();
    newer.insert("version", 14);
    newer.insert("lanes", QVariantList{});
    newer.insert("presetName", "Newer");

    QSignalSpy errors(&unit->presetManager().publisher(), &PresetPublisher::errorSubject);
    // The refusal emits exactly one error, and the document, the selected preset and the host's
    // view all stay as they were.
    callFromWorkerThread([&] { unit->setFullState(newer); });
    ASSERT_EQ(errors.count(), 1);
    ASSERT_TRUE(unit->presetManager().publisher().error());
    EXPECT_EQ(unit->presetManager().publisher().error()->title(), "Version Mismatch");
    EXPECT_EQ(unit->presetManager().stateDictionary(), before);
    EXPECT_EQ(unit->currentPreset(), (AUAudioUnitPreset{0, "Default"}));
}

TEST_F(AudioUnitDocuments, RefreshNoticesArriveAfterATenthAndTwoSecondsAndKeepTheUnit) {
    // The refresh trigger schedules two notice pairs, about a tenth of a second and about two
    // seconds later. The unit is released right after triggering, and the QPointer shows whether
    // the scheduled notices keep it alive.
    auto unit = makeUnit();
    QSignalSpy will(unit.get(), &AUAudioUnitHostInterface::parameterTreeWillChange);
    QSignalSpy did(unit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange);
    const QPointer<VemoAudioUnit> watched(unit.get());
    QElapsedTimer clock;
    clock.start();
    unit->triggerWorkaroundToParameterTreeRefreshIssue();
    unit.reset(); // the host lets go meanwhile
    ASSERT_TRUE(watched) << "the scheduled notices keep the unit";

    ASSERT_TRUE(did.wait(1500));
    const qint64 first = clock.elapsed();
    EXPECT_EQ(will.count(), 1);
    EXPECT_GE(first, 90); // coarse timers may fire up to 5 % early
    EXPECT_LT(first, 1500);
    ASSERT_TRUE(watched);

    ASSERT_TRUE(did.wait(4000));
    // The second notice comes at least about 1.9 s after the trigger. The margin below 2 s allows
    // for early timers, as it does for the first notice.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(will.count(), 2);
    EXPECT_EQ(did.count(), 2);
    QCoreApplication::processEvents();
    // Once both notices are sent the unit's last owner goes away. The unit is destroyed after
    // processEvents, so its deletion is deferred.
    EXPECT_FALSE(watched) << "released once both notices are sent";
}

TEST_F(AudioUnitDocuments, WithoutRefreshNoticesARestoredStateLeavesNothingThatKeepsTheUnit) {
    // With parameterTreeRefreshNotices turned off, a restore schedules nothing that holds the
    // unit.
    VemoAudioUnit::Options noNotices = options();
    noNotices.parameterTreeRefreshNotices = false;
    auto made = VemoAudioUnit::make(componentDescription(kAudioUnitType_MusicDevice), noNotices);
    ASSERT_TRUE(made.unit);
    QSignalSpy did(made.unit.get(), &AUAudioUnitHostInterface::parameterTreeDidChange);
    const QPointer<VemoAudioUnit> watched(made.unit.get());

    made.unit->setFullState(made.unit->fullState());
    ASSERT_FALSE(made.unit->presetManager().publisher().error());
    // Notices sent during setFullState are counted first, so the check below asserts only that
    // none arrive later.
    const int restoreNotices = did.count(); // the rebuilt tree itself is announced
    made.unit.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(watched) << "released as soon as the host lets go";
    EXPECT_EQ(did.count(), restoreNotices);
}

// ---- The host's presets ----------------------------------------------------------------------

TEST_F(AudioUnitDocuments, HostNumberingRunsFromStartersThroughFactoryGroupsToNegativeUsers) {
    // factoryPresets lists the starters first, then each factory group's presets as "Group -
    // Name", numbered from 1 with no gaps. The expected list is built in that same order from the
    // store.
    const auto unit = makeUnit();
    const PresetManager& store = unit->presetManager();
    const QList<AUAudioUnitPreset> factory = unit->factoryPresets();

    QStringList expectedNames;
    for (const QString& name : store.starterPresets().keys()) expectedNames.append(name);
    for (const Group& group : store.factoryGroups())
        for (const QString& name : store.presetNames(group)->keys())
            expectedNames.append(group.name() + " - " + name);
    ASSERT_EQ(factory.size(), expectedNames.size());
    for (qsizetype i = 0; i < factory.size(); ++i) {
        EXPECT_EQ(factory[i].number, i + 1);
        EXPECT_EQ(factory[i].name, expectedNames[i]);
    }
    ASSERT_GT(factory.size(), store.starterPresets().size()) << "factory groups ship presets";

    // The host picks a factory group's preset by its record.
    const AUAudioUnitPreset picked = factory.back();
    // The host selects a factory group's preset by the record it received. currentPreset then
    // shows number 0 with that record's name.
    unit->setCurrentPreset(picked);
    EXPECT_FALSE(store.publisher().error());
    EXPECT_EQ(unit->currentPreset(), (AUAudioUnitPreset{0, picked.name}));

    // User presets count down from -1 under their whole names.
    EXPECT_FALSE(unit->saveUserPreset({0, "Pad v1.2"}));
    EXPECT_FALSE(unit->saveUserPreset({0, "Lead"}));
    QList<AUAudioUnitPreset> users = unit->userPresets();
    ASSERT_EQ(users.size(), 2);
    QStringList userNames;
    for (qsizetype i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].number, -(i + 1));
        userNames.append(users[i].name);
    }
    userNames.sort();
    EXPECT_EQ(userNames, (QStringList{"Lead", "Pad v1.2"}));

    // The number -7 matches no user preset, yet the name alone selects it, so user presets are
    // chosen by name.
    unit->setCurrentPreset(AUAudioUnitPreset{-7, "Pad v1.2"});
    EXPECT_EQ(unit->currentPreset(), (AUAudioUnitPreset{0, "User - Pad v1.2"}));
    EXPECT_FALSE(unit->deleteUserPreset({-1, "Pad v1.2"}));
    EXPECT_EQ(unit->userPresets().size(), 1);
}

// Each failure comes back as an error whose localizedDescription is the model's message. A name
// containing "../" is refused, and no file appears outside the user folder.
TEST_F(AudioUnitDocuments, UserPresetFailuresReachTheHostAsErrors) {
    const auto unit = makeUnit();
    const auto missing = unit->deleteUserPreset({-1, "Nothing"});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->localizedDescription, VemoError::presetNotFound("Nothing").message());
    const auto badName = unit->saveUserPreset({-1, "../Escape"});
    ASSERT_TRUE(badName);
    EXPECT_EQ(badName->localizedDescription, VemoError::presetSaveFailed("../Escape").message());
    EXPECT_FALSE(QFile::exists(container() + "/Escape"));
}

} // namespace
} // namespace vemo::test
