// The Rectifier editor: Rectify over the graph of what the module does to a sine (drag across
// for Rectify, up or down for the DC offset), the DC Offset below.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property RectifierModuleViewModel rectifier: viewModel as RectifierModuleViewModel

    contentWidth: 9 * Theme.unitLength
    content: Component {
        Item {
            anchors.fill: parent

            Column {
                anchors.centerIn: parent

                ParameterSliderWithButton {
                    objectName: "rectify"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.rectifier.rectify
                    sliderType: "topAttachedDial"
                    layout: "leading"
                    labelWidth: 4.25 * Theme.unitLength
                    defaultParameterValues: ["50"]
                    hideMusicalKeyboard: true
                    transform: Translate { x: 0.125 * Theme.unitLength }
                }
                RectifierGraphView {
                    objectName: "graph"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: editor.rectifier.functionGraph
                    rectify: editor.rectifier.rectify
                    dcOffset: editor.rectifier.dcOffset
                }
                ParameterSliderWithButton {
                    objectName: "dcOffset"
                    anchors.horizontalCenter: parent.horizontalCenter
                    parameter: editor.rectifier.dcOffset
                    sliderType: "bottomAttachedDial"
                    layout: "leading"
                    labelWidth: 4.25 * Theme.unitLength
                    hideMusicalKeyboard: true
                    transform: Translate { x: 0.125 * Theme.unitLength }
                }
            }
        }
    }
}
