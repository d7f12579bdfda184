// The Stereo Pan editor: Pan over the panner graph (drag across for the pan, up or down for
// the spread), Spread below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property StereoPanModuleViewModel stereoPan: viewModel as StereoPanModuleViewModel

    contentWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                ParameterSliderWithButton {
                    objectName: "pan"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.stereoPan.pan
                    sliderType: "topAttachedDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
                StereoPanGraphView {
                    objectName: "graph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.stereoPan
                }
                ParameterSliderWithButton {
                    objectName: "spread"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.stereoPan.spread
                    sliderType: "bottomAttachedDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
