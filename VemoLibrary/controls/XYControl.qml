// The pad that edits two parameters at once: the handle's horizontal position is the first
// one's value, its vertical position the second one's (bottom 0, top 1). A drag moves both, a
// double tap resets both. Every position comes from XYGesture.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: pad

    required property AUParameterViewModel xParameter
    required property AUParameterViewModel yParameter

    implicitWidth: 10 * Theme.unitLength
    implicitHeight: 10 * Theme.unitLength

    XYGesture {
        id: gesture
        xParameter: pad.xParameter
        yParameter: pad.yParameter
        width: pad.width
        height: pad.height
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Rectangle {
        anchors.fill: parent
        radius: gesture.cornerRadius
        color: Theme.controlBackground
    }

    // The crosshair: a vertical line through the first value, a horizontal one through the
    // second, each in the touched colour while its parameter is being changed.
    Rectangle {
        objectName: "xLine"
        x: gesture.lineX - width / 2
        width: gesture.lineWidth
        height: pad.height
        color: pad.xParameter && pad.xParameter.isUpdatingViaUI ? Theme.touchedControl
                                                                : Theme.controlForeground
    }
    Rectangle {
        objectName: "yLine"
        y: gesture.lineY - height / 2
        width: pad.width
        height: gesture.lineWidth
        color: pad.yParameter && pad.yParameter.isUpdatingViaUI ? Theme.touchedControl
                                                                : Theme.controlForeground
    }

    Item {
        id: handle
        objectName: "handle"
        readonly property color handleColor: gesture.isHandleTouched ? Theme.touchedControl
                                                                     : Theme.controlForeground
        x: gesture.lineX - width / 2
        y: gesture.lineY - height / 2
        width: gesture.handleDiameter
        height: width

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: handle.handleColor
        }
        Rectangle {
            anchors.centerIn: parent
            width: gesture.handleInnerDiameter
            height: width
            radius: width / 2
            color: Theme.controlBackground
        }
        Rectangle {
            anchors.centerIn: parent
            width: gesture.handleDotDiameter
            height: width
            radius: width / 2
            color: handle.handleColor
        }
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => gesture.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => gesture.move(mouse.x, mouse.y)
        onReleased: (mouse) => gesture.release(mouse.x, mouse.y)
        onCanceled: gesture.cancel()
    }
}
