// The momentary button every tappable control is built on. It reports the start of a touch
// (begun), its end while the finger is still near where it started (ended) and its end anywhere
// else (canceled), and dims its label while the finger is down and near. It adds no look of its
// own: the label is its content, and the button takes the label's size. Touches count on the
// label's own content (its texts, symbols and shapes, not the empty room of its frames), or on
// its whole rectangle with `rectangularContentShape`.
//
//     VemoButton {
//         releaseAnimation: Motion.controlRelease
//         onEnded: action.trigger()
//         Text { text: "Panic" }
//     }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: button

    /// The animation of every return to full opacity; every caller passes Motion.controlRelease.
    property alias releaseAnimation: gesture.releaseAnimation
    /// The label.
    default property alias label: content.data
    /// The whole rectangle takes touches, not only what the label draws.
    property alias rectangularContentShape: contentShape.isRectangular
    /// The logic, for tests and for callers that show the touch themselves.
    readonly property alias gesture: gesture

    /// Once at the start of each touch.
    signal begun()
    /// The touch ended near where it started.
    signal ended()
    /// The touch ended after the finger had moved away.
    signal canceled()

    implicitWidth: content.childrenRect.width
    implicitHeight: content.childrenRect.height

    Accessible.role: Accessible.Button
    Accessible.onPressAction: {
        button.begun()
        button.ended()
    }

    VemoButtonGesture {
        id: gesture
        onBegun: button.begun()
        onEnded: button.ended()
        onCanceled: button.canceled()
    }

    ButtonContentShape {
        id: contentShape
        label: content
    }

    // Under the label, so a label's own inputs still get their touches.
    MouseArea {
        objectName: "buttonTouchArea"
        anchors.fill: parent
        containmentMask: contentShape
        preventStealing: true
        onPressed: (mouse) => gesture.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => gesture.move(mouse.x, mouse.y)
        onReleased: (mouse) => gesture.release(mouse.x, mouse.y)
        onCanceled: gesture.cancel()
    }

    Item {
        id: content
        anchors.fill: parent
        opacity: gesture.opacity
        Behavior on opacity {
            NumberAnimation {
                duration: gesture.opacityAnimation.durationMilliseconds
                easing.type: Easing.Bezier
                easing.bezierCurve: gesture.opacityAnimation.bezierCurve
            }
        }
    }
}
