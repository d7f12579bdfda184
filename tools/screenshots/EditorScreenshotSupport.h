#pragma once

// What the pictures of module editors share: the QML that places an editor in its frame with
// the picture's margin, a module with its parameters and no grid, and setting a control.

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tools/screenshots/ScreenshotContext.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace vemo::screenshots {

/// An editor of the QML module `qmlModule` ("Vemo.AudioEditors") in its frame, with the
/// picture's margin; `extra` goes into the editor's body.
inline QString editorQml(const char* qmlModule, const char* view, const char* extra = "") {
    return QStringLiteral(R"(
import QtQuick
import Vemo.Main
import %1
Item {
    id: root
    required property ModuleViewModel viewModel
    %2 { x: 8; y: 8; viewModel: root.viewModel; %3 }
})")
        .arg(QLatin1String(qmlModule), QLatin1String(view), QLatin1String(extra));
}

/// A new module of the type titled `name`, with its parameter group, in no grid.
inline std::shared_ptr<VemoModule> makeEditorModule(ModuleType type, const QString& name) {
    auto info = std::make_shared<ModuleInfo>(type, QString(name).remove(u' '), name, true);
    auto module = std::make_shared<VemoModule>(info, ModuleAddress{1});
    module->makeParameterGroup();
    return module;
}

/// Sets a bound control's value (an item index for a list) and lets the control hear it.
inline void setControl(AUParameterViewModel* control, double value) {
    if (const auto parameter = control->parameter())
        parameter->setValue(static_cast<AUValue>(value));
    QCoreApplication::processEvents();
}

/// The view model of a new module of the type in an audio lane, with the values set by
/// `prepare`.
template <class ViewModel, class Prepare>
QVariantMap editorModels(ScreenshotContext& context, ModuleType type, const char* name,
                         Prepare prepare) {
    auto* viewModel = new ViewModel({makeEditorModule(type, QString::fromLatin1(name)),
                                     ModuleLaneType::audio,
                                     nullptr,
                                     nullptr,
                                     {}},
                                    context.owner());
    prepare(*viewModel);
    QCoreApplication::processEvents();
    return {{QStringLiteral("viewModel"), QVariant::fromValue<ModuleViewModel*>(viewModel)}};
}

} // namespace vemo::screenshots
