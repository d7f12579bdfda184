#pragma once

#include "platform/audiounit/model/AUParameter.h"
#include "platform/audiounit/model/AUParameterGroup.h"

#include <QHash>
#include <QStringList>

#include <mutex>
#include <unordered_map>

namespace vemo {

/// The root of a unit's parameters, and the factory of every node. A tree is never edited:
/// a changed graph makes a new tree with new parameter objects.
class AUParameterTree : public AUParameterGroup {
public:
    static std::shared_ptr<AUParameter>
    createParameter(QString identifier, QString name, AUParameterAddress address, AUValue min,
                    AUValue max, AudioUnitParameterUnit unit, std::optional<QString> unitName,
                    AudioUnitParameterOptions flags, std::optional<QStringList> valueStrings);
    static std::shared_ptr<AUParameterGroup>
    createGroup(QString identifier, QString name,
                std::vector<std::shared_ptr<AUParameterNode>> children);
    static std::shared_ptr<AUParameterTree>
    createTree(std::vector<std::shared_ptr<AUParameterNode>> children);

    /// Every parameter of the tree in tree order.
    const std::vector<std::shared_ptr<AUParameter>>& parameters() const { return allInOrder; }
    /// Every parameter by address; of two with one address the later in tree order.
    const std::unordered_map<AUParameterAddress, std::shared_ptr<AUParameter>>&
    parametersByAddress() const {
        return byAddress;
    }
    std::shared_ptr<AUParameter> parameterWithAddress(AUParameterAddress address) const;
    /// The first parameter in tree order whose key path is exactly the text, or null. Documents
    /// name parameters by key path; the index is built at the first lookup.
    std::shared_ptr<AUParameter> parameterWithKeyPath(const QString& keyPath) const;

protected:
    bool isTreeRoot() const override { return true; }

private:
    AUParameterTree();

    std::vector<std::shared_ptr<AUParameter>> allInOrder;
    std::unordered_map<AUParameterAddress, std::shared_ptr<AUParameter>> byAddress;
    mutable std::once_flag keyPathIndexBuilt;
    mutable QHash<QString, std::shared_ptr<AUParameter>> byKeyPath;
};

} // namespace vemo
