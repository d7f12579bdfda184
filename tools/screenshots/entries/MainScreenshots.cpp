/*
 * Lists the pictures of the main window and its parts. Each entry gives a name, a QML source, a
 * picture size and a function that builds the QML's required properties as a map keyed by property
 * name. The functions parent the objects they keep to context.owner(), so those objects last as
 * long as that owner. windowModels supplies the three models a toolbar reads, set up as a built
 * window holds them.
 */
#include "VemoLibrary/main/VemoLabViewModel.h"
#include "VemoLibrary/main/VemoViewController.h"
#include "VemoLibrary/screens/ConfirmationDialogViewModel.h"
#include "VemoLibrary/theme/DocumentHelpViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/theme/MainViewModel.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

/// The window's models as a built window holds them: the window on screen at that size, the
/// keyboard on, and lab modules in the preset when asked for.
QVariantMap windowModels(ScreenshotContext& context, QSize size, bool withLabModules) {
    auto* info = new MainViewInfo(&context.theme(), context.owner());
    // The size given is a window size, not the picture's: the toolbar entries render 1024×46 and
    // 420×92 pictures of windows 1024 and 420 wide, both 768 high.
    info->setWindowSize(context.pictureSize(size));
    info->setMainViewVisible(true);
    info->setMusicalKeyboardEnabled(true);
    auto* lab = new VemoLabViewModel(context.owner());
    // Without lab modules the list stays as the view model starts it; both callers here pass true.
    if (withLabModules) lab->setUsedLabModuleTypes({ModuleType::euclid, ModuleType::reverb});
    return {
        {QStringLiteral("mainViewInfo"), QVariant::fromValue(info)},
        {QStringLiteral("vemoLabViewModel"), QVariant::fromValue(lab)},
        {QStringLiteral("viewModel"),
         QVariant::fromValue(new MainViewModel(nullptr, context.owner()))},
    };
}

} // namespace

std::vector<ScreenshotEntry> mainScreenshots() {
    return {
        // The application's window over a real unit: its Default preset's lane and perform
        // strip, the keyboard shown.
        {QStringLiteral("main-view"), QStringLiteral("import Vemo.Main\nMainView {}"),
         QSize(1024, 768),
         [](ScreenshotContext& context) {
             // Only the window call sets up this picture; no properties reach the QML through the
             // returned map.
             context.window(VemoAudioUnit::applicationComponentDescription, QSize(1024, 768));
             return QVariantMap();
         }},
        {QStringLiteral("toolbar-wide"), QStringLiteral("import Vemo.Main\nVemoToolbar {}"),
         QSize(1024, 46),
         [](ScreenshotContext& context) { return windowModels(context, QSize(1024, 768), true); }},
        {QStringLiteral("toolbar-compact"), QStringLiteral("import Vemo.Main\nVemoToolbar {}"),
         QSize(420, 92),
         [](ScreenshotContext& context) { return windowModels(context, QSize(420, 768), true); }},
        {QStringLiteral("document-help"), QStringLiteral("import Vemo.Main\nDocumentHelpView {}"),
         QSize(480, 520),
         [](ScreenshotContext& context) {
             // The lab is a local that is gone when the lambda returns; only what makeHelp()
             // returns is handed to the help view model, which is parented to the owner.
             VemoLabViewModel lab;
             lab.setUsedLabModuleTypes({ModuleType::euclid, ModuleType::reverb});
             return QVariantMap{
                 {QStringLiteral("viewModel"),
                  QVariant::fromValue(new DocumentHelpViewModel(lab.makeHelp(), context.owner()))}};
         }},
        {QStringLiteral("confirmation-dialog"),
         QStringLiteral("import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
                        "Rectangle { color: Theme.background\n"
                        "    required property ConfirmationDialogViewModel viewModel\n"
                        "    ConfirmationDialog { viewModel: parent.viewModel } }"),
         QSize(480, 320),
         [](ScreenshotContext& context) {
             auto* dialog = new ConfirmationDialogViewModel(context.owner());
             // The reply callback ignores its bool, so answering the dialog would change nothing.
             dialog->setData(ConfirmationDialogData{QStringLiteral("Delete “Warm Pad”?"),
                                                    QStringLiteral("Delete"), [](bool) {}});
             return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(dialog)}};
         }},
    };
}

} // namespace vemo::screenshots
