/*
 * Builds one module's parameter records from its descriptions and the kernel's adapter, then wires
 * a built group back to that adapter. makeModuleParameterModel turns one description into a
 * ParameterModel whose address packs the module address and the parameter index.
 * makeModuleParameterGroupModel calls it for each description in order. For a modulator it also
 * appends a nested group of link intensities at the indices that follow the module's own.
 * connectParameterGroup routes writes and reads through the shared adapter, using the low 32 bits
 * of each address as the index.
 */
#include "VemoLibrary/model/ModuleParameterGroup.h"

#include "VemoLibrary/model/TextUtilities.h"

#include <algorithm>

namespace vemo {

ParameterModel makeModuleParameterModel(const ModuleParameterDescription& description,
                                        int64_t moduleAddress, uint64_t index,
                                        const ModuleAdapter& adapter) {
    ParameterModel model;
    // The index lands in the low 32 bits, so it must equal the kernel index that
    // connectParameterGroup later recovers with its mask.
    model.address = moduleParameterAddress(moduleAddress, index);
    model.identifier = identifierForm(description.name);
    model.name = description.name;
    model.shortName = description.shortName;
    // The default comes from the kernel at the same index for lists and numeric parameters alike;
    // the description supplies only names and the format.
    model.defaultValue = adapter.defaultValueForParameterAt(index);
    model.isRampable = !description.type.isList();
    if (description.type.isList()) {
        model.valueFormat = ListValueFormat{description.type.items()};
    } else {
        // The kernel's curve value is cast straight to ParameterScalingCurve, so both must number
        // their curves the same way.
        model.valueFormat = NumericValueFormat{
            static_cast<ParameterScalingCurve>(adapter.scalingCurveForParameterAt(index)),
            adapter.minValueForParameterAt(index), adapter.maxValueForParameterAt(index),
            description.type.displayUnit()};
    }
    return model;
}

ParameterGroupModel makeModuleParameterGroupModel(
    const QString& identifier, const QString& displayName, int64_t moduleAddress,
    const std::vector<ModuleParameterDescription>& descriptions, const ModuleAdapter& adapter) {
    ParameterGroupModel group;
    group.identifier = identifier;
    group.name = displayName;
    // i is both the child's position and its kernel index, so descriptions must arrive in kernel
    // index order.
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        group.children.push_back(std::make_shared<ParameterModel>(
            makeModuleParameterModel(descriptions[i], moduleAddress, i, adapter)));
    // Intensity k gets index n + k after the module's n parameters; for example, 5 own parameters
    // put the links at 5 ... 12.
    if (adapter.isModulator()) {
        auto targets = std::make_shared<ParameterGroupModel>();
        const QString title = QStringLiteral("Targets");
        targets->identifier = identifierForm(title);
        targets->name = title;
        const auto& intensities = ModuleParameterDescription::modulationLinkDescriptions();
        for (std::size_t k = 0; k < intensities.size(); ++k)
            targets->children.push_back(std::make_shared<ParameterModel>(makeModuleParameterModel(
                intensities[k], moduleAddress, descriptions.size() + k, adapter)));
        // The targets group always comes last, after every parameter of the module itself.
        group.children.push_back(std::move(targets));
    }
    return group;
}

void connectParameterGroup(AUParameterGroup& group, std::shared_ptr<ModuleAdapter> adapter) {
    // The lambda captures the shared_ptr by value, which keeps the adapter alive while the
    // observer is stored. Clamping means a write of 1.5 to a 0 ... 1 parameter reaches the kernel
    // as 1.
    group.setImplementorValueObserver([adapter](AUParameter& p, AUValue v) {
        adapter->setUIValueForParameter(std::clamp(v, p.minValue(), p.maxValue()),
                                        p.address() & 0xFFFFFFFFu);
    });
    // Reads go straight to the kernel's current UI value, so the tree holds no copy that could
    // drift.
    group.setImplementorValueProvider([adapter](const AUParameter& p) {
        return adapter->uiValueForParameterAt(p.address() & 0xFFFFFFFFu);
    });
}

} // namespace vemo
