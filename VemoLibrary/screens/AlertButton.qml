// One button of an alert: its title centred across its cell, in the control colour or, for a
// destructive action, in red.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme

AbstractButton {
    id: button

    property bool isDestructive: false
    property bool isDefault: false

    implicitHeight: 44
    Layout.fillWidth: true
    Layout.preferredHeight: 44
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        color: button.down ? Theme.softTouchedControl : "transparent"
    }
    contentItem: Text {
        text: button.text
        color: button.isDestructive ? Theme.meterRed : Theme.controlForeground
        font.pixelSize: 17
        font.weight: button.isDefault ? Font.DemiBold : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
