// The Dual Pan editor: the Left channel's pan above the Right's.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DualPanModuleViewModel editorModel: viewModel as DualPanModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 1.75 * Theme.unitLength

                ParameterSliderWithButton {
                    objectName: "leftDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.left
                    sliderType: "dial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
                ParameterSliderWithButton {
                    objectName: "rightDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.right
                    sliderType: "dial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
