// The square switch at the top of a module's strip: a tap turns the module on or off through
// its power parameter; a touch dragged away sends the current state again. The filled square
// shows while the module is on, grown and shrunk with the indicator animation.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.Main

VemoButton {
    id: toggle

    required property AUParameterViewModel parameter
    required property ModuleContainerModel frame

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    onBegun: action.begin()
    onEnded: action.press()
    onCanceled: action.cancel()

    ParameterToggleAction {
        id: action
        parameter: toggle.parameter
    }

    Item {
        width: Theme.touchTarget
        height: Theme.touchTarget

        Rectangle {
            objectName: "powerFill"
            anchors.centerIn: parent
            width: toggle.frame.powerFillSize
            height: width
            radius: Math.min(toggle.frame.powerSquareRadius, width / 2)
            color: Theme.moduleContainerPowerToggleInner
            Behavior on width {
                NumberAnimation {
                    duration: Motion.controlIndicator.durationMilliseconds
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Motion.controlIndicator.bezierCurve
                }
            }
        }
        Rectangle {
            objectName: "powerOutline"
            anchors.centerIn: parent
            width: toggle.frame.powerSquareSize
            height: width
            radius: toggle.frame.powerSquareRadius
            color: "transparent"
            border.width: Theme.thinLineThickness
            border.color: Theme.controlForeground
        }
    }
}
