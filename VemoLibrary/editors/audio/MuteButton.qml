// The Level editor's Mute button: mutes at touch down (and unmutes a muted level), undoes and
// redoes that as the finger leaves and re-enters the button, all inside one touch of the level.
// Its look follows the level every frame, so a level brought to 0 any other way shows muted.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.AudioEditors

VemoPushButton {
    id: button

    required property ParameterViewModel levelParameter
    /// The module's ModuleInfo, which keeps the level to unmute to.
    required property QtObject info
    readonly property alias isMuted: mute.isMuted

    animation: Motion.controlTouch
    size: Qt.size(3.5 * Theme.unitLength, Theme.touchTarget)
    onPushed: mute.push()
    onReverted: mute.revert()
    onReleased: mute.release()

    MuteButtonModel {
        id: mute
        levelParameter: button.levelParameter
        info: button.info
    }
    FrameAnimation {
        running: button.visible
        onTriggered: mute.refresh()
    }

    Rectangle {
        anchors.centerIn: parent
        width: 3.5 * Theme.unitLength
        height: 1.5 * Theme.unitLength
        radius: Theme.commonCornerRadius
        color: Theme.controlBackground

        Rectangle {
            objectName: "muteFace"
            anchors.centerIn: parent
            width: 3.25 * Theme.unitLength
            height: 1.25 * Theme.unitLength
            radius: Theme.commonCornerRadius - 0.125 * Theme.unitLength
            color: mute.isMuted ? Qt.tint(Theme.controlBackground,
                                          Qt.rgba(Theme.controlForeground.r,
                                                  Theme.controlForeground.g,
                                                  Theme.controlForeground.b, 0.75))
                                : Theme.controlBackground
        }
        Text {
            anchors.centerIn: parent
            text: "Mute"
            font: Theme.controlTitleFont
            color: mute.isMuted ? Theme.controlBackground : Theme.controlForeground
        }
    }
}
