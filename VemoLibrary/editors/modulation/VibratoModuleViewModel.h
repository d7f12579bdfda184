#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

namespace vemo {

/// The Vibrato editor's model: Sync, Rate, Offset and Depth, and which of Rate and Offset the
/// rate dial acts on.
class VibratoModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* rate READ rate CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    Q_PROPERTY(AUParameterViewModel* depth READ depth CONSTANT)
    /// Rate while Sync is "Free", Offset otherwise.
    Q_PROPERTY(AUParameterViewModel* rateOrOffset READ rateOrOffset NOTIFY rateOrOffsetChanged)

public:
    explicit VibratoModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* sync() const { return syncModel; }
    AUParameterViewModel* rate() const { return rateModel; }
    AUParameterViewModel* offset() const { return offsetModel; }
    AUParameterViewModel* depth() const { return depthModel; }
    AUParameterViewModel* rateOrOffset() const;

Q_SIGNALS:
    void rateOrOffsetChanged();

private:
    AUParameterViewModel* const syncModel = new AUParameterViewModel(this);
    AUParameterViewModel* const rateModel = new AUParameterViewModel(this);
    AUParameterViewModel* const offsetModel = new AUParameterViewModel(this);
    AUParameterViewModel* const depthModel = new AUParameterViewModel(this);
};

} // namespace vemo
