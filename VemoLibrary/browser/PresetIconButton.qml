// An icon button of the preset selector and browser: a symbol in the control colour, centred in
// a frame one touch target wide and as high as the top bar, the whole frame tappable.
import QtQuick
import Vemo.Theme
import Vemo.Controls

VemoButton {
    id: button

    property string symbol
    /// Dimmed (and inert) while disabled.
    property bool isEnabled: true
    /// The symbol's opacity while enabled (a button may keep its place invisibly).
    property real symbolOpacity: 1
    /// The symbol's rotation, in degrees.
    property real symbolRotation: 0

    /// A tap that ended on the button, while enabled.
    signal clicked()

    releaseAnimation: Motion.controlRelease
    // The whole frame takes touches, as the browser's icon labels do; the selector's previous and
    // next buttons take them on their symbols only.
    rectangularContentShape: true
    onEnded: {
        if (button.isEnabled)
            button.clicked()
    }
    Accessible.name: symbol

    Item {
        width: Theme.touchTarget
        height: Theme.topBarHeight

        VemoIcon {
            anchors.centerIn: parent
            width: 20 * Theme.zoomScalingFactor
            height: width
            visible: button.symbol !== ""
            name: button.symbol
            color: Theme.controlForeground
            opacity: button.isEnabled ? button.symbolOpacity : 0.3
            rotation: button.symbolRotation
            Behavior on rotation {
                NumberAnimation {
                    duration: Motion.presetBrowserToggle.durationMilliseconds
                    easing.type: Easing.Bezier
                    easing.bezierCurve: Motion.presetBrowserToggle.bezierCurve
                }
            }
        }
    }
}
