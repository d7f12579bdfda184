#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Note Pad's view model: only the base, nothing bound (the Note Pad has no power
/// parameter); its editor keeps its text on the module.
class NotePadModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

public:
    using ModuleViewModel::ModuleViewModel;
};

} // namespace vemo
