// A wheel of the keyboard strip: a capsule track with a round thumb that follows a drag
// anywhere on the wheel. It reports its position (0 bottom to 1 top) through `changed`.
import QtQuick
import Vemo.Theme
import Vemo.Screens

Item {
    id: wheel

    property alias widthScale: logic.widthScale
    property alias trackHeight: logic.height
    property alias resetsToMiddle: logic.resetsToMiddle
    readonly property alias logic: logic

    signal changed(real value)

    implicitWidth: logic.frameWidth
    implicitHeight: logic.height

    WheelModel {
        id: logic
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
        onChanged: (value) => wheel.changed(value)
    }

    Component.onCompleted: logic.appear()

    Rectangle {
        objectName: "track"
        anchors.horizontalCenter: parent.horizontalCenter
        width: logic.trackWidth
        height: logic.height
        radius: width / 2
        color: Theme.controlBackground
    }

    Rectangle {
        objectName: "thumb"
        anchors.horizontalCenter: parent.horizontalCenter
        y: logic.thumbY
        width: logic.thumbDiameter
        height: logic.thumbDiameter
        radius: width / 2
        color: "transparent"
        border.width: logic.thumbLineWidth
        border.color: logic.isDragging ? Theme.touchedControl : Theme.controlForeground
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => logic.press(mouse.x, mouse.y)
        onPositionChanged: (mouse) => logic.move(mouse.x, mouse.y)
        onReleased: (mouse) => logic.release(mouse.x, mouse.y)
        onCanceled: logic.cancel()
    }
}
