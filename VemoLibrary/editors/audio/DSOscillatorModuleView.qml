// The DS Oscillator editor: the waveform graph (drag across for the shape, up or down for the
// harmonics) beside the Harmonics dial, and Phase, Shape and Level below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DSOscillatorModuleViewModel oscillator:
        viewModel as DSOscillatorModuleViewModel

    contentWidth: 18.5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent
                spacing: 0.75 * Theme.unitLength

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.horizontalCenterOffset: 0.125 * Theme.unitLength
                    spacing: 0.5 * Theme.unitLength

                    DSOscillatorGraphView {
                        objectName: "graph"
                        anchors.verticalCenter: parent.verticalCenter
                        viewModel: editor.oscillator.functionGraph
                        shape: editor.oscillator.shape
                        harmonics: editor.oscillator.harmonics
                    }
                    ParameterSliderWithButton {
                        objectName: "harmonics"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.oscillator.harmonics
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "phase"
                        parameter: editor.oscillator.phase
                        sliderType: "dial"
                        layout: "top"
                        defaultParameterValues: ["90", "180"]
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "shape"
                        parameter: editor.oscillator.shape
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "level"
                        parameter: editor.oscillator.level
                        sliderType: "dial"
                        layout: "top"
                        defaultParameterValues: ["0%"]
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
