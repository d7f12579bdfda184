#pragma once

#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <cstdint>
#include <optional>

namespace vemo {

/// The Strummer editor's model: Steps, the four step directions, Sync and the interval, and the
/// step the kernel plays, read once a display frame. Main thread only.
class StrummerModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* stepCount READ stepCount CONSTANT)
    Q_PROPERTY(AUParameterViewModel* step1Direction READ step1Direction CONSTANT)
    Q_PROPERTY(AUParameterViewModel* step2Direction READ step2Direction CONSTANT)
    Q_PROPERTY(AUParameterViewModel* step3Direction READ step3Direction CONSTANT)
    Q_PROPERTY(AUParameterViewModel* step4Direction READ step4Direction CONSTANT)
    Q_PROPERTY(AUParameterViewModel* sync READ sync CONSTANT)
    Q_PROPERTY(AUParameterViewModel* time READ time CONSTANT)
    Q_PROPERTY(AUParameterViewModel* offset READ offset CONSTANT)
    /// The step the kernel plays, 0 ... 3; -1 before it reported one and after it reported none.
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    /// The interval the kernel uses: Time while Sync is "Free", else Offset.
    Q_PROPERTY(AUParameterViewModel* timeOrOffset READ timeOrOffset NOTIFY timeOrOffsetChanged)

public:
    explicit StrummerModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* stepCount() const { return controls.stepCount; }
    AUParameterViewModel* step1Direction() const { return controls.step1Direction; }
    AUParameterViewModel* step2Direction() const { return controls.step2Direction; }
    AUParameterViewModel* step3Direction() const { return controls.step3Direction; }
    AUParameterViewModel* step4Direction() const { return controls.step4Direction; }
    AUParameterViewModel* sync() const { return controls.sync; }
    AUParameterViewModel* time() const { return controls.time; }
    AUParameterViewModel* offset() const { return controls.offset; }
    int currentStep() const;
    /// The last step index the kernel reported; none at first and after it reported -1.
    std::optional<int64_t> metadata() const { return lastStep; }

    /// Takes the next step the kernel queued (once a display frame): -1 clears the lit step, no
    /// record keeps it.
    Q_INVOKABLE void pull();
    /// Takes a step as a pull would; a null record keeps the lit step.
    void take(const int64_t* step);

    /// A tap on a step button: touch, the other direction (Up becomes Down, Down Up), release.
    Q_INVOKABLE static void flipDirection(AUParameterViewModel* direction);

    AUParameterViewModel* timeOrOffset() const {
        return controls.sync->selectedIndex() == 0 ? controls.time : controls.offset;
    }

Q_SIGNALS:
    void timeOrOffsetChanged();
    void currentStepChanged();

private:
    struct Controls {
        AUParameterViewModel* stepCount = nullptr;
        AUParameterViewModel* step1Direction = nullptr;
        AUParameterViewModel* step2Direction = nullptr;
        AUParameterViewModel* step3Direction = nullptr;
        AUParameterViewModel* step4Direction = nullptr;
        AUParameterViewModel* sync = nullptr;
        AUParameterViewModel* time = nullptr;
        AUParameterViewModel* offset = nullptr;
    } controls;
    std::optional<int64_t> lastStep;
};

} // namespace vemo
