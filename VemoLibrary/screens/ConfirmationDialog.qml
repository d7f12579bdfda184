// Asks the user to confirm the window's pending destructive action: the request's title, "This
// action can not be undone.", "Cancel" (also Escape) and the destructive button. It is up
// exactly while a request is pending; the answer goes to the request's handler.
//
//     ConfirmationDialog { viewModel: ViewEnvironment.confirmationDialogViewModel }
import QtQuick
import QtQuick.Controls
import Vemo.Theme
import Vemo.Screens

Item {
    id: confirmation

    required property ConfirmationDialogViewModel viewModel
    readonly property alias dialog: alert

    function follow() {
        if (viewModel.isPresented)
            alert.open()
        else
            alert.close()
    }

    Component.onCompleted: follow()

    Connections {
        target: confirmation.viewModel
        function onDataChanged() {
            confirmation.follow()
        }
    }

    AlertDialog {
        id: alert
        objectName: "confirmationDialog"
        heading: confirmation.viewModel.title
        message: confirmation.viewModel.message
        // Escape is the cancel button; a request withdrawn by code closes it without an answer.
        onRejected: confirmation.viewModel.choose(false)

        AlertButton {
            objectName: "confirmationCancel"
            text: confirmation.viewModel.cancelTitle
            isDefault: true
            onClicked: confirmation.viewModel.choose(false)
        }
        VLine {
            color: Theme.moduleBorder
            thickness: 1
        }
        AlertButton {
            objectName: "confirmationAction"
            text: confirmation.viewModel.actionTitle
            isDestructive: true
            onClicked: confirmation.viewModel.choose(true)
        }
    }
}
