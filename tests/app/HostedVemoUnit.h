#pragma once

// The system's own unit as the application hosts it, kept away from the user's files: its
// preset container and the shared settings live in temporary folders for the test's lifetime.

#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "app/AudioEngine.h"
#include "tests/settings/TemporarySettings.h"

#include <QTemporaryDir>

#include <memory>

namespace vemo::test {

class HostedVemoUnit {
public:
    /// The factory an AudioEngine registers: real units over the temporary container. The
    /// last unit made is kept in `unit`.
    AUAudioUnitFactory factory() {
        return [this](const AudioComponentDescription& description) {
            VemoAudioUnit::MakeResult made = VemoAudioUnit::make(
                description,
                {PresetManager::Locations{container.path(), QStringLiteral(":/FactoryPresets")}});
            if (made.error)
                return AUInstantiationResult{
                    nullptr, AUError{kAudioUnitErr_FailedInitialization, made.error->message()}};
            unit = made.unit;
            return AUInstantiationResult{std::move(made.unit), std::nullopt};
        };
    }

    TemporarySettings settings;
    QTemporaryDir container;
    std::shared_ptr<VemoAudioUnit> unit;
};

} // namespace vemo::test
