// The Compressor's transfer pad: the static curve of threshold, ratio, knee and make-up on a
// grid of 5 × 5 cells (10 dB each), input −50 dB to 0 dB left to right, output 0 dB at the top.
// Dragging moves threshold (across) and ratio (up raises it) relatively, a double tap resets
// both; the curve takes the touched colour while dragged. Everything is CompressorPadModel's.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.AudioEditors

Item {
    id: pad

    required property AUParameterViewModel threshold
    required property AUParameterViewModel ratio
    required property AUParameterViewModel knee
    required property AUParameterViewModel makeUp
    property real size: 9.75 * Theme.unitLength
    readonly property alias model: model

    implicitWidth: size
    implicitHeight: size
    // No layer: at most zooms Qt 6.4's software renderer leaves a layer black wherever nothing
    // covers it (here the corners outside the rounded pad).

    CompressorPadModel {
        id: model
        threshold: pad.threshold
        ratio: pad.ratio
        knee: pad.knee
        makeUp: pad.makeUp
        size: pad.size
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.normalHandleWidth * 0.5
        color: Theme.controlBackground
    }
    GraphGrid {
        anchors.fill: parent
        rows: 5
        columns: 5
        cellWidth: pad.size / 5
        cellHeight: pad.size / 5
        showsBorder: false
    }
    // Outputs above 0 dB leave the pad and are cut off.
    Item {
        anchors.fill: parent
        clip: true

        FunctionGraphView {
            objectName: "curve"
            anchors.centerIn: parent
            viewModel: model.transferCurve
            plotWidth: pad.size
            plotHeight: pad.size
            yMinimum: -50
            yMaximum: 0
            samplesPerPoint: 0.5
            graphColor: model.isDragging ? Theme.touchedControl : Theme.controlForeground
        }
    }
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => model.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => model.move(mouse.x, mouse.y)
        onReleased: (mouse) => model.release(mouse.x, mouse.y)
        onCanceled: model.cancel()
    }
}
