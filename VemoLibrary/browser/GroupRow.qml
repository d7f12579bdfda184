// One group of the preset list: its header (chevron, name, and for groups the user owns an
// actions menu) and, while the group is open or a search runs, its presets. A tap on the header
// opens and selects the group, or collapses the open one. While the group is being renamed the
// header is the name entry.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Browser

Column {
    id: groupRow

    required property PresetBrowserViewModel viewModel
    /// {group, name, isOpen, isSelected, isRenaming, hasActionsMenu, chevronOpacity,
    /// isSeparatorHidden, presets}
    required property var entry

    /// The row of the preset at that index of the entry's presets.
    function presetItem(index) {
        return presetRepeater.itemAt(index)
    }
    readonly property alias header: header

    Item {
        id: header
        objectName: "groupHeader_" + groupRow.entry.name
        width: groupRow.width
        height: Theme.touchTarget

        Rectangle {
            anchors.fill: parent
            color: Theme.controlBackground
        }

        Loader {
            anchors.fill: parent
            active: groupRow.entry.isRenaming
            sourceComponent: PresetNameEntry {
                viewModel: groupRow.viewModel
                font: Theme.presetGroupNameFont
            }
        }

        Row {
            anchors.fill: parent
            visible: !groupRow.entry.isRenaming

            VemoButton {
                objectName: "groupToggle"
                rectangularContentShape: true
                releaseAnimation: Motion.controlRelease
                onEnded: groupRow.viewModel.toggleGroup(groupRow.entry.group)

                Row {
                    width: header.width - (groupRow.entry.hasActionsMenu ? Theme.touchTarget : 0)
                    height: header.height

                    Item {
                        width: Theme.touchTarget
                        height: header.height

                        VemoIcon {
                            objectName: "groupChevron"
                            anchors.centerIn: parent
                            width: 18 * Theme.zoomScalingFactor
                            height: width
                            name: "chevron.right"
                            color: Theme.controlForeground
                            opacity: groupRow.entry.chevronOpacity
                            rotation: groupRow.entry.isOpen ? 90 : 0
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Theme.touchTarget
                        text: groupRow.entry.name
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.presetGroupNameFont
                        color: Theme.controlForeground
                    }
                }
            }

            PresetIconButton {
                id: actionsButton
                objectName: "groupActionsButton"
                visible: groupRow.entry.hasActionsMenu
                symbol: "ellipsis"
                onClicked: menu.popup(actionsButton, 0, actionsButton.height)
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.thinLineThickness
            visible: !groupRow.entry.isSeparatorHidden
            color: Theme.moduleBorder
        }

        PresetActionsMenu {
            id: menu
            objectName: "groupActionsMenu"
            // Ready before the menu opens, so it opens at its full height.
            entries: groupRow.entry.hasActionsMenu ? groupRow.viewModel.groupActionEntries(groupRow.entry.group) : []
            onChosen: (action) => groupRow.viewModel.performGroupAction(groupRow.entry.group, action)
        }
    }

    Repeater {
        id: presetRepeater
        model: groupRow.entry.presets
        delegate: PresetRow {
            required property var modelData
            width: groupRow.width
            viewModel: groupRow.viewModel
            group: groupRow.entry.group
            preset: modelData
        }
    }
}
