/*
 * Implements the Compressor meter's reading and its reset tap.
 */
#include "VemoLibrary/editors/audio/CompressorGainReduction.h"

#include "VemoLibrary/model/NumberFormatter.h"
#include "platform/audiounit/model/HostTimeClock.h"

#include <cmath>
#include <utility>

namespace vemo {

CompressorGainReduction::CompressorGainReduction(AUParameterViewModel* resetParameter, Pull pull,
                                                 QObject* parent)
    : GainReductionMeterViewModel(parent), resetParameter(resetParameter), pull(std::move(pull)),
      peakText(decimalString(0.0)) {}

void CompressorGainReduction::reset() {
    if (!resetParameter) return;
    // Writes 1.0, stamped with the current host time, as a value event; if the view model has no
    // bound parameter, the tap is ignored.
    if (const auto bound = resetParameter->parameter())
        bound->setValue(1.0f, noParameterObserverToken, currentHostTime(),
                        AUParameterAutomationEventType::value);
}

double CompressorGainReduction::normalizedGainReduction() {
    const auto data = pull ? pull() : std::nullopt;
    if (!data) return 0.0;
    // The peak text is refreshed before the NaN check, so a NaN current reading still updates the
    // peak. Example: 20 dB reads 0.4 and 60 dB reads 1.
    peakText = decimalString(data->peakGainReduction);
    const double reduction = data->gainReduction;
    if (std::isnan(reduction)) return 0.0;
    return reduction > 50.0 ? 1.0 : reduction * 0.02;
}

} // namespace vemo
