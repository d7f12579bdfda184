/*
 * Declares the Random editor's model. There is one view model per kernel parameter, each created
 * as a const pointer with this object as its Qt parent, so they live and die with the model and
 * can be exposed as CONSTANT properties. The oscilloscope is the only member set in the
 * constructor. rateOrOffset is the one property that changes; it is signalled through
 * rateOrOffsetChanged.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/RandomModuleParameters.h"

namespace vemo {

/// The Random editor's model: its eleven controls, the bipolar scope of its output and which
/// of Rate and Offset the rate dial and the scope's sideways drag act on.
class RandomModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* tilt READ tilt CONSTANT)
    Q_PROPERTY(AUParameterViewModel* smooth READ smooth CONSTANT)
    Q_PROPERTY(AUParameterViewModel* phase READ phase CONSTANT)
    Q_PROPERTY(AUParameterViewModel* depth READ depth CONSTANT)
    Q_PROPERTY(AUParameterViewModel* bias READ bias CONSTANT)
    Q_PROPERTY(AUParameterViewModel* cycles READ cycles CONSTANT)
    Q_PROPERTY(AUParameterViewModel* triggerMode READ triggerMode CONSTANT)
    Q_PROPERTY(ModulatorOscilloscopeViewModel* oscilloscope READ oscilloscope CONSTANT)
    /// Rate while Sync is "Free", Offset otherwise.
    Q_PROPERTY(AUParameterViewModel* rateOrOffset READ rateOrOffset NOTIFY rateOrOffsetChanged)

public:
    explicit RandomModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    AUParameterViewModel* sync() const { return syncModel; }
    AUParameterViewModel* rate() const { return rateModel; }
    AUParameterViewModel* offset() const { return offsetModel; }
    AUParameterViewModel* tilt() const { return tiltModel; }
    AUParameterViewModel* smooth() const { return smoothModel; }
    AUParameterViewModel* phase() const { return phaseModel; }
    AUParameterViewModel* depth() const { return depthModel; }
    AUParameterViewModel* bias() const { return biasModel; }
    AUParameterViewModel* cycles() const { return cyclesModel; }
    // The QML property is named triggerMode, but the model is bound to the kernel's trigger
    // parameter.
    AUParameterViewModel* triggerMode() const { return triggerModel; }
    ModulatorOscilloscopeViewModel* oscilloscope() const { return scope; }
    // Chosen afresh on each call from syncModel, rateModel and offsetModel; not stored.
    AUParameterViewModel* rateOrOffset() const;

Q_SIGNALS:
    // In the shown code it is emitted only through the connection from syncModel's
    // selectedIndexChanged.
    void rateOrOffsetChanged();

private:
    // Typed by RandomModuleParameterModeItem, so Mode's choices come from that item type, unlike
    // the plain models below.
    ListAUParameterViewModel<RandomModuleParameterModeItem>* const modeModel =
        new ListAUParameterViewModel<RandomModuleParameterModeItem>(this);
    AUParameterViewModel* const syncModel = new AUParameterViewModel(this);
    AUParameterViewModel* const rateModel = new AUParameterViewModel(this);
    AUParameterViewModel* const offsetModel = new AUParameterViewModel(this);
    AUParameterViewModel* const tiltModel = new AUParameterViewModel(this);
    AUParameterViewModel* const smoothModel = new AUParameterViewModel(this);
    AUParameterViewModel* const phaseModel = new AUParameterViewModel(this);
    AUParameterViewModel* const depthModel = new AUParameterViewModel(this);
    AUParameterViewModel* const biasModel = new AUParameterViewModel(this);
    AUParameterViewModel* const cyclesModel = new AUParameterViewModel(this);
    AUParameterViewModel* const triggerModel = new AUParameterViewModel(this);
    // Declared last, so it is set only after every parameter model above exists. It is not const
    // because the constructor, not a default initializer, fills it.
    ModulatorOscilloscopeViewModel* scope;
};

} // namespace vemo
