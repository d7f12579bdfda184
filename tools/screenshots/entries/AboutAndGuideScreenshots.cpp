/*
 * Lists the About view, the app icon and the user guide. The guide entries store a page width and
 * a reading position in the guide controller's settings before the view is made, and give the view
 * no properties.
 */
#include "VemoLibrary/screens/UserGuideController.h"
#include "tools/screenshots/ScreenshotContext.h"
#include "tools/screenshots/ScreenshotRegistry.h"

namespace vemo::screenshots {

namespace {

/// The guide as a reader finds it on coming back: the page width of the picture stored with a
/// reading position.
std::function<QVariantMap(ScreenshotContext&)> guideReadAt(double width, double yOffset) {
    // Writes both settings when the setup runs, before the view exists. It returns an empty map,
    // so UserGuideView gets no initial properties.
    return [width, yOffset](ScreenshotContext&) {
        UserGuideController::widthSetting().setWrappedValue(width);
        UserGuideController::yOffsetSetting().setWrappedValue(yOffset);
        return QVariantMap();
    };
}

} // namespace

std::vector<ScreenshotEntry> aboutAndGuideScreenshots() {
    // One document is shared by three entries that differ only in size or in one property.
    const QString about = QStringLiteral("import Vemo.Screens\nAboutView {}");
    // Entries whose setup is nullptr give the view nothing. app-icon draws four icons; the last
    // sits centred in a toolbar-coloured rectangle half a unit wider than the top bar is high.
    return {
        {QStringLiteral("about"), about, QSize(300, 320), nullptr},
        {QStringLiteral("about-georgian"), about, QSize(300, 320),
         [](ScreenshotContext&) {
             // Sets only the title-language property; the other About entries pass no setup.
             return QVariantMap{{QStringLiteral("displayTitleInGeorgian"), true}};
         }},
        // Less height than the page needs: the content keeps its 300 points and scrolls.
        {QStringLiteral("about-short"), about, QSize(300, 250), nullptr},
        {QStringLiteral("app-icon"),
         QStringLiteral("import QtQuick\nimport Vemo.Theme\nimport Vemo.Screens\n"
                        "Rectangle {\n"
                        "  color: Theme.background\n"
                        "  Row {\n"
                        "    anchors.centerIn: parent; spacing: 32\n"
                        "    AppIconView { anchors.verticalCenter: parent.verticalCenter;"
                        " internalWidth: 160; overallWidth: 160; isRounded: true }\n"
                        "    AppIconView { anchors.verticalCenter: parent.verticalCenter;"
                        " internalWidth: 80; overallWidth: 80; isRounded: true }\n"
                        "    AppIconView { anchors.verticalCenter: parent.verticalCenter;"
                        " internalWidth: 60; overallWidth: 40; isRounded: false }\n"
                        "    Rectangle { anchors.verticalCenter: parent.verticalCenter;"
                        " width: Theme.topBarHeight + Theme.unitLength / 2;"
                        " height: Theme.topBarHeight; color: Theme.toolbarBackground\n"
                        "      AppIconView { anchors.centerIn: parent;"
                        " internalWidth: Theme.topBarHeight; overallWidth: Theme.topBarHeight;"
                        " isRounded: false; backgroundColors: [\"transparent\"] } }\n"
                        "  }\n"
                        "}"),
         QSize(480, 220), nullptr},
        {QStringLiteral("user-guide"), QStringLiteral("import Vemo.Screens\nUserGuideView {}"),
         QSize(720, 800), guideReadAt(0.0, 0.0)},
        {QStringLiteral("user-guide-reference"),
         QStringLiteral("import Vemo.Screens\nUserGuideView {}"), QSize(720, 800),
         guideReadAt(720.0, 15000.0)},
    };
}

} // namespace vemo::screenshots
