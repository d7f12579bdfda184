// A module's curve that a drag edits: a rounded background, an optional grid and zero line,
// and the curve, cut at the graph's frame. A drag locks to an axis and changes that axis's
// parameter, a double tap resets them (GraphDragController); the curve takes the touched colour
// while a finger is on it. The graphs of the editors set the sizes, the grid and the
// parameters:
//
//     InteractiveFunctionGraph {
//         viewModel: editor.viewModel.functionGraph
//         horizontalParameter: editor.viewModel.drive; verticalParameter: editor.viewModel.drive
//         plotWidth: 7 * Theme.unitLength; plotHeight: 10 * Theme.unitLength
//         gridRows: 10; gridColumns: 4; gridCellWidth: 1.75 * Theme.unitLength
//     }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: graph

    required property FunctionGraphViewModelBase viewModel
    property AUParameterViewModel horizontalParameter: null
    property AUParameterViewModel verticalParameter: null
    /// Set by the lock to the axis's value (see GraphDragController); none by default.
    property AUParameterViewModel axisParameter: null
    property real horizontalAxisValue: 0
    property real verticalAxisValue: 0
    property bool downwardRaises: false
    /// Points of travel for the whole range of each parameter; the plot's height by default.
    property real horizontalTravel: plotHeight
    property real verticalTravel: plotHeight

    property real plotWidth: 10 * Theme.unitLength
    property real plotHeight: 10 * Theme.unitLength
    property real lineWidth: Theme.thickLineThickness
    property real backgroundWidth: plotWidth + 2 * Theme.commonCornerRadius
    property real backgroundHeight: plotHeight + 2 * Theme.commonCornerRadius
    /// No grid while 0.
    property int gridRows: 0
    property int gridColumns: 0
    property real gridCellWidth: Theme.unitLength
    property real gridCellHeight: Theme.unitLength
    /// The horizontal axis through the plot's centre, across the whole background.
    property bool showsZeroLine: gridRows > 0
    /// The vertical axis through the plot's centre, across the whole background.
    property bool showsVerticalAxis: false
    /// Both axes through the centre, across the whole background.
    property bool showsAxes: false
    /// The values at the plot's bottom and top edges.
    property real yMinimum: -1
    property real yMaximum: 1
    /// The curve's y domain fitted to each frame's points instead.
    property bool automaticYDomain: false
    /// The curve's line stays inside the plot (its item one line width larger on every side).
    property bool padsCurve: true

    readonly property alias controller: controller
    readonly property alias curve: curve

    implicitWidth: backgroundWidth
    implicitHeight: backgroundHeight
    // Nothing of the curve leaves the graph's frame. (A layer would cut it too, but Qt 6.4's
    // software renderer leaves a layer black wherever nothing covers it.)
    clip: true

    GraphDragController {
        id: controller
        horizontalParameter: graph.horizontalParameter
        verticalParameter: graph.verticalParameter
        horizontalTravel: graph.horizontalTravel
        verticalTravel: graph.verticalTravel
        axisParameter: graph.axisParameter
        horizontalAxisValue: graph.horizontalAxisValue
        verticalAxisValue: graph.verticalAxisValue
        downwardRaises: graph.downwardRaises
    }

    Rectangle {
        objectName: "background"
        anchors.centerIn: parent
        width: graph.backgroundWidth
        height: graph.backgroundHeight
        radius: Theme.commonCornerRadius
        color: Theme.controlBackground
    }
    GraphGrid {
        objectName: "grid"
        anchors.centerIn: parent
        visible: graph.gridRows > 0 && graph.gridColumns > 0
        rows: graph.gridRows
        columns: graph.gridColumns
        cellWidth: graph.gridCellWidth
        cellHeight: graph.gridCellHeight
    }
    Rectangle {
        objectName: "zeroLine"
        anchors.centerIn: parent
        visible: graph.showsZeroLine
        width: graph.backgroundWidth
        height: Theme.thinLineThickness
        color: Theme.axis
    }
    Rectangle {
        objectName: "horizontalAxis"
        anchors.centerIn: parent
        visible: graph.showsAxes
        width: graph.backgroundWidth
        height: Theme.thinLineThickness
        color: Theme.axis
    }
    Rectangle {
        objectName: "verticalAxis"
        anchors.centerIn: parent
        visible: graph.showsVerticalAxis || graph.showsAxes
        width: Theme.thinLineThickness
        height: graph.backgroundHeight
        color: Theme.axis
    }
    FunctionGraphView {
        id: curve
        objectName: "curve"
        anchors.centerIn: parent
        viewModel: graph.viewModel
        plotWidth: graph.plotWidth
        plotHeight: graph.plotHeight
        lineWidth: graph.lineWidth
        yMinimum: graph.yMinimum
        yMaximum: graph.yMaximum
        automaticYDomain: graph.automaticYDomain
        padded: graph.padsCurve
        graphColor: controller.isTouched ? Theme.touchedControl : Theme.controlForeground
    }
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => controller.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => controller.move(mouse.x, mouse.y)
        onReleased: (mouse) => controller.release(mouse.x, mouse.y)
        onCanceled: controller.cancel()
    }
}
