/*
 * Declares the MIDI Channel editor's model, whose two controls reach QML as constant properties.
 */
#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The MIDI Channel editor's model: Mode (Filter or Modify) and Channel. Main thread only.
class MIDIChannelModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* mode READ mode CONSTANT)
    Q_PROPERTY(AUParameterViewModel* channel READ channel CONSTANT)

public:
    explicit MIDIChannelModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* mode() const { return controls.mode; }
    AUParameterViewModel* channel() const { return controls.channel; }

private:
    // Both pointers are filled once in the constructor, which is what lets their properties be
    // declared CONSTANT.
    struct Controls {
        AUParameterViewModel* mode = nullptr;
        AUParameterViewModel* channel = nullptr;
    } controls;
};

} // namespace vemo
