/*
 * Builds the nodes and the root, and answers lookups by address and by key path. createTree adopts
 * the children, records the parameters in tree order and indexes them by address at once. The
 * key-path index is built lazily, once, at the first lookup.
 */
#include "platform/audiounit/model/AUParameterTree.h"

namespace vemo {

AUParameterTree::AUParameterTree() : AUParameterGroup(QString(), QString()) {}

std::shared_ptr<AUParameter>
AUParameterTree::createParameter(QString identifier, QString name, AUParameterAddress address,
                                 AUValue min, AUValue max, AudioUnitParameterUnit unit,
                                 std::optional<QString> unitName, AudioUnitParameterOptions flags,
                                 std::optional<QStringList> valueStrings) {
    return std::shared_ptr<AUParameter>(
        new AUParameter(std::move(identifier), std::move(name), address, min, max, unit,
                        std::move(unitName), flags, std::move(valueStrings)));
}

std::shared_ptr<AUParameterGroup>
AUParameterTree::createGroup(QString identifier, QString name,
                             std::vector<std::shared_ptr<AUParameterNode>> children) {
    // Made with new and wrapped at once, because the constructor is not public and adopt() calls
    // shared_from_this.
    std::shared_ptr<AUParameterGroup> group(
        new AUParameterGroup(std::move(identifier), std::move(name)));
    group->adopt(std::move(children));
    return group;
}

std::shared_ptr<AUParameterTree>
AUParameterTree::createTree(std::vector<std::shared_ptr<AUParameterNode>> children) {
    std::shared_ptr<AUParameterTree> tree(new AUParameterTree());
    tree->adopt(std::move(children));
    // Later duplicates overwrite earlier ones: if A and then B share address 5, byAddress[5] is B.
    tree->allInOrder = tree->allParameters();
    for (const auto& parameter : tree->allInOrder)
        tree->byAddress[parameter->address()] = parameter;
    return tree;
}

std::shared_ptr<AUParameter>
AUParameterTree::parameterWithAddress(AUParameterAddress address) const {
    const auto it = byAddress.find(address);
    return it != byAddress.end() ? it->second : nullptr;
}

std::shared_ptr<AUParameter> AUParameterTree::parameterWithKeyPath(const QString& keyPath) const {
    // Key paths are fixed once the tree is made (it is never edited), so one index serves every
    // later lookup from any thread.
    std::call_once(keyPathIndexBuilt, [this] {
        byKeyPath.reserve(static_cast<qsizetype>(allInOrder.size()));
        for (const auto& parameter : allInOrder) {
            QString path = parameter->keyPath();
            // Unlike the address index, here the first path wins, so a duplicate key path resolves
            // to the earlier parameter.
            if (!byKeyPath.contains(path)) byKeyPath.insert(std::move(path), parameter);
        }
    });
    // QHash::value returns an empty shared_ptr for an unknown path.
    return byKeyPath.value(keyPath);
}

} // namespace vemo
