#pragma once

#include "VemoLibrary/theme/Theme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vemo {

/// The colour of a signal lamp: the theme's control foreground laid over its control background
/// with the level as opacity, so 0 shows the background (off), 1 the foreground (lit) and levels
/// between blend component by component. The level is not clamped.
class SignalIndicatorLamp : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::Theme* theme READ theme WRITE setTheme NOTIFY colorChanged)
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY colorChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    explicit SignalIndicatorLamp(QObject* parent = nullptr) : QObject(parent) {}

    Theme* theme() const { return themeObject; }
    void setTheme(Theme* theme);
    double level() const { return lampLevel; }
    void setLevel(double level);
    QColor color() const;

Q_SIGNALS:
    void colorChanged();

private:
    QPointer<Theme> themeObject;
    QMetaObject::Connection themeConnection;
    double lampLevel = 0.0;
};

} // namespace vemo
