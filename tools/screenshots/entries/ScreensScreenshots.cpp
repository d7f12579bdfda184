/*
 * Registers screenshot entries for shared screen pieces: the musical keyboard at two widths, the
 * keyboard wheels, the perform strip, page selectors and an error alert. Each entry is a name,
 * inline QML, a picture size and an optional setup callable. A setup makes the C++ models, parents
 * them to the context's owner and returns them in a map whose keys match the QML's required
 * properties. Entries with a null setup are drawn from QML alone.
 */
#include "VemoLibrary/screens/ErrorAlertModifier.h"
#include "VemoLibrary/screens/MusicalKeyboardModel.h"
#include "VemoLibrary/screens/PerformViewModel.h"
#include "VemoLibrary/theme/MainViewInfo.h"
#include "VemoLibrary/unit/VemoAudioUnit.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

#include <QTemporaryDir>

namespace vemo::screenshots {

namespace {

/// An instrument with its starter preset, whose perform slots hold four parameters, and its
/// perform slots' view model, for as long as the picture is taken.
class PicturePerformSlots : public QObject {
public:
    // Members are constructed in declaration order, so the temporary folder exists before the
    // unit's preset container is placed in it. Destruction runs in reverse, so the perform view
    // model and the unit are gone before the folder is removed.
    explicit PicturePerformSlots(QObject* owner) : QObject(owner) {
        // Presets are read from a container inside the temporary folder and from the factory
        // presets resource.
        auto made = VemoAudioUnit::make(
            VemoAudioUnit::applicationComponentDescription,
            {PresetManager::Locations{folder.filePath(QStringLiteral("container")),
                                      QStringLiteral(":/FactoryPresets")}});
        unit = made.unit;
        // If making the unit fails, no view model is made, object() returns nullptr, and the
        // picture receives that as its view model.
        if (unit) perform = std::make_unique<PerformViewModel>(unit, this);
    }

    PerformViewModel* object() const { return perform.get(); }

private:
    QTemporaryDir folder;
    std::shared_ptr<VemoAudioUnit> unit;
    std::unique_ptr<PerformViewModel> perform;
};

/// The keyboard strip at that width, in hold mode with a chord latched.
ScreenshotEntry keyboardEntry(const QString& name, int width) {
    return {name,
            QStringLiteral("import Vemo.Screens\n"
                           "MusicalKeyboard { velocity: viewModel.makeVelocityViewModel(this) }"),
            QSize(width, 165), [width](ScreenshotContext& context) {
                // The model is given the picture's own width to lay out its keys, and it is owned
                // by the context's owner.
                auto* keyboard = new MusicalKeyboardModel(context.owner());
                keyboard->setAvailableWidth(width);
                keyboard->setKeysHeld(true);
                // Hold mode is switched on before the notes arrive, and each of the four notes is
                // sent as a separate note-on.
                for (const int note : {48, 52, 55, 61}) keyboard->noteOn(note);
                return QVariantMap{{QStringLiteral("viewModel"), QVariant::fromValue(keyboard)}};
            }};
}

} // namespace

std::vector<ScreenshotEntry> screensScreenshots() {
    return {
        keyboardEntry(QStringLiteral("musical-keyboard"), 1024),
        keyboardEntry(QStringLiteral("musical-keyboard-narrow"), 480),
        {QStringLiteral("keyboard-wheels"),
         QStringLiteral("import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
                        "Rectangle { color: Theme.background\n"
                        "    Row { anchors.centerIn: parent\n"
                        "        KeyboardWheel { trackHeight: 156; resetsToMiddle: true }\n"
                        "        KeyboardWheel { trackHeight: 156 } } }"),
         QSize(120, 180), nullptr},
        {QStringLiteral("perform-strip"),
         QStringLiteral(
             "import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
             "Rectangle { color: Theme.background\n"
             "    required property var viewModel\n"
             "    required property var mainViewInfo\n"
             "    PerformView { width: parent.width; height: implicitHeight\n"
             "        viewModel: parent.viewModel; mainViewInfo: parent.mainViewInfo } }"),
         QSize(800, 160),
         [](ScreenshotContext& context) {
             // The slots object is parented to the owner and holds the unit, so the unit outlives
             // the view that reads its perform slots.
             auto* slots = new PicturePerformSlots(context.owner());
             auto* info = new MainViewInfo(&context.theme(), context.owner());
             // The main view info gets an 800 by 600 window size, passed through the context's
             // pictureSize, rather than the strip's own 800 by 160.
             info->setWindowSize(context.pictureSize(QSize(800, 600)));
             return QVariantMap{
                 {QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(slots->object())},
                 {QStringLiteral("mainViewInfo"), QVariant::fromValue<QObject*>(info)}};
         }},
        {QStringLiteral("page-selector"),
         QStringLiteral(
             "import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
             "Rectangle { color: Theme.background\n"
             "    Column { x: Theme.unitLength; y: Theme.unitLength; spacing: Theme.unitLength\n"
             "        PageSelector { width: 18 * Theme.unitLength\n"
             "            titles: [\"Modulator\", \"Shape\", \"Targets\"] }\n"
             "        PageSelector { width: 18 * Theme.unitLength\n"
             "            titles: [\"Modulator\", \"Shape\", \"Targets\"]\n"
             "            selectedIndex: 1; itemToHideOnSelect: 2 }\n"
             "        PageSelector { width: 18 * Theme.unitLength\n"
             "            titles: [\"Modulator\", \"Shape\", \"Targets\"]\n"
             "            selectedIndex: 2; itemToHideOnSelect: 2 }\n"
             "        PageSelector { width: 12 * Theme.unitLength\n"
             "            titles: [\"Envelope Generator\", \"1\", \"2\"] } } }"),
         QSize(320, 260), nullptr},
        {QStringLiteral("error-alert"),
         QStringLiteral("import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
                        "Rectangle { color: Theme.background\n"
                        "    required property ErrorAlertModifier modifier\n"
                        "    ErrorAlert { modifier: parent.modifier } }"),
         QSize(480, 320),
         [](ScreenshotContext& context) {
             auto* alert = new ErrorAlertModifier(context.owner());
             // The error is set before the alert is returned, so the view has it from its first
             // frame.
             alert->setError(VemoError(QStringLiteral("Preset Not Found"),
                                       QStringLiteral("“Warm Pad” could not be found.")));
             return QVariantMap{{QStringLiteral("modifier"), QVariant::fromValue(alert)}};
         }},
    };
}

} // namespace vemo::screenshots
