// Shows the failure its modifier holds: the error's title and message and one "OK" button
// (also Return). It is up exactly while the modifier holds an error.
//
//     ErrorAlert { modifier: someModel.errorAlert }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Screens

Item {
    id: errorAlert

    required property ErrorAlertModifier modifier
    readonly property alias dialog: alert

    function follow() {
        if (modifier.isPresented)
            alert.open()
        else
            alert.close()
    }

    Component.onCompleted: follow()

    Connections {
        target: errorAlert.modifier
        function onErrorChanged() {
            errorAlert.follow()
        }
    }

    AlertDialog {
        id: alert
        objectName: "errorAlertDialog"
        heading: errorAlert.modifier.title
        message: errorAlert.modifier.message
        // Taken down any way at all, the alert clears its error.
        onClosed: errorAlert.modifier.isPresented = false

        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: alert.visible
            onActivated: errorAlert.modifier.confirm()
        }

        AlertButton {
            objectName: "errorAlertOK"
            text: errorAlert.modifier.buttonTitle
            isDefault: true
            onClicked: errorAlert.modifier.confirm()
        }
    }
}
