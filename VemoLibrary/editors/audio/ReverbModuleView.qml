// The Reverb editor, left to right: Room Size over Decay, the Reflect and Diffuse sliders, the
// high-shelf filter's frequency over its decay, and Mix over Predelay.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property ReverbModuleViewModel editorModel: viewModel as ReverbModuleViewModel

    contentWidth: 26 * Theme.unitLength
    content: Component {
        Item {
            id: body

            component Dial: ParameterSliderWithButton {
                anchors.horizontalCenter: parent.horizontalCenter
                sliderType: "dial"
                layout: "top"
                hideMusicalKeyboard: true
            }
            component Fader: ParameterSliderWithButton {
                anchors.verticalCenter: parent.verticalCenter
                sliderType: "vertical"
                layout: "top"
                sliderLength: 12.25 * Theme.unitLength
                hideMusicalKeyboard: true
            }

            Row {
                anchors.centerIn: parent

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength
                    Dial { objectName: "roomSizeDial"; parameter: editor.editorModel.roomSize }
                    Dial { objectName: "decayDial"; parameter: editor.editorModel.decay }
                }
                Fader { objectName: "reflectSlider"; parameter: editor.editorModel.reflect }
                Fader { objectName: "diffuseSlider"; parameter: editor.editorModel.diffuse }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength
                    Dial { objectName: "hsfFrequencyDial"; parameter: editor.editorModel.hsfFrequency }
                    Dial { objectName: "hsfDecayDial"; parameter: editor.editorModel.hsfDecayRate }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1.75 * Theme.unitLength
                    Dial { objectName: "mixDial"; parameter: editor.editorModel.mix }
                    Dial { objectName: "predelayDial"; parameter: editor.editorModel.predelay }
                }
            }
        }
    }
}
