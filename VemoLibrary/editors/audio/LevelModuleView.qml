// The Level editor: the Level fader with its Mute button below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property LevelModuleViewModel editorModel: viewModel as LevelModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent

                Item { width: 1; height: 0.5 * Theme.unitLength }
                ParameterSliderWithButton {
                    objectName: "levelSlider"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.level
                    sliderType: "vertical"
                    layout: "top"
                    sliderLength: 10.75 * Theme.unitLength
                    defaultParameterValues: ["50%"]
                    hideMusicalKeyboard: true
                }
                Item { width: 1; height: 0.25 * Theme.unitLength }
                MuteButton {
                    objectName: "muteButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    levelParameter: editor.editorModel.level
                    info: editor.editorModel.moduleInfo
                }
            }
        }
    }
}
