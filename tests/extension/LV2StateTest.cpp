// The plug-ins' state and presets as a host keeps them: the full state saved from one instance
// and restored into another, states the unit refuses, and every preset of the bundle.

#include "tests/extension/PluginTestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace vemo::test {
namespace {

class LV2State : public LV2PluginFixture {
protected:
    /// Not yet activated: most of these tests only restore and save.
    std::unique_ptr<LV2TestInstance> make(PluginKind kind) {
        return LV2PluginFixture::make(kind, false);
    }

    /// A Default instrument with a few changes a user could have made.
    static QJsonObject editedInstrumentState(const QJsonObject& defaultState) {
        QJsonObject state = defaultState;
        QJsonObject parameters = state["parameters"].toObject();
        parameters["VAFilter.Frequency"] = "850.0";
        parameters["VAFilter.Resonance"] = "0.6";
        parameters["RelativePitch.Semitones"] = "7.0";
        parameters["AmpEnvelope.Release"] = "0.1";
        state["parameters"] = parameters;
        QJsonArray perform = state["perform"].toArray();
        perform[6] = QJsonObject{{"title", "Drive"}, {"KeyPath", "VAFilter.Drive"}};
        state["perform"] = perform;
        state["presetName"] = "Edited";
        state["documentState"] = QJsonObject{{"presetBrowser", true}, {"musicalKeyboard", false}};
        return state;
    }

