/*
 * Holds a group's children and walks them. adopt links each accepted child back to this group
 * weakly while owning it strongly, and allParameters flattens the subtree depth first.
 */
#include "platform/audiounit/model/AUParameterGroup.h"

#include "platform/audiounit/model/AUParameter.h"

namespace vemo {

AUParameterGroup::AUParameterGroup(QString identifier, QString name)
    : AUParameterNode(std::move(identifier), std::move(name)) {}

void AUParameterGroup::adopt(std::vector<std::shared_ptr<AUParameterNode>> children) {
    // shared_from_this needs the group to be owned by a shared_ptr already, so the factories wrap
    // it before calling adopt.
    const auto self = std::static_pointer_cast<AUParameterGroup>(shared_from_this());
    ownChildren.reserve(children.size());
    for (auto& child : children) {
        // Null children, nodes that already have a parent and the group itself are skipped; a
        // child listed twice is adopted once and skipped the second time.
        if (!child || !child->parent.expired() || child.get() == this) continue;
        child->parent = self;
        ownChildren.push_back(std::move(child));
    }
}

std::vector<std::shared_ptr<AUParameter>> AUParameterGroup::allParameters() const {
    std::vector<std::shared_ptr<AUParameter>> result;
    for (const auto& child : ownChildren) {
        if (auto parameter = std::dynamic_pointer_cast<AUParameter>(child)) {
            result.push_back(std::move(parameter));
        } else if (auto group = std::dynamic_pointer_cast<AUParameterGroup>(child)) {
            auto nested = group->allParameters();
            result.insert(result.end(), nested.begin(), nested.end());
        }
    }
    return result;
}

} // namespace vemo
