/*
 * Builds the Comb Filter editor's model in three steps. It creates the nine parameter view models
 * and binds each to its CombFilterModuleParameter along with the on switch. It then sets the two
 * shortened titles and relays Mode changes as layoutChanged.
 */
#include "VemoLibrary/editors/audio/CombFilterModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

// modeModel is created as the typed list model so that showsFrequency and showsTimes can read the
// selected item as an enum.
CombFilterModuleViewModel::CombFilterModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      modeModel(new ListAUParameterViewModel<CombFilterModuleParameterModeItem>(this)),
      frequencyModel(new AUParameterViewModel(this)), leftTimeModel(new AUParameterViewModel(this)),
      rightTimeModel(new AUParameterViewModel(this)), blendModel(new AUParameterViewModel(this)),
      feedbackModel(new AUParameterViewModel(this)),
      feedbackLowPassCutoffModel(new AUParameterViewModel(this)),
      feedforwardModel(new AUParameterViewModel(this)),
      outputHighPassCutoffModel(new AUParameterViewModel(this)) {
    using P = CombFilterModuleParameter;
    // The properties' order differs from the parameters' at 7 and 8.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, modeModel},
                                          {P::frequency, frequencyModel},
                                          {P::timeLeft, leftTimeModel},
                                          {P::timeRight, rightTimeModel},
                                          {P::blend, blendModel},
                                          {P::feedback, feedbackModel},
                                          {P::feedforward, feedforwardModel},
                                          {P::feedbackFilter, feedbackLowPassCutoffModel},
                                          {P::highPassCutoff, outputHighPassCutoffModel}});
    // Binding takes the parameter's name only while the title is empty, so these stay.
    feedbackModel->setDisplayName(QString::fromLatin1(feedbackTitle));
    feedforwardModel->setDisplayName(QString::fromLatin1(feedforwardTitle));
    // Without this relay, the NOTIFY of showsFrequency and showsTimes would never fire, and QML
    // would keep showing the column of the mode selected when the view was built.
    connect(modeModel, &ParameterViewModel::selectedIndexChanged, this,
            &CombFilterModuleViewModel::layoutChanged);
}

} // namespace vemo
