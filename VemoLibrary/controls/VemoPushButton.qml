// A push button of a fixed size that lets its owner hold a state exactly while a finger is down
// on it: pushed at the start of a touch, reverted each time the finger crosses the edge of the
// revert rectangle (the frame grown by 22 points on every side) in either direction, released
// at the end of the touch wherever the finger is. The label stays dimmed for the whole touch.
//
//     VemoPushButton {
//         animation: Motion.controlTouch
//         size: Qt.size(Theme.unitLength * 4, Theme.touchTarget)
//         onPushed: viewModel.mute(true)
//         onReverted: viewModel.toggleMute()
//         onReleased: viewModel.mute(false)
//         Text { anchors.centerIn: parent; text: "Mute" }
//     }
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: button

    /// The animation of every change of opacity; every caller passes Motion.controlTouch.
    required property animationCurve animation
    /// The label's frame; the label is centred in it and the whole frame takes touches.
    property size size: Qt.size(0, 0)
    /// The label.
    default property alias label: content.data
    /// The logic, for tests.
    readonly property alias gesture: gesture

    /// Once when a touch starts.
    signal pushed()
    /// Each time the finger leaves or re-enters the revert rectangle.
    signal reverted()
    /// When the touch ends, wherever the finger is.
    signal released()

    implicitWidth: size.width
    implicitHeight: size.height

    Accessible.role: Accessible.Button
    Accessible.onPressAction: {
        button.pushed()
        button.released()
    }

    VemoPushButtonGesture {
        id: gesture
        width: button.size.width
        height: button.size.height
        onPushed: button.pushed()
        onReverted: button.reverted()
        onReleased: button.released()
    }

    // The frame, centred in the button; touches are taken in its coordinates.
    Item {
        id: frame
        anchors.centerIn: parent
        width: button.size.width
        height: button.size.height

        MouseArea {
            anchors.fill: parent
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
            // Drawn as one picture, so overlapping parts of the label dim as a whole.
            layer.enabled: opacity < 1
            Behavior on opacity {
                NumberAnimation {
                    duration: button.animation.durationMilliseconds
                    easing.type: Easing.Bezier
                    easing.bezierCurve: button.animation.bezierCurve
                }
            }
        }
    }
}
