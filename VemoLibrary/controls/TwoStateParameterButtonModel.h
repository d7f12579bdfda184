#pragma once

#include "VemoLibrary/controls/AUParameterAction.h"

namespace vemo {

/// A push button for a list parameter of two values, labelled with the value a press selects:
/// the target is index 1 from index 0 and index 0 from any other. A press writes touch, the
/// target index and release; without a parameter nothing is written and the index stays.
class TwoStateParameterButtonModel : public AUParameterAction {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int targetIndex READ targetIndex NOTIFY targetChanged)
    /// The value string of the target index, empty when there is none.
    Q_PROPERTY(QString title READ title NOTIFY targetChanged)

public:
    explicit TwoStateParameterButtonModel(QObject* parent = nullptr);

    int targetIndex() const { return model && model->selectedIndex() == 0 ? 1 : 0; }
    QString title() const;

    /// The press ended on the button.
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void targetChanged();

protected:
    void observe(AUParameterViewModel& parameter) override;
};

} // namespace vemo
