// A row whose items ease in and out as they are shown and hidden, and whose other items ease
// to their new places (the platform's default animation).
import QtQuick
import Vemo.Theme

Row {
    add: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Motion.defaultAnimation.durationMilliseconds
            easing.type: Easing.Bezier
            easing.bezierCurve: Motion.defaultAnimation.bezierCurve
        }
    }
    move: Transition {
        NumberAnimation {
            property: "x"
            duration: Motion.defaultAnimation.durationMilliseconds
            easing.type: Easing.Bezier
            easing.bezierCurve: Motion.defaultAnimation.bezierCurve
        }
    }
}
