#pragma once

#include "VemoLibrary/settings/UserRawSetting.h"
#include "VemoLibrary/settings/UserSetting.h"
#include "VemoLibrary/theme/AnimationCurve.h"
#include "VemoLibrary/theme/ScreenZoom.h"
#include "VemoLibrary/theme/ThemeColors.h"
#include "VemoLibrary/theme/VemoColor.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>

class QQmlEngine;
class QJSEngine;
class QVariantAnimation;

namespace vemo {

/// The colours, layout measures and fonts of one window, and the user's choice of colour theme
/// and zoom level. The window's owner makes one and attaches it to the window's QML engine
/// (ViewEnvironment); views read it as the singleton `Theme` and follow its one coarse
/// changed(), which every change of selection, colour, scheme or measure sends once.
///
/// Base colours come from the selected theme; each assignment of one (from C++, from QML or by
/// a paste) runs the change handler, which with the custom theme selected stores the colour and
/// recomputes the scheme and the derived colours. Derived colours and measures are computed once
/// per change; fonts are made on each read from the zoom. Main thread only.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// The selected theme's raw value ("Vemo 4+", "White", ...); an unknown name is ignored.
    /// Setting it changes no colour: call applySelectedTheme() next.
    Q_PROPERTY(
        QString selectedTheme READ selectedThemeName WRITE setSelectedThemeName NOTIFY changed)
    /// The selected zoom level in percent; other numbers are ignored. Setting it changes no
    /// measure: call updateLayoutMetrics() next.
    Q_PROPERTY(int selectedZoom READ selectedZoomValue WRITE setSelectedZoomValue NOTIFY changed)

    // The five base colours (drawing colours, sRGB); a colour assigned from QML is taken as the
    // sRGB colour it is.
    Q_PROPERTY(
        QColor parameterTitle READ parameterTitleColor WRITE setParameterTitleColor NOTIFY changed)
    Q_PROPERTY(
        QColor parameterValue READ parameterValueColor WRITE setParameterValueColor NOTIFY changed)
    Q_PROPERTY(QColor controlForeground READ controlForegroundColor WRITE setControlForegroundColor
                   NOTIFY changed)
    Q_PROPERTY(QColor controlBackground READ controlBackgroundColor WRITE setControlBackgroundColor
                   NOTIFY changed)
    Q_PROPERTY(QColor background READ backgroundColor WRITE setBackgroundColor NOTIFY changed)

    // The fourteen derived colours.
    Q_PROPERTY(QColor touchedControl READ touchedControlColor NOTIFY changed)
    Q_PROPERTY(QColor softTouchedControl READ softTouchedControlColor NOTIFY changed)
    Q_PROPERTY(
        QColor highlightedControlBackground READ highlightedControlBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor loggerBackground READ loggerBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor toolbarBackground READ toolbarBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor moduleBorder READ moduleBorderColor NOTIFY changed)
    Q_PROPERTY(QColor laneBackground READ laneBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor grid READ gridColor NOTIFY changed)
    Q_PROPERTY(QColor axis READ axisColor NOTIFY changed)
    Q_PROPERTY(QColor meterRed READ meterRedColor NOTIFY changed)
    Q_PROPERTY(QColor oscilloscope READ oscilloscopeColor NOTIFY changed)
    Q_PROPERTY(QColor moduleContainerPowerToggleInner READ moduleContainerPowerToggleInnerColor
                   NOTIFY changed)
    Q_PROPERTY(QColor musicalWhiteKey READ musicalWhiteKeyColor NOTIFY changed)
    Q_PROPERTY(QColor musicalBlackKey READ musicalBlackKeyColor NOTIFY changed)

