/*
 * Holds the window's single pending confirmation. Every change bumps a generation count and
 * signals, and choose uses that count to tell whether the handler replaced the request.
 */
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"

namespace vemo {

ConfirmationDialogViewModel::ConfirmationDialogViewModel(QObject* parent) : QObject(parent) {}

void ConfirmationDialogViewModel::setData(std::optional<ConfirmationDialogData> data) {
    // Clearing when nothing is pending emits nothing. Any value, even an identical one, counts as
    // a new request.
    if (!pending && !data) return;
    pending = std::move(data);
    ++generation;
    Q_EMIT dataChanged();
}

void ConfirmationDialogViewModel::setPresented(bool presented) {
    if (!pending || presented) return;
    confirmationDialogIsPresentedSet(pending, presented);
    ++generation;
    Q_EMIT dataChanged();
}

void ConfirmationDialogViewModel::choose(bool confirmed) {
    if (!pending) return;
    const uint64_t answered = generation;
    // A copy: the handler may replace or withdraw the request while it runs.
    const std::function<void(bool)> handler = pending->onAction;
    if (handler) handler(confirmed);
    // If the handler called setData, the generation moved on, so its new request stays up.
    if (generation == answered) setPresented(false);
}

} // namespace vemo
