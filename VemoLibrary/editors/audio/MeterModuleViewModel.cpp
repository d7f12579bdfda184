/*
 * Turns the Meter kernel's published record into the editor's state once per display frame. pull()
 * copies the record, formats the highest peak with readingText(), and maps each channel's current
 * and held peak into a MeterBar. resetMaxPeak() fires the trigger action that the constructor
 * points at the Reset control.
 */
#include "VemoLibrary/editors/audio/MeterModuleViewModel.h"

#include "VemoLibrary/model/NumberFormatter.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/MeterModuleParameters.h"

#include <algorithm>
#include <cmath>

namespace vemo {

namespace {

/// The meter's scale: 60 dB below 0 dBFS.
constexpr double scaleDecibels = 60.0;
/// Peaks at or below this read as silence.
constexpr double silenceDecibels = -96.0;

} // namespace

MeterBar MeterBar::make(double peak, double maxPeak) {
    MeterBar bar;
    // Peaks below −60 dB, NaN and ±infinity leave the level at 0; for example −30 dB gives 0.5,
    // and +6 dB gives 1.1, capped to 1.
    if (std::isfinite(peak) && peak >= -scaleDecibels)
        bar.level = std::min(peak / scaleDecibels + 1.0, 1.0);
    if (std::isfinite(maxPeak) && maxPeak >= -scaleDecibels) {
        bar.heldLevel = maxPeak / scaleDecibels + 1.0;
        // Only the held peak marks clipping: +3 dB gives 1.05, drawn at 1 and red, while exactly 0
        // dB gives 1 and stays unclipped.
        if (bar.heldLevel > 1.0) {
            bar.heldLevel = 1.0;
            bar.isClipping = true;
        }
    }
    return bar;
}

MeterModuleViewModel::MeterModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = MeterModuleParameter;
    resetTrigger.setParameter(resetControl);
    bindParameterObservers<P>(*module(), {{P::on, on()}, {P::reset, resetControl}});
}

QString MeterModuleViewModel::readingText(double globalMaxPeak) {
    // The negated comparison makes NaN read as −inf too.
    if (!(globalMaxPeak > silenceDecibels)) return QString::fromUtf8("\u2212inf");
    return signedDecimalString(globalMaxPeak);
}

void MeterModuleViewModel::pull() {
    const auto* record =
        static_cast<const MeterModuleData*>(module()->adapter()->pullMetadataWithID(0));
    if (record == nullptr) return;
    const MeterModuleData data = *record;
    currentReading = readingText(data.globalMaxPeak);
    clipping = data.globalMaxPeak > 0.0;
    left = MeterBar::make(data.leftPeak, data.leftMaxPeak);
    right = MeterBar::make(data.rightPeak, data.rightMaxPeak);
    Q_EMIT pulled();
}

void MeterModuleViewModel::resetMaxPeak() {
    resetTrigger.trigger();
}

} // namespace vemo
