/*
 * Exposes the Envelope Generator's parameter view models to QML as constant properties; only a
 * factory makes instances. Each segment's time, level and slope models sit in fixed three-slot
 * arrays. The numbered getters map the 1-based property names onto those 0-based slots. All models
 * are Qt children of this object and never replaced, which is why the properties need no change
 * signals.
 */
#pragma once

#include "VemoLibrary/controls/ListAUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "core/kernels/modulation/EnvelopeGeneratorModuleParameters.h"

namespace vemo {

/// The Envelope Generator editor's model: Mode, the three segments' times, levels and slopes,
/// Legato and Biased. The selected segment is the editor view's own state, not the model's.
class EnvelopeGeneratorModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* time1 READ time1 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* time2 READ time2 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* time3 READ time3 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level1 READ level1 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level2 READ level2 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* level3 READ level3 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* slope1 READ slope1 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* slope2 READ slope2 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* slope3 READ slope3 CONSTANT)
    Q_PROPERTY(AUParameterViewModel* legato READ legato CONSTANT)
    Q_PROPERTY(AUParameterViewModel* biased READ biased CONSTANT)

public:
    // Binds every model to its module parameter, including On from the base class.
    explicit EnvelopeGeneratorModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return modeModel; }
    // Returns slot 0 for time1; the level and slope getters follow the same offset.
    AUParameterViewModel* time1() const { return times[0]; }
    AUParameterViewModel* time2() const { return times[1]; }
    AUParameterViewModel* time3() const { return times[2]; }
    AUParameterViewModel* level1() const { return levels[0]; }
    AUParameterViewModel* level2() const { return levels[1]; }
    AUParameterViewModel* level3() const { return levels[2]; }
    AUParameterViewModel* slope1() const { return slopes[0]; }
    AUParameterViewModel* slope2() const { return slopes[1]; }
    AUParameterViewModel* slope3() const { return slopes[2]; }
    AUParameterViewModel* legato() const { return legatoModel; }
    AUParameterViewModel* biased() const { return biasedModel; }

private:
    // A list model typed on the mode items, so a selection can be read as an item.
    ListAUParameterViewModel<EnvelopeGeneratorModuleParameterModeItem>* const modeModel =
        new ListAUParameterViewModel<EnvelopeGeneratorModuleParameterModeItem>(this);
    // The array is const, so each slot holds the same child model for the object's whole life.
    const std::array<AUParameterViewModel*, 3> times{new AUParameterViewModel(this),
                                                     new AUParameterViewModel(this),
                                                     new AUParameterViewModel(this)};
    const std::array<AUParameterViewModel*, 3> levels{new AUParameterViewModel(this),
                                                      new AUParameterViewModel(this),
                                                      new AUParameterViewModel(this)};
    const std::array<AUParameterViewModel*, 3> slopes{new AUParameterViewModel(this),
                                                      new AUParameterViewModel(this),
                                                      new AUParameterViewModel(this)};
    // Plain models: Legato and Biased need no item type here.
    AUParameterViewModel* const legatoModel = new AUParameterViewModel(this);
    AUParameterViewModel* const biasedModel = new AUParameterViewModel(this);
};

} // namespace vemo
