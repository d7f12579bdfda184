/*
 * Registers the screenshot entries for the preset selector, the preset browser and the main window
 * with the browser shown. Each entry pairs a name, a QML source and a picture size with a function
 * that builds models under the context's owner and returns them as the QML root's required
 * properties. makeModels builds a PictureStore in a temporary folder, a browser view model over
 * its PresetManager, a confirmation dialog and the window state, then selects "Night Drive". Some
 * entries then put the browser into one more state (save, search, rename, new group) before
 * handing the properties over. The main-view entry instead edits the context's own window and
 * passes no properties.
 */
#include "VemoLibrary/browser/PresetBrowserViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/presets/PresetManager.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace vemo::screenshots {

namespace {

/// A preset store in a folder of its own, with the shipped factory content, a few User
/// presets and two custom groups; it lives as long as the picture's objects.
class PictureStore : public QObject {
public:
    // Writes six preset files, four under UserPresets and two under CustomPresetGroups subfolders,
    // before building the manager, so the files are already on disk when the manager is
    // constructed over the folder.
    explicit PictureStore(QObject* parent) : QObject(parent) {
        // Every written preset shares this body with an empty parameter map, so the files differ
        // only by their paths.
        const QByteArray document = R"({"version": 13, "audioUnit": "Vemo", "parameters": {}})";
        for (const char* file :
             {"UserPresets/Bass One", "UserPresets/Bright Bells", "UserPresets/Night Drive",
              "UserPresets/Warm Pad", "CustomPresetGroups/Friends/Glass Keys",
              "CustomPresetGroups/Live Set/Opening"}) {
            const QString path = folder.filePath(QString::fromUtf8(file));
            // The group subfolders must exist first, because QFile::open does not create missing
            // parent directories.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            // A file that fails to open is skipped without an error, and that preset is simply
            // missing from the store.
            if (out.open(QIODevice::WriteOnly)) out.write(document);
        }
        // The manager reads from two places: the temporary folder written above and the factory
        // presets in the Qt resource path ":/FactoryPresets".
        store = std::make_shared<PresetManager>(
            VemoAudioUnitType::instrument,
            AudioComponentDescription{fourCharCode("aumu"), fourCharCode("VemO"),
                                      fourCharCode("TVRN"), 0, 0},
            PresetManager::Locations{folder.path(), QStringLiteral(":/FactoryPresets")});
    }

    // QTemporaryDir deletes its folder when destroyed; being declared before store, it is
    // destroyed after this object releases its reference to the manager.
    QTemporaryDir folder;
    std::shared_ptr<PresetManager> store;
};

// Plain pointers; both objects are owned by the context's owner QObject, not by this struct.
struct BrowserModels {
    PresetBrowserViewModel* browser;
    MainViewInfo* info;
};

/// The browser's model over a picture store, with "Night Drive" of the User group loaded, and
/// the window state with the browser shown or hidden.
BrowserModels makeModels(ScreenshotContext& context, bool browserVisible) {
    // Parenting the store to the context's owner keeps the temporary folder and its files alive
    // exactly as long as the picture's other objects.
    auto* pictureStore = new PictureStore(context.owner());
    auto* browser = new PresetBrowserViewModel(pictureStore->store, context.owner());
    // The dialog model is parented to the same owner, so the browser's dialog lives as long as the
    // browser does.
    browser->setConfirmationDialog(new ConfirmationDialogViewModel(context.owner()));
    auto* info = new MainViewInfo(&context.theme(), context.owner());
    // The main view is always marked visible; only the browser flag differs between the
    // selector-only and browser pictures.
    info->setMainViewVisible(true);
    info->setPresetBrowserVisible(browserVisible);
    // Without a unit a load only selects the preset.
    browser->selectPreset(PresetPath::grouped(PresetGroup::user(), QStringLiteral("Night Drive")));
    // The struct is returned by value; the objects it points to stay alive because the owner holds
    // them.
    return {browser, info};
}

// The keys must match the required property names viewModel and mainViewInfo that every view below
// declares, or the QML root's required properties stay unset.
QVariantMap properties(const BrowserModels& models) {
    return {{QStringLiteral("viewModel"), QVariant::fromValue(models.browser)},
            {QStringLiteral("mainViewInfo"), QVariant::fromValue(models.info)}};
}

// Only the selector on a toolbar-coloured background; its two required properties are passed
// straight through to PresetSelector.
const QString selectorView = QStringLiteral(
    "import QtQuick\nimport Vemo.Theme\nimport Vemo.Browser\n"
    "Rectangle { color: Theme.toolbarBackground\n"
    "    required property PresetBrowserViewModel viewModel\n"
    "    required property QtObject mainViewInfo\n"
    "    PresetSelector { viewModel: parent.viewModel; mainViewInfo: parent.mainViewInfo } }");

// The selection mode is the selector's own state, chosen here as its menu would.
const QString randomSelectorView = QStringLiteral(
    "import QtQuick\nimport Vemo.Theme\nimport Vemo.Browser\n"
    "Rectangle { color: Theme.toolbarBackground\n"
    "    required property PresetBrowserViewModel viewModel\n"
    "    required property QtObject mainViewInfo\n"
    "    PresetSelector { viewModel: parent.viewModel; mainViewInfo: parent.mainViewInfo\n"
    "        Component.onCompleted: model.selectionMode = 1 } }");

// A top bar of Theme.topBarHeight holding the selector, with the browser filling the height below
// it. The selector reads parent.parent because its parent is the bar Rectangle, and the required
// properties live on the outer Item.
const QString browserView = QStringLiteral(
    "import QtQuick\nimport Vemo.Theme\nimport Vemo.Browser\n"
    "Item {\n"
    "    required property PresetBrowserViewModel viewModel\n"
    "    required property QtObject mainViewInfo\n"
    "    Rectangle { width: parent.width; height: Theme.topBarHeight; color: "
    "Theme.toolbarBackground\n"
    "        PresetSelector { viewModel: parent.parent.viewModel; mainViewInfo: "
    "parent.parent.mainViewInfo } }\n"
    "    PresetBrowser { y: Theme.topBarHeight; width: parent.width; height: parent.height - y\n"
    "        viewModel: parent.viewModel } }");

} // namespace

