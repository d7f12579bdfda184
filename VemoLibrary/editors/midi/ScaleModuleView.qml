// The Scale editor: Mode above twelve note switches laid out like one octave of a keyboard, the
// sharps above with a gap over E and F, the naturals below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property ScaleModuleViewModel scale: viewModel as ScaleModuleViewModel

    contentWidth: 20 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Column {
                anchors.centerIn: parent

                ParameterPopUpList {
                    objectName: "modeList"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.scale.mode
                    layout: "top"
                    listWidth: 9 * body.u
                }
                VSpacer { size: 2.875 * body.u }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.25 * body.u
                    Row {
                        objectName: "sharpKeys"
                        anchors.horizontalCenter: parent.horizontalCenter
                        PianoKeyToggle { objectName: "cSharpKey"; parameter: editor.scale.cSharp }
                        PianoKeyToggle { objectName: "dSharpKey"; parameter: editor.scale.dSharp }
                        HSpacer { size: Theme.touchTarget }
                        PianoKeyToggle { objectName: "fSharpKey"; parameter: editor.scale.fSharp }
                        PianoKeyToggle { objectName: "gSharpKey"; parameter: editor.scale.gSharp }
                        PianoKeyToggle { objectName: "aSharpKey"; parameter: editor.scale.aSharp }
                    }
                    Row {
                        objectName: "naturalKeys"
                        anchors.horizontalCenter: parent.horizontalCenter
                        PianoKeyToggle { objectName: "cKey"; parameter: editor.scale.c }
                        PianoKeyToggle { objectName: "dKey"; parameter: editor.scale.d }
                        PianoKeyToggle { objectName: "eKey"; parameter: editor.scale.e }
                        PianoKeyToggle { objectName: "fKey"; parameter: editor.scale.f }
                        PianoKeyToggle { objectName: "gKey"; parameter: editor.scale.g }
                        PianoKeyToggle { objectName: "aKey"; parameter: editor.scale.a }
                        PianoKeyToggle { objectName: "bKey"; parameter: editor.scale.b }
                    }
                }
            }
        }
    }
}
