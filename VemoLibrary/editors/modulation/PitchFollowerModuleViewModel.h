#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Pitch Follower editor's model: the frequency at which its signal is 0.
class PitchFollowerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* center READ center CONSTANT)

public:
    explicit PitchFollowerModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* center() const { return centerModel; }

private:
    AUParameterViewModel* const centerModel = new AUParameterViewModel(this);
};

} // namespace vemo
