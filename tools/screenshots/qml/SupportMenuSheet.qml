// The support menu, open under its label.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Screens

Rectangle {
    color: Theme.background

    MailToSupportButton {
        id: button
        x: 16
        y: 16
        width: 360
        mailBody: "\n\nVemo v5.0.0 (1)"
        buttonLabel: SettingsRow {
            text: "Email Tovrin"
            symbol: "envelope"
            accent: true
            separated: false
        }
    }
    DismissButton {
        anchors.right: parent.right
        anchors.top: parent.top
    }

    Component.onCompleted: button.openMenu(48, button.height)
}
