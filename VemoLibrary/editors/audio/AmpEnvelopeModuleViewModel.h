#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/audio/AmpEnvelopeModuleParameters.h"

namespace vemo {

/// The Amp Envelope editor's model: the envelope type, its four segments and Legato. The module
/// is a modulator, so the base also holds its targets. Decay and Sustain are hidden only for
/// "AR"; "ADR" shows them as "ADSR" does.
class AmpEnvelopeModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* type READ type CONSTANT)
    Q_PROPERTY(AUParameterViewModel* attack READ attack CONSTANT)
    Q_PROPERTY(AUParameterViewModel* decay READ decay CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sustain READ sustain CONSTANT)
    Q_PROPERTY(AUParameterViewModel* release READ release CONSTANT)
    Q_PROPERTY(AUParameterViewModel* legato READ legato CONSTANT)
    Q_PROPERTY(bool showsDecayAndSustain READ showsDecayAndSustain NOTIFY layoutChanged)

public:
    explicit AmpEnvelopeModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* type() const { return typeModel; }
    AUParameterViewModel* attack() const { return attackModel; }
    AUParameterViewModel* decay() const { return decayModel; }
    AUParameterViewModel* sustain() const { return sustainModel; }
    AUParameterViewModel* release() const { return releaseModel; }
    AUParameterViewModel* legato() const { return legatoModel; }
    bool showsDecayAndSustain() const {
        return typeModel->selectedItem() != AmpEnvelopeModuleParameterTypeItem::ar;
    }

Q_SIGNALS:
    void layoutChanged();

private:
    ListAUParameterViewModel<AmpEnvelopeModuleParameterTypeItem>* typeModel;
    AUParameterViewModel* attackModel;
    AUParameterViewModel* decayModel;
    AUParameterViewModel* sustainModel;
    AUParameterViewModel* releaseModel;
    AUParameterViewModel* legatoModel;
};

} // namespace vemo
