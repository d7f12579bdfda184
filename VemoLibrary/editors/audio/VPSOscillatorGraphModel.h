#pragma once

#include "VemoLibrary/controls/FunctionGraphViewModel.h"
#include "core/kernels/audio/VPSOscillatorModuleParameters.h"

#include <functional>
#include <optional>

namespace vemo {

/// The VPS Oscillator's waveform: one cycle of what the kernel is playing, starting at the phase
/// it publishes, evaluated at every point from the record pulled once per frame. It keeps that
/// record, from which the phase line is drawn in the same frame, and announces each frame.
class VPSOscillatorGraphModel
    : public FunctionGraphViewModel<std::optional<VPSOscillatorModuleData>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the VPS Oscillator editor")

public:
    using Record = std::optional<VPSOscillatorModuleData>;

    /// `pull` answers the kernel's latest record, or none (then nothing is drawn).
    explicit VPSOscillatorGraphModel(std::function<Record()> pull, QObject* parent = nullptr);

    /// The record of the last frame.
    const Record& record() const { return lastRecord; }

    void update() override;

    /// The waveform at x (0...1 across the plot): the kernel's vector phase shaping at the phase
    /// record.phase + x wrapped into [0, 1), already scaled by the level.
    static double waveform(const VPSOscillatorModuleData& data, double x);

Q_SIGNALS:
    /// A frame was pulled (the record may be the same as before).
    void recordChanged();

private:
    Record lastRecord;
};

} // namespace vemo
