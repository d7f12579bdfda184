#pragma once

#include "VemoLibrary/main/ModuleViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The Note Pad editor's state: the module's free text, kept in its extra state (so it is saved
/// with the preset and shared by every editor of the module), and whether this editor shows the
/// text rendered or in its text field. Made by the editor; a new editor starts rendered.
class NotePadEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The Note Pad's view model (its module holds the text).
    Q_PROPERTY(ModuleViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    /// Every change is stored at once; there is no separate commit. "" without a module.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY isEditingChanged)

public:
    explicit NotePadEditorModel(QObject* parent = nullptr) : QObject(parent) {}

    ModuleViewModel* viewModel() const { return owner; }
    void setViewModel(ModuleViewModel* viewModel);
    QString text() const;
    void setText(const QString& text);
    bool isEditing() const { return editing; }

    /// A tap on the rendered text: the text field opens (and takes the focus).
    Q_INVOKABLE void beginEditing();
    /// "Done", or the text field lost the focus: back to the rendered text.
    Q_INVOKABLE void endEditing();

Q_SIGNALS:
    void viewModelChanged();
    void textChanged();
    void isEditingChanged();

private:
    ModuleInfo* info() const;
    void announceText();
    void setEditing(bool isEditing);

    QPointer<ModuleViewModel> owner;
    QMetaObject::Connection infoConnection;
    QString shown; ///< the text last announced, to announce only real changes
    bool editing = false;
};

} // namespace vemo
