// The place of an intensity dial in a row without a link: the dial's size and capsule, without
// a value and without gestures.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    implicitWidth: 5 * Theme.unitLength
    implicitHeight: Theme.touchTarget
    width: implicitWidth
    height: implicitHeight
    layer.enabled: true

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Rectangle {
        objectName: "capsule"
        anchors.centerIn: parent
        width: parent.width
        height: 1.75 * Theme.unitLength
        radius: height / 2
        color: Theme.controlBackground
    }
}
