// The button of a pop-up list: the current choice and a chevron on a capsule, placed as the
// list's geometry says. A click reports `clicked`.
import QtQuick
import Vemo.Theme
import Vemo.Controls

Item {
    id: button

    required property VemoPopUpListGeometry geometry
    property string text

    signal clicked()

    Accessible.role: Accessible.ComboBox
    Accessible.name: button.text
    Accessible.onPressAction: button.clicked()

    Rectangle {
        objectName: "capsule"
        x: button.geometry.capsuleRect.x
        y: button.geometry.capsuleRect.y
        width: button.geometry.capsuleRect.width
        height: button.geometry.capsuleRect.height
        radius: button.geometry.capsuleRadius
        color: Theme.controlBackground
    }

    Row {
        anchors.centerIn: parent
        spacing: button.geometry.labelSpacing

        Text {
            objectName: "text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.geometry.maximumTextWidth)
            text: button.text
            font: Theme.controlValueFont
            color: Theme.controlForeground
            elide: Text.ElideRight
        }
        VemoIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: button.geometry.symbolSize
            height: button.geometry.symbolSize
            name: "chevron.up.chevron.down"
            color: Theme.controlForeground
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
