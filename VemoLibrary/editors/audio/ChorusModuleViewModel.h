/*
 * Declares the Chorus view model. Its four parameter view models are made once by the constructor
 * and never reassigned, which is why they can be CONSTANT properties; the on switch comes from
 * ModuleViewModel.
 */
#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Chorus editor's model: the two LFO rates (also the XY pad's axes), intensity and mix.
class ChorusModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* rate1 READ rate1 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate2 READ rate2 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* intensity READ intensity CONSTANT)
    Q_PROPERTY(AUParameterViewModel* mix READ mix CONSTANT)

public:
    explicit ChorusModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* rate1() const { return rate1Model; }
    AUParameterViewModel* rate2() const { return rate2Model; }
    AUParameterViewModel* intensity() const { return intensityModel; }
    AUParameterViewModel* mix() const { return mixModel; }

private:
    AUParameterViewModel* rate1Model;
    AUParameterViewModel* rate2Model;
    AUParameterViewModel* intensityModel;
    AUParameterViewModel* mixModel;
};

} // namespace vemo
