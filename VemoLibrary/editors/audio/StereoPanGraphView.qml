// The Stereo Pan's graph: where the kernel places the two channels, as a wedge on the upper
// half circle of radius 3.5 u, redrawn every frame while shown. Dragging across changes the
// pan, up or down the spread (3.5 u of travel for each whole range); a double tap resets both.
// At rest the wedge's two radii show the touched colour; a finger on the graph turns the whole
// wedge to the foreground colour.
import QtQuick
import QtQuick.Shapes
import Vemo.Theme
import Vemo.Controls
import Vemo.AudioEditors

Item {
    id: graph

    required property StereoPanModuleViewModel viewModel
    readonly property real radius: 3.5 * Theme.unitLength
    readonly property real corner: Theme.commonCornerRadius
    readonly property alias controller: controller
    readonly property color radiiColor: controller.isTouched ? Theme.controlForeground
                                                             : Theme.touchedControl

    implicitWidth: 2 * radius + 2 * corner
    implicitHeight: radius + 2 * corner
    // Cut at the frame; no layer, which Qt 6.4's software renderer leaves black at the
    // rounded corners.
    clip: true

    GraphDragController {
        id: controller
        horizontalParameter: graph.viewModel.pan
        verticalParameter: graph.viewModel.spread
        horizontalTravel: graph.radius
        verticalTravel: graph.radius
    }
    FrameAnimation {
        running: graph.visible
        onTriggered: graph.viewModel.pullPositions()
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: graph.corner
        color: Theme.controlBackground
    }
    Rectangle {
        objectName: "axis"
        y: graph.radius + graph.corner
        width: parent.width
        height: Theme.thinLineThickness
        color: Theme.axis
    }
    Shape {
        objectName: "halfCircle"
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.axis
            strokeWidth: Theme.thinLineThickness
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            PathAngleArc {
                centerX: graph.radius + graph.corner
                centerY: graph.radius + graph.corner
                radiusX: graph.radius
                radiusY: graph.radius
                startAngle: -180
                sweepAngle: 180
            }
        }
    }
    Shape {
        objectName: "wedge"
        anchors.fill: parent
        ShapePath {
            strokeColor: graph.radiiColor
            strokeWidth: Theme.thickLineThickness
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.RoundJoin
            PathAngleArc {
                centerX: graph.radius + graph.corner
                centerY: graph.radius + graph.corner
                radiusX: graph.radius
                radiusY: graph.radius
                startAngle: graph.viewModel.wedgeStartAngle
                sweepAngle: graph.viewModel.wedgeSweepAngle
            }
            PathLine {
                x: graph.radius + graph.corner
                y: graph.radius + graph.corner
            }
            PathLine {
                x: graph.radius + graph.corner + graph.radius
                   * Math.cos(graph.viewModel.wedgeStartAngle * Math.PI / 180)
                y: graph.radius + graph.corner + graph.radius
                   * Math.sin(graph.viewModel.wedgeStartAngle * Math.PI / 180)
            }
        }
        ShapePath {
            strokeColor: Theme.controlForeground
            strokeWidth: Theme.thickLineThickness
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.RoundJoin
            PathAngleArc {
                centerX: graph.radius + graph.corner
                centerY: graph.radius + graph.corner
                radiusX: graph.radius
                radiusY: graph.radius
                startAngle: graph.viewModel.wedgeStartAngle
                sweepAngle: graph.viewModel.wedgeSweepAngle
            }
        }
    }
    MouseArea {
        objectName: "dragArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => graph.controller.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => graph.controller.move(mouse.x, mouse.y)
        onReleased: (mouse) => graph.controller.release(mouse.x, mouse.y)
        onCanceled: graph.controller.cancel()
    }
}
