// The "Targets" page of a modulator's frame: a row per linked slot, and a free row while the
// modulator has fewer than eight targets, each with a two-level pick of its target parameter
// ("None" removes it) and the dial of the slot's intensity. The list scrolls to its last row
// whenever the number of rows changes.
//
//     ModulatorTargetsView { viewModel: moduleViewModel.modulatorTargets }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: view

    required property ModulatorTargetsViewModel viewModel
    readonly property real u: Theme.unitLength
    readonly property alias list: list

    implicitWidth: 22 * u
    implicitHeight: header.height + list.height

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 22 * view.u

        ModulationListHeader {
            id: header
            objectName: "targetsHeader"
            width: parent.width
            title: "Target"
            titleWidth: 16 * view.u
        }

        ListView {
            id: list
            objectName: "targetsList"
            width: parent.width
            height: 12 * view.u
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: view.viewModel ? view.viewModel.links : []
            ScrollIndicator.vertical: ScrollIndicator {}

            // First shown, and whenever the number of rows changes: the last row comes into view.
            property int shownCount: -1
            onCountChanged: scrollToLastRow()
            Component.onCompleted: scrollToLastRow()
            function scrollToLastRow() {
                if (count === shownCount)
                    return
                shownCount = count
                scroll.stop()
                scroll.to = Math.max(originY, originY + contentHeight - height)
                scroll.start()
            }
            NumberAnimation {
                id: scroll
                target: list
                property: "contentY"
                duration: Motion.defaultAnimation.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: Motion.defaultAnimation.bezierCurve
            }

            delegate: Row {
                id: row
                required property var modelData
                required property int index
                objectName: "targetRow" + index
                anchors.horizontalCenter: parent?.horizontalCenter
                height: Theme.touchTarget

                NestedPopUpList {
                    objectName: "targetPopUp"
                    anchors.verticalCenter: parent.verticalCenter
                    listWidth: 16 * view.u
                    capsuleHeight: Theme.normalHandleWidth
                    sections: view.viewModel.sections
                    selectedSection: row.modelData.section
                    selectedItem: row.modelData.item
                    onChange: (section, item) => view.viewModel.select(row.modelData.slot, section, item)
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 0.5 * view.u
                    height: 0.125 * view.u
                    color: Theme.controlBackground
                }
                IntensityDial {
                    objectName: "intensityDial"
                    anchors.verticalCenter: parent.verticalCenter
                    parameter: row.modelData.intensity
                }
            }
        }
    }
}
