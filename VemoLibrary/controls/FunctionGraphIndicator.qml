// The dot that travels over a function graph: laid over the graph (same frame, centred), it
// pulls the module's position on every display frame while visible and sits at
// (x × xMultiplier + xOffset, y × yMultiplier + yOffset) from the frame's centre, y down.
// A position that is not finite hides it.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: indicator

    required property FunctionGraphIndicatorViewModelBase viewModel
    property real xMultiplier: 0
    property real xOffset: 0
    property real yMultiplier: 0
    property real yOffset: 0

    function pull() {
        const offset = viewModel.pullOffset(xMultiplier, xOffset, yMultiplier, yOffset)
        dot.visible = offset !== undefined
        if (offset !== undefined) {
            dot.offsetX = offset.x
            dot.offsetY = offset.y
        }
    }

    Component.onCompleted: pull()

    FrameAnimation {
        running: indicator.visible
        onTriggered: indicator.pull()
    }

    Item {
        id: dot
        objectName: "dot"
        property real offsetX: 0
        property real offsetY: 0
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: offsetX
        anchors.verticalCenterOffset: offsetY
        width: Theme.unitLength * 0.5
        height: width

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Theme.controlForeground
        }
        Rectangle {
            anchors.centerIn: parent
            width: Theme.unitLength * 0.25
            height: width
            radius: width / 2
            color: Theme.controlBackground
        }
    }
}
