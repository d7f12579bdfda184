#pragma once

#include "VemoLibrary/editors/modulation/ReducedRatio.h"
#include "VemoLibrary/main/ModuleViewModel.h"

#include <QStringList>

namespace vemo {

/// The Pitch Ratio editor's model: the Num and Den steppers, the menu of musical ratios (with the
/// item the parameters' reduced ratio marks) and the ratio the kernel applies at this moment,
/// reduced for the display and pulled once per displayed frame.
class PitchRatioModuleViewModel : public ModuleViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Module view models are made by their factory")

    Q_PROPERTY(AUParameterViewModel* numerator READ numerator CONSTANT)
    Q_PROPERTY(AUParameterViewModel* denominator READ denominator CONSTANT)
    /// The menu's texts, in menu order.
    Q_PROPERTY(QStringList ratioItems READ ratioItems CONSTANT)
    /// The menu item equal to the parameters' reduced ratio; -1 when none is.
    Q_PROPERTY(int markedIndex READ markedIndex NOTIFY markedIndexChanged)
    Q_PROPERTY(int shownNumerator READ shownNumerator NOTIFY shownRatioChanged)
    Q_PROPERTY(int shownDenominator READ shownDenominator NOTIFY shownRatioChanged)

public:
    explicit PitchRatioModuleViewModel(const State& state, QObject* parent = nullptr);

    AUParameterViewModel* numerator() const { return numeratorModel; }
    AUParameterViewModel* denominator() const { return denominatorModel; }
    QStringList ratioItems() const;
    int markedIndex() const;
    int shownNumerator() const { return shown.numerator; }
    int shownDenominator() const { return shown.denominator; }

    /// Sets both parameters to the menu item's ratio, numerator first, through their text
    /// entry; an index outside the menu does nothing.
    Q_INVOKABLE void choose(int index);
    /// Copies the kernel's current ratio (main thread, once per displayed frame); a missing
    /// record keeps the last one.
    Q_INVOKABLE void pullRatio();
    /// Shows a ratio as the kernel sent it (the display reduces it).
    void show(int numerator, int denominator);

Q_SIGNALS:
    void markedIndexChanged();
    void shownRatioChanged();

private:
    AUParameterViewModel* const numeratorModel = new AUParameterViewModel(this);
    AUParameterViewModel* const denominatorModel = new AUParameterViewModel(this);
    ReducedRatio shown;
};

} // namespace vemo
