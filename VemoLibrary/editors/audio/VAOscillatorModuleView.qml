// The VA Oscillator editor: the Waveform list, whose button is a live picture of the cycle the
// oscillator is producing, beside Ring; Phase, then Shape, Sync or a small gap as the waveform
// takes them, then Level.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property VAOscillatorModuleViewModel oscillator: viewModel as VAOscillatorModuleViewModel

    contentWidth: 18.5 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent
                spacing: 0.75 * Theme.unitLength

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * Theme.unitLength
                    transform: Translate { x: 0.125 * Theme.unitLength }

                    ParameterCustomViewPopUpList {
                        objectName: "waveform"
                        anchors.verticalCenter: parent.verticalCenter
                        parameter: editor.oscillator.waveform

                        VAOscillatorWaveformLabel {
                            viewModel: editor.oscillator.functionGraph
                        }
                    }
                    ParameterSliderWithButton {
                        objectName: "ring"
                        parameter: editor.oscillator.ring
                        sliderType: "dial"
                        layout: "top"
                        labelWidth: 4.75 * Theme.unitLength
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
                        visible: editor.oscillator.availableControl
                                 === VAOscillatorModuleViewModel.Shape
                        parameter: editor.oscillator.shape
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "sync"
                        visible: editor.oscillator.availableControl
                                 === VAOscillatorModuleViewModel.Sync
                        parameter: editor.oscillator.sync
                        sliderType: "dial"
                        layout: "top"
                        hideMusicalKeyboard: true
                    }
                    Item {
                        objectName: "gap"
                        visible: editor.oscillator.availableControl
                                 === VAOscillatorModuleViewModel.None
                        width: 1.5 * Theme.unitLength
                        height: 1
                    }
                    ParameterSliderWithButton {
                        objectName: "level"
                        parameter: editor.oscillator.level
                        sliderType: "dial"
                        layout: "top"
                        defaultParameterValues: ["0"]
                        hideMusicalKeyboard: true
                    }
                }
            }
        }
    }
}
