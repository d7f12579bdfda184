// The preset browser column: the search row (or the new group's name entry), then the User
// group, the custom groups and the factory groups with their presets. It brings the selected
// preset into view, then its group's header, when the selection changes and when it appears.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Browser

Rectangle {
    id: browser

    required property PresetBrowserViewModel viewModel
    readonly property alias flickable: flickable

    color: Theme.laneBackground

    function bringIntoView(item) {
        if (item === null || item === undefined)
            return
        const y = item.mapToItem(column, 0, 0).y
        flickable.contentY = browser.viewModel.containOffset(flickable.contentY, flickable.height, y, item.height)
    }

    function scrollToSelection() {
        const targets = browser.viewModel.scrollTargets
        if (targets.presetGroup >= 0) {
            const group = groupRepeater.itemAt(targets.presetGroup)
            if (group !== null)
                bringIntoView(group.presetItem(targets.presetIndex))
        }
        if (targets.headerGroup >= 0) {
            const group = groupRepeater.itemAt(targets.headerGroup)
            if (group !== null)
                bringIntoView(group.header)
        }
    }

    Component.onCompleted: Qt.callLater(scrollToSelection)

    Connections {
        target: browser.viewModel
        function onSelectedPresetPathChanged() {
            Qt.callLater(browser.scrollToSelection)
        }
    }

    Flickable {
        id: flickable
        objectName: "presetList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: column
            width: flickable.width

            Item {
                objectName: "searchRow"
                width: column.width
                height: Theme.touchTarget

                Rectangle {
                    anchors.fill: parent
                    color: Theme.controlBackground
                }
                Loader {
                    anchors.fill: parent
                    sourceComponent: browser.viewModel.isCreateGroupEntryRequested ? groupNameEntry : searchField
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Theme.thinLineThickness
                    color: Theme.moduleBorder
                }
            }

            Repeater {
                id: groupRepeater
                model: browser.viewModel.groups
                delegate: GroupRow {
                    required property var modelData
                    width: column.width
                    viewModel: browser.viewModel
                    entry: modelData
                }
            }
        }
    }

    Component {
        id: searchField
        PresetSearchField {
            viewModel: browser.viewModel
        }
    }
    Component {
        id: groupNameEntry
        PresetNameEntry {
            viewModel: browser.viewModel
            font: Theme.presetGroupNameFont
        }
    }
}
