#pragma once

#include "VemoLibrary/controls/ParameterViewModel.h"
#include "VemoLibrary/model/NumberFormatter.h"

#include <functional>

namespace vemo {

/// A value that is no parameter, driven by the controls exactly like one: a number in a closed
/// range, shown through a number formatter and handed to a callback whenever the user changes
/// it (the keyboard's velocity). The position is normalised: (plain − lower) / (upper −
/// lower); the callback, typed text and menu values are plain numbers.
///
/// It does not observe the value's owner: a change made elsewhere shows only in a new view
/// model. Main thread only.
class PlainParameterViewModel : public ParameterViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Plain parameter view models are made by their owners")

public:
    /// Both names are `name`; the position starts at the normalised default (not clamped); the
    /// callback is not called. A reversed range is read lower first; an empty one (lower ==
    /// upper) has every value at position 0.
    PlainParameterViewModel(const QString& name, double defaultValue, double lower, double upper,
                            NumberFormatter formatter, std::function<void(double)> setValue,
                            QObject* parent = nullptr);

    QString displayName() const override { return name; }
    /// The formatter's text for the plain value.
    QString displayValue() const override;
    QString shortName() const override { return name; }
    int selectedIndex() const override { return 0; }
    int itemCount() const override { return 0; }
    bool hasParameterAssociated() const override { return false; }
    bool isModulationAvailable() const override { return false; }
    ValueFormat valueFormat() const override { return ValueFormat::numeric; }
    bool isOn() const override { return false; }
    bool isZeroSymmetrical() const override { return lower + upper == 0.0; }
    bool isSyncOffset() const override { return false; }

    /// began and ended set and clear isUpdatingViaUI; changed stores the position unclamped
    /// and calls back with its plain value.
    void updateFromGesture(const ParameterGestureEvent& event) override;
    /// Does nothing: the value has no gesture to defer to.
    void updateLocally(const ParameterValueEvent& event) override;
    /// A plain decimal number (nothing before or after it) is clamped to the range, stored and
    /// called back; any other text changes nothing.
    void setValueFromText(const QString& text) override;
    /// A plain value, clamped, stored and called back.
    void setParameterValue(double value) override;
    /// Back to the default position, called back.
    void resetToDefault() override;
    /// The texts that read as plain decimal numbers, with the formatter's text for each.
    std::vector<ParameterValueItem> formattedValueStrings(const QStringList& texts) const override;
    std::optional<double> stepSize() const override { return std::nullopt; }

    /// The normalised default.
    double defaultValue() const { return normalizedDefault; }
    double lowerBound() const { return lower; }
    double upperBound() const { return upper; }
    /// Clamps a plain value to the range and stores its position, without calling back. A
    /// value that is not finite is ignored.
    void setPlainValue(double plainValue);

private:
    double normalized(double plainValue) const;
    double plain(double normalizedValue) const;
    void callBack();

    QString name;
    double lower;
    double upper;
    double normalizedDefault;
    NumberFormatter formatter;
    std::function<void(double)> setValue;
};

} // namespace vemo
