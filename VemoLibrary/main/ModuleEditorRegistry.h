#pragma once

#include "VemoLibrary/model/ModuleType.h"

#include <QUrl>

#include <functional>

struct QMetaObject;
class QObject;

namespace vemo {

class ModuleViewModel;
struct ModuleViewModelState;

/// Which view model class and which editor view each module type has. Filled once, before the
/// first window, by the libraries that bring the editors; read-only afterwards. A type without
/// an editor of its own gets a plain ModuleViewModel, its power control bound when parameter 0
/// is "On", and the frame with empty content. Main thread only.
class ModuleEditorRegistry {
public:
    /// Makes a view model of the type's class, parented to `parent`.
    using Maker = std::function<ModuleViewModel*(const ModuleViewModelState&, QObject* parent)>;

    /// Registers a type's view model maker and the editor of the class it makes. A second
    /// registration of a type replaces the first.
    static void registerEditor(ModuleType type, Maker maker, const QMetaObject& viewModelClass,
                               QUrl editor);

    /// Registers the view model class `ViewModel` (made from the module's state and a parent)
    /// for the type, with the editor `<view>.qml` of the QML module at `modulePath`
    /// ("Vemo/AudioEditors").
    template <class ViewModel>
    static void registerEditorView(ModuleType type, const char* modulePath, const char* view) {
        registerEditor(
            type,
            [](const ModuleViewModelState& state, QObject* parent) -> ModuleViewModel* {
                return new ViewModel(state, parent);
            },
            ViewModel::staticMetaObject, editorView(modulePath, view));
    }
    /// The address of the editor `<view>.qml` in the QML module at `modulePath`.
    static QUrl editorView(const char* modulePath, const char* view);

    /// The registered maker of the type, or the interim one.
    static const Maker& maker(ModuleType type);
    /// The editor of a view model class; the frame with empty content for the base class and
    /// any class without a registered editor.
    static QUrl editor(const QMetaObject& viewModelClass);
    /// The editor a module without an editor of its own is shown with.
    static QUrl emptyEditor();
};

} // namespace vemo
