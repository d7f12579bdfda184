#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The rules of a module's title in its frame's strip: a tap expands or collapses the module;
/// while the module is being renamed the title is a text field that starts from the current
/// name, applies a submitted name that is not empty (and rebuilds the parameter tree, whose
/// group carries the name) and cancels on losing the focus. Made by the title view itself, so a
/// title built anew starts with an empty text. Main thread only.
class ModuleTitleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// The text being edited.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY stateChanged)
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY stateChanged)
    /// The title is drawn in the touched colour while a gesture runs.
    Q_PROPERTY(bool isGestureActive READ isGestureActive NOTIFY stateChanged)

public:
    explicit ModuleTitleModel(QObject* parent = nullptr);

    ModuleViewModel* viewModel() const { return model.data(); }
    void setViewModel(ModuleViewModel* viewModel);
    const QString& text() const { return input; }
    void setText(const QString& text);
    QString displayName() const;
    bool isRenaming() const;
    bool isGestureActive() const;

    /// The display form was tapped: gesture on, expansion toggled (the frame animates it:
    /// collapse ease-in, expand ease-out), gesture off.
    Q_INVOKABLE void tap();
    /// The rename field came on screen: it starts from the current name.
    Q_INVOKABLE void renameFieldShown();
    /// The field was submitted: renaming ends; a text of at least one character (blanks count,
    /// nothing is trimmed) becomes the name and the parameter tree is rebuilt once.
    Q_INVOKABLE void commitRename();
    /// The field lost the focus without a submit: renaming ends, the name stays.
    Q_INVOKABLE void focusLost();

Q_SIGNALS:
    void viewModelChanged();
    void textChanged();
    void stateChanged();

private:
    ModuleInfo* info() const { return model ? model->moduleInfo() : nullptr; }

    QPointer<ModuleViewModel> model;
    QString input;
    QList<QMetaObject::Connection> connections;
};

} // namespace vemo
