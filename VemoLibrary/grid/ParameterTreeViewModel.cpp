/*
 * Flattens the parameter tree once into a name-sorted list of modules with their parameters, and
 * answers which parameter address a picker row stands for.
 */
#include "VemoLibrary/grid/ParameterTreeViewModel.h"

#include "VemoLibrary/model/TextUtilities.h"
#include "platform/audiounit/model/AUParameter.h"
#include "platform/audiounit/model/AUParameterGroup.h"
#include "platform/audiounit/model/AUParameterTree.h"

#include <algorithm>

namespace vemo {

namespace {

/// The identifier of the group that pads the tree to its minimum size.
const QString reservedGroupIdentifier = QStringLiteral("__reserved__");

} // namespace

ParameterTreeViewModel::ParameterTreeViewModel(
    const std::shared_ptr<AUParameterTree>& parameterTree, QObject* parent)
    : QObject(parent) {
    if (!parameterTree) return;
    // Each module's sort key is computed once here, so the comparator only compares stored keys.
    struct Keyed {
        std::vector<char32_t> key;
        Module module;
    };
    std::vector<Keyed> keyed;
    for (const std::shared_ptr<AUParameterNode>& child : parameterTree->children()) {
        const auto group = std::dynamic_pointer_cast<AUParameterGroup>(child);
        // Children that are not groups, and the reserved padding group, never become modules.
        if (!group || group->identifier() == reservedGroupIdentifier) continue;
        Module module{group->displayName(), {}};
        for (const std::shared_ptr<AUParameter>& parameter : group->allParameters())
            module.parameters.push_back({parameter->displayName(), parameter->address()});
        keyed.push_back({codePointSortKey(module.name), std::move(module)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    moduleList.reserve(keyed.size());
    for (Keyed& entry : keyed) moduleList.push_back(std::move(entry.module));
}

std::optional<AUParameterAddress>
ParameterTreeViewModel::parameterAddress(IndexPath indexPath) const {
    // Section 0 and negative items are refused before the casts; section s reads module s − 1, so
    // {2, 0} gives the first parameter of the second module.
    if (indexPath.section <= 0 || indexPath.item < 0) return std::nullopt;
    const auto section = static_cast<std::size_t>(indexPath.section - 1);
    if (section >= moduleList.size()) return std::nullopt;
    const std::vector<Parameter>& parameters = moduleList[section].parameters;
    const auto item = static_cast<std::size_t>(indexPath.item);
    if (item >= parameters.size()) return std::nullopt;
    return parameters[item].address;
}

} // namespace vemo
