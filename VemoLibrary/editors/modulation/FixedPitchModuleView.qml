// The Fixed Pitch editor: the mode, and the pitch of that mode only (a note, or a frequency),
// the dials crossing over when the mode changes.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.ModulatorEditors

ModuleContainer {
    id: editor

    readonly property FixedPitchModuleViewModel fixedPitch: viewModel as FixedPitchModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 2 * Theme.unitLength

                ParameterPopUpList {
                    objectName: "mode"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.fixedPitch.mode
                    layout: "top"
                    listWidth: 4.5 * Theme.unitLength
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(note.width, frequency.width)
                    height: editor.fixedPitch.showsNote ? note.height : frequency.height

                    component SwappedDial: PitchDial {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: opacity > 0
                        Behavior on opacity {
                            NumberAnimation {
                                duration: Motion.defaultAnimation.durationMilliseconds
                                easing.type: Easing.Bezier
                                easing.bezierCurve: Motion.defaultAnimation.bezierCurve
                            }
                        }
                    }

                    SwappedDial {
                        id: note
                        objectName: "note"
                        parameter: editor.fixedPitch.note
                        opacity: editor.fixedPitch.showsNote ? 1 : 0
                    }
                    SwappedDial {
                        id: frequency
                        objectName: "frequency"
                        parameter: editor.fixedPitch.frequency
                        opacity: editor.fixedPitch.showsNote ? 0 : 1
                    }
                }
            }
        }
    }
}
