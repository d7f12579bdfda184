/*
 * Answers the toolbar's layout questions from three inputs: the theme, the window size and whether
 * lab modules are in use. Each setter ignores an unchanged value and otherwise emits changed, the
 * one notify signal of every property. The theme's own changed signal is forwarded, so measures
 * taken from the theme refresh too. Without a theme, the touch target and the unit length count as
 * 0.
 */
#include "VemoLibrary/main/ToolbarLayout.h"

#include "VemoLibrary/theme/Theme.h"

#include <algorithm>

namespace vemo {

ToolbarLayout::ToolbarLayout(QObject* parent) : QObject(parent) {}

void ToolbarLayout::setTheme(Theme* theme) {
    if (windowTheme == theme) return;
    // The old theme's connection is cut first, so a replaced theme can no longer trigger this
    // layout's changed.
    disconnect(themeObserver);
    windowTheme = theme;
    if (theme != nullptr) themeObserver = connect(theme, &Theme::changed, this, &ToolbarLayout::changed);
    Q_EMIT changed();
}

void ToolbarLayout::setWindowSize(QSizeF windowSize) {
    if (size == windowSize) return;
    size = windowSize;
    Q_EMIT changed();
}

void ToolbarLayout::setHasLabModules(bool hasLabModules) {
    if (labModules == hasLabModules) return;
    labModules = hasLabModules;
    Q_EMIT changed();
}

double ToolbarLayout::touchTarget() const {
    return windowTheme ? windowTheme->touchTarget() : 0.0;
}

double ToolbarLayout::unitLength() const {
    return windowTheme ? windowTheme->unitLength() : 0.0;
}

bool ToolbarLayout::isCompact() const {
    // With a 44-point touch target, any width under 660 is compact; without a theme the target is
    // 0, so no width of 0 or more is compact.
    return size.width() < 15.0 * touchTarget();
}

QString ToolbarLayout::keyboardSymbol() const {
    const bool dark = windowTheme && windowTheme->colorScheme() == Theme::ColorScheme::dark;
    return dark ? QStringLiteral("pianokeys.inverse") : QStringLiteral("pianokeys");
}

double ToolbarLayout::appIconWidth() const {
    return (windowTheme ? windowTheme->topBarHeight() : 0.0) + 0.5 * unitLength();
}

double ToolbarLayout::symbolSize() const {
    // Without a theme the zoom counts as 1, so the size stays 24.
    return 24.0 * (windowTheme ? windowTheme->zoomScalingFactor() : 1.0);
}

double ToolbarLayout::settingsMinimumWidth() const {
    return std::min(size.width(), 320.0);
}

double ToolbarLayout::settingsMinimumHeight() const {
    // A 900-high window with an 8-point unit gives min(672, 900 − 48) = 672; a window lower than 6
    // units gives 0.
    return std::min(672.0, std::max(size.height() - 6.0 * unitLength(), 0.0));
}

double ToolbarLayout::userGuideSheetWidth() const {
    // A 500-wide window with an 8-point unit gives 500 − 16 = 484; a window narrower than two
    // units gives 0.
    return std::clamp(size.width() - 2.0 * unitLength(), 0.0, 800.0);
}

} // namespace vemo
