/*
 * Builds the Scale editor's Mode control and twelve pitch-class controls, all owned by this model,
 * and binds each, with the power control, to the module parameter of the same name.
 */
#include "VemoLibrary/editors/midi/ScaleModuleViewModel.h"

#include "VemoLibrary/editors/midi/ParameterControls.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/midi/ScaleModuleParameters.h"

namespace vemo {

// The base constructor runs first and supplies module(), which the binding below dereferences.
ScaleModuleViewModel::ScaleModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent) {
    // All thirteen controls must exist before binding, because the binding list takes their
    // pointers.
    makeParameterControls(this, controls.mode, controls.c, controls.cSharp, controls.d,
                          controls.dSharp, controls.e, controls.f, controls.fSharp, controls.g,
                          controls.gSharp, controls.a, controls.aSharp, controls.b);
    using P = ScaleModuleParameter;
    // Fourteen pairs: the inherited power first, then Mode, then C through B in chromatic order.
    bindParameterObservers<P>(*module(), {{P::on, on()},
                                          {P::mode, controls.mode},
                                          {P::c, controls.c},
                                          {P::cSharp, controls.cSharp},
                                          {P::d, controls.d},
                                          {P::dSharp, controls.dSharp},
                                          {P::e, controls.e},
                                          {P::f, controls.f},
                                          {P::fSharp, controls.fSharp},
                                          {P::g, controls.g},
                                          {P::gSharp, controls.gSharp},
                                          {P::a, controls.a},
                                          {P::aSharp, controls.aSharp},
                                          {P::b, controls.b}});
}

} // namespace vemo
