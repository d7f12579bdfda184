// The bar at the top of a settings page: the page's title in the middle, an optional item at
// each end (a back button, a close button).
import QtQuick
import Vemo.Theme

Item {
    id: bar

    property string title
    property Component leadingItem
    property Component trailingItem

    implicitHeight: Math.max(56, Theme.topBarHeight)

    Text {
        objectName: "title"
        anchors.centerIn: parent
        text: bar.title
        font: Theme.presetSelectorDisclosureFont
        color: Theme.parameterTitle
    }
    Loader {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.leadingItem
    }
    Loader {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.trailingItem
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.thinLineThickness
        color: Theme.grid
    }
}
