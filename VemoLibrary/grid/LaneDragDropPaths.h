#pragma once

#include <QObject>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace vemo {

/// The window's state of one lane drag: the lane being dragged and the lane under the drag.
/// Main thread only.
class LaneDragDropPaths : public QObject {
    Q_OBJECT
    /// The dragged lane's index; undefined when none.
    Q_PROPERTY(QVariant source READ sourceValue NOTIFY sourceChanged)
    /// The index of the lane under the drag; undefined when none.
    Q_PROPERTY(QVariant target READ targetValue NOTIFY targetChanged)

public:
    using QObject::QObject;

    const std::optional<int64_t>& source() const { return sourceLane; }
    /// The target is cleared when it equals the new source (two empty values count as equal).
    void setSource(std::optional<int64_t> source);
    const std::optional<int64_t>& target() const { return targetLane; }
    void setTarget(std::optional<int64_t> target);

Q_SIGNALS:
    void sourceChanged();
    void targetChanged();

private:
    QVariant sourceValue() const;
    QVariant targetValue() const;

    std::optional<int64_t> sourceLane;
    std::optional<int64_t> targetLane;
};

} // namespace vemo
