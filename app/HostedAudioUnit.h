#pragma once

#include "platform/audiounit/model/AUAudioUnitPreset.h"
#include "platform/audiounit/render/AUAudioUnit.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace vemo {

/// What the application's audio engine needs of the unit it hosts in-process. The system's unit
/// implements it beside the host interface and the render base; factoryPresets and
/// setCurrentPreset have the host interface's signatures, so one override serves both.
class HostedAudioUnit {
public:
    virtual ~HostedAudioUnit() = default;

    /// The render half: its component type says whether it is an instrument; its buses, render
    /// resources, render block and MIDI output block are what the engine plays.
    virtual AUAudioUnit& renderUnit() = 0;
    /// The state a document keeps of the unit (the preset document with "presetName" and
    /// "documentState"), or none when the unit has none to give.
    virtual std::optional<QVariantMap> fullStateForDocument() const = 0;
    /// Restores such a state; the unit publishes its own errors.
    virtual void setFullStateForDocument(const QVariantMap& state) = 0;
    /// The presets the unit ships, first one first.
    virtual QList<AUAudioUnitPreset> factoryPresets() const = 0;
    /// Loads the preset, or nothing for none.
    virtual void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) = 0;
};

} // namespace vemo
