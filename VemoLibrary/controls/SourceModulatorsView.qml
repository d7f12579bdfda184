// The modulators that drive one parameter: a row per link with its modulator, picked from the
// grid's modulators by name ("None" removes the link), and its intensity dial; the last row adds
// a modulator. Shown in the parameter button's popover.
//
//     SourceModulatorsView { viewModel: buttonModel.sourceModulatorsViewModel }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls

Item {
    id: view

    required property SourceModulatorsViewModel viewModel
    readonly property real u: Theme.unitLength
    /// Rows shown before the list scrolls.
    readonly property int visibleRows: 6

    implicitWidth: panel.width + 0.75 * u
    implicitHeight: panel.height + 0.75 * u

    // The popover's colour, reaching beyond the panel.
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 1.5
        height: parent.height * 1.5
        color: Theme.controlBackground
    }

    Rectangle {
        id: panel
        objectName: "sourcesPanel"
        anchors.centerIn: parent
        width: 18 * view.u
        height: header.height + list.height
        radius: Theme.commonCornerRadius
        color: Theme.background
        clip: true

        Column {
            ModulationListHeader {
                id: header
                objectName: "sourcesHeader"
                width: panel.width
                title: "Modulator"
                titleWidth: 11.5 * view.u
            }

            ListView {
                id: list
                objectName: "sourcesList"
                width: panel.width
                height: Math.min(count, view.visibleRows) * Theme.touchTarget
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.viewModel ? view.viewModel.linkedSources : []
                ScrollIndicator.vertical: ScrollIndicator {}
                // A change of the sources rebuilds the rows; they fade in together.
                populate: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Motion.modulationSourceListUpdate.durationMilliseconds
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Motion.modulationSourceListUpdate.bezierCurve
                    }
                }

                delegate: Row {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "sourceRow" + index
                    x: 0.5 * view.u
                    height: Theme.touchTarget

                    VemoPopUpList {
                        objectName: "sourcePopUp"
                        anchors.verticalCenter: parent.verticalCenter
                        layout: "noTitle"
                        listWidth: 11.5 * view.u
                        displayName: "Source"
                        items: view.viewModel.sourceTitles
                        selectedIndex: row.modelData.sourceIndex
                        disabledIndices: row.modelData.disabledIndices
                        onChange: (index) => view.viewModel.changeSource(index, row.modelData.linkIndex)
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.5 * view.u
                        height: 0.125 * view.u
                        color: Theme.controlBackground
                    }
                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: row.modelData.intensity !== null ? liveDial : emptyDial
                        Component {
                            id: liveDial
                            IntensityDial {
                                objectName: "intensityDial"
                                parameter: row.modelData.intensity
                            }
                        }
                        Component {
                            id: emptyDial
                            EmptyIntensityDial { objectName: "emptyIntensityDial" }
                        }
                    }
                }
            }
        }
    }
}
