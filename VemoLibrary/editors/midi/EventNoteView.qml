// The face of the Note Event push button: a hollow frame while no note is held, a filled face
// with the held note's name while one is.
import QtQuick
import Vemo.Theme
import Vemo.MidiEditors

Item {
    id: face

    property string title
    property bool isOn: false

    readonly property real u: Theme.unitLength
    readonly property real r: Theme.commonCornerRadius

    implicitWidth: 3 * u
    implicitHeight: 4.25 * u

    MixedColor {
        id: faceColor
        color: Theme.controlForeground
        base: Theme.controlBackground
        opacity: 0.75
    }

    Rectangle {
        anchors.centerIn: parent
        width: 3 * face.u
        height: 4.25 * face.u
        radius: 0.5 * face.u + face.r
        color: Theme.controlBackground
    }
    Rectangle {
        anchors.centerIn: parent
        width: 2.5 * face.u
        height: 3.75 * face.u
        radius: 0.25 * face.u + face.r
        color: faceColor.mixed
    }
    Rectangle {
        objectName: "hollow"
        anchors.centerIn: parent
        visible: !face.isOn
        width: 2 * face.u
        height: 3.25 * face.u
        radius: face.r
        color: Theme.controlBackground
    }
    Text {
        objectName: "noteTitle"
        anchors.centerIn: parent
        text: face.title
        color: Theme.controlBackground
        font.family: Theme.controlValueFont.family
        font.pixelSize: 14 * Theme.zoomScalingFactor
        font.weight: Font.Medium
    }
}
