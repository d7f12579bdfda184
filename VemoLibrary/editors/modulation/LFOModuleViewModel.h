/*
 * Exposes the LFO's ten parameter models and its bipolar scope to QML, and adds three derived
 * properties. The derived properties are which of Rate or Offset the rate dial edits, that dial's
 * default values, and whether Tilt shows. The parameter properties are CONSTANT because their
 * pointers are fixed at construction. The derived ones are recomputed on each read and announced
 * by signals that the constructor forwards from the sync and waveform models.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModulatorOscilloscopeViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/LFOModuleParameters.h"

#include <QStringList>

namespace vemo {

/// The LFO editor's model: its ten controls, the bipolar scope of its output, which of Rate and
/// Offset the rate dial and the scope's sideways drag act on (with the dial's values), and
/// whether the waveform has a Tilt to show (every one but the sine).
class LFOModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* waveform READ waveform CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* tilt READ tilt CONSTANT)
    Q_PROPERTY(AUParameterViewModel* phase READ phase CONSTANT)
    Q_PROPERTY(AUParameterViewModel* depth READ depth CONSTANT)
    Q_PROPERTY(AUParameterViewModel* bias READ bias CONSTANT)
    Q_PROPERTY(AUParameterViewModel* cycles READ cycles CONSTANT)
    Q_PROPERTY(AUParameterViewModel* triggerMode READ triggerMode CONSTANT)
    Q_PROPERTY(ModulatorOscilloscopeViewModel* oscilloscope READ oscilloscope CONSTANT)
    /// Rate while Sync is "Free", Offset otherwise.
    Q_PROPERTY(AUParameterViewModel* rateOrOffset READ rateOrOffset NOTIFY rateOrOffsetChanged)
    Q_PROPERTY(QStringList rateDefaultValues READ rateDefaultValues NOTIFY rateOrOffsetChanged)
    Q_PROPERTY(bool showsTilt READ showsTilt NOTIFY showsTiltChanged)

public:
    // Creates the scope, binds every parameter and connects the selection-change forwards.
    explicit LFOModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* waveform() const { return waveformModel; }
    AUParameterViewModel* sync() const { return syncModel; }
    AUParameterViewModel* rate() const { return rateModel; }
    AUParameterViewModel* offset() const { return offsetModel; }
    AUParameterViewModel* tilt() const { return tiltModel; }
    AUParameterViewModel* phase() const { return phaseModel; }
    AUParameterViewModel* depth() const { return depthModel; }
    AUParameterViewModel* bias() const { return biasModel; }
    AUParameterViewModel* cycles() const { return cyclesModel; }
    AUParameterViewModel* triggerMode() const { return triggerModel; }
    ModulatorOscilloscopeViewModel* oscilloscope() const { return scope; }
    // Recomputed on each read from the current sync selection.
    AUParameterViewModel* rateOrOffset() const;
    // Also depends on the sync selection, so it shares rateOrOffset's signal.
    QStringList rateDefaultValues() const;
    // Recomputed on each read from the waveform selection.
    bool showsTilt() const;

Q_SIGNALS:
    // Emitted for every sync selection change, even when the chosen model stays the same.
    void rateOrOffsetChanged();
    // Emitted for every waveform selection change.
    void showsTiltChanged();

private:
    // Typed on the waveform items so showsTilt can compare the selected item.
    ListAUParameterViewModel<LFOModuleParameterWaveformItem>* const waveformModel =
        new ListAUParameterViewModel<LFOModuleParameterWaveformItem>(this);
    // A plain model; the rate helpers read its selection.
    AUParameterViewModel* const syncModel = new AUParameterViewModel(this);
    AUParameterViewModel* const rateModel = new AUParameterViewModel(this);
    AUParameterViewModel* const offsetModel = new AUParameterViewModel(this);
    AUParameterViewModel* const tiltModel = new AUParameterViewModel(this);
    AUParameterViewModel* const phaseModel = new AUParameterViewModel(this);
    AUParameterViewModel* const depthModel = new AUParameterViewModel(this);
    AUParameterViewModel* const biasModel = new AUParameterViewModel(this);
    AUParameterViewModel* const cyclesModel = new AUParameterViewModel(this);
    AUParameterViewModel* const triggerModel = new AUParameterViewModel(this);
    // Set once in the constructor's initialiser list as a child of this object.
    ModulatorOscilloscopeViewModel* scope;
};

} // namespace vemo