    // The measures, in device-independent pixels (the design's points) but for the two factors.
    Q_PROPERTY(double osScalingFactor READ osScalingFactor NOTIFY changed)
    Q_PROPERTY(double zoomScalingFactor READ zoomScalingFactor NOTIFY changed)
    Q_PROPERTY(double unitLength READ unitLength NOTIFY changed)
    Q_PROPERTY(double touchTarget READ touchTarget NOTIFY changed)
    Q_PROPERTY(double moduleHeight READ moduleHeight NOTIFY changed)
    Q_PROPERTY(double performViewMaximumWidth READ performViewMaximumWidth NOTIFY changed)
    Q_PROPERTY(double topBarHeight READ topBarHeight NOTIFY changed)
    Q_PROPERTY(double presetSelectorWidth READ presetSelectorWidth NOTIFY changed)
    Q_PROPERTY(double normalHandleWidth READ normalHandleWidth NOTIFY changed)
    Q_PROPERTY(double mediumHandleWidth READ mediumHandleWidth NOTIFY changed)
    Q_PROPERTY(double smallHandleWidth READ smallHandleWidth NOTIFY changed)
    Q_PROPERTY(double commonCornerRadius READ commonCornerRadius NOTIFY changed)
    Q_PROPERTY(double thinLineThickness READ thinLineThickness NOTIFY changed)
    Q_PROPERTY(double thickLineThickness READ thickLineThickness NOTIFY changed)

    Q_PROPERTY(ColorScheme colorScheme READ colorScheme NOTIFY changed)
    Q_PROPERTY(UserInterfaceStyle userInterfaceStyle READ userInterfaceStyle NOTIFY changed)
    Q_PROPERTY(KeyboardAppearance keyboardAppearance READ keyboardAppearance NOTIFY changed)

    // The fonts; presetNameFont(isSelected) is offered as its two results.
    Q_PROPERTY(QFont controlTitleFont READ controlTitleFont NOTIFY changed)
    Q_PROPERTY(QFont controlValueFont READ controlValueFont NOTIFY changed)
    Q_PROPERTY(QFont meterValueFont READ meterValueFont NOTIFY changed)
    Q_PROPERTY(QFont consoleTextFont READ consoleTextFont NOTIFY changed)
    Q_PROPERTY(QFont voiceActivityNoteFont READ voiceActivityNoteFont NOTIFY changed)
    Q_PROPERTY(QFont voiceActivityVelocityFont READ voiceActivityVelocityFont NOTIFY changed)
    Q_PROPERTY(QFont consoleHeaderTextFont READ consoleHeaderTextFont NOTIFY changed)
    Q_PROPERTY(QFont pageSelectorTitleFont READ pageSelectorTitleFont NOTIFY changed)
    Q_PROPERTY(QFont presetGroupNameFont READ presetGroupNameFont NOTIFY changed)
    Q_PROPERTY(
        QFont moduleSidebarButtonSymbolFont READ moduleSidebarButtonSymbolFont NOTIFY changed)
    Q_PROPERTY(QFont extraModuleButtonTextFont READ extraModuleButtonTextFont NOTIFY changed)
    Q_PROPERTY(QFont triggerButtonTitleFont READ triggerButtonTitleFont NOTIFY changed)
    Q_PROPERTY(QFont selectedPresetNameFont READ selectedPresetNameFont NOTIFY changed)
    Q_PROPERTY(QFont unselectedPresetNameFont READ unselectedPresetNameFont NOTIFY changed)
    Q_PROPERTY(QFont presetSelectorFont READ presetSelectorFont NOTIFY changed)
    Q_PROPERTY(QFont draggableModulationTargetSymbolFont READ draggableModulationTargetSymbolFont
                   NOTIFY changed)
    Q_PROPERTY(QFont presetSelectorDisclosureFont READ presetSelectorDisclosureFont NOTIFY changed)
    Q_PROPERTY(QFont addButtonSymbolFont READ addButtonSymbolFont NOTIFY changed)
    Q_PROPERTY(QFont buttonSymbolFont READ buttonSymbolFont NOTIFY changed)

    Q_PROPERTY(QString debugDescription READ debugDescription NOTIFY changed)

public:
    /// The colour scheme that suits the background.
    enum class ColorScheme { light, dark };
    Q_ENUM(ColorScheme)
    /// The same for widgets and controls; the numbers are the stored ones.
    enum class UserInterfaceStyle { light = 1, dark = 2 };
    Q_ENUM(UserInterfaceStyle)
    /// The appearance of a typing keyboard; the numbers are the stored ones.
    enum class KeyboardAppearance { dark = 1, light = 2 };
    Q_ENUM(KeyboardAppearance)

