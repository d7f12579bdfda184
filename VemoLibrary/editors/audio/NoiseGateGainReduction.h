#pragma once

#include "VemoLibrary/controls/GainReductionMeterViewModel.h"

#include <memory>

namespace vemo {

class VemoModule;

/// The Noise Gate's gain-reduction meter: the gate's current gain change from the kernel, as a
/// fraction of 120 dB (not clamped: 150 dB reads 1.25). The gate keeps no peak, so the label
/// shows none and a reset does nothing. Main thread only.
class NoiseGateGainReduction : public GainReductionMeterViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Noise Gate editor")

public:
    NoiseGateGainReduction(std::shared_ptr<VemoModule> module, QObject* parent = nullptr);

    QString peakGRValue() const override { return {}; }
    bool hasPeakValue() const override { return false; }
    void reset() override {}
    /// −gain / 120; 0 when the kernel answers nothing or a gain that is not finite.
    double normalizedGainReduction() override;

private:
    std::shared_ptr<VemoModule> module;
};

} // namespace vemo
