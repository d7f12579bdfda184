#include "tools/screenshots/ScreenshotContext.h"

#include "VemoLibrary/model/ParameterModel.h"

namespace vemo::screenshots {

namespace {

std::shared_ptr<ParameterModel> parameter(uint32_t index, QString identifier, QString name,
                                          AUValue defaultValue, ValueFormat format) {
    auto model = std::make_shared<ParameterModel>();
    model->address = (AUParameterAddress{1} << 32) | index;
    model->identifier = std::move(identifier);
    model->name = std::move(name);
    model->defaultValue = defaultValue;
    model->isRampable = std::holds_alternative<NumericValueFormat>(format);
    model->valueFormat = std::move(format);
    return model;
}

} // namespace

ScreenshotContext::ScreenshotContext(Theme& theme) : pictureTheme(theme) {}

ScreenshotContext::~ScreenshotContext() = default;

const std::shared_ptr<AUParameterTree>& ScreenshotContext::parameterTree() {
    if (tree) return tree;
    const std::shared_ptr<const ParameterNodeModel> models[] = {
        parameter(0, "on", "On", 1, ListValueFormat{{"Off", "On"}}),
        parameter(1, "cutoff", "Cutoff", 0.6f,
                  NumericValueFormat{ParameterScalingCurve::logarithmic, 20, 20000,
                                     ParameterUnit::hertz}),
        parameter(
            2, "resonance", "Resonance", 0.25f,
            NumericValueFormat{ParameterScalingCurve::linear, 0, 100, ParameterUnit::percent}),
        parameter(
            3, "gain", "Gain", 0.5f,
            NumericValueFormat{ParameterScalingCurve::linear, -24, 24, ParameterUnit::decibels}),
        parameter(4, "type", "Type", 0,
                  ListValueFormat{{"Low Pass", "Band Pass", "High Pass", "Notch"}}),
    };
    ParameterGroupModel group;
    group.identifier = QStringLiteral("filter");
    group.name = QStringLiteral("Filter");
    group.children.assign(std::begin(models), std::end(models));
    tree = AUParameterTree::createTree({group.makeNode()});
    return tree;
}

} // namespace vemo::screenshots
