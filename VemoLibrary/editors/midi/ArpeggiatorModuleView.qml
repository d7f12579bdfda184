// The Arpeggiator editor: Mode and Retrig, the Sync, Offset and Oct Range dials, and Gate.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property ArpeggiatorModuleViewModel arpeggiator: viewModel as ArpeggiatorModuleViewModel

    contentWidth: 17 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent
                spacing: 1.25 * body.u

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * body.u
                    ParameterPopUpList {
                        objectName: "modeList"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.arpeggiator.mode
                        layout: "top"
                        listWidth: 7.5 * body.u
                    }
                    ParameterToggle {
                        objectName: "retriggerToggle"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.arpeggiator.retrigger
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * body.u
                    EditorDial { objectName: "syncDial"; parameter: editor.arpeggiator.sync }
                    EditorDial { objectName: "offsetDial"; parameter: editor.arpeggiator.offset }
                    EditorDial { objectName: "octaveRangeDial"; parameter: editor.arpeggiator.octaveRange }
                }
                ParameterSliderWithButton {
                    objectName: "gateSlider"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: -0.75 * body.u
                    parameter: editor.arpeggiator.gate
                    sliderType: "horizontal"
                    layout: "leading"
                    labelWidth: 5 * body.u
                    sliderLength: 9.25 * body.u
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
