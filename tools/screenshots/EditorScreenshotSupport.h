#pragma once

// What the pictures of module editors share: the QML that places an editor in its frame with
// the picture's margin, a module with its parameters and no grid, and setting a control (to a
// value its kernel is given too).

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/ModuleDescription.h"
#include "VemoLibrary/model/VemoModule.h"
#include "core/engine/ModuleAdapter.h"
#include "core/engine/ParameterScalingCurve.h"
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

/// A kernel whose display records are fixed for the picture, as a playing module's kernel
/// would report them (its other answers are its own).
template <class Kernel, class Record, Record (*record)(uint64_t id)>
class PicturedKernel : public Kernel {
public:
    const void* pullMetadata(uint64_t id) override {
        // Above 15 lie the queued records (Voice Activity's notes): those stay the kernel's.
        if (id >= 16) return Kernel::pullMetadata(id);
        shown = record(id);
        return &shown;
    }

private:
    Record shown{};
};

template <class Kernel> std::unique_ptr<ModuleAdapter> makePicturedAdapter() {
    return std::make_unique<ModuleAdapter>(std::make_unique<Kernel>());
}

/// A new module of the type titled `name`, with its parameter group, in no grid; over a kernel
/// of the picture's own when a factory is given.
inline std::shared_ptr<VemoModule> makeEditorModule(ModuleType type, const QString& name,
                                                    ModuleAdapterFactory factory = nullptr) {
    auto info = std::make_shared<ModuleInfo>(type, QString(name).remove(u' '), name, true);
    ModuleDescription description = moduleDescription(type);
    if (factory != nullptr) description.makeAdapter = factory;
    auto module = std::make_shared<VemoModule>(info, ModuleAddress{1}, description);
    module->makeParameterGroup();
    return module;
}

/// Sets a bound control's value (an item index for a list) and lets the control hear it.
inline void setControl(AUParameterViewModel* control, double value) {
    if (const auto parameter = control->parameter())
        parameter->setValue(static_cast<AUValue>(value));
    QCoreApplication::processEvents();
}

/// Sets a bound control to `value` in its kernel's units, along the kernel's binding of the
/// parameter (curve, minimum, maximum), and returns `value` for the kernel's own copy: a
/// picture whose kernel state is set by hand shows controls that agree with what it draws.
inline double setKernelValue(AUParameterViewModel* control, ParameterScalingCurve curve, double min,
                             double max, double value) {
    const double low = curvedValue(curve, min);
    const double high = curvedValue(curve, max);
    setControl(control, (curvedValue(curve, value) - low) / (high - low));
    return value;
}

/// The view model of a new module of the type in an audio lane, with the values set by
/// `prepare`.
template <class ViewModel, class Prepare>
QVariantMap editorModels(ScreenshotContext& context, ModuleType type, const char* name,
                         Prepare prepare, ModuleAdapterFactory factory = nullptr) {
    auto* viewModel = new ViewModel({makeEditorModule(type, QString::fromLatin1(name), factory),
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
