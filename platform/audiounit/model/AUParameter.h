#pragma once

#include "platform/audiounit/model/AUParameterAttributes.h"
#include "platform/audiounit/model/AUParameterNode.h"

#include <QStringList>

#include <atomic>

namespace vemo {

/// One published parameter. Its value may be read and written from any thread: it lives in an
/// atomic, or wherever the inherited value provider and observer keep it.
class AUParameter : public AUParameterNode {
public:
    AUParameterAddress address() const { return ownAddress; }
    AUValue minValue() const { return ownMinValue; }
    AUValue maxValue() const { return ownMaxValue; }
    AudioUnitParameterUnit unit() const { return ownUnit; }
    const std::optional<QString>& unitName() const { return ownUnitName; }
    AudioUnitParameterOptions flags() const { return ownFlags; }
    /// Item titles of an indexed parameter.
    const std::optional<QStringList>& valueStrings() const { return ownValueStrings; }

    /// From the inherited value provider when there is one, else the last value written.
    AUValue value() const;
    /// Writes without an originator: every observer hears it.
    void setValue(AUValue value) { setValue(value, noParameterObserverToken); }
    void setValue(AUValue value, AUParameterObserverToken originator) {
        setValue(value, originator, 0, AUParameterAutomationEventType::value);
    }
    /// Clamps the value to the range (a NaN is dropped), stores it, hands it to the inherited
    /// value observer and tells every observer but the originator's. An unchanged value is
    /// still delivered: triggers re-fire on every write.
    void setValue(AUValue value, AUParameterObserverToken originator, uint64_t hostTime,
                  AUParameterAutomationEventType eventType);

    /// Through the inherited callback; without one the item title of an indexed parameter or
    /// the plain number.
    QString stringFromValue(std::optional<AUValue> value = std::nullopt) const;
    /// Through the inherited callback; without one the number the text starts with, else 0.
    AUValue valueFromString(const QString& text) const;
    /// The value string at the index, or none outside the list.
    std::optional<QString> valueString(qsizetype index) const;

    const AUParameterAttributes& attributes() const { return ownAttributes; }
    /// Set while the parameter is built, before anyone else sees it.
    void setAttributes(AUParameterAttributes attributes) { ownAttributes = std::move(attributes); }
    /// The default-value attribute, the minimum when there is none.
    AUValue defaultValue() const;
    std::optional<QString> shortName() const { return ownAttributes.shortName; }
    bool isBipolar() const { return ownAttributes.isBipolar.value_or(false); }
    bool isSyncOffset() const { return ownAttributes.isSyncOffset.value_or(false); }
    /// The whole steps the engine keeps a numeric parameter on (AUParameterAttributes), if any.
    std::optional<double> wholeSteps() const { return ownAttributes.wholeSteps; }
    /// The state text, or none for a parameter without one (a reserved parameter).
    std::optional<QString> stateValue() const;
    /// Returns false when the parameter has no state setter.
    bool setStateValue(const QString& text);

private:
    friend class AUParameterTree;
    AUParameter(QString identifier, QString name, AUParameterAddress address, AUValue min,
                AUValue max, AudioUnitParameterUnit unit, std::optional<QString> unitName,
                AudioUnitParameterOptions flags, std::optional<QStringList> valueStrings);

    const AUParameterAddress ownAddress;
    const AUValue ownMinValue;
    const AUValue ownMaxValue;
    const AudioUnitParameterUnit ownUnit;
    const std::optional<QString> ownUnitName;
    const AudioUnitParameterOptions ownFlags;
    const std::optional<QStringList> ownValueStrings;
    std::atomic<AUValue> storedValue;
    AUParameterAttributes ownAttributes;
};

} // namespace vemo
