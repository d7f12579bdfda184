/*
 * Builds the Strummer editor's controls, binds each one to its kernel parameter, and tracks the
 * step the kernel reports. pull reads a metadata record through the module's adapter and passes
 * its step to take, which stores it and signals only when the shown step changes. flipDirection
 * switches a two-choice direction inside one gesture.
 */
#include "VemoLibrary/editors/midi/StrummerModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/StrummerModuleParameters.h"

namespace vemo {

StrummerModuleViewModel::StrummerModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // The control fields stay null until this call fills them, so it must run before
    // bindParameterObservers receives their pointers.
    makeParameterControls(this, controls.stepCount, controls.step1Direction,
                          controls.step2Direction, controls.step3Direction, controls.step4Direction,
                          controls.sync, controls.time, controls.offset);
    using P = StrummerModuleParameter;
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::steps, controls.stepCount},
                                          {P::step1, controls.step1Direction},
                                          {P::step2, controls.step2Direction},
                                          {P::step3, controls.step3Direction},
                                          {P::step4, controls.step4Direction},
                                          {P::sync, controls.sync},
                                          {P::time, controls.time},
                                          {P::offset, controls.offset}});
    // Sync picks whether timeOrOffset returns Time (index 0) or Offset, so each Sync change tells
    // QML to read that property again.
    connect(controls.sync, &ParameterViewModel::selectedIndexChanged, this,
            &StrummerModuleViewModel::timeOrOffsetChanged);
}

int StrummerModuleViewModel::currentStep() const {
    // No stored step, or one outside 0...3, reads as -1; a reported 5, for example, lights no
    // step.
    return lastStep && *lastStep >= 0 && *lastStep <= 3 ? static_cast<int>(*lastStep) : -1;
}

void StrummerModuleViewModel::pull() {
    const auto& adapter = module()->adapter();
    if (!adapter) return;
    const void* record = adapter->pullMetadataWithID(0);
    // A missing record passes null, and take then keeps the lit step.
    take(record ? &static_cast<const StrummerModuleData*>(record)->currentStep : nullptr);
}

void StrummerModuleViewModel::take(const int64_t* step) {
    if (!step) return;
    // Comparing the shown value before and after means a repeated step, or a move between two
    // out-of-range steps, emits nothing.
    const int before = currentStep();
    lastStep = *step == -1 ? std::nullopt : std::optional<int64_t>(*step);
    if (currentStep() != before) Q_EMIT currentStepChanged();
}

void StrummerModuleViewModel::flipDirection(AUParameterViewModel* direction) {
    if (!direction) return;
    const int index = direction->selectedIndex();
    direction->beginGesture();
    if (const auto parameter = direction->parameter())
        direction->updateList(*parameter, index == 0 ? 1 : 0);
    direction->sendSelectedIndex();
    direction->endGesture();
}

} // namespace vemo
