/*
 * Maps a plain number in a closed range onto the base class's normalised position and back, so the
 * shared controls can drive a value that has no parameter. Gesture changes, typed text,
 * setParameterValue and reset each store a position and then call callBack, which hands the plain
 * value of the stored position to the owner's callback. setPlainValue stores without calling back.
 * The display text is refreshed through the valueChanged to displayValueChanged connection made in
 * the constructor.
 */
#include "VemoLibrary/controls/PlainParameterViewModel.h"

#include "VemoLibrary/controls/PlainDecimalNumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vemo {

PlainParameterViewModel::PlainParameterViewModel(const QString& name, double defaultValue,
                                                 double lower, double upper,
                                                 NumberFormatter formatter,
                                                 std::function<void(double)> setValue,
                                                 QObject* parent)
    : ParameterViewModel(parent), name(name), lower(std::min(lower, upper)),
      upper(std::max(lower, upper)), normalizedDefault(0.0), formatter(std::move(formatter)),
      setValue(std::move(setValue)) {
    // This is computed in the body because normalized() reads lower and upper. It is not clamped,
    // so a default of 12 in the range [0, 10] starts at position 1.2.
    normalizedDefault = normalized(defaultValue);
    setPosition(normalizedDefault);
    // The text follows the position.
    connect(this, &ParameterViewModel::valueChanged, this,
            &ParameterViewModel::displayValueChanged);
}

QString PlainParameterViewModel::displayValue() const {
    return formatter.string(plain(value()));
}

void PlainParameterViewModel::updateFromGesture(const ParameterGestureEvent& event) {
    switch (event.kind) {
    case ParameterGestureEvent::Kind::began:
        setUpdatingViaUI(true);
        break;
    case ParameterGestureEvent::Kind::changed:
        // A position that is not finite is dropped before it is stored, so the callback never sees
        // NaN or infinity from a gesture.
        if (!std::isfinite(event.position)) return;
        // The position is not clamped. A gesture position of 0.5 in the range [20, 120] calls back
        // with 70.
        setPosition(event.position);
        callBack();
        break;
    case ParameterGestureEvent::Kind::ended:
        setUpdatingViaUI(false);
        break;
    }
}

void PlainParameterViewModel::updateLocally(const ParameterValueEvent&) {}

void PlainParameterViewModel::setValueFromText(const QString& text) {
    // Anything but a bare decimal number is ignored, with no callback: "1e3", " 5" and "5 dB" all
    // leave the value as it was.
    const auto number = plainDecimalNumber(text);
    if (!number) return;
    setPlainValue(*number);
    callBack();
}

void PlainParameterViewModel::setParameterValue(double plainValue) {
    // setPlainValue would ignore this value as well, but callBack would still run; returning here
    // keeps the callback from firing for a rejected value.
    if (!std::isfinite(plainValue)) return;
    setPlainValue(plainValue);
    callBack();
}

void PlainParameterViewModel::resetToDefault() {
    setPosition(normalizedDefault);
    callBack();
}

// Texts that do not parse are dropped, so the result can be shorter than the input. The numbers
// are not clamped to the range.
std::vector<ParameterValueItem>
PlainParameterViewModel::formattedValueStrings(const QStringList& texts) const {
    std::vector<ParameterValueItem> items;
    for (const QString& text : texts)
        if (const auto number = plainDecimalNumber(text))
            items.push_back({*number, formatter.string(*number)});
    return items;
}

void PlainParameterViewModel::setPlainValue(double plainValue) {
    if (!std::isfinite(plainValue)) return;
    // The value is clamped before it is normalised. In the range [0, 127], 200 is stored as
    // position 1 and -5 as position 0.
    setPosition(normalized(std::clamp(plainValue, lower, upper)));
}

double PlainParameterViewModel::normalized(double plainValue) const {
    const double width = upper - lower;
    // An empty range, or a width that is infinite or NaN, puts every value at position 0 instead
    // of dividing by zero.
    if (!(width > 0.0) || !std::isfinite(width)) return 0.0;
    return (plainValue - lower) / width;
}

double PlainParameterViewModel::plain(double normalizedValue) const {
    const double width = upper - lower;
    // This mirrors normalized(): with no usable width, every position reads back as lower.
    if (!(width > 0.0) || !std::isfinite(width)) return lower;
    return lower + normalizedValue * width;
}

void PlainParameterViewModel::callBack() {
    // The callback receives the plain value of the stored position, not the requested number.
    // After clamping, or for an unclamped gesture position of 1.2 in [0, 10], that value is 12.
    if (setValue) setValue(plain(value()));
}

} // namespace vemo
