/*
 * Provides the shared pieces of the preset store tests. errorOf turns a thrown VemoError into
 * text. FakeStateTarget plays the unit that the store saves from and loads into.
 * PresetStoreFixture places a container folder, a factory folder, a temporary-folder override and
 * the settings under one QTemporaryDir. A test writes its documents with writeDocument or
 * writeFactoryContent, then calls makeStore, which builds a PresetManager over those folders and
 * hands it the fake. The fake appends each loadState, setPerformParameters, reset and workaround
 * call to events, with the render gate's state where it reads it, so tests can check the order in
 * which the store drives the unit.
 */
#pragma once

// Fixtures of the preset store tests: settings and folders in a temporary directory, and a
// stand-in for the audio unit behind PresetStateTarget that records what the store does to it.

#include "VemoLibrary/presets/PresetManager.h"
#include "core/engine/DSPKernel.h"
#include "platform/audiounit/model/AUParameterTree.h"
#include "tests/presets/VariantPrinters.h"
#include "tests/settings/TemporarySettings.h"
#include "tests/support/TemporaryFolderOverride.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vemo::test {

/// "<title> / <message>" of the VemoError an operation throws; empty when it throws none.
template <class F> QString errorOf(F&& operation) {
    // Only VemoError is caught: any other exception reaches the test, and an operation that
    // returns normally yields a null QString.
    try {
        operation();
    } catch (const VemoError& error) {
        return error.title() + " / " + error.message();
    }
    return QString();
}

/// The audio unit as the store sees it. Its parameter tree is made anew by every load, like
/// the grid's: "VAFilter" (Cutoff, a number; Mode, a list), a second "VAFilter" group whose
/// Cutoff repeats the key path, "NotePad" (Text, without state text) and one reserved
/// parameter below the module addresses.
class FakeStateTarget : public PresetStateTarget {
public:
    // The first tree is built here so parameterTree and parameter work before any load.
    FakeStateTarget() { tree = makeTree(); }

    // loadState replaces the tree but never the engine, so this pointer stays the same across
    // loads.
    DSPKernel* kernel() const override { return engine.get(); }
    std::shared_ptr<AUParameterTree> parameterTree() const override { return tree; }

    // Writes whatever lanes the last load left, fixed polyphony values and an empty modulations
    // map; insert overwrites any of these keys already in state.
    void saveState(QVariantMap& state) const override {
        state.insert("lanes", lanes);
        state.insert("polyphony", QVariantMap{{"voices", 4},
                                              {"sameNoteRule", "Reuse Voice"},
                                              {"priorityRule", "Newest"}});
        state.insert("modulations", QVariantMap{});
    }
    void loadState(const QVariantMap& state) override {
        // The gate is read first, so the event records whether rendering was suspended, and the
        // jump count, at the moment of the call, even when the load then fails.
        const DSPKernel::RenderGate gate = engine->renderGate();
        events.push_back(
            QStringLiteral("loadState suspended=%1 jump=%2").arg(gate.suspended).arg(gate.jumps));
        loadThread = QThread::currentThread();
        // Throwing here, after the event and thread are recorded but before loadedStates, lanes
        // and tree change, leaves those three as they were.
        if (failLoad) throw std::runtime_error("the grid failed midway");
        loadedStates.push_back(state);
        // A state without "lanes" gives an empty list, because value returns an invalid QVariant
        // and its toList is empty.
        lanes = state.value("lanes").toList();
        // Each load builds a new tree, so parameter objects taken from the old tree are no longer
        // found in parameterTree afterwards.
        tree = makeTree();
    }
    PerformParameters performParameters() const override { return perform; }
    void setPerformParameters(const PerformParameters& parameters) override {
        events.push_back("setPerformParameters");
        perform = parameters;
    }
    void reset() override {
        // Records only the gate's suspended flag, not the jump count.
        events.push_back(QStringLiteral("reset suspended=%1").arg(engine->renderGate().suspended));
    }
    void triggerWorkaroundToParameterTreeRefreshIssue() override {
        events.push_back("triggerWorkaround");
    }

