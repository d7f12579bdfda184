#pragma once

#include "VemoLibrary/controls/ParameterTriggerAction.h"
#include "VemoLibrary/editors/audio/MeterBar.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QString>

namespace vemo {

/// The Meter editor's model: the Reset control and, pulled once per display frame, the
/// reading of the highest peak since the last reset and the two channels' bars.
class MeterModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* reset READ reset CONSTANT)
    /// The highest peak in dB as signed text, or "−inf" at −96 dB and below.
    Q_PROPERTY(QString reading READ reading NOTIFY pulled)
    /// The highest peak is above 0 dB.
    Q_PROPERTY(bool isClipping READ isClipping NOTIFY pulled)
    Q_PROPERTY(double leftLevel READ leftLevel NOTIFY pulled)
    Q_PROPERTY(double leftHeldLevel READ leftHeldLevel NOTIFY pulled)
    Q_PROPERTY(bool isLeftClipping READ isLeftClipping NOTIFY pulled)
    Q_PROPERTY(double rightLevel READ rightLevel NOTIFY pulled)
    Q_PROPERTY(double rightHeldLevel READ rightHeldLevel NOTIFY pulled)
    Q_PROPERTY(bool isRightClipping READ isRightClipping NOTIFY pulled)

public:
    explicit MeterModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* reset() const { return resetControl; }
    QString reading() const { return currentReading; }
    bool isClipping() const { return clipping; }
    double leftLevel() const { return left.level; }
    double leftHeldLevel() const { return left.heldLevel; }
    bool isLeftClipping() const { return left.isClipping; }
    double rightLevel() const { return right.level; }
    double rightHeldLevel() const { return right.heldLevel; }
    bool isRightClipping() const { return right.isClipping; }

    /// Once per display frame: copies the kernel's latest record. Keeps the previous frame's
    /// picture when the kernel answers nothing.
    Q_INVOKABLE void pull();
    /// Writes 1.0 ("Triggered") to Reset as a value event, every time; nothing while unbound.
    /// The kernel restarts its held maximum and clears the trigger itself.
    Q_INVOKABLE void resetMaxPeak();
    /// The held-peak dot's offset above the bottom of a track of this height (see MeterBar).
    Q_INVOKABLE double dotOffset(double heldLevel, double trackHeight, double dotSize) const {
        return MeterBar::dotOffset(heldLevel, trackHeight, dotSize);
    }

    /// "−inf" (U+2212) at −96 dB and below or for NaN, else the signed decimal text.
    static QString readingText(double globalMaxPeak);

Q_SIGNALS:
    void pulled();

private:
    AUParameterViewModel* const resetControl = new AUParameterViewModel(this);
    ParameterTriggerAction resetTrigger;
    QString currentReading = QString::fromUtf8("\u2212inf");
    bool clipping = false;
    MeterBar left;
    MeterBar right;
};

} // namespace vemo
