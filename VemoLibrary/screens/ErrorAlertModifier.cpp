/*
 * Keeps the shown error. Every way of taking the alert down ends in setError with none.
 */
#include "VemoLibrary/screens/ErrorAlertModifier.h"

namespace vemo {

ErrorAlertModifier::ErrorAlertModifier(QObject* parent) : QObject(parent) {}

void ErrorAlertModifier::setError(std::optional<VemoError> error) {
    if (!shown && !error) return;
    shown = std::move(error);
    Q_EMIT errorChanged();
}

void ErrorAlertModifier::setPresented(bool presented) {
    if (!presented) setError(std::nullopt);
}

void ErrorAlertModifier::confirm() {
    if (!shown) return;
    // onDismiss runs before the error is cleared, so it can still read error().
    if (onDismiss) onDismiss();
    setPresented(false);
}

} // namespace vemo
