/*
 * Registers sheets of parameter controls: sliders of ten kinds, buttons, a pop-up list and open
 * menus. makeParameter builds a standalone AUParameter from a ParameterModel, viewModel wraps it
 * in an AUParameterViewModel owned by the context's owner, optionally with a fixed modulation, and
 * each sheet function returns these models under the keys its QML sheet reads. The list menu and
 * the nested menu entries pass an empty model function.
 */
#include "VemoLibrary/controls/AUParameterViewModel.h"
#include "VemoLibrary/model/ParameterModel.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

/// One control's own parameter, so that every control of a sheet shows a value of its own.
struct Setting {
    // Used as both the parameter's identifier and its displayed name.
    const char* name;
    NumericValueFormat format;
    // Used both as the parameter's default and as its current value.
    float value;
    /// The modulation shown in the modulated row.
    double modulation;
};

using Curve = ParameterScalingCurve;
using Unit = ParameterUnit;

// Builds a standalone parameter from a ParameterModel. Each call makes a new parameter object,
// even when the same name and format are repeated.
std::shared_ptr<AUParameter> makeParameter(const QString& name, ValueFormat format, float value) {
    ParameterModel model;
    // Every parameter made here gets the same address, 2 shifted into the upper 32 bits; the
    // controls stay separate because each one holds its own parameter object.
    model.address = (AUParameterAddress{2} << 32);
    model.identifier = name;
    model.name = name;
    model.defaultValue = value;
    // Only numeric formats are marked rampable, so the list-format toggles are not. This check
    // reads format before the next line moves it away.
    model.isRampable = std::holds_alternative<NumericValueFormat>(format);
    model.valueFormat = std::move(format);
    auto parameter = model.makeParameter();
    // The value is set explicitly as well as being the default, so the control shows it at once.
    parameter->setValue(value);
    return parameter;
}

AUParameterViewModel* viewModel(ScreenshotContext& context, std::shared_ptr<AUParameter> parameter,
                                double modulation = 0.0) {
    auto* model = new AUParameterViewModel(context.owner());
    model->setParameter(std::move(parameter));
    // A zero modulation installs no provider, which is how the plain row's controls end up with no
    // modulation shown.
    if (modulation != 0.0) model->setModulationUIValueProvider([modulation] { return modulation; });
    return model;
}

// Wraps a QObject pointer in a QVariant for the QML sheets.
QVariant object(QObject* object) {
    return QVariant::fromValue(object);
}

/// The ten kinds in order, each with a parameter and value of its own.
const std::pair<const char*, Setting> sliderSettings[] = {
    {"horizontal", {"Cutoff", {Curve::logarithmic, 20, 20000, Unit::hertz}, 0.6f, 0.2}},
    {"vertical", {"Gain", {Curve::linear, -24, 24, Unit::decibels}, 0.75f, -0.3}},
    {"dial", {"Resonance", {Curve::linear, 0, 1, Unit::percent}, 0.4f, 0.25}},
    {"horizontalDial", {"Drive", {Curve::linear, 0, 24, Unit::decibels}, 0.7f, -0.2}},
    {"smallDial", {"Mix", {Curve::linear, 0, 1, Unit::percent}, 0.5f, 0.3}},
    {"smallHorizontalDial", {"Pan", {Curve::linear, -1, 1, Unit::percent}, 0.3f, 0.2}},
    {"topAttachedDial", {"Attack", {Curve::cube, 0, 10, Unit::seconds}, 0.2f, 0.15}},
    {"bottomAttachedDial", {"Decay", {Curve::cube, 0, 10, Unit::seconds}, 0.55f, -0.25}},
    {"leadingAttachedDial", {"Rate", {Curve::logarithmic, 0.01f, 100, Unit::hertz}, 0.8f, -0.4}},
    {"trailingAttachedDial", {"Depth", {Curve::linear, 0, 1, Unit::percent}, 0.35f, 0.3}},
};