    /// Two notes, one held across a buffer boundary, rendered in blocks of 700 frames.
    static Recording playPhrase(LV2TestInstance& instance) {
        return instance.render(28000, 700, [](LV2TestInstance& i, uint32_t start, uint32_t) {
            if (start == 0) i.midi("midi_in_1", 10, {0x90, 57, 100});
            if (start == 7000) i.midi("midi_in_1", 123, {0x90, 64, 80});
            if (start == 14000) i.midi("midi_in_1", 5, {0x80, 57, 0});
            if (start == 21000) i.midi("midi_in_1", 0, {0x80, 64, 0});
        });
    }
};

TEST_F(LV2State, AStateSavedFromOneInstanceGivesAFreshOneTheSameFullStateAndSamples) {
    const auto source = make(PluginKind::instrument);
    ASSERT_EQ(source->restoreStateText(
                  stateText(editedInstrumentState(stateObject(source->stateText())))),
              LV2_STATE_SUCCESS);
    source->setControl("perform_2", 0.25f);
    const auto snapshot = source->snapshot(); // through lilv, as a host saves its project
    ASSERT_NE(snapshot, nullptr);

    const auto restored = make(PluginKind::instrument);
    restored->restore(snapshot.get());
    const QJsonObject saved = stateObject(source->stateText());
    EXPECT_EQ(stateObject(restored->stateText()), saved);
    EXPECT_EQ(saved["presetName"].toString(), "Edited");
    EXPECT_EQ(saved["documentState"].toObject(),
              (QJsonObject{{"presetBrowser", true}, {"musicalKeyboard", false}}))
        << "the window state, though no window was shown";
    EXPECT_EQ(saved["perform"].toArray()[6].toObject().value("KeyPath"), "VAFilter.Drive");
    EXPECT_EQ(restored->control("perform_2"), 0.25f) << "the host's port values come back too";

    source->activate();
    restored->activate();
    const Recording original = playPhrase(*source);
    const Recording copy = playPhrase(*restored);
    EXPECT_GT(peakOf(original.audio[0]), 0.05);
    EXPECT_EQ(original.audio[0], copy.audio[0]);
    EXPECT_EQ(original.audio[1], copy.audio[1]);
}

TEST_F(LV2State, AProjectSavedWithItsPortsRestoresPortsThatShowItsSlots) {
    // A host's project: a bundle preset, then a slot moved on the host's control; saved with
    // the port values, as lilv saves them.
    const auto source = LV2PluginFixture::make(PluginKind::instrument);
    ASSERT_TRUE(
        loadPreset(world, *source, presetURI(PluginKind::instrument, "synth-classic-poly")));
    source->run(64);
    source->setControl("perform_1", 0.3f);
    source->run(64);
    const auto snapshot = source->snapshot();
    ASSERT_NE(snapshot, nullptr);

    const auto restored = LV2PluginFixture::make(PluginKind::instrument);
    restored->run(64);
    restored->restore(snapshot.get());
    EXPECT_EQ(stateObject(restored->stateText()), stateObject(source->stateText()));
    EXPECT_EQ(restored->control("perform_1"), 0.3f);
    expectPerformPortsShowTheSound(*restored, "after a state restore");
}

TEST_F(LV2State, TheStateTextHoldsTheWholeDocumentWithTheComponentCodes) {
    for (const PluginKind kind :
         {PluginKind::instrument, PluginKind::effect, PluginKind::midiProcessor}) {
        SCOPED_TRACE(toString(kind));
        const auto instance = make(kind);
        const QJsonObject state = stateObject(instance->stateText());
        for (const char* key :
             {"version", "audioUnit", "parameters", "lanes", "polyphony", "modulations", "perform",
              "presetName", "documentState", "type", "subtype", "manufacturer"})
            EXPECT_TRUE(state.contains(key)) << key;
        EXPECT_EQ(state["version"].toInt(), 13);
        EXPECT_EQ(state["presetName"].toString(), "Default");
        const uint32_t types[] = {0x61756D75u /* aumu */, 0x61756D66u /* aumf */,
                                  0x61756D69u /* aumi */};
        EXPECT_EQ(static_cast<uint32_t>(state["type"].toDouble()), types[int(kind)]);
        EXPECT_EQ(static_cast<uint32_t>(state["manufacturer"].toDouble()), 0x5456524Eu);
    }
}

TEST_F(LV2State, AStateTheUnitRefusesChangesNothingAndIsReported) {
    const auto instance = make(PluginKind::instrument);
    const std::string before = instance->stateText();
    QJsonObject newer = stateObject(before);
    newer["version"] = 14;
    newer["lanes"] = QJsonArray{};
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {{"a newer format", stateText(newer)},
                          {"not JSON", "{\"version\": 13, \"parameters\""},
                          {"no object", "[1, 2, 3]"},
                          {"no parameters", "{\"version\": 13}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t logged = world.log().lines().size();
        EXPECT_EQ(instance->restoreStateText(c.text), LV2_STATE_ERR_UNKNOWN);
        EXPECT_EQ(instance->stateText(), c.text) << "saved back as it came";
        EXPECT_GT(world.log().lines().size(), logged) << "the host's log hears of it";
    }
    EXPECT_EQ(instance->restoreStateText(before), LV2_STATE_SUCCESS);
    EXPECT_EQ(instance->stateText(), before);
    const std::vector<std::string> lines = world.log().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Version Mismatch"), std::string::npos) << lines.front();
}

// A project saved with a newer build and opened with this one: the state the unit refuses is
// what the host's next save stores, until the sound changes inside the plug-in. The host's own
// moves of the perform ports change nothing of that; a preset chosen or a state taken does.
TEST_F(LV2State, ARefusedStateIsSavedBackAsItCameUntilTheSoundChangesInside) {
    const auto instance = make(PluginKind::midiProcessor);
    QJsonObject transposer = transposerState(stateObject(instance->stateText()), 5.0);
    QJsonArray perform = transposer["perform"].toArray();
    perform[0] = QJsonObject{{"title", "Semitones"}, {"KeyPath", "Transposer.Semitones"}};
    transposer["perform"] = perform;
    ASSERT_EQ(instance->restoreStateText(stateText(transposer)), LV2_STATE_SUCCESS);
    instance->activate();
    instance->run(64);
    const auto played = [&](uint8_t note) {
        instance->midi("midi_in_1", 0, {0x90, note, 100});
        instance->midi("midi_in_1", 1, {0x80, note, 0});
        instance->run(64);
        const std::vector<MIDIEvent> out = instance->midiOutput("midi_out_1");
        return out.empty() ? -1 : int(out.front().bytes[1]);
    };
    ASSERT_EQ(played(60), 65);

    QJsonObject newer = transposerState(transposer, 7.0);
    newer["version"] = 14;
    newer["presetName"] = "Made with a newer build";
    QJsonObject noVersion = transposerState(transposer, 7.0);
    noVersion.remove("version");
    QJsonObject listedParameters = transposerState(transposer, 7.0);
    listedParameters["parameters"] = QJsonArray{"Transposer.Semitones", "7.0"};
    const std::string refused[] = {stateText(newer), stateText(noVersion),
                                   stateText(listedParameters), "{\"version\": 13, \"param"};
    // The host's port for each case, and the note Transposer.Semitones makes of 60 there.
    const std::pair<float, int> moves[] = {{0.75f, 72}, {0.625f, 66}, {0.875f, 78}, {0.5f, 60}};
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        const std::string& text = refused[i];
        SCOPED_TRACE(text.substr(0, 60));
        ASSERT_EQ(instance->restoreStateText(stateText(transposer)), LV2_STATE_SUCCESS);
        instance->run(64);
        EXPECT_EQ(instance->restoreStateText(text), LV2_STATE_ERR_UNKNOWN);
        instance->run(64);
        EXPECT_EQ(played(60), 65) << "the sound stays";
        EXPECT_EQ(instance->stateText(), text);
        EXPECT_EQ(instance->stateText(), text) << "every save, as long as nothing changes";
        // The host's automation of a perform port moves the sound, but not inside the plug-in.
        instance->setControl("perform_1", moves[i].first);
        instance->run(64);
        EXPECT_EQ(played(60), moves[i].second);
        EXPECT_EQ(instance->stateText(), text);
    }

    // A preset chosen: its state from then on.
    const auto fresh = make(PluginKind::midiProcessor);
    ASSERT_EQ(instance->restorePreset(1, "Default"), LV2_STATE_SUCCESS);
    ASSERT_EQ(fresh->restorePreset(1, "Default"), LV2_STATE_SUCCESS);
    EXPECT_EQ(stateObject(instance->stateText()), stateObject(fresh->stateText()));

    // A state taken after a refused one: that state from then on.
    ASSERT_EQ(instance->restoreStateText(refused[0]), LV2_STATE_ERR_UNKNOWN);
    ASSERT_EQ(instance->stateText(), refused[0]);
    ASSERT_EQ(instance->restoreStateText(stateText(transposer)), LV2_STATE_SUCCESS);
    EXPECT_EQ(stateObject(instance->stateText())["presetName"], "Transposer");

    // A full state of another type than text is given back with its type.
    const LV2_URID fullState = world.mapper().map(fullStateURI);
    const LV2_URID chunk = world.mapper().map(LV2_ATOM__Chunk);
    const std::string bytes("\x01\x02\x00\x03", 4);
    EXPECT_EQ(instance->restoreProperties({{fullState, {chunk, bytes}}}), LV2_STATE_ERR_BAD_TYPE);
    const auto saved = instance->savedProperties();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at(fullState), std::make_pair(chunk, bytes));
}

