/*
 * Turns parameter records into the node tree. A ParameterModel becomes an AUParameter whose
 * string, parse and state callbacks follow its list or numeric format. A ParameterGroupModel
 * becomes a group of its children's nodes, built recursively through makeNode. Numeric parameters
 * are exposed on 0 ... 1, while the format's min, max, curve and unit travel in the callbacks'
 * captures. Lists are exposed as item indices. reservedParameterGroup builds a separate group of
 * placeholder parameters.
 */
#include "VemoLibrary/model/ParameterModel.h"

#include "VemoLibrary/model/ParameterValues.h"

#include <cmath>

namespace vemo {

namespace {

/// The whole steps of the range that the engine keeps a numeric parameter on: its curved range
/// (KernelParameter::curvedRange, maximum − minimum for these linear curves) when its curve
/// snaps every value it takes to whole units.
std::optional<double> engineWholeSteps(const NumericValueFormat& format) {
    // Only the two curves that snap values to whole units count; every other curve gives none.
    if (format.scalingCurve != ParameterScalingCurve::linearIntegerSteps &&
        format.scalingCurve != ParameterScalingCurve::stepped)
        return std::nullopt;
    // For example, a minimum of −12 and a maximum of 12 give 24 steps.
    const double steps = static_cast<double>(format.max) - static_cast<double>(format.min);
    // An empty, reversed or non-finite range gives none, never zero or negative steps.
    if (!std::isfinite(steps) || !(steps > 0.0)) return std::nullopt;
    return steps;
}

} // namespace

std::shared_ptr<AUParameterNode> ParameterModel::makeNode() const {
    return makeParameter();
}

std::shared_ptr<AUParameter> ParameterModel::makeParameter() const {
    // Every parameter is readable, writable and has value strings; only rampable ones also get the
    // ramp flag.
    AudioUnitParameterOptions flags = kAudioUnitParameterFlag_IsReadable |
                                      kAudioUnitParameterFlag_IsWritable |
                                      kAudioUnitParameterFlag_ValuesHaveStrings;
    if (isRampable) flags |= kAudioUnitParameterFlag_CanRamp;

    std::shared_ptr<AUParameter> parameter;
    AUParameterAttributes attributes;
    attributes.shortName = shortName;
    attributes.defaultValue = defaultValue;

    if (const auto* list = std::get_if<ListValueFormat>(&valueFormat)) {
        // An empty list still gets a range a host can read: 0...0.
        const auto last = static_cast<AUValue>(std::max<qsizetype>(list->items.size() - 1, 0));
        parameter = AUParameterTree::createParameter(identifier, name, address, 0.0f, last,
                                                     AudioUnitParameterUnit::indexed, std::nullopt,
                                                     flags, list->items);
        // A record's own string callback, when set, replaces the default for lists and numbers
        // alike; the parse callback is never replaced.
        parameter->setImplementorStringFromValueCallback(
            implementorStringFromValueCallback
                ? implementorStringFromValueCallback
                : [](const AUParameter& p, std::optional<AUValue> v) {
                      return listValueString(p, v);
                  });
        parameter->setImplementorValueFromStringCallback(
            [fallback = defaultValue](const AUParameter& p, const QString& text) {
                return listValue(text, p, fallback);
            });
        attributes.stateValue = [](const AUParameter& p) { return listStateText(p); };
        attributes.setStateValue = [](AUParameter& p, const QString& text) {
            setListStateText(p, text);
        };
    } else {
        // The format is copied so that the lambdas below capture it by value and do not refer back
        // to the model after this returns.
        const auto format = std::get<NumericValueFormat>(valueFormat);
        // The host sees a generic 0 ... 1 range; the real range and curve live only in the
        // captured format used by the callbacks.
        parameter = AUParameterTree::createParameter(identifier, name, address, 0.0f, 1.0f,
                                                     AudioUnitParameterUnit::generic, std::nullopt,
                                                     flags, std::nullopt);
        parameter->setImplementorStringFromValueCallback(
            implementorStringFromValueCallback
                ? implementorStringFromValueCallback
                : [format](const AUParameter& p, std::optional<AUValue> v) {
                      return parameterValueString(p, v, format.scalingCurve, format.min, format.max,
                                                  format.unit);
                  });
        parameter->setImplementorValueFromStringCallback(
            [format, fallback = defaultValue](const AUParameter&, const QString& text) {
                return numericValue(text, format.scalingCurve, format.min, format.max, format.unit,
                                    fallback);
            });
        attributes.stateValue = [format](const AUParameter& p) {
            return numericStateText(p, format.scalingCurve, format.min, format.max);
        };
        attributes.setStateValue = [format](AUParameter& p, const QString& text) {
            setNumericStateText(p, text, format.scalingCurve, format.min, format.max);
        };
        // A range symmetric about zero, such as −1 ... 1, is bipolar; so is 0 ... 0.
        attributes.isBipolar = format.min + format.max == 0.0f;
        attributes.isSyncOffset = format.unit == ParameterUnit::syncOffset;
        attributes.wholeSteps = engineWholeSteps(format);
    }
    parameter->setAttributes(std::move(attributes));
    // The parameter starts at its default rather than at the value it had when created.
    parameter->setValue(parameter->defaultValue());
    return parameter;
}

std::shared_ptr<AUParameterNode> ParameterGroupModel::makeNode() const {
    return makeGroup();
}

std::shared_ptr<AUParameterGroup> ParameterGroupModel::makeGroup() const {
    std::vector<std::shared_ptr<AUParameterNode>> nodes;
    nodes.reserve(children.size());
    // Null children are skipped; a child group nests through its own makeNode.
    for (const auto& child : children)
        if (child) nodes.push_back(child->makeNode());
    return AUParameterTree::createGroup(identifier, name, std::move(nodes));
}

std::shared_ptr<AUParameterGroup> reservedParameterGroup(int64_t from, int64_t to) {
    const int64_t count = to - from;
    // A range with no width gives nullptr, not an empty group. Otherwise from 3 to 6 gives three
    // parameters, "Reserved-1" ... "Reserved-3", at addresses 1 ... 3, since addresses always
    // start at 1 whatever from is.
    if (count < 1) return nullptr;
    std::vector<std::shared_ptr<AUParameterNode>> parameters;
    parameters.reserve(static_cast<std::size_t>(count));
    for (int64_t i = 1; i <= count; ++i)
        parameters.push_back(AUParameterTree::createParameter(
            QStringLiteral("Reserved-") + QString::number(i), QStringLiteral("Reserved"),
            static_cast<AUParameterAddress>(i), 0.0f, 1.0f, AudioUnitParameterUnit::generic,
            std::nullopt, 0, std::nullopt));
    return AUParameterTree::createGroup(QStringLiteral("__reserved__"), QStringLiteral("Reserved"),
                                        std::move(parameters));
}

} // namespace vemo
