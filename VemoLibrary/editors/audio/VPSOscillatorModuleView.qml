// The VPS Oscillator editor: Skew and Formants over the waveform graph (drag across for the
// skew, up or down for the formants), Phase and Level below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property VPSOscillatorModuleViewModel oscillator:
        viewModel as VPSOscillatorModuleViewModel

    contentWidth: 20 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "skew"
                        parameter: editor.oscillator.skew
                        sliderType: "topAttachedDial"
                        layout: "leading"
                        labelWidth: 5 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "formants"
                        parameter: editor.oscillator.formants
                        sliderType: "topAttachedDial"
                        layout: "leading"
                        labelWidth: 5 * Theme.unitLength
                        hideMusicalKeyboard: true
                    }
                }
                VPSOscillatorGraphView {
                    objectName: "graph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.oscillator.functionGraph
                    shape: editor.oscillator.skew
                    harmonics: editor.oscillator.formants
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "phase"
                        parameter: editor.oscillator.phase
                        sliderType: "bottomAttachedDial"
                        layout: "leading"
                        labelWidth: 5 * Theme.unitLength
                        defaultParameterValues: ["90", "180"]
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "level"
                        parameter: editor.oscillator.level
                        sliderType: "bottomAttachedDial"
                        layout: "leading"
                        labelWidth: 5 * Theme.unitLength
                        defaultParameterValues: ["0"]
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