// ---- Presets ----------------------------------------------------------------------------------

TEST_F(LV2State, EveryPluginOffersItsUnitsHostPresetsInTheirOrder) {
    const std::map<std::string, std::string> instrument = world.presets(PluginKind::instrument);
    const std::map<std::string, std::string> effect = world.presets(PluginKind::effect);
    const std::map<std::string, std::string> midi = world.presets(PluginKind::midiProcessor);
    ASSERT_GT(instrument.size(), 30u);
    EXPECT_EQ(instrument.size(), effect.size()) << "one starter each, then every factory preset";
    EXPECT_EQ(instrument.size(), midi.size());
    for (const auto* presets : {&instrument, &effect, &midi}) {
        const auto kind = presets == &instrument ? PluginKind::instrument
                          : presets == &effect   ? PluginKind::effect
                                                 : PluginKind::midiProcessor;
        EXPECT_EQ(presets->at(presetURI(kind, "default")), "Default");
        EXPECT_EQ(presets->at(presetURI(kind, "bass-acid-bass")), "Bass - Acid Bass");
        EXPECT_EQ(presets->at(presetURI(kind, "midi-fx-note-echo")), "MIDI FX - Note Echo");
        for (const auto& [uri, label] : *presets)
            EXPECT_EQ(uri.rfind(pluginURI(kind) + "/preset/", 0), 0u) << uri;
    }
}

