// The Phaser editor: Rate and Feedback dials attached to the top of the pad that sets both at
// once (Rate across, Feedback up), and Mix to the right.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property PhaserModuleViewModel editorModel: viewModel as PhaserModuleViewModel

    contentWidth: 23.5 * Theme.unitLength
    content: Component {
        Item {
            Row {
                anchors.centerIn: parent

                Item { width: 0.5 * Theme.unitLength; height: 1 }
                XYPadWithDials {
                    anchors.verticalCenter: parent.verticalCenter
                    xParameter: editor.editorModel.rate
                    yParameter: editor.editorModel.feedback
                    padWidth: 17 * Theme.unitLength
                    padHeight: 12.25 * Theme.unitLength
                }
                Item { width: 0.5 * Theme.unitLength; height: 1 }
                ParameterSliderWithButton {
                    objectName: "mixDial"
                    anchors.verticalCenter: parent.verticalCenter
                    parameter: editor.editorModel.mix
                    sliderType: "dial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
