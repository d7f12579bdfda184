/*
 * Passes the window's own UI state between the preset store and the window. A state that arrives
 * before the window binds is parked in initialState and laid over the defaults when saved. Each
 * restore is posted to the main thread, and pending keeps its state visible to saves until the
 * step runs. A generation counter ties pending to the latest posted step.
 */
#include "VemoLibrary/presets/DocumentUIState.h"

#include "platform/audiounit/model/MainThread.h"

#include <utility>

namespace vemo {

const QString DocumentUIState::presetBrowserKey = QStringLiteral("presetBrowser");
const QString DocumentUIState::musicalKeyboardKey = QStringLiteral("musicalKeyboard");

QVariantMap DocumentUIState::windowDefaults(bool isApp) {
    return {{presetBrowserKey, false}, {musicalKeyboardKey, isApp}};
}

DocumentUIState::DocumentUIState(QVariantMap windowDefaults)
    : defaults(std::move(windowDefaults)) {}

QVariantMap DocumentUIState::parkedState() const {
    // Keys from initialState win: defaults {presetBrowser: false, musicalKeyboard: true} with
    // initialState {presetBrowser: true} give {true, true}.
    QVariantMap state = defaults;
    for (auto it = initialState.begin(); it != initialState.end(); ++it)
        state.insert(it.key(), *it);
    return state;
}

void DocumentUIState::restoreInitialState(Restore restoreClosure) {
    postRestore(std::move(restoreClosure), std::nullopt);
}

void DocumentUIState::restoreLater(Restore restoreClosure, QVariantMap state) {
    postRestore(std::move(restoreClosure), std::move(state));
}

void DocumentUIState::postRestore(Restore restoreClosure, std::optional<QVariantMap> state) {
    // Each post bumps the counter, and only the step whose number is still current clears pending.
    // With two steps posted, the first to run leaves the second's state in pending.
    const uint64_t generation = ++restoreGeneration;
    // For an initial-state restore, pending takes a copy of initialState as it is now, while the
    // posted step reads initialState again when it runs.
    pending = state ? *state : initialState;
    postToMainThread([self = shared_from_this(), closure = std::move(restoreClosure),
                      state = std::move(state), generation] {
        // The parked state is read when the step runs: it is what the window gets.
        const QVariantMap applied = state ? *state : self->initialState;
        if (closure) closure(applied);
        // Only an initial-state restore empties initialState; restoreLater leaves it alone.
        if (!state) self->initialState = QVariantMap{};
        if (self->restoreGeneration == generation) self->pending.reset();
    });
}

QVariantMap DocumentUIState::current() const {
    // An empty save function yields an empty base, so only pending can supply keys.
    QVariantMap state = save ? save() : QVariantMap{};
    if (pending)
        for (auto it = pending->begin(); it != pending->end(); ++it) state.insert(it.key(), *it);
    return state;
}

} // namespace vemo