// Builds three lists aligned by index: the kind names, plain controls and modulated controls. Each
// kind gets two separate parameters, so the plain and modulated controls never share a value.
QVariantMap sliderSheet(ScreenshotContext& context) {
    QStringList kinds;
    QVariantList plain;
    QVariantList modulated;
    for (const auto& [kind, setting] : sliderSettings) {
        kinds.append(QString::fromLatin1(kind));
        plain.append(
            object(viewModel(context, makeParameter(setting.name, setting.format, setting.value))));
        modulated.append(
            object(viewModel(context, makeParameter(setting.name, setting.format, setting.value),
                             setting.modulation)));
    }
    // The keys kinds, plain and modulated are the names the slider sheet reads.
    return {{"kinds", kinds}, {"plain", plain}, {"modulated", modulated}};
}

QVariantMap buttonSheet(ScreenshotContext& context) {
    auto* typing = viewModel(
        context,
        makeParameter("Frequency", NumericValueFormat{Curve::logarithmic, 20, 20000, Unit::hertz},
                      0.5f));
    // Text input mode is set on the Frequency control only, so the sheet shows exactly one control
    // in its typing state.
    typing->setInTextInputMode(true);
    return {
        {"cutoff",
         object(viewModel(
             context,
             makeParameter("Cutoff", NumericValueFormat{Curve::logarithmic, 20, 20000, Unit::hertz},
                           0.62f)))},
        {"resonance",
         object(viewModel(context,
                          makeParameter("Resonance",
                                        NumericValueFormat{Curve::linear, 0, 1, Unit::percent},
                                        0.35f),
                          0.2))},
        {"gain", object(viewModel(context, makeParameter("Gain",
                                                         NumericValueFormat{Curve::linear, -24, 24,
                                                                            Unit::decibels},
                                                         0.6f)))},
        {"typing", object(typing)},
        {"toggle",
         object(viewModel(context, makeParameter("Sync", ListValueFormat{{"Off", "On"}}, 0.0f)))},
        {"panic",
         object(viewModel(context, makeParameter("Panic", ListValueFormat{{"Off", "On"}}, 0.0f)))},
    };
}

QVariantMap popUpSheet(ScreenshotContext& context) {
    // Takes the fifth parameter of the context's parameter tree, index 4, rather than building one
    // here.
    const auto type = context.parameterTree()->parameters().at(4);
    return {{"filterType", object(viewModel(context, type))}};
}

} // namespace

// Each entry imports a sheet from the local QML directory; the two menu entries at the end pass an
// empty model function instead of building models.
std::vector<ScreenshotEntry> controlsScreenshots() {
    return {
        {QStringLiteral("parameter-sliders"),
         QStringLiteral("import \".\"\nParameterSliderSheet {}"), QSize(1024, 480), sliderSheet},
        {QStringLiteral("parameter-buttons"),
         QStringLiteral("import \".\"\nParameterButtonSheet {}"), QSize(1024, 330), buttonSheet},
        {QStringLiteral("pop-up-lists"), QStringLiteral("import \".\"\nPopUpListSheet {}"),
         QSize(1024, 220), popUpSheet},
        {QStringLiteral("parameter-button-menu"),
         QStringLiteral("import \".\"\nOpenMenuSheet { kind: \"button\" }"), QSize(420, 360),
         [](ScreenshotContext& context) {
             // A sync offset at two thirds of its beat reads "Triplet", checked in the menu.
             auto offset = makeParameter(
                 "Offset", NumericValueFormat{Curve::linear, 0, 2, Unit::syncOffset}, 1.0f / 3.0f);
             // The parameter is built with the 0 to 2 syncOffset range from the existing comment
             // and passed under the key parameter.
             return QVariantMap{{"parameter", object(viewModel(context, offset))}};
         }},
        {QStringLiteral("pop-up-list-menu"),
         QStringLiteral("import \".\"\nOpenMenuSheet { kind: \"list\" }"),
         QSize(420, 320),
         {}},
        {QStringLiteral("nested-pop-up-list-menu"),
         QStringLiteral("import \".\"\nOpenMenuSheet { kind: \"nested\" }"),
         QSize(560, 320),
         {}},
    };
}

} // namespace vemo::screenshots