    // Returns the match numbered occurrence (from zero) in tree order; occurrence 1 gives the twin
    // group's Cutoff. The decrement runs only on a key path match, because && skips it when the
    // first operand is false. Returns null when there are fewer matches.
    std::shared_ptr<AUParameter> parameter(const QString& keyPath, int occurrence = 0) const {
        for (const auto& candidate : tree->parameters())
            if (candidate->keyPath() == keyPath && occurrence-- == 0) return candidate;
        return nullptr;
    }

    // Owned here; kernel hands out the raw pointer, which stays valid as long as this member is
    // not reset.
    std::unique_ptr<DSPKernel> engine = std::make_unique<DSPKernel>(0, 1);
    std::shared_ptr<AUParameterTree> tree;
    // One Instrument lane with no modules, which saveState writes until a load replaces it.
    QVariantList lanes{QVariantMap{{"type", "Instrument"}, {"modules", QVariantList{}}}};
    PerformParameters perform;
    std::vector<QString> events;
    std::vector<QVariantMap> loadedStates;
    QThread* loadThread = nullptr;
    /// loadState throws after recording its event.
    bool failLoad = false;

private:
    // Range 0 to 1000. The state text is the value as a number; text that does not parse as a
    // float is ignored and leaves the value unchanged.
    static std::shared_ptr<AUParameter> numeric(const QString& id, AUParameterAddress address) {
        auto parameter = AUParameterTree::createParameter(
            id, id, address, 0.0f, 1000.0f, AudioUnitParameterUnit::generic, std::nullopt,
            kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, std::nullopt);
        AUParameterAttributes attributes;
        attributes.stateValue = [](const AUParameter& p) { return QString::number(p.value()); };
        attributes.setStateValue = [](AUParameter& p, const QString& text) {
            bool ok = false;
            const float value = text.toFloat(&ok);
            if (ok) p.setValue(value);
        };
        parameter->setAttributes(attributes);
        return parameter;
    }

    static std::shared_ptr<AUParameter> list(const QString& id, AUParameterAddress address,
                                             QStringList titles) {
        // The maximum is the last title index: 2 for three titles. setStateValue takes the first
        // matching title, so "Low Pass" always selects 0 and never 2. Unknown text leaves the
        // value unchanged.
        auto parameter = AUParameterTree::createParameter(
            id, id, address, 0.0f, static_cast<AUValue>(titles.size() - 1),
            AudioUnitParameterUnit::indexed, std::nullopt,
            kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsWritable, titles);
        AUParameterAttributes attributes;
        attributes.stateValue = [](const AUParameter& p) {
            return p.valueString(static_cast<qsizetype>(p.value())).value_or(QString());
        };
        attributes.setStateValue = [](AUParameter& p, const QString& text) {
            const qsizetype index = p.valueStrings()->indexOf(text);
            if (index >= 0) p.setValue(static_cast<AUValue>(index));
        };
        parameter->setAttributes(attributes);
        return parameter;
    }

