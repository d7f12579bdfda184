#pragma once

#include "VemoLibrary/presets/PerformParameters.h"

#include <QVariantMap>

#include <memory>

namespace vemo {

class AUParameterTree;
class DSPKernel;

/// What the preset store needs of its audio unit to save and apply a document: the unit's
/// engine, its parameter tree, its module grid's saved form and its perform slots. The unit
/// implements it (forwarding saveState and loadState to its ModuleGrid); the store holds it
/// weakly. Every member is called on the main thread.
class PresetStateTarget {
public:
    virtual ~PresetStateTarget() = default;

    /// The render engine, whose LoadGuard frames a load; null when the unit has none.
    virtual DSPKernel* kernel() const = 0;
    /// The unit's current parameter tree, or null.
    virtual std::shared_ptr<AUParameterTree> parameterTree() const = 0;

    /// The grid writes "lanes", "polyphony" and "modulations" into the document.
    virtual void saveState(QVariantMap& state) const = 0;
    /// The grid rebuilds itself, the engine's lanes and the parameter tree from a document.
    /// Never fails.
    virtual void loadState(const QVariantMap& state) = 0;

    /// The unit's published perform slots.
    virtual PerformParameters performParameters() const = 0;
    /// Replaces the slots and tells their subscribers.
    virtual void setPerformParameters(const PerformParameters& parameters) = 0;

    /// Every lane of the engine resets its modules and voices.
    virtual void reset() = 0;
    /// Makes the host read the parameter tree again after a restored state.
    virtual void triggerWorkaroundToParameterTreeRefreshIssue() = 0;
};

} // namespace vemo
