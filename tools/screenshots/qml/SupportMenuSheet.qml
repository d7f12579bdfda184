// The support menu, open under its label.
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Screens

Rectangle {
    color: Theme.background

    MailToSupportButton {
        id: button
        x: Theme.unitLength
        y: Theme.unitLength
        width: 22.5 * Theme.unitLength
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

    Component.onCompleted: button.openMenu(3 * Theme.unitLength, button.height)
}