// Selector pictures are 268 by 46, and browser pictures are 268 wide and 400 or 600 tall. Every
// model function builds fresh models, so no two pictures share state.
std::vector<ScreenshotEntry> browserScreenshots() {
    return {
        {QStringLiteral("preset-selector"), selectorView, QSize(268, 46),
         [](ScreenshotContext& context) { return properties(makeModels(context, false)); }},
        {QStringLiteral("preset-selector-random"), randomSelectorView, QSize(268, 46),
         [](ScreenshotContext& context) { return properties(makeModels(context, false)); }},
        {QStringLiteral("preset-save-entry"), selectorView, QSize(268, 46),
         [](ScreenshotContext& context) {
             const BrowserModels models = makeModels(context, false);
             // The save request is made after "Night Drive" is selected, so the selector's save
             // entry opens over that preset.
             models.browser->requestSave(false);
             return properties(models);
         }},
        {QStringLiteral("preset-browser"), browserView, QSize(268, 600),
         [](ScreenshotContext& context) { return properties(makeModels(context, true)); }},
        {QStringLiteral("preset-browser-search"), browserView, QSize(268, 400),
         [](ScreenshotContext& context) {
             const BrowserModels models = makeModels(context, true);
             // The one-letter search text is applied before the view exists, so the browser first
             // appears already filtered.
             models.browser->setSearchText(QStringLiteral("b"));
             return properties(models);
         }},
        {QStringLiteral("preset-browser-rename"), browserView, QSize(268, 400),
         [](ScreenshotContext& context) {
             const BrowserModels models = makeModels(context, true);
             // The group is passed as its raw value and the action as a plain int, and it targets
             // "Warm Pad", one of the four User presets written by PictureStore.
             models.browser->performPresetAction(PresetGroup::user().rawValue(),
                                                 QStringLiteral("Warm Pad"),
                                                 int(PresetBrowserAction::renamePreset));
             return properties(models);
         }},
        // The application's window over a real unit, as "main-view", with the browser shown
        // beside the lanes.
        {QStringLiteral("main-view-browser"), QStringLiteral("import Vemo.Main\nMainView {}"),
         QSize(1024, 768),
         [](ScreenshotContext& context) {
             // The window is built over the application's unit at the same 1024 by 768 as the
             // picture. Its own mainViewInfo gets the browser flag, so the empty map returned
             // below is enough for MainView, which declares no required properties.
             context.window(VemoAudioUnit::applicationComponentDescription, QSize(1024, 768))
                 .mainViewInfo()
                 .setPresetBrowserVisible(true);
             return QVariantMap();
         }},
        {QStringLiteral("preset-browser-new-group"), browserView, QSize(268, 400),
         [](ScreenshotContext& context) {
             const BrowserModels models = makeModels(context, true);
             // The group-creation request runs after the selection, so the picture shows the
             // browser with its new-group prompt over the loaded store.
             models.browser->requestCreateGroup();
             return properties(models);
         }},
    };
}

} // namespace vemo::screenshots
