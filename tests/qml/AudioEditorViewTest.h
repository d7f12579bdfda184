#pragma once

// A view test of the audio editors: an editor loaded through the editor registry from its
// module's view model, and ways to look into it.

#include "VemoLibrary/main/ModuleViewModel.h"
#include "VemoLibrary/model/VemoModule.h"
#include "tests/qml/support/QmlViewTest.h"

#include <QQuickItem>

#include <memory>
#include <vector>

namespace vemo::test {

class AudioEditorViewTest : public QmlViewTest {
protected:
    /// The editor registered for the module's type, in a window of that size. An earlier
    /// editor's view model is kept: its view may still read it until the window drops it.
    QQuickItem* loadEditor(std::shared_ptr<VemoModule> editorModule, QSizeF size) {
        if (viewModel) earlier.push_back(std::move(viewModel));
        module = std::move(editorModule);
        viewModel.reset(
            ModuleViewModel::make({module, ModuleLaneType::audio, nullptr, nullptr, {}}));
        return load(
            QStringLiteral("import QtQuick\nLoader { required property var model\n"
                           "Component.onCompleted: setSource(model.editor, {viewModel: model}) }"),
            size, {{"model", QVariant::fromValue(viewModel.get())}});
    }
    /// A new module of the type with its parameter group, in no grid.
    static std::shared_ptr<VemoModule> makeModule(ModuleType type) {
        auto made = std::make_shared<VemoModule>(ModuleInfo::makeNew(type, {}), ModuleAddress{9});
        made->makeParameterGroup();
        return made;
    }
    /// Finds an item below `root` by object name (items of a Repeater have no QObject parent).
    static QQuickItem* itemBelow(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name) return child;
            if (QQuickItem* found = itemBelow(child, name)) return found;
        }
        return nullptr;
    }

    std::shared_ptr<VemoModule> module;
    std::unique_ptr<ModuleViewModel> viewModel;

private:
    std::vector<std::unique_ptr<ModuleViewModel>> earlier;
};

} // namespace vemo::test
