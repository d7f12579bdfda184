#pragma once

// A view test of the module editors over a real grid of one audio lane: an editor loaded
// through the editor registry from a new module's view model, and ways to look into and drive
// it.

#include "VemoLibrary/grid/ModuleGrid.h"
#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/controls/ControlsTestSupport.h"
#include "tests/grid/TestUnit.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace vemo::test {

class GridEditorViewTest : public QmlViewTest {
protected:
    GridEditorViewTest() { grid.insertLane(ModuleLaneType::audio, 0); }

    /// The editor of a new module of that type, in a window of that size.
    QQuickItem* loadEditor(ModuleType type, QSizeF size = {700, 400}) {
        if (viewModel) earlier.push_back(std::move(viewModel)); // the old view may still read it
        modules.push_back(grid.addModule(type, 0));
        viewModel.reset(
            ModuleViewModel::make({modules.back(), ModuleLaneType::audio, &grid, nullptr, {}}));
        QQuickItem* loader = load(
            QStringLiteral("import QtQuick\nLoader { required property var model\n"
                           "Component.onCompleted: setSource(model.editor, {viewModel: model}) }"),
            size, {{"model", QVariant::fromValue(viewModel.get())}});
        return loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    template <class ViewModel> ViewModel* model() const {
        return qobject_cast<ViewModel*>(viewModel.get());
    }
    /// The item of that objectName anywhere in the window, Repeater-made ones included.
    QQuickItem* item(const QString& name, QQuickItem* from = nullptr) {
        if (from == nullptr) from = window().contentItem();
        if (from->objectName() == name) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = item(name, child)) return found;
        return nullptr;
    }
    static void set(AUParameterViewModel* control, double value) {
        control->parameter()->setValue(static_cast<AUValue>(value));
        runQueuedCalls();
    }
    static double valueOf(AUParameterViewModel* control) { return control->parameter()->value(); }
    /// A drag from `from` by `by` in small steps.
    void drag(QPointF from, QPointF by) {
        press(from);
        for (int step = 1; step <= 8; ++step) move(from + by * (step / 8.0));
        release(from + by);
    }

    std::shared_ptr<TestUnit> unit = std::make_shared<TestUnit>();
    ModuleGrid grid{WeakAudioUnit(unit), VemoAudioUnitType::audioEffect, false};
    std::vector<std::shared_ptr<VemoModule>> modules;
    std::vector<std::unique_ptr<ModuleViewModel>> earlier;
    std::unique_ptr<ModuleViewModel> viewModel;
};

} // namespace vemo::test
