#pragma once

#include "VemoLibrary/model/ParameterUnit.h"
#include "core/engine/ParameterScalingCurve.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace vemo {

/// A list parameter's item titles in index order.
struct ListValueFormat {
    QStringList items;
    friend bool operator==(const ListValueFormat&, const ListValueFormat&) = default;
};

/// A numeric parameter's curve, range (in its own unit) and display unit.
struct NumericValueFormat {
    ParameterScalingCurve scalingCurve = ParameterScalingCurve::linear;
    float min = 0.0f;
    float max = 1.0f;
    ParameterUnit unit = ParameterUnit::decimal;
    friend bool operator==(const NumericValueFormat&, const NumericValueFormat&) = default;
};

using ValueFormat = std::variant<ListValueFormat, NumericValueFormat>;

/// A plain record that becomes a published parameter or group.
class ParameterNodeModel {
public:
    virtual ~ParameterNodeModel() = default;
    virtual std::shared_ptr<AUParameterNode> makeNode() const = 0;
};

/// The record of one published parameter.
struct ParameterModel : ParameterNodeModel {
    /// (module address << 32) | parameter index for a module parameter.
    AUParameterAddress address = 0;
    /// Unique among its siblings; the last part of the key path.
    QString identifier;
    QString name;
    std::optional<QString> shortName;
    /// In the published domain: normalised, or an item index.
    AUValue defaultValue = 0.0f;
    /// Hosts may ramp it (numeric parameters).
    bool isRampable = false;
    ValueFormat valueFormat;
    /// Replaces the unit's display text when set.
    AUParameterNode::StringFromValueCallback implementorStringFromValueCallback;

    /// The published parameter: numeric ones 0...1 in the generic unit, lists 0...count − 1
    /// indexed with their items as value strings; readable, writable, values have strings, and
    /// can ramp when rampable. Its text callbacks and state text follow the value format; a
    /// numeric one whose curve keeps it on whole units (linearIntegerSteps, stepped) tells how
    /// many steps its range spans (AUParameterAttributes::wholeSteps). It starts at its default.
    std::shared_ptr<AUParameterNode> makeNode() const override;
    std::shared_ptr<AUParameter> makeParameter() const;
};

/// The record of one published group.
struct ParameterGroupModel : ParameterNodeModel {
    QString identifier;
    QString name;
    std::vector<std::shared_ptr<const ParameterNodeModel>> children;

    std::shared_ptr<AUParameterNode> makeNode() const override;
    std::shared_ptr<AUParameterGroup> makeGroup() const;
};

/// Parameters a tree is padded with so a host always sees at least `to` of them.
inline constexpr int minimumParameterCount = 512;

/// The group "__reserved__" ("Reserved") of to − from parameters "Reserved-1" ... at addresses
/// 1 ...: range 0...1, generic unit, no flags, no texts. None when to − from is below 1.
std::shared_ptr<AUParameterGroup> reservedParameterGroup(int64_t from, int64_t to);

} // namespace vemo