/// Whether a factory group's presets make output on a kind of plug-in given notes (and, for the
/// effect, a tone at its input).
bool soundsOn(PluginKind kind, const std::string& label) {
    switch (kind) {
    case PluginKind::instrument:
        return label.rfind("Audio FX - ", 0) != 0; // audio presets need an input
    case PluginKind::effect:
        return true;
    case PluginKind::midiProcessor:
        return label == "Default" || label.rfind("MIDI FX - ", 0) == 0; // no audio output
    }
    return false;
}

TEST_F(LV2State, EveryPresetOfTheBundleLoadsAndPlays) {
    for (const PluginKind kind :
         {PluginKind::instrument, PluginKind::effect, PluginKind::midiProcessor}) {
        const auto instance = make(kind);
        instance->activate();
        for (const auto& [uri, label] : world.presets(kind)) {
            SCOPED_TRACE(toString(kind) + " " + label);
            const std::size_t logged = world.log().lines().size();
            ASSERT_TRUE(loadPreset(world, *instance, uri));
            EXPECT_EQ(world.log().lines().size(), logged) << world.log().lines().back();
            // Selected as the starter or factory preset, not as a restored state.
            const QJsonObject state = stateObject(instance->stateText());
            const std::string name =
                label.substr(label.find(" - ") == std::string::npos ? 0 : label.find(" - ") + 3);
            EXPECT_EQ(state["presetName"].toString().toStdString(), name);
            instance->run(64); // the load's note flush comes first

            // Some presets play by chance (a Note Chance module draws from the plug-in's own
            // seed): a preset that should sound gets more tries before it counts as silent.
            bool made = false;
            for (int attempt = 0; attempt < 8 && !made; ++attempt) {
                const Recording played = instance->render(
                    24000, 1024, [&](LV2TestInstance& i, uint32_t start, uint32_t count) {
                        // A chord and the drum notes, while the host's transport rolls (the
                        // sequencers play only then).
                        const uint8_t notes[] = {36, 38, 42, 48, 60, 64, 67};
                        if (start == 0) {
                            i.timePosition(0, {1.0f, 120.0f, 4, 4.0f, 0, 0.0f, {}});
                            for (const uint8_t note : notes)
                                i.midi("midi_in_1", 0, {0x90, note, 110});
                        }
                        if (start == 12288)
                            for (const uint8_t note : notes)
                                i.midi("midi_in_1", 0, {0x80, note, 0});
                        if (kind == PluginKind::effect)
                            for (uint32_t n = 0; n < count; ++n)
                                i.audioInput("in_l")[n] = i.audioInput("in_r")[n] =
                                    static_cast<float>(
                                        0.3 * std::sin(2.0 * M_PI * 330.0 * (start + n) / rate));
                    });
                for (const auto& events : played.midi) made = made || !events.empty();
                if (kind != PluginKind::midiProcessor) {
                    EXPECT_TRUE(allFinite(played.audio[0]) && allFinite(played.audio[1]));
                    made = made || peakOf(played.audio[0]) > 1e-3 || peakOf(played.audio[1]) > 1e-3;
                }
                if (!soundsOn(kind, label)) break;
            }
            EXPECT_EQ(made, soundsOn(kind, label));
        }
    }
}

