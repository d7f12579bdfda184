#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/controls/GainReductionMeterViewModel.h"
#include "core/kernels/audio/CompressorModuleParameters.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace vemo {

/// The Compressor's gain reduction meter: each frame pulls the kernel's current and peak
/// reduction; 50 dB or more fills the meter. The peak is shown as text and a tap on it sends
/// "Triggered" to "GR Reset" (also when it already holds it: the kernel clears its peak at its
/// next publish).
class CompressorGainReduction : public GainReductionMeterViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Compressor's editor")

public:
    /// The kernel's record now; none when the kernel answers with none.
    using Pull = std::function<std::optional<CompressorModuleData>()>;

    CompressorGainReduction(AUParameterViewModel* resetParameter, Pull pull,
                            QObject* parent = nullptr);

    QString peakGRValue() const override { return peakText; }
    bool hasPeakValue() const override { return true; }
    void reset() override;
    /// The current reduction × 0.02 (1 from 50 dB up; 0 for a reading that is not a number);
    /// refreshes the peak text from the same pull. Without a record nothing changes and it
    /// reads 0.
    double normalizedGainReduction() override;

private:
    QPointer<AUParameterViewModel> resetParameter;
    Pull pull;
    QString peakText;
};

} // namespace vemo
