// The Ring Mod editor: the carrier Frequency dial above the smaller Character dial.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property RingModModuleViewModel editorModel: viewModel as RingModModuleViewModel

    contentWidth: 5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent

                ParameterSliderWithButton {
                    objectName: "frequencyDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.frequency
                    sliderType: "dial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
                Item { width: 1; height: 1.75 * Theme.unitLength }
                ParameterSliderWithButton {
                    objectName: "characterDial"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.editorModel.character
                    sliderType: "smallDial"
                    layout: "top"
                    hideMusicalKeyboard: true
                }
                Item { width: 1; height: 1.125 * Theme.unitLength }
            }
        }
    }
}