    /// The five base colours, in the order of the theme text and of the custom settings.
    enum class BaseColor {
        parameterTitle,
        parameterValue,
        controlForeground,
        controlBackground,
        background
    };
    /// The derived colours, in the order they are computed.
    enum class DerivedColor {
        touchedControl,
        softTouchedControl,
        highlightedControlBackground,
        loggerBackground,
        toolbarBackground,
        moduleBorder,
        laneBackground,
        grid,
        axis,
        meterRed,
        oscilloscope,
        moduleContainerPowerToggleInner,
        musicalWhiteKey,
        musicalBlackKey
    };
    static constexpr size_t baseColorCount = 5;
    static constexpr size_t derivedColorCount = 14;

    /// Reads the stored theme (and, for the custom theme, its stored colours) and zoom, and
    /// computes every colour and measure from them. (No default constructor: QML would make
    /// its own instead of asking create().)
    explicit Theme(QObject* parent);

    /// The Theme attached to the engine (see ViewEnvironment), owned by the window.
    static Theme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    ThemeColors selectedTheme();
    /// Caches and stores the choice; changes no colour.
    void setSelectedTheme(ThemeColors theme);
    ScreenZoom selectedZoom();
    /// Caches and stores the choice; changes no measure.
    void setSelectedZoom(ScreenZoom zoom);

    const VemoColor& baseColor(BaseColor which) const {
        return baseColors[static_cast<size_t>(which)];
    }
    /// Assigns a base colour and runs its change handler.
    void setBaseColor(BaseColor which, const VemoColor& color);
    const VemoColor& derivedColor(DerivedColor which) const {
        return derivedColors[static_cast<size_t>(which)];
    }

    const VemoColor& parameterTitle() const { return baseColor(BaseColor::parameterTitle); }
    const VemoColor& parameterValue() const { return baseColor(BaseColor::parameterValue); }
    const VemoColor& controlForeground() const { return baseColor(BaseColor::controlForeground); }
    const VemoColor& controlBackground() const { return baseColor(BaseColor::controlBackground); }
    const VemoColor& background() const { return baseColor(BaseColor::background); }
    void setParameterTitle(const VemoColor& c) { setBaseColor(BaseColor::parameterTitle, c); }
    void setParameterValue(const VemoColor& c) { setBaseColor(BaseColor::parameterValue, c); }
    void setControlForeground(const VemoColor& c) { setBaseColor(BaseColor::controlForeground, c); }
    void setControlBackground(const VemoColor& c) { setBaseColor(BaseColor::controlBackground, c); }
    void setBackground(const VemoColor& c) { setBaseColor(BaseColor::background, c); }

    double osScalingFactor() const { return measures.osScalingFactor; }
    double zoomScalingFactor() const { return measures.zoomScalingFactor; }
    double unitLength() const { return measures.unitLength; }
    double touchTarget() const { return measures.touchTarget; }
    double moduleHeight() const { return measures.moduleHeight; }
    double performViewMaximumWidth() const { return measures.performViewMaximumWidth; }
    double topBarHeight() const { return measures.topBarHeight; }
    double presetSelectorWidth() const { return measures.presetSelectorWidth; }
    double normalHandleWidth() const { return measures.normalHandleWidth; }
    double mediumHandleWidth() const { return measures.mediumHandleWidth; }
    double smallHandleWidth() const { return measures.smallHandleWidth; }
    double commonCornerRadius() const { return measures.commonCornerRadius; }
    double thinLineThickness() const { return measures.thinLineThickness; }
    double thickLineThickness() const { return measures.thickLineThickness; }

    ColorScheme colorScheme() const { return scheme; }
    UserInterfaceStyle userInterfaceStyle() const {
        return scheme == ColorScheme::light ? UserInterfaceStyle::light : UserInterfaceStyle::dark;
    }
    KeyboardAppearance keyboardAppearance() const {
        return scheme == ColorScheme::light ? KeyboardAppearance::light : KeyboardAppearance::dark;
    }
    /// The palette of the controls that take their colours from one (menus, text fields, ...):
    /// the theme's colours over a light or dark base as the scheme says.
    QPalette controlsPalette() const;

