#pragma once

// Fixtures of the audio unit tests: settings and the preset container in a temporary folder,
// the shipped factory content, units made as a host makes them, and a worker thread that calls
// the unit while the main thread runs its event loop.

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tests/presets/VariantPrinters.h"
#include "tests/settings/TemporarySettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace vemo::test {

/// A plug-in's subtype: anything but the application's.
inline constexpr FourCharCode pluginSubType = fourCharCode("Vemo");

inline AudioComponentDescription componentDescription(FourCharCode type,
                                                      FourCharCode subtype = pluginSubType) {
    return {type, subtype, componentManufacturer, 0, 0};
}

/// The parameter of the unit's tree with that key path, or null.
inline std::shared_ptr<AUParameter> findParameter(const VemoAudioUnit& unit,
                                                  const QString& keyPath) {
    if (const auto tree = unit.parameterTree())
        for (const auto& parameter : tree->parameters())
            if (parameter->keyPath() == keyPath) return parameter;
    return nullptr;
}

/// Runs f on a new thread and spins the main event loop until it has returned, so that f may
/// make blocking calls to the main thread.
template <class F> void callFromWorkerThread(F&& f) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        f();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

class AudioUnitFixture : public ::testing::Test {
protected:
    QString container() const { return root.filePath("container"); }
    QString userFolder() const { return container() + "/UserPresets"; }

    VemoAudioUnit::Options options() const {
        return {PresetManager::Locations{container(), factoryPresets}};
    }

    VemoAudioUnit::MakeResult make(FourCharCode type, FourCharCode subtype = pluginSubType) {
        return VemoAudioUnit::make(componentDescription(type, subtype), options());
    }

    /// A unit that must build.
    std::shared_ptr<VemoAudioUnit> makeUnit(FourCharCode type = kAudioUnitType_MusicDevice,
                                            FourCharCode subtype = pluginSubType) {
        auto made = make(type, subtype);
        EXPECT_FALSE(made.error) << made.error->message().toStdString();
        return made.unit;
    }

    /// Empties the grid through a document without lanes, as a host's state would.
    static void clearGrid(VemoAudioUnit& unit) {
        unit.presetManager().applyState({{"version", 13}, {"parameters", QVariantMap{}}});
    }

    static void setValue(const VemoAudioUnit& unit, const QString& keyPath, const QString& text) {
        const auto parameter = findParameter(unit, keyPath);
        ASSERT_NE(parameter, nullptr) << keyPath.toStdString();
        parameter->setStateValue(text);
    }

    QTemporaryDir root;
    TemporarySettings settings;
    QString factoryPresets = QStringLiteral(":/FactoryPresets");
};

} // namespace vemo::test
