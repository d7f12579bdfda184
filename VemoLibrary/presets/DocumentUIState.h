#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vemo {

/// The hand-over point between the preset store and the window for the window's own state
/// ("documentState" of the full state: whether the browser and the keyboard are shown). The
/// window installs `save` and `restore` when it is built; a state that arrives before that
/// waits in `initialState`.
///
/// Main thread only: the store reaches it there, and the restore step runs there, so the
/// window's bind, arriving full states and the step keep the order they are started in.
class DocumentUIState : public std::enable_shared_from_this<DocumentUIState> {
public:
    using Save = std::function<QVariantMap()>;
    /// Applies a UI state dictionary to the window; returns once it has.
    using Restore = std::function<void(const QVariantMap&)>;

    /// The window's keys: whether the preset browser and the musical keyboard are shown.
    static const QString presetBrowserKey;
    static const QString musicalKeyboardKey;
    /// What a window shows before any state reaches it: the browser hidden, the keyboard shown
    /// in the application only.
    static QVariantMap windowDefaults(bool isApp);

    /// `defaults`: what the window of this store shows before any state reaches it.
    explicit DocumentUIState(QVariantMap defaults = {});

    /// Captures the window's state. Until the window installs its own it gives the parked state
    /// (parkedState), so a host that saves a project whose window was never shown (a plug-in's,
    /// often) keeps the window state it restored.
    Save save = [this] { return parkedState(); };
    /// None until the window installs its own.
    Restore restore;
    /// The last "documentState" that arrived while no restore closure was installed.
    QVariantMap initialState;
    /// The window's defaults, which a window's own save always writes in full.
    QVariantMap defaults;

    /// The state saved while no window is bound: `initialState` laid over the window's
    /// defaults, the state a window would save once it applied `initialState`. So a state saved,
    /// restored and saved again gives the same "documentState" with a window and without one.
    QVariantMap parkedState() const;

    /// The restore step, started by the window's bind: later on the main thread, hands a copy
    /// of `initialState` to the given closure, then empties `initialState`. The step keeps
    /// this object and the closure alive until it has run.
    void restoreInitialState(Restore restoreClosure);
    /// Later on the main thread, hands `state` to the given closure (the window's restore).
    void restoreLater(Restore restoreClosure, QVariantMap state);

    /// The state to save now: the window's, with a state whose restore step has not run yet
    /// laid over it. A save that comes between the two (a quit right after a start) must not
    /// lose what was restored.
    QVariantMap current() const;

private:
    void postRestore(Restore restoreClosure, std::optional<QVariantMap> state);

    /// The state of the last restore step posted and not yet run.
    std::optional<QVariantMap> pending;
    uint64_t restoreGeneration = 0;
};

} // namespace vemo
