// The Flanger editor: Delay and Feedback dials attached to the top of the pad that sets both at
// once (Delay across, Feedback up), and Rate over Mix in a column to the right.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property FlangerModuleViewModel editorModel: viewModel as FlangerModuleViewModel

    contentWidth: 23.5 * Theme.unitLength
    content: Component {
        Item {
            Row {
                anchors.centerIn: parent

                Item { width: 0.5 * Theme.unitLength; height: 1 }
                XYPadWithDials {
                    anchors.verticalCenter: parent.verticalCenter
                    xParameter: editor.editorModel.delay
                    yParameter: editor.editorModel.feedback
                    padWidth: 17 * Theme.unitLength
                    padHeight: 12.25 * Theme.unitLength
                }
                Item { width: 0.5 * Theme.unitLength; height: 1 }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "rateDial"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.editorModel.rate
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "mixDial"
                        anchors.horizontalCenter: parent.horizontalCenter
                        parameter: editor.editorModel.mix
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
