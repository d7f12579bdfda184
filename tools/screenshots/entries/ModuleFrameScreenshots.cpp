/*
 * Pictures the module frame in six states: expanded, collapsed, off, renaming, empty and with a
 * long name. Each entry holds a FrameSetup, by default an expanded Reverb that is on, with two
 * dials and 6.25 units of content, and it overrides only the fields it names. frameModels turns
 * that setup into a module, its view model and the dials that the QML's required properties take.
 */
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/kernels/audio/ReverbModuleKernel.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

/// A frame at the window's inset, around two small dials of the module.
const QString moduleFrameQml = QStringLiteral(R"(
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
Item {
    id: root
    required property ModuleViewModel viewModel
    required property var dials
    required property real contentUnits
    ModuleContainer {
        x: 8
        y: 8
        viewModel: root.viewModel
        contentWidth: root.contentUnits * Theme.unitLength
        content: Component {
            Item {
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.unitLength
                    Repeater {
                        model: root.dials
                        ParameterSlider {
                            required property var modelData
                            anchors.horizontalCenter: parent.horizontalCenter
                            parameter: modelData
                            type: "smallDial"
                        }
                    }
                }
            }
        }
    }
})");

struct FrameSetup {
    ModuleType type = ModuleType::reverb;
    QString name = QStringLiteral("Reverb");
    bool expanded = true;
    bool on = true;
    bool renaming = false;
    bool dials = true;
    // Content width in theme units; the QML multiplies it by Theme.unitLength, so 0 leaves no room
    // for content.
    double contentUnits = 6.25;
};

/// A module of its own, its group built as a tree rebuild builds it, and its view model with
/// the power control and two dials bound.
QVariantMap frameModels(ScreenshotContext& context, const FrameSetup& setup) {
    // The name is copied before remove(), so setup stays unchanged; the first name has its spaces
    // taken out, so Cathedral Reverb Behind The Lead becomes CathedralReverbBehindTheLead.
    auto info = std::make_shared<ModuleInfo>(setup.type, QString(setup.name).remove(u' '),
                                             setup.name, setup.expanded);
    auto module = std::make_shared<VemoModule>(info, ModuleAddress{1});
    module->makeParameterGroup();
    ModuleViewModel* viewModel = ModuleViewModel::make(
        {module, ModuleLaneType::audio, nullptr, nullptr, {}}, context.owner());
    QVariantList dials;
    if (setup.dials) {
        auto* decay = new AUParameterViewModel(context.owner());
        auto* mix = new AUParameterViewModel(context.owner());
        // The indices are the reverb's, so only reverb setups keep dials; the chorus entry turns
        // them off.
        bindParameterObservers<ReverbModuleParameter>(
            *module, {{ReverbModuleParameter::decay, decay}, {ReverbModuleParameter::mix, mix}});
        dials = {QVariant::fromValue(decay), QVariant::fromValue(mix)};
    }
    if (!setup.on)
        if (const auto power = viewModel->on()->parameter()) viewModel->on()->updateList(*power, 0);
    info->setRenaming(setup.renaming);
    return {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)},
            {QStringLiteral("dials"), dials},
            {QStringLiteral("contentUnits"), setup.contentUnits}};
}

ScreenshotEntry moduleFrameEntry(const QString& name, int width, FrameSetup setup) {
    return {name, moduleFrameQml, QSize(width, 304),
            [setup](ScreenshotContext& context) { return frameModels(context, setup); }};
}

} // namespace

std::vector<ScreenshotEntry> moduleFrameScreenshots() {
    return {
        moduleFrameEntry(QStringLiteral("module-frame-expanded"), 168, {}),
        moduleFrameEntry(QStringLiteral("module-frame-collapsed"), 60, {.expanded = false}),
        moduleFrameEntry(QStringLiteral("module-frame-off"), 168, {.on = false}),
        moduleFrameEntry(QStringLiteral("module-frame-renaming"), 168, {.renaming = true}),
        moduleFrameEntry(QStringLiteral("module-frame-empty"), 76,
                         {.type = ModuleType::chorus,
                          .name = QStringLiteral("Chorus"),
                          .dials = false,
                          .contentUnits = 0}),
        moduleFrameEntry(
            QStringLiteral("module-frame-long-name"), 60,
            {.name = QStringLiteral("Cathedral Reverb Behind The Lead"), .expanded = false}),
    };
}

} // namespace vemo::screenshots
