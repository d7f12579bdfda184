// The Degrader editor: Clock and Bits over the graph of what the module does to a sine (drag
// across for the clock, up or down for the bits), the Mix below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property DegraderModuleViewModel degrader: viewModel as DegraderModuleViewModel

    contentWidth: 16 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0.5 * Theme.unitLength

                    ParameterSliderWithButton {
                        objectName: "clock"
                        parameter: editor.degrader.clock
                        sliderType: "topAttachedDial"
                        layout: "leading"
                        labelWidth: 4 * Theme.unitLength
                        defaultParameterValues: ["2093.00"]
                        hideMusicalKeyboard: true
                    }
                    ParameterSliderWithButton {
                        objectName: "bits"
                        parameter: editor.degrader.bits
                        sliderType: "topAttachedDial"
                        layout: "leading"
                        labelWidth: 3 * Theme.unitLength
                        hideMusicalKeyboard: true
                        transform: Translate { x: 0.25 * Theme.unitLength }
                    }
                }
                DegraderGraphView {
                    objectName: "graph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.degrader.functionGraph
                    clock: editor.degrader.clock
                    bits: editor.degrader.bits
                }
                ParameterSliderWithButton {
                    objectName: "mix"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.degrader.mix
                    sliderType: "bottomAttachedDial"
                    layout: "leading"
                    labelWidth: 4 * Theme.unitLength
                    hideMusicalKeyboard: true
                }
            }
        }
    }
}
