#pragma once

#include "VemoLibrary/controls/ParameterObserver.h"
#include "VemoLibrary/controls/ParameterViewModel.h"
#include "platform/audiounit/model/HostTimeClock.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vemo {

/// Binds one control to one parameter of the unit's tree.
///
/// Bound by setting the parameter (setParameter), it shows the parameter's name, value text and
/// position and follows every change made elsewhere (host automation, another control, a
/// preset) through an observer that carries each call over to the main thread. Gestures write
/// touch, value and release events stamped with the host time and with the view model's own
/// observer token as originator, so the control never hears an echo of its own drag. Writes
/// without an originator (typed text, menu values, reset) come back through the observer like
/// any other change, a main-loop turn later.
///
/// The observer holds the view model weakly and the parameter it delivers for strongly, so a
/// released view model ignores deliveries already queued. Main thread only; the parameter may
/// be written from any thread.
class AUParameterViewModel : public ParameterViewModel, public ParameterObserver {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Parameter view models are made by the editors that own them")

public:
    explicit AUParameterViewModel(QObject* parent = nullptr);
    ~AUParameterViewModel() override;

    QString displayName() const override { return name; }
    /// A name set before binding survives it; an empty one takes the parameter's name.
    void setDisplayName(const QString& displayName);
    QString displayValue() const override { return valueText; }
    /// The parameter's short name when it has one, else the display name.
    QString shortName() const override;
    int selectedIndex() const override { return index; }
    int itemCount() const override { return count; }
    /// Bound to a parameter.
    bool hasParameterAssociated() const override { return bound != nullptr; }
    bool isModulationAvailable() const override { return true; }
    ValueFormat valueFormat() const override { return format; }
    bool isOn() const override { return false; }
    bool isZeroSymmetrical() const override { return bound && bound->isBipolar(); }
    bool isSyncOffset() const override { return bound && bound->isSyncOffset(); }

    /// Nothing at all without a parameter. began: touch; changed: a numeric value is shown and
    /// written at once, a list index (position × last index, halves away from zero) only shown;
    /// ended: a list writes its index, then release.
    void updateFromGesture(const ParameterGestureEvent& event) override;
    /// index and value only show the new state; began as beginGesture(); ended writes the
    /// value or index, then endGesture().
    void updateLocally(const ParameterValueEvent& event) override;
    /// Through the parameter's own text conversion, written without originator.
    void setValueFromText(const QString& text) override;
    /// A normalised position, or an item index for a list; written without originator.
    void setParameterValue(double value) override;
    void resetToDefault() override;
    /// Only texts the parameter reads: a text it cannot read would just name its default.
    std::vector<ParameterValueItem> formattedValueStrings(const QStringList& texts) const override;
    /// 1 / (number shown for 1 − number shown for 0) when both texts are bare decimal numbers
    /// and the result is finite and positive; none for a list or without a parameter.
    std::optional<double> stepSize() const override;

    std::shared_ptr<AUParameter> parameter() const override { return bound; }
    /// Removes the observer from the previous parameter (the modulation provider answers 0 until
    /// a new one is set), then, with a parameter, takes its name when none is set, its format,
    /// value and items, and observes it.
    void setParameter(std::shared_ptr<AUParameter> parameter) override;
    void setModulationUIValueProvider(std::function<double()> provider) override;
    /// The token of the installed observer, none when unbound.
    std::optional<AUParameterObserverToken> token() const { return observerToken; }

    /// isUpdatingViaUI on, then a touch event with the parameter's current value.
    void beginGesture();
    /// isUpdatingViaUI off, then a release event with the parameter's current value.
    void endGesture();
    /// Writes the shown position as a value event.
    void sendValue();
    /// Writes the shown item index as a value event.
    void sendSelectedIndex();
    /// Shows item `index` (clamped to the parameter's indices): its title (empty when it has
    /// none) and index / last index as the position (0 for a list of one item).
    void updateList(const AUParameter& parameter, int64_t index);
    /// Shows a value and the parameter's text for it; a value that is not finite is ignored.
    void updateNumeric(const AUParameter& parameter, AUValue value);

    /// The clock that stamps gesture writes.
    void setHostClock(HostTimeClock clock);
    uint64_t hostTime() const;

    /// "AUParameterViewModel: name …, val …" and the bound parameter.
    QString debugDescription() const;

Q_SIGNALS:
    /// Also announces every field derived from the parameter.
    void parameterChanged();

private:
    void setDisplayValue(const QString& text);
    void setSelectedIndex(int index);
    void setItemCount(int count);
    void setValueFormat(ValueFormat format);
    void removeObserver(AUParameter* previous);
    void installObserver();
    void write(AUValue value, AUParameterAutomationEventType eventType);
    void announceParameterFields();

    QString name;
    QString valueText;
    int index = 0;
    int count = 0;
    ValueFormat format = ValueFormat::numeric;
    std::shared_ptr<AUParameter> bound;
    std::optional<AUParameterObserverToken> observerToken;
    HostTimeClock clock = currentHostTime;
};

/// The item index a list parameter's value stands for: truncated and clamped to the
/// parameter's indices; none for a value that is not finite.
std::optional<int64_t> listIndex(const AUParameter& parameter, AUValue value);
/// The last item index of a list parameter: its maximum, clamped to 0 ... INT_MAX.
int64_t lastListIndex(const AUParameter& parameter);

} // namespace vemo
