/*
 * Builds the Clipper editor's model. It binds type and drive, and feeds a function graph whose
 * values come from the kernel's latest ClipperModuleData, pulled through the module.
 */
#include "VemoLibrary/editors/audio/ClipperModuleViewModel.h"

#include "VemoLibrary/main/ModuleDataPull.h"
#include "core/engine/ShapingFunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace vemo {

ClipperModuleViewModel::ClipperModuleViewModel(const State& state, QObject* parent)
    : ModuleViewModel(state, parent), typeModel(new AUParameterViewModel(this)),
      driveModel(new AUParameterViewModel(this)) {
    graph = new Graph(
        moduleDataPuller<ClipperModuleData>(module()),
        [](const std::optional<ClipperModuleData>& data, double x, double) {
            // Without a pulled record, every x gives NaN, so the graph draws nothing. The lambda
            // ignores its second argument.
            return data ? curve(*data, x) : std::numeric_limits<double>::quiet_NaN();
        },
        this);
    using P = ClipperModuleParameter;
    bindParameterObservers<P>(*module(),
                              {{P::on, on()}, {P::type, typeModel}, {P::drive, driveModel}});
}

double ClipperModuleViewModel::curve(const ClipperModuleData& data, double x) {
    // x covers one period: x = 0.25 gives s = 1 and x = 0.75 gives s = −1, the peaks the clip
    // functions act on.
    const double s = std::sin(2.0 * std::numbers::pi * x);
    switch (data.type) {
    case ClipperModuleParameterTypeItem::soft:
        return CClipperSoftClip(s, data.threshold);
    case ClipperModuleParameterTypeItem::hard:
        return CClipperHardClip(s, data.threshold);
    case ClipperModuleParameterTypeItem::fold:
        return CClipperFoldClip(s, data.threshold);
    case ClipperModuleParameterTypeItem::wrap:
        return CClipperWrapClip(0.9999 * s, data.threshold);
    }
    // Reached only for a type value outside the four handled items.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace vemo
