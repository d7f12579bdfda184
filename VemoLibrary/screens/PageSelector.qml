// A strip of page titles over a rounded background, one button per page sharing the width,
// with a sliding highlight under the selected page. The caller owns the selection: it binds
// `selectedIndex` and hears taps through `pageSelected`.
//
//     PageSelector { width: 12 * Theme.unitLength; titles: ["Main", "Shape", "Targets"]
//                    selectedIndex: editor.page; onPageSelected: (index) => editor.page = index }
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens

Item {
    id: selector

    /// The page titles, in order.
    property var titles: []
    property int selectedIndex: 0
    /// The page left out of the strip while it is selected; -1 for none.
    property int itemToHideOnSelect: -1
    readonly property alias logic: logic

    signal pageSelected(int index)

    implicitHeight: logic.buttonHeight

    PageSelectorViewModel {
        id: logic
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        zoomScalingFactor: Theme.zoomScalingFactor
        titles: selector.titles
        selectedIndex: selector.selectedIndex
        hiddenIndex: selector.itemToHideOnSelect
        width: selector.width
        onPageSelected: (index) => {
            selector.selectedIndex = index
            selector.pageSelected(index)
        }
    }

    Rectangle {
        objectName: "pageBackground"
        visible: logic.hasShownItems
        anchors.verticalCenter: parent.verticalCenter
        width: selector.width
        height: logic.stripHeight
        radius: Theme.commonCornerRadius
        color: Theme.controlBackground
    }

    Rectangle {
        objectName: "pageHighlight"
        visible: logic.isHighlightVisible
        anchors.verticalCenter: parent.verticalCenter
        x: logic.highlightX
        width: logic.itemWidth
        height: logic.stripHeight
        radius: Theme.commonCornerRadius
        color: Theme.controlForeground
        Behavior on x {
            NumberAnimation {
                duration: Motion.controlIndicator.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: Motion.controlIndicator.bezierCurve
            }
        }
    }

    // By count, so the buttons stay while the selection moves and their titles' colours animate.
    Repeater {
        model: logic.shownItems.length
        delegate: VemoButton {
            id: page
            required property int index
            readonly property var modelData: logic.shownItems[index]
            objectName: "page" + modelData.index
            x: modelData.x
            width: logic.itemWidth
            height: logic.buttonHeight
            anchors.verticalCenter: parent.verticalCenter
            releaseAnimation: Motion.controlRelease
            onEnded: logic.select(modelData.index)

            Text {
                width: logic.itemWidth
                height: logic.buttonHeight
                text: page.modelData.title
                color: page.modelData.isSelected ? Theme.controlBackground : Theme.controlForeground
                font.pixelSize: logic.fontSize
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                Behavior on color {
                    ColorAnimation {
                        duration: Motion.controlIndicator.durationMilliseconds
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Motion.controlIndicator.bezierCurve
                    }
                }
            }
        }
    }
}
