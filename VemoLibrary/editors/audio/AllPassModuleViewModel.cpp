/*
 * Builds the All Pass editor's view models and binds each to its module parameter in one
 * bindParameterObservers call. Changes of the type selection are forwarded to layoutChanged, so
 * showsQ is read again.
 */
#include "VemoLibrary/editors/audio/AllPassModuleViewModel.h"

#include "VemoLibrary/model/VemoModule.h"

namespace vemo {

AllPassModuleViewModel::AllPassModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent),
      typeModel(new ListAUParameterViewModel<AllPassModuleParameterTypeItem>(this)),
      frequencyModel(new AUParameterViewModel(this)), qModel(new AUParameterViewModel(this)) {
    using P = AllPassModuleParameter;
    bindParameterObservers<P>(
        *module(),
        {{P::on, on()}, {P::type, typeModel}, {P::frequency, frequencyModel}, {P::q, qModel}});
    connect(typeModel, &ParameterViewModel::selectedIndexChanged, this,
            &AllPassModuleViewModel::layoutChanged);
}

} // namespace vemo
