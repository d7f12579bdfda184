// A key-shaped switch without a title (the Scale editor lays twelve of them out like the keys
// of one octave). A press sets the other state; the fill grows and shrinks with the indicator
// animation.
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: toggle

    required property AUParameterViewModel parameter

    releaseAnimation: Motion.controlRelease
    onBegun: action.begin()
    onEnded: action.press()
    onCanceled: action.cancel()

    PianoKeyToggleAction {
        id: action
        parameter: toggle.parameter
    }
    ToggleGeometry {
        id: geometry
        objectName: "geometry"
        isOn: action.isOn
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Item {
        width: Theme.touchTarget
        height: Theme.touchTarget

        Rectangle {
            anchors.centerIn: parent
            width: geometry.keyWidth
            height: geometry.keyHeight
            radius: geometry.keyRadius
            color: Theme.controlBackground
        }
        Rectangle {
            anchors.centerIn: parent
            width: geometry.keyOuterWidth
            height: geometry.keyOuterHeight
            radius: geometry.keyRadius
            color: "transparent"
            border.color: Theme.controlForeground
            border.width: geometry.strokeWidth
            opacity: 0.9
        }
        Rectangle {
            objectName: "fill"
            anchors.centerIn: parent
            width: geometry.keyFillWidth
            height: geometry.keyFillHeight
            radius: geometry.keyFillRadius
            color: Theme.controlForeground
            opacity: 0.75
            Behavior on width { NumberAnimation { duration: Motion.controlIndicator.durationMilliseconds; easing.type: Easing.Bezier; easing.bezierCurve: Motion.controlIndicator.bezierCurve } }
            Behavior on height { NumberAnimation { duration: Motion.controlIndicator.durationMilliseconds; easing.type: Easing.Bezier; easing.bezierCurve: Motion.controlIndicator.bezierCurve } }
        }
    }
}
