#pragma once

#include "core/engine/ModulePath.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace vemo {

/// The window's state of one module drag: the module being dragged, the module under the drag
/// and the empty lane under the drag. Shared by every module and lane view of the window.
/// Main thread only.
class ModuleDragDropPaths : public QObject {
    Q_OBJECT
    /// {lane, position} of the dragged module; undefined when none.
    Q_PROPERTY(QVariant source READ sourceValue NOTIFY sourceChanged)
    /// {lane, position} of the module under the drag; undefined when none.
    Q_PROPERTY(QVariant target READ targetValue NOTIFY targetChanged)
    /// The empty lane under the drag; undefined when none.
    Q_PROPERTY(QVariant emptyLaneTarget READ emptyLaneTargetValue NOTIFY emptyLaneTargetChanged)

public:
    using QObject::QObject;

    const std::optional<ModulePath>& source() const { return sourcePath; }
    /// A drag that starts over its own item never counts it as its target: the target is
    /// cleared when it equals the new source (two empty paths count as equal).
    void setSource(std::optional<ModulePath> source);
    const std::optional<ModulePath>& target() const { return targetPath; }
    void setTarget(std::optional<ModulePath> target);
    const std::optional<int64_t>& emptyLaneTarget() const { return emptyLane; }
    void setEmptyLaneTarget(std::optional<int64_t> lane);

    /// Whether `path` is the target: the module view dims on that, when the drop is allowed.
    Q_INVOKABLE bool isTarget(int lane, int position) const;

Q_SIGNALS:
    void sourceChanged();
    void targetChanged();
    void emptyLaneTargetChanged();

private:
    QVariant sourceValue() const;
    QVariant targetValue() const;
    QVariant emptyLaneTargetValue() const;

    std::optional<ModulePath> sourcePath;
    std::optional<ModulePath> targetPath;
    std::optional<int64_t> emptyLane;
};

} // namespace vemo