    static std::shared_ptr<AUParameterTree> makeTree() {
        // The module number sits in the upper 32 bits and the parameter index in the lower:
        // module2 | 0 is 8589934592. The reserved parameter's address 0 lies below module1's
        // 4294967296.
        constexpr AUParameterAddress module1 = AUParameterAddress{1} << 32;
        constexpr AUParameterAddress module2 = AUParameterAddress{2} << 32;
        constexpr AUParameterAddress module3 = AUParameterAddress{3} << 32;
        auto filter = AUParameterTree::createGroup(
            "VAFilter", "VA Filter",
            {numeric("Cutoff", module1 | 0),
             list("Mode", module1 | 1, {"Low Pass", "High Pass", "Low Pass"})});
        auto twin = AUParameterTree::createGroup("VAFilter", "VA Filter 2",
                                                 {numeric("Cutoff", module2 | 0)});
        // Readable only, and no state attributes are set, so it carries no state text.
        auto text = AUParameterTree::createParameter(
            "Text", "Text", module3 | 0, 0.0f, 1.0f, AudioUnitParameterUnit::generic, std::nullopt,
            kAudioUnitParameterFlag_IsReadable, std::nullopt);
        auto notePad = AUParameterTree::createGroup("NotePad", "Note Pad", {text});
        auto reserved = AUParameterTree::createGroup(
            "__reserved__", "__reserved__",
            {AUParameterTree::createParameter("Reserved0", "Reserved0", 0, 0.0f, 1.0f,
                                              AudioUnitParameterUnit::generic, std::nullopt,
                                              kAudioUnitParameterFlag_IsReadable, std::nullopt)});
        return AUParameterTree::createTree({filter, twin, notePad, reserved});
    }
};

/// A container and a factory folder in a temporary directory, settings of their own, and a
/// store over them with a fake unit.
class PresetStoreFixture : public ::testing::Test {
protected:
    QString container() const { return root.filePath("container"); }
    QString factory() const { return root.filePath("factory"); }
    QString userFolder() const { return container() + "/UserPresets"; }
    QString customFolder() const { return container() + "/CustomPresetGroups"; }

    /// A minimal valid document, tagged by one parameter value so tests can tell files apart.
    static QVariantMap document(const QString& cutoff = "440") {
        return {{"version", 13},
                {"audioUnit", "Vemo by Tovrin"},
                {"lanes", QVariantList{}},
                {"parameters", QVariantMap{{"VAFilter.Cutoff", cutoff}}}};
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        // mkpath creates nested folders such as factory()/Synth before the file is opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An ASSERT in a helper returns only from the helper; the calling test continues but is
        // marked failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static void writeDocument(const QString& path, const QVariantMap& state = document()) {
        writeFile(path, QJsonDocument(QJsonObject::fromVariantMap(state)).toJson());
    }
    static QVariantMap readDocument(const QString& path) {
        QFile file(path);
        // A missing file gives an empty map, and so does unparsable JSON, whose null document
        // yields an empty object.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
    }

    /// Starter presets for every kind, and factory groups Synth (A, B) and Leads (C).
    void writeFactoryContent() {
        // The files have no extension.
        for (const char* name : {"Default_Instrument", "Default_AudioEffect", "Default_MIDIEffect",
                                 "Init_Instrument", "Warm_Instrument"})
            writeDocument(factory() + "/" + name);
        writeDocument(factory() + "/Synth/A");
        writeDocument(factory() + "/Synth/B");
        writeDocument(factory() + "/Leads/C");
    }

    PresetManager& makeStore(VemoAudioUnitType type = VemoAudioUnitType::instrument) {
        // The previous manager is destroyed before the new one is built over the same folders.
        store.reset();
        store = std::make_unique<PresetManager>(
            type,
            AudioComponentDescription{fourCharCode("aumu"), fourCharCode("abcd"),
                                      fourCharCode("TVRN"), 0, 0},
            PresetManager::Locations{container(), factory()});
        // The unit is attached only after construction, and the same fake is reused by every store
        // this fixture makes.
        store->setAudioUnit(unit);
        return *store;
    }

    /// Runs queued calls and folder events already waiting on the main thread.
    static void processEvents() { QCoreApplication::processEvents(); }

    // Members are destroyed in reverse order: store first, then unit, settings and the folder
    // override, and root last, so the temporary directory outlives everything that uses it.
    QTemporaryDir root;
    TemporaryFolderOverride temporaryFolder{root.filePath("tmp")};
    TemporarySettings settings;
    std::shared_ptr<FakeStateTarget> unit = std::make_shared<FakeStateTarget>();
    std::unique_ptr<PresetManager> store;
};

} // namespace vemo::test
