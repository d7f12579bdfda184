// The label of the trigger and of the two-state parameter button: a title inside a thin rounded
// outline, in the control foreground colour, in a frame `buttonWidth` wide and three units high.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: label

    property string title
    property real buttonWidth: 0

    width: geometry.width
    height: geometry.height

    ButtonOutlineGeometry {
        id: geometry
        buttonWidth: label.buttonWidth
        unitLength: Theme.unitLength
        touchTarget: Theme.touchTarget
    }

    Text {
        objectName: "title"
        anchors.centerIn: parent
        text: label.title
        font: Theme.triggerButtonTitleFont
        color: Theme.controlForeground
    }

    Rectangle {
        objectName: "outline"
        x: geometry.outlineRect.x
        y: geometry.outlineRect.y
        width: geometry.outlineRect.width
        height: geometry.outlineRect.height
        radius: geometry.cornerRadius
        color: "transparent"
        border.width: geometry.lineWidth
        border.color: Theme.controlForeground
    }
}
