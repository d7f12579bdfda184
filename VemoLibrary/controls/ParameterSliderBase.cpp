/*
 * Holds the view model, the control kind and the track length that slider and dial logic share.
 * Each setter emits its signal only when the stored value differs, so writing an equal value
 * causes no notification.
 */
#include "VemoLibrary/controls/ParameterSliderBase.h"

namespace vemo {

void ParameterSliderBase::setParameter(ParameterViewModel* parameter) {
    if (model == parameter) return;
    model = parameter;
    Q_EMIT parameterChanged();
}

void ParameterSliderBase::setSliderType(ParameterSliderType type) {
    if (kind == type) return;
    kind = type;
    Q_EMIT typeChanged();
}

void ParameterSliderBase::setTypeName(const QString& name) {
    // An unknown name yields no type, and the current kind stays as it was.
    if (const auto type = parameterSliderTypeFromName(name)) setSliderType(*type);
}

void ParameterSliderBase::setSliderLength(double sliderLength) {
    // The comparison is exact, so only a differing double emits.
    if (length == sliderLength) return;
    length = sliderLength;
    Q_EMIT sliderLengthChanged();
}

} // namespace vemo
