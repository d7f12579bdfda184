// A modulator's live scope: the last 240 output samples over a grid, scrolling from right to
// left with a dot at the newest one; the zero line in the middle for a bipolar modulator, at the
// bottom otherwise. Dragging across it edits `rate` (sideways) and `depth` (up and down) at once;
// a double tap resets both.
//
//     ModulatorOscilloscopeView { viewModel: lfo.scope; rate: lfo.frequency; depth: lfo.depth }
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

Item {
    id: scope

    required property ModulatorOscilloscopeViewModel viewModel
    required property ParameterViewModel rate
    required property ParameterViewModel depth
    readonly property alias gesture: gesture
    readonly property real inset: Theme.commonCornerRadius
    // Bound from the owner's properties, which may come after the first layout.
    readonly property real graphWidth: viewModel?.graphWidth ?? 0
    readonly property real graphHeight: viewModel?.graphHeight ?? 0
    readonly property bool isBipolar: viewModel?.isBipolar ?? true

    implicitWidth: scope.graphWidth + 2 * inset
    implicitHeight: scope.graphHeight + 2 * inset
    width: implicitWidth
    height: implicitHeight

    Binding { target: scope.viewModel; when: scope.viewModel !== null; property: "zoomScalingFactor"; value: Theme.zoomScalingFactor }
    Binding { target: scope.viewModel; when: scope.viewModel !== null; property: "unitLength"; value: Theme.unitLength }

    ModulatorOscilloscopeGesture {
        id: gesture
        rate: scope.rate
        depth: scope.depth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        zoomScalingFactor: Theme.zoomScalingFactor
    }

    // Samples are taken only while the scope is on screen; the kernel keeps the newest meanwhile.
    Component.onCompleted: scope.viewModel?.getData()
    FrameAnimation {
        running: scope.visible && scope.viewModel !== null
        onTriggered: scope.viewModel.getData()
    }

    Rectangle {
        objectName: "scopeBackground"
        anchors.fill: parent
        radius: scope.inset
        color: Theme.controlBackground
    }

    // The grid: 11 lines across and 4 lines up, edges included.
    Item {
        objectName: "scopeGrid"
        x: scope.inset
        y: scope.inset
        width: scope.graphWidth
        height: scope.graphHeight
        Repeater {
            model: 11
            Rectangle {
                required property int index
                y: index * (parent.height - height) / 10
                width: parent.width
                height: Theme.thinLineThickness
                color: Theme.grid
            }
        }
        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: index * (parent.width - width) / 3
                width: Theme.thinLineThickness
                height: parent.height
                color: Theme.grid
            }
        }
    }

    Rectangle {
        objectName: "zeroLine"
        width: parent.width
        height: Theme.thinLineThickness
        y: scope.inset + (scope.isBipolar ? scope.graphHeight / 2
                                                     : scope.graphHeight) - height / 2
        color: Theme.grid
    }

    Item {
        objectName: "graph"
        x: scope.inset
        y: scope.inset
        width: scope.graphWidth
        height: scope.graphHeight

        PolylineItem {
            objectName: "trace"
            anchors.fill: parent
            runs: scope.viewModel?.trace ?? []
            lineWidth: Theme.thinLineThickness
            color: gesture.isDragging ? Theme.touchedControl : Theme.controlForeground
        }
        Rectangle {
            objectName: "newestDot"
            readonly property real diameter: 0.25 * Theme.unitLength + Theme.thinLineThickness
            visible: scope.viewModel?.hasDot ?? false
            x: (scope.viewModel?.dot.x ?? 0) - diameter / 2
            y: (scope.viewModel?.dot.y ?? 0) - diameter / 2
            width: diameter
            height: diameter
            radius: diameter / 2
            color: gesture.isDragging ? Theme.touchedControl : Theme.controlForeground
        }
    }

    MouseArea {
        objectName: "touchArea"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => gesture.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => gesture.move(mouse.x, mouse.y)
        onReleased: (mouse) => gesture.release(mouse.x, mouse.y)
        onCanceled: gesture.cancel()
    }
}
