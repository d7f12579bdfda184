/*
 * Runs the Simple LFO editor. The constructor binds the module's on, waveform, sync, rate and
 * offset parameters, and Sync's index changes make QML read the rate target and its default values
 * again. pullValue copies the kernel's latest output from the adapter's metadata record,
 * signalling only real finite changes.
 */
#include "VemoLibrary/editors/modulation/SimpleLFOModuleViewModel.h"

#include "VemoLibrary/editors/modulation/ModulatorRate.h"
#include "VemoLibrary/model/VemoModule.h"

#include <cmath>

namespace vemo {

SimpleLFOModuleViewModel::SimpleLFOModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = SimpleLFOModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::waveform, waveformModel},
                                          {P::sync, syncModel},
                                          {P::rate, rateModel},
                                          {P::offset, offsetModel}});
    connect(syncModel, &ParameterViewModel::selectedIndexChanged, this,
            &SimpleLFOModuleViewModel::rateOrOffsetChanged);
}

AUParameterViewModel* SimpleLFOModuleViewModel::rateOrOffset() const {
    return rateOfTheMoment(syncModel, rateModel, offsetModel);
}

QStringList SimpleLFOModuleViewModel::rateDefaultValues() const {
    // Hands Sync and the two texts "0.5" and "2.0" to the shared helper; the list is read again on
    // rateOrOffsetChanged.
    return vemo::rateDefaultValues(syncModel, {QStringLiteral("0.5"), QStringLiteral("2.0")});
}

void SimpleLFOModuleViewModel::pullValue() {
    const auto& adapter = module()->adapter();
    // With no adapter the value stays where it was, 0.5 at first.
    if (!adapter) return;
    // The record under ID 0 is read as a single double.
    const auto* record = static_cast<const double*>(adapter->pullMetadataWithID(0));
    // Skipping equal values keeps valueChanged from firing every frame while the output holds
    // still.
    if (record == nullptr || !std::isfinite(*record) || *record == latest) return;
    latest = *record;
    Q_EMIT valueChanged();
}

} // namespace vemo