TEST_F(LV2State, AHostPresetNumberAndNameSelectAsTheUnitsPresetInterfaceSays) {
    // The bundle's presets carry them; a host may also keep them itself.
    const auto instance = make(PluginKind::instrument);
    EXPECT_EQ(instance->restorePreset(99, "Keys - Soft Keys"), LV2_STATE_SUCCESS);
    EXPECT_EQ(stateObject(instance->stateText())["presetName"].toString(), "Soft Keys");
    const std::size_t logged = world.log().lines().size();
    EXPECT_EQ(instance->restorePreset(3, "Keys - No Such Preset"), LV2_STATE_ERR_UNKNOWN);
    EXPECT_EQ(stateObject(instance->stateText())["presetName"].toString(), "Soft Keys");
    ASSERT_GT(world.log().lines().size(), logged);
    EXPECT_NE(world.log().lines().back().find("Preset Not Found"), std::string::npos)
        << world.log().lines().back();
}

TEST_F(LV2State, AHostPresetNumberThatIsNoWholeNumberIsRefusedAndLogged) {
    const auto instance = make(PluginKind::instrument);
    EXPECT_EQ(instance->restorePresetWithDoubleNumber(99.0, "Keys - Soft Keys"), LV2_STATE_SUCCESS)
        << "a whole number kept as a Double selects";
    EXPECT_EQ(stateObject(instance->stateText())["presetName"].toString(), "Soft Keys");
    const double refused[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                              -1e300,       1e300,
                              0x1p63,       -0x1p63 * 1.5,
                              2.5,          -0.5};
    for (const double number : refused) {
        const std::size_t logged = world.log().lines().size();
        EXPECT_EQ(instance->restorePresetWithDoubleNumber(number, "Bass - Sub Bass"),
                  LV2_STATE_ERR_BAD_TYPE)
            << number;
        EXPECT_EQ(stateObject(instance->stateText())["presetName"].toString(), "Soft Keys")
            << number;
        const std::vector<std::string> lines = world.log().lines();
        ASSERT_EQ(lines.size(), logged + 1) << number;
        EXPECT_NE(lines.back().find("preset number"), std::string::npos) << lines.back();
    }
}

// ---- Restoring while the audio thread runs -----------------------------------------------------

TEST_F(LV2State, WithThreadSafeRestoreAStateLoadsWhileRunCallsContinue) {
    const auto instance = make(PluginKind::instrument);
    const auto edited = make(PluginKind::instrument);
    ASSERT_EQ(edited->restoreStateText(
                  stateText(editedInstrumentState(stateObject(edited->stateText())))),
              LV2_STATE_SUCCESS);
    const auto editedSnapshot = edited->snapshot();
    const auto defaultSnapshot = instance->snapshot();
    const QJsonObject defaultState = stateObject(instance->stateText());
    instance->activate();

    std::atomic<bool> stop{false};
    std::atomic<int> runs{0};
    std::atomic<bool> finite{true};
    std::thread audio([&] {
        uint32_t block = 0;
        while (!stop.load()) {
            if (block++ % 8 == 0) instance->midi("midi_in_1", 3, {0x90, 60, 100});
            instance->run(256);
            for (uint32_t n = 0; n < 256; ++n)
                if (!std::isfinite(instance->audioOutput("out_l")[n])) finite = false;
            ++runs;
        }
    });
    while (runs.load() < 4) std::this_thread::yield();
    for (int i = 0; i < 12; ++i) {
        instance->restore(i % 2 == 0 ? editedSnapshot.get() : defaultSnapshot.get(), true);
        const int seen = runs.load();
        while (runs.load() < seen + 2) std::this_thread::yield(); // a few runs in between
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(finite);
    EXPECT_EQ(stateObject(instance->stateText()), defaultState) << "the last state restored";
}

} // namespace
} // namespace vemo::test
