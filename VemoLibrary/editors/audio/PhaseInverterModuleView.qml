// The Phase Inverter editor: the left channel's phase switch above the right's.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property PhaseInverterModuleViewModel editorModel:
        viewModel as PhaseInverterModuleViewModel

    contentWidth: 3 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -0.25 * Theme.unitLength
                spacing: 2.375 * Theme.unitLength

                PhaseToggle {
                    objectName: "leftToggle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.left
                }
                PhaseToggle {
                    objectName: "rightToggle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.right
                }
            }
        }
    }
}
