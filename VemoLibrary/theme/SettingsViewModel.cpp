/*
 * Backs the settings screen: it holds only the tempo shown and whether the plug-in type shows as
 * its code, and reads everything else from the Settings and Theme it is given. Both are held
 * through QPointer, so once either is gone its readers give empty text, -1 or default colours.
 * setSettings takes the tempo in force, and submitTempo parses the text, applies it through
 * Settings and shows back what is in force. Theme's changed signal is forwarded as
 * appearanceChanged, so every appearance property is read again.
 */
#include "VemoLibrary/theme/SettingsViewModel.h"

#include "VemoLibrary/theme/Animation.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"

#include <cmath>

namespace vemo {

namespace {

QString plugInTypeName(VemoAudioUnitType type) {
    switch (type) {
    case VemoAudioUnitType::instrument:
        return QStringLiteral("Instrument");
    case VemoAudioUnitType::audioEffect:
        return QStringLiteral("Audio Effect");
    case VemoAudioUnitType::midiEffect:
        return QStringLiteral("MIDI Effect");
    }
    // Reached only for a value outside the three named cases, which then shows as empty text.
    return {};
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject* parent) : QObject(parent) {}

const NumberFormatter& SettingsViewModel::tempoFormatter() {
    // Built once on first use and shared by every instance, so the text shown and the text parsed
    // on submission follow the same digit rules.
    static const NumberFormatter formatter = [] {
        NumberFormatter f;
        f.minimumFractionDigits = 0;
        f.maximumFractionDigits = 3;
        return f;
    }();
    return formatter;
}

void SettingsViewModel::setSettings(Settings* settings) {
    if (settings == settingsObject) return;
    settingsObject = settings;
    Q_EMIT settingsChanged();
    // Without Settings the default of 120 is shown; tempoChanged is sent even when the value is
    // the same.
    setShownTempo(settings ? settings->tempoInForce() : 120.0);
}

void SettingsViewModel::setTheme(Theme* theme) {
    if (theme == themeObject) return;
    // Stops forwarding the previous theme's changes before the new theme is taken.
    disconnect(themeConnection);
    themeObject = theme;
    if (theme)
        themeConnection =
            connect(theme, &Theme::changed, this, &SettingsViewModel::appearanceChanged);
    Q_EMIT themeChanged();
    // Also sent when the theme becomes null, so the indexes turn to -1 and the names to empty
    // text.
    Q_EMIT appearanceChanged();
}

void SettingsViewModel::setShownTempo(double tempo) {
    shownTempo = tempo;
    // Also when unchanged: a field showing unreadable text shows the tempo again.
    Q_EMIT tempoChanged();
}

QString SettingsViewModel::tempoText() const {
    return tempoFormatter().string(shownTempo);
}

void SettingsViewModel::submitTempo(const QString& text) {
    // Unreadable text keeps the previous tempo: with 120 shown, submitting "abc" applies 120
    // again.
    if (const auto number = tempoFormatter().number(text)) shownTempo = *number;
    if (!settingsObject) {
        // Without Settings nothing is applied; the re-announcement makes the field show the kept
        // tempo again.
        setShownTempo(shownTempo);
        return;
    }
    settingsObject->setTempo(shownTempo);
    // Shows what the unit kept rather than what was typed: in the application 2000 comes back as
    // 990, and in the plug-in the host's tempo replaces the typed value.
    setShownTempo(settingsObject->tempoInForce());
}

QString SettingsViewModel::sampleRateText() const {
    if (!settingsObject || !settingsObject->audioUnit()) return {};
    return QString::number(settingsObject->audioUnit()->vemoSampleRate());
}

QString SettingsViewModel::plugInTypeText() const {
    if (!settingsObject || !settingsObject->audioUnit()) return {};
    const VemoAudioUnitType type = settingsObject->audioUnit()->audioUnitType();
    return showsTypeCode ? componentTypeString(type) : plugInTypeName(type);
}

void SettingsViewModel::setPlugInTypeCodeViewEnabled(bool enabled) {
    if (enabled == showsTypeCode) return;
    showsTypeCode = enabled;
    Q_EMIT plugInTypeTextChanged();
}

void SettingsViewModel::togglePlugInTypeCodeView() {
    setPlugInTypeCodeViewEnabled(!showsTypeCode);
}

QStringList SettingsViewModel::zoomNames() {
    QStringList names;
    for (const ScreenZoom zoom : allScreenZooms()) names.append(displayName(zoom));
    return names;
}

int SettingsViewModel::selectedZoomIndex() const {
    // The enum's value matches its position in allScreenZooms, so it serves as the picker's index.
    return themeObject ? static_cast<int>(themeObject->selectedZoom()) : -1;
}

QString SettingsViewModel::selectedZoomName() const {
    return themeObject ? displayName(themeObject->selectedZoom()) : QString();
}

QStringList SettingsViewModel::themeNames() {
    QStringList names;
    for (const ThemeColors theme : allThemeColors()) names.append(rawValue(theme));
    return names;
}

int SettingsViewModel::selectedThemeIndex() const {
    return themeObject ? static_cast<int>(themeObject->selectedTheme()) : -1;
}

QString SettingsViewModel::selectedThemeName() const {
    return themeObject ? rawValue(themeObject->selectedTheme()) : QString();
}

bool SettingsViewModel::isThemeDesignerAvailable() const {
    return themeObject && themeObject->selectedTheme() == ThemeColors::custom;
}

QColor SettingsViewModel::linkAccent() const {
    // Without a theme the invalid colour skips the distance test, so the dark scheme's blue is
    // returned.
    if (!themeObject) return linkAccent(Theme::ColorScheme::dark, QColor());
    return linkAccent(themeObject->colorScheme(), themeObject->parameterTitle().toQColor());
}

QColor SettingsViewModel::linkAccent(Theme::ColorScheme scheme, const QColor& parameterTitle) {
    const bool light = scheme == Theme::ColorScheme::light;
    const QColor blue = light ? QColor(0x00, 0x7A, 0xFF) : QColor(0x0A, 0x84, 0xFF);
    const QColor orange = light ? QColor(0xFF, 0x95, 0x00) : QColor(0xFF, 0x9F, 0x0A);
    // Apart by a third of the cube's diagonal at least; blue and orange are further apart than
    // twice that, so a title colour is never near both.
    const auto distance = [&](const QColor& accent) {
        return std::hypot(accent.redF() - parameterTitle.redF(),
                          accent.greenF() - parameterTitle.greenF(),
                          accent.blueF() - parameterTitle.blueF());
    };
    // With the dark scheme and a pure blue title (0, 0, 1), the distance to (0.039, 0.518, 1) is
    // about 0.52, below √3/3 ≈ 0.577, so orange is chosen.
    return !parameterTitle.isValid() || distance(blue) >= std::sqrt(3.0) / 3.0 ? blue : orange;
}

void SettingsViewModel::selectZoom(int index) {
    const auto& zooms = allScreenZooms();
    // Out-of-range indexes, and any index while no theme is set, change nothing.
    if (!themeObject || index < 0 || index >= static_cast<int>(zooms.size())) return;
    themeObject->setSelectedZoom(zooms[static_cast<size_t>(index)]);
    // The layout is recomputed right after the selection, so every view takes the new zoom at
    // once.
    themeObject->updateLayoutMetrics();
}

void SettingsViewModel::selectTheme(int index) {
    const auto& themes = allThemeColors();
    if (!themeObject || index < 0 || index >= static_cast<int>(themes.size())) return;
    const ThemeColors theme = themes[static_cast<size_t>(index)];
    Theme& target = *themeObject;
    // The selection and its application both run inside the colour-change block, so the default
    // animation covers the switch.
    target.animateColorChange(Animation::defaultAnimation(), [&target, theme] {
        target.setSelectedTheme(theme);
        target.applySelectedTheme();
    });
}

std::optional<QString> SettingsViewModel::mailBody(const std::optional<QString>& version) {
    if (!version) return std::nullopt;
    // A version text V gives two line feeds followed by "Vemo vV".
    return QStringLiteral("\n\nVemo v") + *version;
}

QVariant SettingsViewModel::mailBody() {
    const auto body = mailBody(VemoAudioUnit::versionInformation());
    // An empty QVariant reaches QML as undefined when the version is unknown.
    return body ? QVariant(*body) : QVariant();
}

} // namespace vemo
