#pragma once

#include "VemoLibrary/controls/AUParameterAction.h"

#include <QStringList>

namespace vemo {

/// The choice of a list parameter from a pop-up list: the item texts and what choosing one
/// writes. Choosing any item, the selected one too, writes touch, the index and release, and
/// shows the index at once. The list never changes its own selection otherwise.
class ParameterPopUpListModel : public AUParameterAction {
    Q_OBJECT
    QML_ELEMENT

    /// The texts of items 0 ... itemCount − 1: a parameter's value strings, empty where it has
    /// none.
    Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)
    /// The button's text: the text of the selected item.
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY itemsChanged)

public:
    explicit ParameterPopUpListModel(QObject* parent = nullptr);

    QStringList items() const;
    QString selectedText() const;
    /// The text of item i; empty without a parameter, without value strings or outside them.
    Q_INVOKABLE QString itemText(int index) const;
    /// Touch, the index shown and written, release.
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void itemsChanged();

protected:
    void observe(AUParameterViewModel& parameter) override;
};

} // namespace vemo
