/*
 * Builds the Stereo Delay editor's model. It binds the on switch and every per-channel delay
 * parameter to its control and supplies the page titles. From the sync control's selected index,
 * it picks whether each channel's time slider shows Time or Offset.
 */
#include "VemoLibrary/editors/audio/StereoDelayModuleViewModel.h"

#include "VemoLibrary/editors/audio/FreeSync.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/StereoDelayModuleParameters.h"

namespace vemo {

StereoDelayModuleViewModel::StereoDelayModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    using P = StereoDelayModuleParameter;
    // Connected before the binding, so any index change the binding itself makes already announces
    // that the Time-or-Offset choice may differ.
    connect(syncControl, &ParameterViewModel::selectedIndexChanged, this,
            &StereoDelayModuleViewModel::timeOrOffsetChanged);
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::sync, syncControl},
                                          {P::timeL, leftTimeControl},
                                          {P::timeR, rightTimeControl},
                                          {P::offsetL, leftOffsetControl},
                                          {P::offsetR, rightOffsetControl},
                                          {P::lowCutL, leftLowCutControl},
                                          {P::lowCutR, rightLowCutControl},
                                          {P::highCutL, leftHighCutControl},
                                          {P::highCutR, rightHighCutControl},
                                          {P::feedbackL, leftFeedbackControl},
                                          {P::feedbackR, rightFeedbackControl},
                                          {P::crossLToR, leftToRightFeedbackControl},
                                          {P::crossRToL, rightToLeftFeedbackControl},
                                          {P::smooth, smoothControl},
                                          {P::mixL, leftMixControl},
                                          {P::mixR, rightMixControl}});
}

QStringList StereoDelayModuleViewModel::tabTitles() {
    QStringList titles;
    // One title per entry of allDelayModuleTabs, in that order, which gives the view its tab
    // order.
    for (const DelayModuleTab tab : allDelayModuleTabs) titles << delayModuleTabTitle(tab);
    return titles;
}

AUParameterViewModel* StereoDelayModuleViewModel::leftTimeOrOffset() const {
    // When isFreeSync accepts the selected sync index, the slider shows Time L; any other index
    // shows Offset L.
    return isFreeSync(syncControl->selectedIndex()) ? leftTimeControl : leftOffsetControl;
}

AUParameterViewModel* StereoDelayModuleViewModel::rightTimeOrOffset() const {
    // Same choice as the left channel, made from the same sync index, so both sides switch
    // together.
    return isFreeSync(syncControl->selectedIndex()) ? rightTimeControl : rightOffsetControl;
}

} // namespace vemo
