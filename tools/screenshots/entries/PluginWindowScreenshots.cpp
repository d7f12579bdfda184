#include "VemoLibrary/main/VemoViewController.h"
#include "extension/LV2PluginIdentity.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

constexpr QSize windowSize{1024, 1024};

/// The window of a plug-in instance of the kind as a host opens it: its view controller built
/// for a fresh unit (the kind's Default preset, the keyboard hidden as in every plug-in), whose
/// models the picture's main view reads from its environment.
ScreenshotEntry entry(const char* name, VemoAudioUnitType type) {
    return {QLatin1String(name), QStringLiteral("import Vemo.Main\nMainView {}"), windowSize,
            [type](ScreenshotContext& context) {
                context.window(LV2PluginIdentity::componentDescription(type), windowSize);
                return QVariantMap();
            }};
}

} // namespace

std::vector<ScreenshotEntry> pluginWindowScreenshots() {
    return {entry("plugin-window-instrument", VemoAudioUnitType::instrument),
            entry("plugin-window-effect", VemoAudioUnitType::audioEffect),
            entry("plugin-window-midi-processor", VemoAudioUnitType::midiEffect)};
}

} // namespace vemo::screenshots
