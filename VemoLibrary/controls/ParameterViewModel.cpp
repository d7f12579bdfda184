/*
 * Keeps the state that every parameter view model shares: the position, the gesture flag, the
 * text-input flag and the modulation provider. Each setter emits its signal only on a real change.
 * The provider is never left empty, because the constructor and setProvider both substitute one
 * that returns 0. The file also tidies preset value texts before they are turned into menu
 * entries.
 */
#include "VemoLibrary/controls/ParameterViewModel.h"

#include "VemoLibrary/model/NumberFormatter.h"
#include "VemoLibrary/model/ParameterValues.h"

#include <utility>

namespace vemo {

ParameterViewModel::ParameterViewModel(QObject* parent)
    : QObject(parent), provider([] { return 0.0; }) {}

void ParameterViewModel::setInTextInputMode(bool isInTextInputMode) {
    if (textInputMode == isInTextInputMode) return;
    textInputMode = isInTextInputMode;
    Q_EMIT isInTextInputModeChanged();
}

double ParameterViewModel::modulationUIValue() const {
    return provider ? provider() : 0.0;
}

std::vector<ParameterValueItem>
ParameterViewModel::defaultParameterValueItems(const QStringList& texts) const {
    return formattedValueStrings(defaultParameterValueTexts(texts));
}

void ParameterViewModel::setPosition(double value) {
    if (position == value) return;
    position = value;
    Q_EMIT valueChanged();
}

void ParameterViewModel::setUpdatingViaUI(bool isUpdatingViaUI) {
    if (updatingViaUI == isUpdatingViaUI) return;
    updatingViaUI = isUpdatingViaUI;
    Q_EMIT isUpdatingViaUIChanged();
}

void ParameterViewModel::setProvider(ModulationUIValueProvider newProvider) {
    // An empty function is replaced by one that returns 0, so modulationUIValue never has to call
    // an empty std::function.
    provider = newProvider ? std::move(newProvider) : [] { return 0.0; };
}

QVariant ParameterViewModel::stepSizeVariant() const {
    const auto step = stepSize();
    // With no step the result is an invalid QVariant, which QML reads as undefined.
    return step ? QVariant(*step) : QVariant();
}

QStringList defaultParameterValueTexts(const QStringList& texts) {
    QStringList tidied;
    tidied.reserve(texts.size());
    for (const QString& text : texts) {
        const SplitValueText split = splitValueText(text);
        const auto number = decimalParserFormatter().number(split.number);
        const QString written = number ? decimalParserFormatter().string(*number) : QString();
        // When the number part does not parse, or writes as an empty string, the original text is
        // kept untouched. Otherwise the suffix follows the number with no separator.
        tidied.append(written.isEmpty() ? text : written + split.suffix.value_or(QString()));
    }
    return tidied;
}

} // namespace vemo
