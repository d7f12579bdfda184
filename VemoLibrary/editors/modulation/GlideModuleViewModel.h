/*
 * Exposes the Glide parameters to QML as constant properties; only a factory makes instances.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Glide editor's model: the glide mode, its time or rate, and which notes glide.
class GlideModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* interval READ interval CONSTANT)
    Q_PROPERTY(AUParameterViewModel* trigger READ trigger CONSTANT)

public:
    explicit GlideModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    AUParameterViewModel* interval() const { return intervalModel; }
    AUParameterViewModel* trigger() const { return triggerModel; }

private:
    // All three are plain models, owned as Qt children of this object and fixed once constructed.
    AUParameterViewModel* const modeModel = new AUParameterViewModel(this);
    AUParameterViewModel* const intervalModel = new AUParameterViewModel(this);
    AUParameterViewModel* const triggerModel = new AUParameterViewModel(this);
};

} // namespace vemo
