#pragma once

#include "VemoLibrary/controls/ParameterGestureEvent.h"
#include "VemoLibrary/controls/ParameterValueEvent.h"
#include "VemoLibrary/controls/ParameterValueItem.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>
#include <vector>

namespace vemo {

/// What a control reads and writes instead of a parameter: the name, the value text, the
/// normalised position, the list state and the text-input state of one value, and the
/// operations through which gestures, menu entries and typed text change it. Adopted by
/// AUParameterViewModel (a parameter of the unit) and PlainParameterViewModel (any other value).
///
/// Every readable field has its own change signal. Main thread only.
class ParameterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Parameter view models are made by the editors that own them")

    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(QString displayValue READ displayValue NOTIFY displayValueChanged)
    Q_PROPERTY(QString shortName READ shortName NOTIFY shortNameChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    Q_PROPERTY(bool hasParameterAssociated READ hasParameterAssociated NOTIFY
                   hasParameterAssociatedChanged)
    Q_PROPERTY(
        bool isModulationAvailable READ isModulationAvailable NOTIFY isModulationAvailableChanged)
    Q_PROPERTY(bool isUpdatingViaUI READ isUpdatingViaUI NOTIFY isUpdatingViaUIChanged)
    Q_PROPERTY(bool isInTextInputMode READ isInTextInputMode WRITE setInTextInputMode NOTIFY
                   isInTextInputModeChanged)
    Q_PROPERTY(ValueFormat valueFormat READ valueFormat NOTIFY valueFormatChanged)
    /// valueFormat is numeric (QML reaches only enumeration keys that start in upper case).
    Q_PROPERTY(bool isNumeric READ isNumeric NOTIFY valueFormatChanged)
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(bool isZeroSymmetrical READ isZeroSymmetrical NOTIFY isZeroSymmetricalChanged)
    Q_PROPERTY(bool isSyncOffset READ isSyncOffset NOTIFY isSyncOffsetChanged)
    /// The step size, or undefined when there is none.
    Q_PROPERTY(QVariant stepSize READ stepSizeVariant NOTIFY stepSizeChanged)

public:
    /// How the value is held: an item index, or a continuous normalised position.
    enum class ValueFormat { list, numeric };
    Q_ENUM(ValueFormat)

    /// The modulation currently applied to the value, for drawing (a normalised offset).
    using ModulationUIValueProvider = std::function<double()>;

    explicit ParameterViewModel(QObject* parent = nullptr);

    virtual QString displayName() const = 0;
    virtual QString displayValue() const = 0;
    /// The name for narrow layouts.
    virtual QString shortName() const = 0;
    virtual int selectedIndex() const = 0;
    /// Normalised position, 0...1.
    double value() const { return position; }
    virtual int itemCount() const = 0;
    virtual bool hasParameterAssociated() const = 0;
    const ModulationUIValueProvider& modulationUIValueProvider() const { return provider; }
    virtual bool isModulationAvailable() const = 0;
    /// A gesture of the control is in progress.
    bool isUpdatingViaUI() const { return updatingViaUI; }
    /// The control shows a text field for typed input. Setting it only stores it.
    bool isInTextInputMode() const { return textInputMode; }
    void setInTextInputMode(bool isInTextInputMode);
    virtual ValueFormat valueFormat() const = 0;
    bool isNumeric() const { return valueFormat() == ValueFormat::numeric; }
    virtual bool isOn() const = 0;
    /// The range is symmetric around zero.
    virtual bool isZeroSymmetrical() const = 0;
    /// The value is a tempo-sync offset.
    virtual bool isSyncOffset() const = 0;

    /// A gesture's progress, written as it happens.
    virtual void updateFromGesture(const ParameterGestureEvent& event) = 0;
    /// A gesture's progress, written only when it ends.
    virtual void updateLocally(const ParameterValueEvent& event) = 0;
    /// Typed text.
    Q_INVOKABLE virtual void setValueFromText(const QString& text) = 0;
    /// A value chosen from a menu, in the view model's own units.
    Q_INVOKABLE virtual void setParameterValue(double value) = 0;
    Q_INVOKABLE virtual void resetToDefault() = 0;
    /// Menu entries for preset value texts: each text the view model reads, with its value
    /// and the text it shows for that value.
    virtual std::vector<ParameterValueItem>
    formattedValueStrings(const QStringList& texts) const = 0;
    /// The normalised amount that one unit of the displayed number spans; none when the value
    /// is not shown as a bare number.
    virtual std::optional<double> stepSize() const = 0;

    /// The modulation now, for one display frame.
    Q_INVOKABLE double modulationUIValue() const;

    /// Menu entries for a control's preset value texts: each text is tidied
    /// (defaultParameterValueTexts) and handed to formattedValueStrings().
    std::vector<ParameterValueItem> defaultParameterValueItems(const QStringList& texts) const;

Q_SIGNALS:
    void displayNameChanged();
    void displayValueChanged();
    void shortNameChanged();
    void selectedIndexChanged();
    void valueChanged();
    void itemCountChanged();
    void hasParameterAssociatedChanged();
    void isModulationAvailableChanged();
    void isUpdatingViaUIChanged();
    void isInTextInputModeChanged();
    void valueFormatChanged();
    void isOnChanged();
    void isZeroSymmetricalChanged();
    void isSyncOffsetChanged();
    void stepSizeChanged();

protected:
    /// Stores the position; a change is announced.
    void setPosition(double value);
    void setUpdatingViaUI(bool isUpdatingViaUI);
    void setProvider(ModulationUIValueProvider provider);

private:
    QVariant stepSizeVariant() const;

    double position = 0.0;
    bool updatingViaUI = false;
    bool textInputMode = false;
    ModulationUIValueProvider provider;
};

using ParameterValueFormat = ParameterViewModel::ValueFormat;

/// A control's preset value texts tidied for a menu: blanks trimmed, the number part (up to the
/// first character that is none of "-+0123456789.,") read with "," as ".", and written again
/// by the shared decimal parser with the rest appended directly ("12.5 dB" → "12.5dB",
/// "0,5" → "0.5"). A text whose number part does not read stays exactly as given.
QStringList defaultParameterValueTexts(const QStringList& texts);

} // namespace vemo
