// The Chord editor: one row per chord note (its switch, Pitch and Vel) in a scrolling list;
// a note switched off disables its Pitch and Vel.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property ChordModuleViewModel chord: viewModel as ChordModuleViewModel

    contentWidth: 15.5 * Theme.unitLength
    content: Component {
        Flickable {
            id: list
            objectName: "chordList"
            anchors.fill: parent
            readonly property real u: Theme.unitLength
            clip: true
            contentWidth: width
            contentHeight: rows.height + 1.5 * u
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator { active: true }

            Column {
                id: rows
                y: 0.75 * list.u
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0.25 * list.u

                Repeater {
                    model: editor.chord ? editor.chord.notes : []
                    delegate: Row {
                        id: row
                        required property ChordNote modelData
                        objectName: "chordRow" + modelData.index
                        spacing: 0.125 * list.u

                        ParameterToggle {
                            anchors.verticalCenter: parent.verticalCenter
                            parameter: row.modelData.on
                            layout: "noTitle"
                        }
                        DisabledParameter {
                            objectName: "pitchControl"
                            anchors.verticalCenter: parent.verticalCenter
                            disabled: row.modelData.isOff
                            ParameterSliderWithButton {
                                parameter: row.modelData.pitch
                                sliderType: "smallHorizontalDial"
                                layout: "leading"
                                labelWidth: 3 * list.u
                                defaultParameterValues: ["-12", "7", "12"]
                                hideMusicalKeyboard: true
                            }
                        }
                        DisabledParameter {
                            objectName: "velocityControl"
                            anchors.verticalCenter: parent.verticalCenter
                            disabled: row.modelData.isOff
                            ParameterSliderWithButton {
                                parameter: row.modelData.velocity
                                sliderType: "smallHorizontalDial"
                                layout: "leading"
                                labelWidth: 3 * list.u
                                hideMusicalKeyboard: true
                            }
                        }
                    }
                }
            }
        }
    }
}
