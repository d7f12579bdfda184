// The MIDI Source editor, in the modulator frame: the input over Gain, Bias and Smooth beside
// the transfer curve, which a drag shapes through Gain and Bias.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Screens
import Vemo.Main
import Vemo.ModulatorEditors

ModulatorModuleContainer {
    id: editor

    readonly property MIDISourceModuleViewModel midiSource: viewModel as MIDISourceModuleViewModel

    modulatorPageWidth: 16.5 * Theme.unitLength
    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                spacing: 0

                ParameterPopUpList {
                    objectName: "input"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.midiSource.input
                    layout: "top"
                    listWidth: 15 * Theme.unitLength
                }
                VSpacer { size: 0.625 * Theme.unitLength; width: 1 }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    Column {
                        objectName: "curveControls"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 0.375 * Theme.unitLength

                        Repeater {
                            model: [
                                { name: "curveGain", parameter: editor.midiSource.curveGain,
                                  sliderType: "leadingAttachedDial" },
                                { name: "curveBias", parameter: editor.midiSource.curveBias,
                                  sliderType: "leadingAttachedDial" },
                                { name: "smooth", parameter: editor.midiSource.smooth,
                                  sliderType: "smallHorizontalDial" }
                            ]
                            ParameterSliderWithButton {
                                required property var modelData
                                objectName: modelData.name
                                anchors.right: parent ? parent.right : undefined
                                parameter: modelData.parameter
                                sliderType: modelData.sliderType
                                layout: "leading"
                                labelWidth: 3.5 * Theme.unitLength
                                hideMusicalKeyboard: true
                            }
                        }
                    }
                    MIDISourceGraphView {
                        objectName: "graph"
                        anchors.verticalCenter: parent.verticalCenter
                        midiSource: editor.midiSource
                    }
                }
                VSpacer { size: 0.625 * Theme.unitLength; width: 1 }
            }
        }
    }
}
