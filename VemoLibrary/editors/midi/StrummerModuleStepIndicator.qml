// A Strummer step's light under its button: lit while the kernel plays that step.
import QtQuick
import Vemo.Theme

Item {
    property bool isOn: false

    width: Theme.touchTarget
    height: 0.5 * Theme.unitLength

    Rectangle {
        anchors.centerIn: parent
        width: 2.25 * Theme.unitLength
        height: 0.25 * Theme.unitLength
        radius: height / 2
        color: parent.isOn ? Theme.controlForeground : Theme.controlBackground
    }
}
