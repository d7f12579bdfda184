// One circular step button of a stepper: a tap steps the value down or up, a vertical drag
// scrubs it. The logic lives in StepperButtonGesture.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: button

    required property ParameterViewModel parameter
    /// "decrement", "increment", "previous" or "next".
    property string type: "increment"

    implicitWidth: Theme.touchTarget
    implicitHeight: Theme.touchTarget

    StepperButtonGesture {
        id: gesture
        parameter: button.parameter
        type: button.type
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Item {
        id: face
        anchors.fill: parent
        opacity: gesture.opacity
        Behavior on opacity {
            NumberAnimation {
                readonly property var curve: gesture.opacity < 1 ? Motion.controlTouch
                                                                 : Motion.controlRelease
                duration: curve.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: curve.bezierCurve
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: Theme.normalHandleWidth
            height: width
            radius: width / 2
            color: Theme.controlBackground
        }
        VemoIcon {
            objectName: "symbol"
            anchors.centerIn: parent
            width: Theme.unitLength * 0.875
            height: width
            name: gesture.symbol
            color: Theme.controlForeground
            opacity: gesture.isAtLimit ? 0.5 : 1.0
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
