/*
 * Registers the Settings screen pictures. For the application and for an extension unit, a
 * PictureSettings object makes a unit with its presets in a temporary folder and a Settings object
 * over it, handed to the QML as `settings`. Only the extension picture first switches the
 * context's theme to custom colours. The theme designer and support menu sheets have no setup.
 */
#include "VemoLibrary/theme/Settings.h"
#include "VemoLibrary/theme/Theme.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QTemporaryDir>

namespace vemo::screenshots {

namespace {

/// A unit of one kind with its presets in a folder of its own, and the window's Settings over
/// it, for as long as the picture is taken.
class PictureSettings : public QObject {
public:
    PictureSettings(const AudioComponentDescription& description, QObject* owner) : QObject(owner) {
        auto made = VemoAudioUnit::make(
            description, {PresetManager::Locations{folder.filePath(QStringLiteral("container")),
                                                   QStringLiteral(":/FactoryPresets")}});
        unit = made.unit;
        // Settings is made only when the unit exists; otherwise object() returns nullptr.
        if (unit) settings = std::make_unique<Settings>(unit, this);
    }

    Settings* object() const { return settings.get(); }

private:
    QTemporaryDir folder;
    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<Settings> settings;
};

ScreenshotEntry settingsEntry(const QString& name, const AudioComponentDescription& description,
                              bool custom) {
    return {name, QStringLiteral("import Vemo.Theme\nSettingsView {}"), QSize(640, 1300),
            [description, custom](ScreenshotContext& context) {
                if (custom) {
                    // The designer's row shows with the custom theme, here in the picture's
                    // colours.
                    Theme& theme = context.theme();
                    theme.setSelectedTheme(ThemeColors::custom);
                    // Each base colour index from 0 to baseColorCount - 1 is read and written back
                    // unchanged, after custom has been selected.
                    for (size_t i = 0; i < Theme::baseColorCount; ++i) {
                        const auto which = static_cast<Theme::BaseColor>(i);
                        theme.setBaseColor(which, theme.baseColor(which));
                    }
                }
                // The helper is parented to the context's owner, so the unit and Settings last
                // until the owner goes.
                auto* settings = new PictureSettings(description, context.owner());
                return QVariantMap{{QStringLiteral("settings"),
                                    QVariant::fromValue<QObject*>(settings->object())}};
            }};
}

} // namespace

// Only the extension entry passes custom as true; its description is built here from the music
// effect type with the "Vemo" subtype code.
std::vector<ScreenshotEntry> settingsScreenshots() {
    return {
        settingsEntry(QStringLiteral("settings-application"),
                      VemoAudioUnit::applicationComponentDescription, false),
        settingsEntry(
            QStringLiteral("settings-extension"),
            {kAudioUnitType_MusicEffect, fourCharCode("Vemo"), componentManufacturer, 0, 0}, true),
        {QStringLiteral("theme-designer"), QStringLiteral("import \".\"\nThemeDesignerSheet {}"),
         QSize(640, 900), nullptr},
        {QStringLiteral("support-menu"), QStringLiteral("import \".\"\nSupportMenuSheet {}"),
         QSize(480, 260), nullptr},
    };
}

} // namespace vemo::screenshots
