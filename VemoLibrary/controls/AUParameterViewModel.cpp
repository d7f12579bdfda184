/*
 * Binds one control's view model to one unit parameter and keeps the two in step. Binding reads
 * the parameter's format, name, value and list items, then installs an observer that queues each
 * outside change onto the main thread. Gestures and local events become touch, value and release
 * writes stamped with the clock and the observer token. Text, menu and reset writes carry no
 * originator. List values map to item indices through listIndex and lastListIndex, and numeric
 * values are shown as the position itself.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"

#include "VemoLibrary/controls/PlainDecimalNumber.h"
#include "VemoLibrary/model/ParameterValues.h"
#include "platform/audiounit/model/MainThread.h"

#include <QPointer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace vemo {

namespace {

/// Whether the parameter's own text conversion reads the text, rather than falling back to the
/// parameter's default: the tree builder's conversions read item titles for a list and a
/// number (or "Triplet", "Dotted") for any other parameter.
bool readsText(const AUParameter& parameter, const QString& text) {
    // A NaN fallback lets a failed read be told apart from a read value.
    constexpr AUValue unread = std::numeric_limits<AUValue>::quiet_NaN();
    if (parameter.unit() == AudioUnitParameterUnit::indexed)
        return !std::isnan(listValue(text, parameter, unread));
    // For a non-list parameter only whether the text parses matters, so a linear 0 to 1 decimal
    // mapping is used and the result is discarded.
    return !std::isnan(numericValue(text, ParameterScalingCurve::linear, 0.0f, 1.0f,
                                    ParameterUnit::decimal, unread));
}

} // namespace

int64_t lastListIndex(const AUParameter& parameter) {
    const double max = parameter.maxValue();
    // The negated comparison also catches NaN, since any comparison with NaN is false; a maximum
    // of 0 or below gives 0.
    if (!(max > 0.0)) return 0; // NaN too
    // A maximum of 3.7 gives 3, and a huge maximum stops at INT_MAX, so callers can cast the index
    // to int.
    return static_cast<int64_t>(std::min(std::floor(max), static_cast<double>(INT_MAX)));
}

std::optional<int64_t> listIndex(const AUParameter& parameter, AUValue value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Truncation, not rounding: with a maximum of 3, 2.9 gives 2, and -1.5 gives -1, which the
    // clamp raises to 0.
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int64_t>(
        std::clamp(truncated, 0.0, static_cast<double>(lastListIndex(parameter))));
}

AUParameterViewModel::AUParameterViewModel(QObject* parent) : ParameterViewModel(parent) {}

AUParameterViewModel::~AUParameterViewModel() {
    // Taking the observer off the parameter stops new deliveries; those already queued find the
    // view model gone through their weak pointer.
    removeObserver(bound.get());
}

void AUParameterViewModel::setDisplayName(const QString& displayName) {
    if (name == displayName) return;
    name = displayName;
    Q_EMIT displayNameChanged();
    // Only when the short name falls back to the display name does it change with it.
    if (!bound || !bound->shortName()) Q_EMIT shortNameChanged();
}

QString AUParameterViewModel::shortName() const {
    if (bound)
        if (auto shortName = bound->shortName()) return *shortName;
    return name;
}

void AUParameterViewModel::updateFromGesture(const ParameterGestureEvent& event) {
    if (!bound) return;
    switch (event.kind) {
    case ParameterGestureEvent::Kind::began:
        beginGesture();
        break;
    case ParameterGestureEvent::Kind::changed:
        if (format == ValueFormat::numeric) {
            updateNumeric(*bound, static_cast<AUValue>(event.position));
            sendValue();
        } else if (std::isfinite(event.position)) {
            // Halves round away from zero; the index is clamped to the list by updateList.
            const double scaled = std::round(event.position * lastListIndex(*bound));
            updateList(*bound, static_cast<int64_t>(std::clamp(scaled, -1.0, double(INT_MAX))));
        }
        break;
    case ParameterGestureEvent::Kind::ended:
        // A list's index is written once, at the end of the drag, while changed only shows it.
        if (format == ValueFormat::list) sendSelectedIndex();
        endGesture();
        break;
    }
}

void AUParameterViewModel::updateLocally(const ParameterValueEvent& event) {
    switch (event.kind) {
    case ParameterValueEvent::Kind::index:
        if (bound) updateList(*bound, event.index);
        break;
    case ParameterValueEvent::Kind::value:
        if (bound) updateNumeric(*bound, static_cast<AUValue>(event.value));
        break;
    case ParameterValueEvent::Kind::began:
        beginGesture();
        break;
    case ParameterValueEvent::Kind::ended:
        if (format == ValueFormat::numeric)
            sendValue();
        else
            sendSelectedIndex();
        endGesture();
        break;
    }
}

void AUParameterViewModel::setValueFromText(const QString& text) {
    // With no originator, the new value returns through the observer and then updates the shown
    // text.
    if (bound) bound->setValue(bound->valueFromString(text));
}

void AUParameterViewModel::setParameterValue(double value) {
    if (bound) bound->setValue(static_cast<AUValue>(value));
}

void AUParameterViewModel::resetToDefault() {
    if (bound) bound->setValue(bound->defaultValue());
}

std::vector<ParameterValueItem>
AUParameterViewModel::formattedValueStrings(const QStringList& texts) const {
    std::vector<ParameterValueItem> items;
    if (!bound) return items;
    for (const QString& text : texts) {
        if (!readsText(*bound, text)) continue;
        const AUValue value = bound->valueFromString(text);
        // Each item pairs the read value with the parameter's own text for it, which may differ
        // from the given text.
        items.push_back({static_cast<double>(value), bound->stringFromValue(value)});
    }
    return items;
}

std::optional<double> AUParameterViewModel::stepSize() const {
    if (!bound || format == ValueFormat::list) return std::nullopt;
    // The texts shown for 0 and 1 give the span, so "0" and "100" give a step of 1/100 = 0.01.
    // Equal texts divide by zero and a reversed span is negative, and both are rejected below.
    const auto low = plainDecimalNumber(bound->stringFromValue(0.0f));
    const auto high = plainDecimalNumber(bound->stringFromValue(1.0f));
    if (!low || !high) return std::nullopt;
    const double step = 1.0 / (*high - *low);
    if (!std::isfinite(step) || step <= 0.0) return std::nullopt;
    return step;
}

void AUParameterViewModel::setParameter(std::shared_ptr<AUParameter> parameter) {
    // The new parameter is stored first, so the observer is removed from the previous one only.
    const std::shared_ptr<AUParameter> previous = std::exchange(bound, std::move(parameter));
    removeObserver(previous.get());
    if (bound) {
        if (name.isEmpty()) setDisplayName(bound->displayName());
        // The format is set before values and the observer, because the update path and the
        // observer's list flag both follow it.
        setValueFormat(bound->unit() == AudioUnitParameterUnit::indexed ? ValueFormat::list
                                                                        : ValueFormat::numeric);
        if (format == ValueFormat::numeric) {
            updateNumeric(*bound, bound->value());
        } else {
            const auto& titles = bound->valueStrings();
            // A parameter without item titles counts no items; larger lists are capped at INT_MAX.
            setItemCount(titles ? static_cast<int>(std::min<qsizetype>(titles->size(), INT_MAX))
                                : 0);
            // A value that is not finite leaves the shown index as it was.
            if (const auto i = listIndex(*bound, bound->value())) updateList(*bound, *i);
        }
        installObserver();
    }
    // Announced for unbinding as well, so every derived field is reread.
    announceParameterFields();
}

void AUParameterViewModel::setModulationUIValueProvider(std::function<double()> provider) {
    setProvider(std::move(provider));
}

void AUParameterViewModel::beginGesture() {
    setUpdatingViaUI(true);
    // The touch carries the parameter's current value rather than the shown one.
    if (bound) write(bound->value(), AUParameterAutomationEventType::touch);
}

void AUParameterViewModel::endGesture() {
    setUpdatingViaUI(false);
    if (bound) write(bound->value(), AUParameterAutomationEventType::release);
}

void AUParameterViewModel::sendValue() {
    if (bound) write(static_cast<AUValue>(value()), AUParameterAutomationEventType::value);
}

void AUParameterViewModel::sendSelectedIndex() {
    if (bound) write(static_cast<AUValue>(index), AUParameterAutomationEventType::value);
}

void AUParameterViewModel::updateList(const AUParameter& parameter, int64_t newIndex) {
    const int64_t last = lastListIndex(parameter);
    // With a maximum of 4, index 6 becomes 4 with position 1, and index 1 gives position 0.25.
    const int64_t i = std::clamp<int64_t>(newIndex, 0, last);
    setSelectedIndex(static_cast<int>(i));
    setDisplayValue(parameter.valueString(static_cast<qsizetype>(i)).value_or(QString()));
    // A list of one item has no second position to divide by.
    setPosition(last > 0 ? static_cast<double>(i) / static_cast<double>(parameter.maxValue())
                         : 0.0);
}

void AUParameterViewModel::updateNumeric(const AUParameter& parameter, AUValue newValue) {
    // Keeps NaN and infinities out of the position and the text.
    if (!std::isfinite(newValue)) return;
    setPosition(static_cast<double>(newValue));
    setDisplayValue(parameter.stringFromValue(newValue));
}

void AUParameterViewModel::setHostClock(HostTimeClock newClock) {
    // An empty clock falls back to currentHostTime, so hostTime and write can always call it.
    clock = newClock ? std::move(newClock) : HostTimeClock(currentHostTime);
}

uint64_t AUParameterViewModel::hostTime() const {
    return clock();
}

QString AUParameterViewModel::debugDescription() const {
    QString text = QStringLiteral("AUParameterViewModel: name ") + name + QStringLiteral(", val ") +
                   valueText + QStringLiteral("\nAssociated Parameter\n");
    if (!bound) return text + QStringLiteral("none");
    return text + QStringLiteral("AUParameter: \"%1\" (%2) address 0x%3 value %4")
                      .arg(bound->displayName(), bound->keyPath(),
                           QString::number(bound->address(), 16).toUpper(),
                           QString::number(bound->value()));
}

void AUParameterViewModel::setDisplayValue(const QString& text) {
    // Each private setter emits only on a real change, so repeated deliveries stay silent.
    if (valueText == text) return;
    valueText = text;
    Q_EMIT displayValueChanged();
}

void AUParameterViewModel::setSelectedIndex(int newIndex) {
    if (index == newIndex) return;
    index = newIndex;
    Q_EMIT selectedIndexChanged();
}

void AUParameterViewModel::setItemCount(int newCount) {
    if (count == newCount) return;
    count = newCount;
    Q_EMIT itemCountChanged();
}

void AUParameterViewModel::setValueFormat(ValueFormat newFormat) {
    if (format == newFormat) return;
    format = newFormat;
    Q_EMIT valueFormatChanged();
    // stepSize depends on the format, so it is announced with it.
    Q_EMIT stepSizeChanged();
}

void AUParameterViewModel::removeObserver(AUParameter* previous) {
    // The modulation provider is cleared even when nothing was observed.
    setProvider({});
    // The token is removed only from the parameter it was added to.
    if (observerToken && previous) previous->removeParameterObserver(*observerToken);
    observerToken.reset();
}

void AUParameterViewModel::installObserver() {
    // Runs on the thread of each write: it only queues the update for the main thread. The
    // queued task holds the parameter it delivers for, and the view model weakly.
    const QPointer<AUParameterViewModel> self(this);
    // A weak reference keeps the observer from owning the parameter it observes; the lock below
    // fails once the parameter is gone.
    const std::weak_ptr<AUParameter> weakParameter = bound;
    // The format is captured once, so the observer must be reinstalled when the format changes, as
    // setParameter does.
    const bool isList = format == ValueFormat::list;
    observerToken = bound->tokenByAddingParameterObserver(
        [self, weakParameter, isList](AUParameterAddress address, AUValue value) {
            std::shared_ptr<AUParameter> parameter = weakParameter.lock();
            if (!parameter) return;
            postToMainThread([self, parameter = std::move(parameter), address, value, isList] {
                // A delivery for a parameter the view model has since let go is stale.
                if (!self || self->bound != parameter || parameter->address() != address) return;
                if (!isList) {
                    self->updateNumeric(*parameter, value);
                } else if (const auto i = listIndex(*parameter, value)) {
                    self->updateList(*parameter, *i);
                }
            });
        });
}

void AUParameterViewModel::write(AUValue value, AUParameterAutomationEventType eventType) {
    // Passing this view model's token as originator keeps its own writes from coming back through
    // its observer; without a token every observer hears the write.
    bound->setValue(value, observerToken.value_or(noParameterObserverToken), clock(), eventType);
}

void AUParameterViewModel::announceParameterFields() {
    // The base class's derived fields are announced together with parameterChanged after every
    // bind and unbind.
    Q_EMIT parameterChanged();
    Q_EMIT hasParameterAssociatedChanged();
    Q_EMIT shortNameChanged();
    Q_EMIT isZeroSymmetricalChanged();
    Q_EMIT isSyncOffsetChanged();
    Q_EMIT stepSizeChanged();
}

} // namespace vemo
