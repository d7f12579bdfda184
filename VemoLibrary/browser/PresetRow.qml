// One preset of the list: a tap loads it; a right click or a long press opens its actions; a
// swipe from the trailing edge reveals them as buttons (a full swipe deletes, after the
// confirmation). The loaded preset shows a checkmark and a semibold name. While the preset is
// being renamed the row is the name entry.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Browser

Item {
    id: row

    required property PresetBrowserViewModel viewModel
    /// The group's raw value.
    required property var group
    /// {name, isSelected, isLast, isRenaming}
    required property var preset

    readonly property var swipeEntries: viewModel.presetActionEntries(group, true)
    readonly property var menuEntries: viewModel.presetActionEntries(group, false)

    implicitHeight: Theme.touchTarget
    clip: true

    function perform(action) {
        swipe.close()
        row.viewModel.performPresetAction(row.group, row.preset.name, action)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.toolbarBackground
    }

    // The swipe buttons, Delete at the outer (trailing) end.
    Row {
        objectName: "swipeActions"
        anchors.right: parent.right
        height: parent.height
        layoutDirection: Qt.RightToLeft
        visible: swipe.offset < 0

        Repeater {
            model: row.swipeEntries
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "swipeAction_" + modelData.title
                width: index === 0 ? swipe.firstActionWidth : swipe.actionWidth
                height: row.height
                color: modelData.isDestructive ? Theme.meterRed : Theme.touchedControl

                Text {
                    anchors.centerIn: parent
                    text: modelData.title
                    font: Theme.unselectedPresetNameFont
                    color: "white"
                }
                VemoButton {
                    anchors.fill: parent
                    releaseAnimation: Motion.controlRelease
                    rectangularContentShape: true
                    onEnded: row.perform(modelData.action)
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: row.preset.isRenaming
        sourceComponent: Rectangle {
            color: Theme.toolbarBackground
            PresetNameEntry {
                anchors.fill: parent
                viewModel: row.viewModel
                font: row.preset.isSelected ? Theme.selectedPresetNameFont : Theme.unselectedPresetNameFont
            }
        }
    }

    Item {
        id: slider
        objectName: "presetRowContent"
        visible: !row.preset.isRenaming
        x: swipe.offset
        width: row.width
        height: row.height

        Rectangle {
            anchors.fill: parent
            color: Theme.toolbarBackground
        }

        Row {
            anchors.fill: parent

            // Names start where the group names start after their chevron.
            Item {
                width: Theme.touchTarget
                height: 1
            }
            Text {
                objectName: "presetName"
                width: slider.width - 2 * Theme.touchTarget
                anchors.verticalCenter: parent.verticalCenter
                text: row.preset.name
                elide: Text.ElideRight
                maximumLineCount: 1
                font: row.preset.isSelected ? Theme.selectedPresetNameFont : Theme.unselectedPresetNameFont
                color: Theme.controlForeground
            }
            Item {
                width: Theme.touchTarget
                height: slider.height

                VemoIcon {
                    objectName: "checkmark"
                    anchors.centerIn: parent
                    width: 18 * Theme.zoomScalingFactor
                    height: width
                    visible: row.preset.isSelected
                    name: "checkmark"
                    color: Theme.controlForeground
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: (mouse) => {
                if (mouse.button === Qt.LeftButton)
                    swipe.press(mouse.x + slider.x, mouse.y)
            }
            onPositionChanged: (mouse) => swipe.move(mouse.x + slider.x, mouse.y)
            onReleased: (mouse) => {
                if (mouse.button === Qt.LeftButton)
                    swipe.release(mouse.x + slider.x, mouse.y)
            }
            onCanceled: swipe.cancel()
            onClicked: (mouse) => {
                if (mouse.button === Qt.RightButton)
                    menu.popup(slider, mouse.x, mouse.y)
            }
            onPressAndHold: (mouse) => {
                if (!swipe.isDragging) {
                    swipe.cancel()
                    menu.popup(slider, mouse.x, mouse.y)
                }
            }
        }
    }

    PresetRowSwipe {
        id: swipe
        width: row.width
        actionWidth: 1.5 * Theme.touchTarget
        actionCount: row.swipeEntries.length
        onTapped: row.viewModel.selectGroupedPreset(row.group, row.preset.name)
        onFullSwipe: {
            if (row.swipeEntries.length > 0)
                row.perform(row.swipeEntries[0].action)
        }
    }

    PresetActionsMenu {
        id: menu
        objectName: "presetActionsMenu"
        entries: row.menuEntries
        onChosen: (action) => row.perform(action)
    }

    // Only the last preset of a group draws its bottom line.
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.thinLineThickness
        visible: row.preset.isLast
        color: Theme.moduleBorder
    }
}