    // Fonts: the family's sizes times zoomScalingFactor, made on each read.
    QFont controlTitleFont() const;
    QFont controlValueFont() const;
    QFont meterValueFont() const;
    QFont consoleTextFont() const;
    QFont voiceActivityNoteFont() const;
    QFont voiceActivityVelocityFont() const;
    QFont consoleHeaderTextFont() const;
    QFont pageSelectorTitleFont() const;
    QFont presetGroupNameFont() const;
    QFont moduleSidebarButtonSymbolFont() const;
    QFont extraModuleButtonTextFont() const;
    QFont triggerButtonTitleFont() const;
    QFont presetNameFont(bool isSelected) const;
    QFont selectedPresetNameFont() const { return presetNameFont(true); }
    QFont unselectedPresetNameFont() const { return presetNameFont(false); }
    QFont presetSelectorFont() const;
    QFont draggableModulationTargetSymbolFont() const;
    QFont presetSelectorDisclosureFont() const;
    QFont addButtonSymbolFont() const;
    QFont buttonSymbolFont() const;

    /// "- Color Theme -\nparameterTitle: <digits>\n..." of the five base colours.
    QString debugDescription() const;

    /// Sets the five base colours from the selected theme (the stored texts for the custom
    /// theme; a text that does not parse keeps the colour), then the scheme and the derived
    /// colours.
    Q_INVOKABLE void applySelectedTheme();
    /// Sets every measure from the selected zoom.
    Q_INVOKABLE void updateLayoutMetrics();
    /// Light when the background contrasts more with black than with white, else dark.
    Q_INVOKABLE void updateColorScheme();
    Q_INVOKABLE void updateDerivedColors();
    /// Puts the five base colours on the pasteboard: five lines of six digits.
    Q_INVOKABLE void copyCurrentThemeAsTextToPasteboard();
    /// Reads five colours from the pasteboard's text into the base colours; a text that is not
    /// exactly five pieces parted by single blanks or line breaks changes nothing.
    Q_INVOKABLE void pasteCurrentThemeFromPasteboard();

    /// The theme text: the five base colours' digits, one per line, no line break at the end.
    QString themeText() const;

    /// Runs `change` (a change of colours, such as selecting and applying another theme) and
    /// lets the colours views draw move from those shown now to the new ones along the curve,
    /// announcing each step. The colours themselves, the scheme and the stored settings change
    /// at once; a change during the move starts a new move from what is shown.
    void animateColorChange(const AnimationCurve& curve, const std::function<void()>& change);
    /// Whether the drawn colours are still on their way.
    bool isAnimatingColors() const { return colorAnimation != nullptr; }

Q_SIGNALS:
    void changed();

private:
    struct Measures {
        double osScalingFactor = 1.0;
        double zoomScalingFactor = 1.0;
        double unitLength = 0.0;
        double touchTarget = 0.0;
        double moduleHeight = 0.0;
        double performViewMaximumWidth = 0.0;
        double topBarHeight = 0.0;
        double presetSelectorWidth = 0.0;
        double normalHandleWidth = 0.0;
        double mediumHandleWidth = 0.0;
        double smallHandleWidth = 0.0;
        double commonCornerRadius = 0.0;
        double thinLineThickness = 0.0;
        double thickLineThickness = 0.0;
    };

    /// Gathers the change notices of one operation into one changed() at its end.
    class ChangeBatch {
    public:
        explicit ChangeBatch(Theme& theme) : theme(theme) { ++theme.batchDepth; }
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        Theme& theme;
    };

    void announceChange();
    void storeCustomColor(BaseColor which);
    /// The proportional (or fixed-width) family at points × zoomScalingFactor.
    QFont scaledFont(double points, QFont::Weight weight = QFont::Normal,
                     bool monospaced = false) const;
    UserSetting<QString>& customSetting(BaseColor which) {
        return customColors[static_cast<size_t>(which)];
    }

    QString selectedThemeName() { return rawValue(selectedTheme()); }
    void setSelectedThemeName(const QString& name);
    int selectedZoomValue() { return rawValue(selectedZoom()); }
    void setSelectedZoomValue(int percentage);

