// An alert over the whole window: a title and a message, both shown as they are, and a row of
// buttons (AlertButton) below them. Escape takes it down like a cancel button.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vemo.Theme

Dialog {
    id: alert

    property string heading
    property string message
    /// The buttons, left to right.
    default property alias buttons: buttonRow.data

    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: 300
    modal: true
    dim: true
    padding: 0
    topPadding: 0
    bottomPadding: 0
    closePolicy: Popup.CloseOnEscape
    header: null
    footer: null

    background: Rectangle {
        radius: 14
        color: Theme.toolbarBackground
        border.width: 1
        border.color: Theme.moduleBorder
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            objectName: "alertTitle"
            text: alert.heading
            color: Theme.parameterTitle
            font.pixelSize: 17
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        Text {
            objectName: "alertMessage"
            text: alert.message
            visible: text.length > 0
            color: Theme.parameterValue
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        VSpacer {
            size: 20
        }
        HLine {
            color: Theme.moduleBorder
            thickness: 1
        }
        RowLayout {
            id: buttonRow
            spacing: 0
            Layout.fillWidth: true
        }
    }
}
