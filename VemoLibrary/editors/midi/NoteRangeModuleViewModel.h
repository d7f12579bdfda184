/*
 * Exposes the three Note Range controls to QML as constant pointers, set once by the constructor
 * and owned by this model.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Note Range editor's model: Mode, Lowest and Highest. Main thread only.
class NoteRangeModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* lowest READ lowest CONSTANT)
    Q_PROPERTY(AUParameterViewModel* highest READ highest CONSTANT)

public:
    // The state goes to ModuleViewModel, which supplies the module the constructor binds to.
    explicit NoteRangeModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return controls.mode; }
    AUParameterViewModel* lowest() const { return controls.lowest; }
    AUParameterViewModel* highest() const { return controls.highest; }

private:
    // Null until the constructor fills them; after that the getters return them unchanged.
    struct Controls {
        AUParameterViewModel* mode = nullptr;
        AUParameterViewModel* lowest = nullptr;
        AUParameterViewModel* highest = nullptr;
    } controls;
};

} // namespace vemo
