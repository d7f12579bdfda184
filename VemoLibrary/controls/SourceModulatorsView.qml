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
        height: header.height + listFrame.height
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

            // The rows are known by their index, as the view model's rows are: a change adds
            // or removes rows at the end (fading in) and the list grows or shrinks, with the
            // animation of a change of the sources.
            RowCountModel {
                id: rows
                count: view.viewModel ? view.viewModel.linkedSources.length : 0
            }

            // The list's frame follows the list's height with the animation; the list itself
            // takes its rows at once, so that an added row fades in where it will stay.
            Item {
                id: listFrame
                objectName: "sourcesListFrame"
                width: panel.width
                height: list.height
                clip: true
                Behavior on height {
                    NumberAnimation {
                        duration: Motion.modulationSourceListUpdate.durationMilliseconds
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Motion.modulationSourceListUpdate.bezierCurve
                    }
                }

                ListView {
                    id: list
                    objectName: "sourcesList"
                    width: panel.width
                    height: Math.min(count, view.visibleRows) * Theme.touchTarget
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: rows
                    ScrollIndicator.vertical: ScrollIndicator {}

                    add: Transition {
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
                        required property int index
                        // Undefined for a moment while the row's removal is on its way.
                        readonly property var modelData: view.viewModel ? view.viewModel.linkedSources[index]
                                                                        : undefined
                        objectName: "sourceRow" + index
                        x: 0.5 * view.u
                        height: Theme.touchTarget

                        VemoPopUpList {
                            objectName: "sourcePopUp"
                            anchors.verticalCenter: parent.verticalCenter
                            layout: "noTitle"
                            listWidth: 11.5 * view.u
                            displayName: "Source"
                            items: view.viewModel ? view.viewModel.sourceTitles : []
                            selectedIndex: row.modelData?.sourceIndex ?? 0
                            disabledIndices: row.modelData?.disabledIndices ?? []
                            onChange: (index) => view.viewModel.changeSource(index, row.index)
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 0.5 * view.u
                            height: 0.125 * view.u
                            color: Theme.controlBackground
                        }
                        Loader {
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: (row.modelData?.intensity ?? null) !== null ? liveDial : emptyDial
                            Component {
                                id: liveDial
                                IntensityDial {
                                    objectName: "intensityDial"
                                    parameter: row.modelData?.intensity ?? null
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
}
