#include "VemoLibrary/main/MainViewInfo.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/model/VemoAudioUnit.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "extension/LV2PluginIdentity.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QTemporaryDir>

namespace vemo::screenshots {

namespace {

/// A preset store of the picture's own, gone with it.
class PresetFolder : public QObject {
public:
    using QObject::QObject;
    QTemporaryDir folder;
};

constexpr QSize windowSize{1024, 1024};

/// The window of a plug-in instance of the kind as a host opens it: its view controller built
/// for a fresh unit (the kind's Default preset, the keyboard hidden as in every plug-in).
QVariantMap pluginWindow(ScreenshotContext& context, VemoAudioUnitType type) {
    auto* store = new PresetFolder(context.owner());
    VemoAudioUnit::Options options;
    options.presetLocations = PresetManager::Locations{store->folder.path()};
    options.parameterTreeRefreshNotices = false;
    VemoAudioUnit::MakeResult made =
        VemoAudioUnit::make(LV2PluginIdentity::componentDescription(type), options);
    if (!made.unit) return {};
    auto* controller = new VemoViewController(context.owner());
    controller->setAudioUnitLoadResult(VemoViewController::LoadResult(made.unit));
    controller->loadView();
    MainViewInfo& info = controller->mainViewInfo();
    info.setWindowSize(windowSize);
    info.setMainViewVisible(true);
    return {
        {QStringLiteral("mainViewInfo"), QVariant::fromValue(&info)},
        {QStringLiteral("mainViewModel"), QVariant::fromValue(controller->mainViewModel())},
        {QStringLiteral("vemoLabViewModel"), QVariant::fromValue(controller->vemoLabViewModel())},
        {QStringLiteral("musicalKeyboardModel"),
         QVariant::fromValue(&controller->musicalKeyboardModel())},
        {QStringLiteral("confirmationDialogViewModel"),
         QVariant::fromValue(controller->confirmationDialogViewModel())},
        {QStringLiteral("settings"), QVariant::fromValue<QObject*>(controller->settings())},
    };
}

ScreenshotEntry entry(const char* name, VemoAudioUnitType type) {
    return {QLatin1String(name), QStringLiteral("import Vemo.Main\nMainView {}"), windowSize,
            [type](ScreenshotContext& context) { return pluginWindow(context, type); }};
}

} // namespace

std::vector<ScreenshotEntry> pluginWindowScreenshots() {
    return {entry("plugin-window-instrument", VemoAudioUnitType::instrument),
            entry("plugin-window-effect", VemoAudioUnitType::audioEffect),
            entry("plugin-window-midi-processor", VemoAudioUnitType::midiEffect)};
}

} // namespace vemo::screenshots
