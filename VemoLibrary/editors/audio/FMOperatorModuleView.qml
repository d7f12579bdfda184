// The FM Operator editor: FM over Feedback on the left, Intensity over Level on the right.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property FMOperatorModuleViewModel editorModel: viewModel as FMOperatorModuleViewModel

    contentWidth: 11.5 * Theme.unitLength
    content: Component {
        Item {
            component Dial: ParameterSliderWithButton {
                anchors.horizontalCenter: parent.horizontalCenter
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }

            Row {
                anchors.centerIn: parent
                spacing: 0.5 * Theme.unitLength

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength
                    Dial { objectName: "fmDial"; parameter: editor.editorModel.fm }
                    Dial { objectName: "feedbackDial"; parameter: editor.editorModel.feedback }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength
                    Dial { objectName: "intensityDial"; parameter: editor.editorModel.intensity }
                    Dial {
                        objectName: "levelDial"
                        parameter: editor.editorModel.level
                        defaultParameterValues: ["25"]
                    }
                }
            }
        }
    }
}
