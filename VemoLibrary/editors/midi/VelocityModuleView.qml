// The Velocity editor: two columns of dials, Offset above Min and Rand Add above Max.
import QtQuick
import Vemo.Theme
import Vemo.Main
import Vemo.MidiEditors

ModuleContainer {
    id: editor

    readonly property VelocityModuleViewModel velocity: viewModel as VelocityModuleViewModel

    contentWidth: 11.5 * Theme.unitLength
    content: Component {
        Item {
            id: body
            anchors.fill: parent
            readonly property real u: Theme.unitLength

            Row {
                anchors.centerIn: parent
                spacing: 0.5 * body.u
                Column {
                    spacing: 1.75 * body.u
                    EditorDial { objectName: "offsetDial"; parameter: editor.velocity.offset }
                    EditorDial { objectName: "minDial"; parameter: editor.velocity.min }
                }
                Column {
                    spacing: 1.75 * body.u
                    EditorDial { objectName: "randomAddDial"; parameter: editor.velocity.randomAdd }
                    EditorDial { objectName: "maxDial"; parameter: editor.velocity.max }
                }
            }
        }
    }
}
