#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Level editor's model: the Level fader. Its mute button works on the same control and on
/// the module's saved extra state (MuteButtonModel).
class LevelModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* level READ level CONSTANT)

public:
    explicit LevelModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* level() const { return levelControl; }

private:
    AUParameterViewModel* const levelControl = new AUParameterViewModel(this);
};

} // namespace vemo
