#pragma once

#include "VemoLibrary/theme/Theme.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace vemo {

/// The toolbar's arrangement for a window size and theme: one row on wide windows, two rows
/// below 15 touch targets of width, where the lab and settings buttons go, the keyboard
/// button's symbol for the colour scheme, and the measures of its items and of what it presents.
class ToolbarLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vemo::Theme* theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY changed)
    /// Whether the preset uses lab modules (the lab button is shown).
    Q_PROPERTY(bool hasLabModules READ hasLabModules WRITE setHasLabModules NOTIFY changed)

    /// Two rows: the window is narrower than 15 touch targets.
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY changed)
    /// In two rows, the settings button ends the first row while the lab button ends the second.
    Q_PROPERTY(bool isSettingsInFirstRow READ isSettingsInFirstRow NOTIFY changed)
    /// "pianokeys.inverse" on a dark theme, else "pianokeys".
    Q_PROPERTY(QString keyboardSymbol READ keyboardSymbol NOTIFY changed)
    /// The polyphony control's width: 2.25 touch targets.
    Q_PROPERTY(double polyphonyWidth READ polyphonyWidth NOTIFY changed)
    /// The gap after the lab button and after the polyphony control: a quarter touch target.
    Q_PROPERTY(double buttonGap READ buttonGap NOTIFY changed)
    /// The gap that starts the first of two rows: a quarter unit length.
    Q_PROPERTY(double compactLeadingGap READ compactLeadingGap NOTIFY changed)
    /// The application icon's frame: the bar's height plus half a unit length wide.
    Q_PROPERTY(double appIconWidth READ appIconWidth NOTIFY changed)
    /// The symbols' size: 24 points times the zoom.
    Q_PROPERTY(double symbolSize READ symbolSize NOTIFY changed)
    /// The settings screen's least size: at most the window's width and 320 wide, at most 672
    /// and the window's height less 6 unit lengths high.
    Q_PROPERTY(double settingsMinimumWidth READ settingsMinimumWidth NOTIFY changed)
    Q_PROPERTY(double settingsMinimumHeight READ settingsMinimumHeight NOTIFY changed)
    /// The user guide sheet's width: the window's less a unit length on each side, at most 800.
    Q_PROPERTY(double userGuideSheetWidth READ userGuideSheetWidth NOTIFY changed)

public:
    explicit ToolbarLayout(QObject* parent = nullptr);

    Theme* theme() const { return windowTheme.data(); }
    void setTheme(Theme* theme);
    QSizeF windowSize() const { return size; }
    void setWindowSize(QSizeF windowSize);
    bool hasLabModules() const { return labModules; }
    void setHasLabModules(bool hasLabModules);

    bool isCompact() const;
    bool isSettingsInFirstRow() const { return isCompact() && labModules; }
    QString keyboardSymbol() const;
    double polyphonyWidth() const { return 2.25 * touchTarget(); }
    double buttonGap() const { return 0.25 * touchTarget(); }
    double compactLeadingGap() const { return 0.25 * unitLength(); }
    double appIconWidth() const;
    double symbolSize() const;
    double settingsMinimumWidth() const;
    double settingsMinimumHeight() const;
    double userGuideSheetWidth() const;

Q_SIGNALS:
    void changed();

private:
    double touchTarget() const;
    double unitLength() const;

    QPointer<Theme> windowTheme;
    QMetaObject::Connection themeObserver;
    QSizeF size{0, 0};
    bool labModules = false;
};

} // namespace vemo
