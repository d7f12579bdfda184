#pragma once

#include "platform/audiounit/model/AUParameterNode.h"

#include <memory>
#include <vector>

namespace vemo {

/// A named group of parameters and groups; its children are fixed when it is made.
class AUParameterGroup : public AUParameterNode {
public:
    const std::vector<std::shared_ptr<AUParameterNode>>& children() const { return ownChildren; }
    /// Every parameter at or below this group, depth first in child order.
    std::vector<std::shared_ptr<AUParameter>> allParameters() const;

protected:
    friend class AUParameterTree;
    AUParameterGroup(QString identifier, QString name);
    /// Adopts the children. A node already held by another group is left out: a node has one
    /// place in the tree, or its key path would be ambiguous.
    void adopt(std::vector<std::shared_ptr<AUParameterNode>> children);

private:
    std::vector<std::shared_ptr<AUParameterNode>> ownChildren;
};

} // namespace vemo
