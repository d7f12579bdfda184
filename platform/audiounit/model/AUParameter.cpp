/*
 * Stores and converts one parameter's value. Reads, writes and text conversion go first to the
 * implementor callbacks inherited from the node; without them the value lives in a relaxed atomic
 * that starts at the minimum. A write is clamped, stored, passed to the value observer and then
 * broadcast to observers. Text falls back to indexed titles or plain number formatting and
 * parsing. Default and state values come from the attributes.
 */
#include "platform/audiounit/model/AUParameter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vemo {

AUParameter::AUParameter(QString identifier, QString name, AUParameterAddress address, AUValue min,
                         AUValue max, AudioUnitParameterUnit unit, std::optional<QString> unitName,
                         AudioUnitParameterOptions flags, std::optional<QStringList> valueStrings)
    : AUParameterNode(std::move(identifier), std::move(name)), ownAddress(address),
      ownMinValue(min), ownMaxValue(max), ownUnit(unit), ownUnitName(std::move(unitName)),
      ownFlags(flags), ownValueStrings(std::move(valueStrings)), storedValue(min) {}

AUValue AUParameter::value() const {
    if (const auto provider = implementorValueProvider()) return (*provider)(*this);
    return storedValue.load(std::memory_order_relaxed);
}

void AUParameter::setValue(AUValue value, AUParameterObserverToken originator, uint64_t hostTime,
                           AUParameterAutomationEventType eventType) {
    if (std::isnan(value)) return;
    // The upper bound is max(min, max), so an inverted range still meets std::clamp's
    // precondition. With min 0 and max 10, 12 becomes 10; with min 0 and max -1, every value
    // becomes 0.
    value = std::clamp(value, ownMinValue, std::max(ownMinValue, ownMaxValue));
    storedValue.store(value, std::memory_order_relaxed);
    // The atomic is written before the observer and the notices, so anyone reading value() without
    // a provider already sees the new value.
    if (const auto observer = implementorValueObserver()) (*observer)(*this, value);
    notifyObservers({hostTime, ownAddress, value, eventType}, originator);
}

QString AUParameter::stringFromValue(std::optional<AUValue> value) const {
    if (const auto callback = implementorStringFromValueCallback())
        return (*callback)(*this, value);
    const AUValue v = value.value_or(this->value());
    // Checked as finite before the cast, since converting NaN or infinity to an integer is
    // undefined. A finite value is truncated, so 2.7 selects title 2.
    if (ownUnit == AudioUnitParameterUnit::indexed && std::isfinite(v))
        if (auto title = valueString(static_cast<qsizetype>(v))) return *title;
    return QString::number(v);
}

AUValue AUParameter::valueFromString(const QString& text) const {
    if (const auto callback = implementorValueFromStringCallback()) return (*callback)(*this, text);
    // from_chars skips no whitespace, hence the trim, and it parses only the leading number, so
    // "3.5 dB" gives 3.5. Text with no number at the start, or a parsed NaN, gives 0.
    const QByteArray bytes = text.trimmed().toLatin1();
    float v = 0.0f;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), v);
    return error == std::errc() && !std::isnan(v) ? v : 0.0f;
}

std::optional<QString> AUParameter::valueString(qsizetype index) const {
    if (!ownValueStrings || index < 0 || index >= ownValueStrings->size()) return std::nullopt;
    return ownValueStrings->at(index);
}

AUValue AUParameter::defaultValue() const {
    const auto value = ownAttributes.defaultValue;
    // An unset or NaN default falls back to the minimum.
    return value && !std::isnan(*value) ? *value : ownMinValue;
}

std::optional<QString> AUParameter::stateValue() const {
    if (!ownAttributes.stateValue) return std::nullopt;
    return ownAttributes.stateValue(*this);
}

// True only says a setter exists; whether the setter accepted the text is not reported.
bool AUParameter::setStateValue(const QString& text) {
    if (!ownAttributes.setStateValue) return false;
    ownAttributes.setStateValue(*this, text);
    return true;
}

} // namespace vemo