    /// The colours views draw: the colours' sRGB forms, or on their way there from the colours
    /// shown when a colour change began to move.
    QColor drawn(BaseColor which) const {
        const auto index = static_cast<size_t>(which);
        return colorAnimation ? blend(movingFromBase[index], drawnBase[index]) : drawnBase[index];
    }
    QColor drawn(DerivedColor which) const {
        const auto index = static_cast<size_t>(which);
        return colorAnimation ? blend(movingFromDerived[index], drawnDerived[index])
                              : drawnDerived[index];
    }
    QColor blend(const QColor& from, const QColor& to) const;
    void setDrawn(BaseColor which, const QColor& c) {
        setBaseColor(which, VemoColor::fromQColor(c));
    }

    QColor parameterTitleColor() const { return drawn(BaseColor::parameterTitle); }
    QColor parameterValueColor() const { return drawn(BaseColor::parameterValue); }
    QColor controlForegroundColor() const { return drawn(BaseColor::controlForeground); }
    QColor controlBackgroundColor() const { return drawn(BaseColor::controlBackground); }
    QColor backgroundColor() const { return drawn(BaseColor::background); }
    void setParameterTitleColor(const QColor& c) { setDrawn(BaseColor::parameterTitle, c); }
    void setParameterValueColor(const QColor& c) { setDrawn(BaseColor::parameterValue, c); }
    void setControlForegroundColor(const QColor& c) { setDrawn(BaseColor::controlForeground, c); }
    void setControlBackgroundColor(const QColor& c) { setDrawn(BaseColor::controlBackground, c); }
    void setBackgroundColor(const QColor& c) { setDrawn(BaseColor::background, c); }

    QColor touchedControlColor() const { return drawn(DerivedColor::touchedControl); }
    QColor softTouchedControlColor() const { return drawn(DerivedColor::softTouchedControl); }
    QColor highlightedControlBackgroundColor() const {
        return drawn(DerivedColor::highlightedControlBackground);
    }
    QColor loggerBackgroundColor() const { return drawn(DerivedColor::loggerBackground); }
    QColor toolbarBackgroundColor() const { return drawn(DerivedColor::toolbarBackground); }
    QColor moduleBorderColor() const { return drawn(DerivedColor::moduleBorder); }
    QColor laneBackgroundColor() const { return drawn(DerivedColor::laneBackground); }
    QColor gridColor() const { return drawn(DerivedColor::grid); }
    QColor axisColor() const { return drawn(DerivedColor::axis); }
    QColor meterRedColor() const { return drawn(DerivedColor::meterRed); }
    QColor oscilloscopeColor() const { return drawn(DerivedColor::oscilloscope); }
    QColor moduleContainerPowerToggleInnerColor() const {
        return drawn(DerivedColor::moduleContainerPowerToggleInner);
    }
    QColor musicalWhiteKeyColor() const { return drawn(DerivedColor::musicalWhiteKey); }
    QColor musicalBlackKeyColor() const { return drawn(DerivedColor::musicalBlackKey); }

    UserRawSetting<ThemeColors> selectedThemeSetting{QStringLiteral("ColorSettings.Theme.Vemo4"),
                                                     ThemeColors::vemo4};
    UserRawSetting<ScreenZoom> selectedZoomSetting{QStringLiteral("Theme.Zoom"),
                                                   ScreenZoom::zoom100};
    Measures measures;
    ColorScheme scheme = ColorScheme::dark;
    std::array<UserSetting<QString>, baseColorCount> customColors;
    std::array<VemoColor, baseColorCount> baseColors;
    std::array<VemoColor, derivedColorCount> derivedColors;
    // The drawing forms, converted once per change.
    std::array<QColor, baseColorCount> drawnBase;
    std::array<QColor, derivedColorCount> drawnDerived;
    int batchDepth = 0;
    bool changePending = false;
    // A colour change on its way: where the drawn colours started and how far they are (the
    // curve's eased progress, 0 to 1).
    QVariantAnimation* colorAnimation = nullptr;
    std::array<QColor, baseColorCount> movingFromBase;
    std::array<QColor, derivedColorCount> movingFromDerived;
    double colorProgress = 1.0;
};

} // namespace vemo
