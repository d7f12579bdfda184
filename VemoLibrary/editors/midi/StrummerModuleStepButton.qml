// One Strummer step's direction: an arrow up or down on a tile; a tap turns it over.
import QtQuick
import Vemo.Theme
import Vemo.Controls
import Vemo.MidiEditors

VemoButton {
    id: button

    required property StrummerModuleViewModel strummer
    required property AUParameterViewModel parameter

    releaseAnimation: Motion.controlRelease
    rectangularContentShape: true
    onEnded: button.strummer.flipDirection(button.parameter)

    Item {
        width: Theme.touchTarget
        height: 3 * Theme.unitLength

        Rectangle {
            anchors.centerIn: parent
            width: 2.25 * Theme.unitLength
            height: 2.75 * Theme.unitLength
            radius: Theme.commonCornerRadius
            color: Theme.controlBackground
        }
        VemoIcon {
            objectName: "direction"
            anchors.centerIn: parent
            width: 16 * Theme.zoomScalingFactor
            height: width
            name: button.parameter && button.parameter.selectedIndex !== 0
                  ? "arrowtriangle.down.fill" : "arrowtriangle.up.fill"
            color: Theme.controlForeground
        }
    }
}
