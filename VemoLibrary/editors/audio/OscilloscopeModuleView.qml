// The Oscilloscope editor: the last four seconds of the signal's envelope, 80 values a second,
// as vertical lines centred on the axis of a gridded panel, the newest at the right. Every
// display frame drains what the kernel queued.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main
import Vemo.AudioEditors

ModuleContainer {
    id: editor

    readonly property OscilloscopeModuleViewModel editorModel:
        viewModel as OscilloscopeModuleViewModel

    contentWidth: 22 * Theme.unitLength
    content: Component {
        Item {
            id: body

            readonly property real r: Theme.commonCornerRadius

            Component.onCompleted: trace.pullCounter = editor.editorModel.pullSamples()
            FrameAnimation {
                running: body.visible
                onTriggered: trace.pullCounter = editor.editorModel.pullSamples()
            }

            Item {
                objectName: "scopePanel"
                anchors.centerIn: parent
                width: editor.editorModel.capacity * Theme.zoomScalingFactor + 2 * body.r
                height: 15 * Theme.unitLength + 2 * body.r
                // Cut at the panel; no layer, which Qt 6.4's software renderer leaves black at
                // the rounded corners.
                clip: true

                Rectangle {
                    anchors.fill: parent
                    radius: body.r
                    color: Theme.controlBackground
                }
                ScopeGrid {
                    anchors.fill: parent
                    anchors.margins: body.r
                    rows: 10
                    columns: 4
                }
                Rectangle {
                    objectName: "scopeAxis"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: Theme.thinLineThickness
                    color: Theme.axis
                }
                OscilloscopeTrace {
                    id: trace
                    objectName: "scopeTrace"
                    x: body.r
                    y: body.r
                    width: editor.editorModel.capacity * Theme.zoomScalingFactor
                    height: 15 * Theme.unitLength
                    viewModel: editor.editorModel
                    step: Theme.zoomScalingFactor
                    lineWidth: Theme.thinLineThickness
                    color: Theme.oscilloscope
                }
            }
        }
    }
}
