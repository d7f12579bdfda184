#include "VemoLibrary/controls/SignalIndicatorLamp.h"

namespace vemo {

void SignalIndicatorLamp::setTheme(Theme* theme) {
    if (theme == themeObject) return;
    disconnect(themeConnection);
    themeObject = theme;
    if (theme)
        themeConnection = connect(theme, &Theme::changed, this, &SignalIndicatorLamp::colorChanged);
    Q_EMIT colorChanged();
}

void SignalIndicatorLamp::setLevel(double level) {
    // The same level again changes no colour: a lamp polled ten times a second stays quiet.
    if (level == lampLevel) return;
    lampLevel = level;
    Q_EMIT colorChanged();
}

QColor SignalIndicatorLamp::color() const {
    if (!themeObject) return {};
    return themeObject->controlForeground()
        .mixColor(lampLevel, themeObject->controlBackground())
        .toQColor();
}

} // namespace vemo
